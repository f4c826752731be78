// The steel cross-section check: elastic stresses, plastic interaction of
// standard profiles, the plastic methods, c/t classes and flexural buckling of
// one steel or aluminium section under one set of internal forces, to DIN
// 18800, DIN EN 1993-1-1 or DIN EN 1999-1-1.

#include "steel/steel_section_check.h"

#include "materials/alu_alloys.h"
#include "platform/number_format.h"
#include "sections/profile_table.h"
#include "sections/text_lines.h"
#include "steel/partial_forces.h"
#include "steel/partial_forces_lines.h"
#include "steel/plastic_interaction.h"
#include "steel/plate_classes.h"
#include "steel/steel_section_values.h"
#include "steel/thinwall_plastic_limit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Checks one steel or aluminium section under one set of forces and returns a bit word that tells
// which results were filled. Steel_Section_Check_Worker creates a SectionCheck and calls its steps
// in a fixed order: options, section values and stresses, strengths, plastic methods, elastic
// evaluation, plate classes and buckling. The steps pass their findings on through shared members,
// and a plastic method that fails hands over to the elastic evaluation. Section values, stresses,
// settings and streams are globals, so runs must not overlap, and a later section calculation
// replaces the values of the earlier one.
std::FILE* Exchange_File_For(const SteelSectionDescription& d) {
    return d.kind == SECTION_KIND_IMPORTED ? Steel_Section_Exchange_File : nullptr;
}

// Print-font symbol bytes of the protocol: sigma, tau, gamma, alpha, beta and
// the arrow. Letters without a glyph of the print font are spelled out.
constexpr const char* kSymSigma = "\xCC";
constexpr const char* kSymTau = "\xD6";
constexpr const char* kSymGamma = "\xC0";
constexpr const char* kSymAlpha = "\xBA";
constexpr const char* kSymBeta = "\xBB";
constexpr const char* kSymArrow = "\x88";

// Text of the check protocol; nothing while no stream is set.
void Check_Text(const std::string& text) {
    if (std::FILE* f = Steel_Check_Report_Stream) std::fputs(text.c_str(), f);
}

}  // namespace

// Open clears it at the start of a check and Partial_Forces_I fills it, also when that method
// fails. After a check without the method it is therefore empty.
TsvResult Last_I_Partial_Result;

// The flags are tested in sequence and the first one missing gives the reason, so the order of the
// branches decides the text. A call that returned 0 is reported as an unknown error before the
// flags are looked at.
std::string I_Partial_Reason_Line(int call_result, int flags, int model_kind, const std::string& in) {
    const char* b = "\xCE" "b";
    const char* r = "\xCE" "r";
    if (call_result == 0)
        return Text_Format("%s%sUnbekannter Fehler%s in Teilschnittgr\x94\xE1" "enverfahren !!!\n", in.c_str(), b, r);
    std::string why;
    if (!(flags & TSV_RF_RAN)) {
        why = "Der Querschnitt kann nicht nachgewiesen werden !!!";
    } else if (!(flags & TSV_RF_RHO)) {
        why = "Die Schubspannungen k\x94nnen vom Querschnitt nicht aufgenommen werden !!!";
    } else if (!(flags & TSV_RF_N_LIMITS)) {
        // Tubes, rounds and rectangles get a text about bending moments as a whole; for the other
        // models it speaks of the bending of the flanges.
        const bool whole = model_kind == TSV_TUBE || model_kind == TSV_ROUND || model_kind == TSV_RECTANGLE;
        why = whole ? "Die Biegemomente k\x94nnen vom Querschnitt (mit Schub) nicht aufgenommen werden !!!"
                    : "Die Gurtbiegemomente k\x94nnen vom Querschnitt (mit Schub) nicht aufgenommen werden !!!";
    } else if (!(flags & TSV_RF_M_LIMITS)) {
        why = "Die Normalkraft kann vom Querschnitt (mit Schub und Gurtbiegung) nicht aufgenommen werden !!!";
    } else if (!(flags & TSV_RF_U)) {
        why = "Das y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung und Normalkraft) nicht aufgenommen werden !!!";
    } else {
        // All five flags are set, so no step can be blamed.
        return Text_Format("%s%sUnbekannter Fehler%s in Teilschnittgr\x94\xE1" "enverfahren !!!\n", in.c_str(), b, r);
    }
    return in + b + why + r + "\n";
}

// The value 4096 stands for automatic choice: Get_Steel_Check_Section_Mode then derives the mode
// from the section kind and from plane or spatial bending.
int Steel_Check_Section_Mode = 4096;
SteelCheckState Steel_Check_State;
// Enters the comparison stress limit of aluminium under a square root, so 1.2 raises that limit by
// about 9.5 percent.
double Alu_Sigma_V_Factor = 1.2;
// Takes the description of the section, while the protocol of the check goes to the stream below.
// Either may be null, and its text is then left out.
std::FILE* Section_Report_Stream = nullptr;
std::FILE* Steel_Check_Report_Stream = nullptr;
std::string Steel_Check_Indent = "   ";

// The order of the five symbols is fixed by their use: plate ratio, shear force, then the two
// torsion parts and the warping moment. The DIN letters need both code 0 and a cleared lowest
// option bit.
const std::array<const char*, 5>& Steel_Check_Symbols(int code, int symbol_option) {
    static const std::array<const char*, 5> kEn = {"c/t", "V", "T\xCE\\t\xCEr", "T\xCE\\w\xCEr", "B"};
    static const std::array<const char*, 5> kDin = {"b/t", "Q", "T\xCE\\p\xCEr", "T\xCE\\s\xCEr",
                                                    "M\xCE\\\xD0\xCEr"};
    return (code == 0 && !(symbol_option & 1)) ? kDin : kEn;
}

const char* Buckling_Curve_Name(int curve) {
    static const char* const kNames[6] = {"?", "a0", "a", "b", "c", "d"};
    // Curves run from -1 (none) to 4, hence the shift by one: 0 gives "a0", 4 gives "d", and -1 as
    // well as values outside the range give "?".
    const int i = curve + 1;
    return i >= 0 && i < 6 ? kNames[i] : "?";
}

// Restores the settings of the calculation; the two streams and the indent stay as the caller set
// them.
void Reset_Steel_Check_Settings() {
    Steel_Check_Section_Mode = 4096;
    Steel_Check_State = SteelCheckState{};
    Alu_Sigma_V_Factor = 1.2;
}

int Set_Steel_Check_Section_Mode(int mode) {
    const int old = Steel_Check_Section_Mode;
    if (mode != old) {
        Steel_Check_Section_Mode = mode;
        // The cached section values belong to the old mode. An unchanged mode keeps the cache,
        // which saves a new calculation.
        Invalidate_Steel_Section_Cache();
    }
    return old;
}

int Get_Steel_Check_Section_Mode_Setting() { return Steel_Check_Section_Mode; }

int Get_Steel_Check_Section_Mode(int kind, int spatial) {
    const int m = Steel_Check_Section_Mode;
    // An explicit setting overrides the automatic choice for all section kinds.
    if (m != 4096) return m;
    if (!spatial) return 4;
    return kind == SECTION_KIND_ROUND ? 7 : 1;
}

double Set_Alu_Sigma_V_Factor(double c) {
    const double old = Alu_Sigma_V_Factor;
    // Zero, negative values and NaN restore the default 1.2, so the later square root has a
    // positive argument.
    Alu_Sigma_V_Factor = c > 0 ? c : 1.2;
    return old;
}

double Get_Alu_Sigma_V_Factor() { return Alu_Sigma_V_Factor; }

int Set_Steel_Check_Keep_Results(int flag) {
    const int old = Steel_Check_State.keep_results;
    Steel_Check_State.keep_results = flag ? 1 : 0;
    return old;
}

int Get_Steel_Check_Keep_Results() { return Steel_Check_State.keep_results; }

// The pointer leads into the global state and is null while keeping is off. Each check zeroes the
// pair when it starts with keeping switched on.
std::array<int, 2>* Get_Steel_Check_Kept_Results() {
    return Steel_Check_State.keep_results ? &Steel_Check_State.kept_results : nullptr;
}

int Set_Steel_Check_Symbol_Option(int word) {
    const int old = Steel_Check_State.symbol_option;
    Steel_Check_State.symbol_option = word;
    return old;
}

int Get_Steel_Check_Symbol_Option() { return Steel_Check_State.symbol_option; }

void Write_Steel_Section_Text(const SteelCheckNorm*, const SteelSectionDescription& d,
                             const SteelSectionRequest& q, const SteelSectionName& name, int spatial) {
    std::FILE* f = Section_Report_Stream;
    if (!f) return;
    const int mode = Get_Steel_Check_Section_Mode(d.kind, spatial);
    // The calculation runs before the first output, so a section that cannot be computed leaves no
    // half-written text. It also overwrites the shared section values.
    if (Calc_Steel_Section_Values_Unplaced(d, name, q, mode, Exchange_File_For(d), nullptr) > 0) return;
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const char* in = "  ";
    // A leading minus sign in the name marks a profile turned by 90 degrees.
    const bool turned = !name.empty() && name[0] == '-';
    // The profile's own name begins at the fifth character; a shorter name gives an empty text.
    std::string pn = name.size() > 4 ? name.substr(4) : std::string{};
    while (!pn.empty() && pn.back() == ' ') pn.pop_back();
    if (d.kind < 0) {
        // Area and moduli arrive in m2 and m3: 0.0149 m2 is printed as 149.0 cm2. The moduli may
        // carry a sign, which is dropped.
        const double A = q.values[20] * 1e4, Wn = std::fabs(q.values[22]) * 1e6, Wp = std::fabs(q.values[23]) * 1e6;
        std::fprintf(f, "%sAllgemeiner Querschnitt:  A = %.1f cm\xCE/2\xCEr,  W\xCE\\o\xCEr = %.1f cm\xCE/3\xCEr,  "
                        "W\xCE\\u\xCEr = %.1f cm\xCE/3\xCEr\n", in, A, Wn, Wp);
        return;
    }
    if (d.kind == SECTION_KIND_IMPORTED) {
        std::fprintf(f, "%sBenutzerdefinierter Querschnitt aus 5M-ZENT: %s\n", in, Section_Outline.name.c_str());
    } else if (d.profile_number > 0) {
        std::fprintf(f, "%sProfil %s", in, pn.c_str());
        if (!spatial) std::fprintf(f, ", Biegung um die %s-Achse", turned ? "z" : "y");
        else if (turned) std::fputs(" (90\xB0 gedreht)", f);
        std::fputc('\n', f);
    } else {
        // A section of a shape code: its type, shape name and dimensions (cm).
        const float* v = q.values.data() + kRequestDimsField;
        std::string geometry;
        char buf[200];
        switch (d.kind) {
        case 1: case 2: case 3: case 4: case 5: case 6:
            // The dimensions are stored as h, b, s, t but printed as h, s, b, t, hence the index
            // order 0, 2, 1, 3.
            Num_Snprintf(buf, sizeof buf, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm", v[0], v[2], v[1], v[3]);
            geometry = buf;
            break;
        case 7:
            // A tube is stored by outer diameter and wall thickness and printed by radii: 20 and 1
            // cm give 10.0 and 9.0 cm.
            Num_Snprintf(buf, sizeof buf, "r\xCE\\a\xCEr = %.1f cm,  r\xCE\\i\xCEr = %.1f cm", v[0] / 2, v[0] / 2 - v[2]);
            geometry = buf;
            break;
        case 11:
            Num_Snprintf(buf, sizeof buf, "h = %.1f cm,  b = %.1f cm", v[0], v[1]);
            geometry = buf;
            break;
        case 12:
            Num_Snprintf(buf, sizeof buf, "d = %.1f cm", v[0]);
            geometry = buf;
            break;
        case 13: case 14:
            Num_Snprintf(buf, sizeof buf,
                          "h = %.1f cm,  b\xCE\\o\xCEr = %.1f cm,  t\xCE\\o\xCEr = %.1f cm,  b\xCE\\u\xCEr = %.1f cm,  "
                          "t\xCE\\u\xCEr = %.1f cm,  s = %.1f cm",
                          v[0], v[1], v[2], v[3], v[4], v[5]);
            geometry = buf;
            break;
        default:
            // A shape without a format of its own lists all eight dimension fields, unused ones
            // included.
            for (int i = 0; i < 8; ++i) {
                Num_Snprintf(buf, sizeof buf, "%s%.1f", i ? ", " : "", v[i]);
                geometry += buf;
            }
            geometry += " cm";
            break;
        }
        static const char* const kShape[15] = {"?????",          "I-Querschnitt",  "T-Querschnitt",
                                               "U-Querschnitt",  "M-Querschnitt",  "L-Querschnitt",
                                               "Z-Querschnitt",  "Rohr",           "doppeltsymm. Kasten",
                                               "Pi-Querschnitt", "einfachsymm. Kasten", "Flacheisen",
                                               "Rundstahl",      "allg. I-Querschnitt", "gedrehter I-Querschnitt"};
        // The range test protects the name table, as the kind comes straight from the description.
        const char* shape = d.kind >= 0 && d.kind < 15 ? kShape[d.kind] : "?????";
        std::fprintf(f, "%sQuerschnitts-Typ %d:  %s\n %sQuerschnittsgeometrie:  %s\n", in, d.kind, shape, in,
                     geometry.c_str());
    }
    if (!spatial)
        std::fprintf(f, " %sQuerschnittswerte:  A = %.1f cm\xCE/2\xCEr,  I\xCE\\m\xCEr = %.1f cm\xCE/4\xCEr\n", in, S.A,
                     S.Iy);
    else
        std::fprintf(f, " %sQuerschnittswerte:  A = %.1f cm\xCE/2\xCEr,  I\xCE\\y\xCEr = %.1f cm\xCE/4\xCEr,  "
                        "I\xCE\\z\xCEr = %.1f cm\xCE/4\xCEr,  I\xCE\\yz\xCEr = %.1f cm\xCE/4\xCEr\n",
                     in, S.A, S.Iy, S.Iz, S.Iyz);
    // The angle is in radians. Below 0.001, about 0.06 degrees, the principal axes count as
    // parallel to the section's axes and the line is left out.
    if (std::fabs(S.alpha) > 0.001)
        std::fprintf(f, " %sHauptachsen:  %.2f\xB0,  I\xCE\\1\xCEr = %.1f cm\xCE/4\xCEr,  I\xCE\\2\xCEr = %.1f cm\xCE/4\xCEr\n",
                     in, S.alpha * 57.29577951308232, S.I1, S.I2);
    std::fprintf(f, " %sQuerschnittswerte (Torsion):  I\xCE\\T\xCEr = %.2f cm\xCE/4\xCEr,  I\xCE\\w\xCEr = %.2f cm\xCE/6\xCEr\n",
                 in, S.It, S.Iw);
}

namespace {

unsigned Word(const SteelSectionRequest& q, int i) {
    // The option words are stored among the floating-point values of the request. Zero, negative
    // values and NaN read as no option.
    const double v = q.values[static_cast<std::size_t>(SCR_OPTION_WORDS + i)];
    return v > 0 ? static_cast<unsigned>(static_cast<long long>(v)) : 0u;
}

// An imported section does not count as rolled even when it carries a profile number.
bool Rolled(const SteelSectionDescription& d) { return d.profile_number > 0 && d.kind != SECTION_KIND_IMPORTED; }

}  // namespace

// Translates the request's option words into the bits that steer the check and then settles
// conflicts: a plastic method the section does not qualify for is exchanged for elastic bits. The
// later blocks rely on the bits left by the earlier ones, so their order matters.
int Get_Steel_Check_Mask(const SteelCheckNorm* norm, const SteelSectionDescription& d, const SteelSectionName& name,
                         const SteelSectionRequest& q, int spatial) {
    const int code = Steel_Norm_Code(norm);
    const unsigned w0 = norm ? norm->word0 : 0, w1 = norm ? norm->word1 : 0;
    // l holds the elastic bits that replace a plastic method. w clears exactly these bits, and r
    // clears them together with 0x100000.
    const int l = code == 1 ? 0x10 : 0x3FC;
    const unsigned r = code == 1 ? 0xFFEFFFEFu : 0xFFEFFC03u;
    const unsigned w = code == 1 ? 0xFFFFFFEFu : 0xFFFFFC03u;
    // Each option word holds two settings, the low half for code 0 and the high half for the other
    // codes: 0x00030001 means method 1 under code 0 and method 3 otherwise.
    auto half = [&](int i) { return static_cast<int>(code == 0 ? (Word(q, i) & 0xFFFF) : (Word(q, i) >> 16)); };
    const int method = half(0), ct = half(1), elastic = half(2), opt = half(3);
    unsigned mask = 0;
    bool to_buckling = false;
    if (d.kind < 0) {
        // A section known by area and moduli can only have its edge stresses checked, asked for by
        // the normal or the comparison option. A plane check returns right after this, without
        // buckling bits.
        mask = (!(w0 & 0x20000) && (elastic & 0x5)) ? 0x4 : 0;
        if (!spatial) return static_cast<int>(mask);
        to_buckling = true;
    } else if (w0 & 0x20000) {
        // This norm bit switches off all stress checks; buckling can still be added at the end.
        mask = 0;
        to_buckling = true;
    }
    if (!to_buckling) {
        static constexpr unsigned kMethod[6] = {0, 0x1, 0, 0x100000, 0x400000, 0x1000000};
        // Method 2 and numbers outside 1 to 5 select no plastic method.
        mask = (method >= 1 && method <= 5) ? kMethod[method] : 0;
        if (ct) mask |= SCM_CT;
        if (elastic & 1) mask |= SCM_NORMAL;
        if (elastic & 2) mask |= SCM_SHEAR;
        if (elastic & 4) mask |= SCM_COMPARISON;
        if (opt & 1) mask |= SCM_COMPARISON_IF_NEEDED;
        if (opt & 2) mask |= SCM_ALLOWANCE_11;
        if (opt & 4) mask |= SCM_PLASTIC_MODULI;
        // Fire needs both the norm's bit and the request's bit; either one alone has no effect.
        if ((w1 & 0x10000) && (opt & 0x2000)) mask |= SCM_FIRE;
        if (mask & SCM_INTERACTION) {
            // The interaction method covers plane bending and the interaction kinds 1 to 5.
            // Outside this range the elastic bits take its place.
            if (!spatial && d.interaction >= 1 && d.interaction <= 5)
                mask &= r;
            else
                mask = (mask & ~SCM_INTERACTION) | l;
            if (!spatial && d.interaction >= 1 && d.interaction <= 5) mask |= SCM_INTERACTION;
        }
        // Bit 24 of the shape word is a condition for the three methods below, and the low four
        // bits give the model. The first method accepts certain models only, the other two do not
        // test the model.
        const bool filled = (q.shape_word >> 24) & 1;
        const int model = q.shape_word & 0xF;
        if (mask & SCM_I_PARTIAL) {
            const unsigned rest = mask & ~static_cast<unsigned>(SCM_INTERACTION | SCM_I_PARTIAL);
            // On success the elastic bits are cleared, so the method stands alone. Option 0x1000
            // also suppresses the increase of moments in Partial_Forces_I.
            if (filled && (model == 1 || model == 2 || model == 3 || model == 14 || model == 15))
                mask = (rest & w) | SCM_I_PARTIAL | ((opt & 0x1000) ? SCM_NO_MOMENT_LIMIT : 0);
            else
                mask = l | rest;
        }
        if (mask & SCM_LIMIT_STATE) {
            const unsigned rest = mask & ~static_cast<unsigned>(SCM_INTERACTION | SCM_LIMIT_STATE);
            mask = filled ? ((rest & w) | SCM_LIMIT_STATE | ((opt & 0x1000) ? SCM_NO_MOMENT_LIMIT : 0)) : (l | rest);
        }
        if (mask & SCM_LINES_PARTIAL) {
            const unsigned rest = mask & ~static_cast<unsigned>(SCM_INTERACTION | SCM_LINES_PARTIAL);
            mask = filled ? ((w & rest) | SCM_LINES_PARTIAL | ((opt & 0x1000) ? SCM_NO_MOMENT_LIMIT : 0)) : (l | rest);
        }
        if (mask & (SCM_COMPARISON_IF_NEEDED | SCM_ALLOWANCE_11 | SCM_PLASTIC_MODULI)) {
            // These three options refine the elastic check, so they switch on its whole set of
            // bits, even when the request did not name them.
            mask |= 0x31C;
            const std::string pn = Section_Profile_Name(name);
            if (!(Rolled(d) && Profil_Get_Kind(pn.c_str()) == PROFILE_I)) mask &= ~static_cast<unsigned>(SCM_PLASTIC_MODULI);
        }
        if (mask & SCM_CT) {
            const std::string pn = Section_Profile_Name(name);
            const int k = Rolled(d) ? Profil_Get_Kind(pn.c_str()) : d.kind;
            // Flat and round bars have no plates to classify. For rolled sections the kind comes
            // from the profile name, not from the description.
            if (k == 11 || k == 12) mask &= ~static_cast<unsigned>(SCM_CT);
        }
    }
    // Buckling is settled last because it applies even where the stress checks were skipped above.
    // It exists for code 1 only.
    if (code == 1 && !(w0 & 0x40000)) {
        // The norm bit 0x10000 removes both directions from a spatial check, but only the in-plane
        // one from a plane check.
        if (!spatial || !(w0 & 0x10000)) {
            if (opt & 0x200) mask |= SCM_BUCKLING_OUT;
            if ((opt & 0x100) && !(w0 & 0x10000)) mask |= SCM_BUCKLING_IN;
        }
        if (opt & 0x400) mask |= SCM_BUCKLING_THIRD;
    }
    return static_cast<int>(mask);
}

int Choose_Buckling_Curve(int axis, int grade_code, int kind, double hb, double t, bool rolled) {
    const int index = grade_code & 0x7FFF;
    // Rows 12 and 13 of the grade tables are the two S460 steels. The user bit must be clear,
    // because user grades may bear the same numbers.
    const bool s460 = !(grade_code & 0x8000) && (index == 12 || index == 13);
    // The small surplus over 1.2 lets a ratio of exactly 1.2 count as stocky despite rounding; the
    // thickness limits are widened in the same way.
    const bool slender = hb > 1.201;
    enum { A0 = 0, A = 1, B = 2, C = 3, D = 4, NONE = -1 };
    if (rolled) {
        if (kind == 1) {
            if (slender) {
                if (t <= 40.001) return axis == 0 ? (s460 ? A0 : A) : (s460 ? A0 : B);
                if (t <= 100.001) return axis == 0 ? (s460 ? A : B) : (s460 ? A : C);
                // The caller takes the imperfection value 0.76 for a missing curve, the same as
                // for curve d.
                return NONE;
            }
            if (t <= 100.001) return axis == 0 ? (s460 ? A : B) : (s460 ? A : C);
            return s460 ? C : D;
        }
        if (kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 11 || kind == 12) return C;
        if (kind == 5) return B;
        return NONE;
    }
    // Sections that are not rolled, of kind 1 or 2, lose one curve when the plate is thicker than
    // 40 mm, and the weak axis is one curve below the strong one.
    if (kind == 1 || kind == 2) return t <= 40.001 ? (axis == 0 ? B : C) : (axis == 0 ? C : D);
    if (kind == 3 || kind == 4 || kind == 7 || kind == 11 || kind == 12) return C;
    if (kind == 5) return B;
    return NONE;
}

namespace {

constexpr const char* kStressUnitMN = "MN/m\xCE/2\xCEr";

// One run of the section check: what it was asked, the section's values and
// strengths, and the results, utilisations and protocol word that its steps
// fill in turn.
struct SectionCheck {
    const SteelCheckNorm* norm;
    const SteelSectionDescription& d;
    const SteelSectionName& name;
    const SteelSectionRequest& q;
    double gamma_M;
    // This pointer and the other two output pointers may be null. Results are gathered in members
    // and copied out by finish alone.
    SteelCheckResult* result;
    int options;
    int spatial;
    // The partial factor for buckling, kept apart from gamma_M, which serves the stress checks.
    double gamma_M1;
    double* buckling_out;
    SteelCheckDetails* det;
    // Taken from SteelForces by position, in kN and kNm, the warping moment in kNm2. A negative N
    // is compression.
    const double N, Vy, Vz, T, My, Mz, Tw, Mw;
    const std::array<const char*, 5>& sym;

    // Positions 0 and 1 are the edge stresses, 2 the shear and 3 the comparison stress, 4 the
    // governing stress, 5 the limit moment, 6 and 7 the plate ratios of internal and outstand
    // parts, 8 the utilisation.
    SteelCheckResult R{};
    // The larger buckling utilisation of the two directions. It is reported beside R and does not
    // enter R[8].
    double U_b = 0;
    int code = 0;
    bool alu = false;
    SteelCheckDetails D;
    int material = 0;
    unsigned mask = 0;
    bool rolled = false;
    std::string pname;
    int profile_kind = 0;
    bool fire = false;
    double k_y_theta = 1.0, k_E_theta = 1.0;
    int l = 0;
    // Tells the caller which entries of the result are filled and by which path they came about.
    unsigned word = 0;
    // The plastic reserve used: 0 asks for plates of class 3, 1 for class 2 and 2 for class 1.
    int level = 0;
    std::string in;
    double A_cm2 = 0, t_max = 0;
    double fy = 0, E = 0, f_d = 0;
    // Section values and stresses, once computed.
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    double s_min = 0, s_max = 0, sigma = 0, tau = 0, sigma_v = 0;
    // Values before the reduction in fire. The plate classes use them, because there the fire
    // enters through a factor on epsilon instead.
    double fy_cold = 0, E_cold = 0;
    double ct_factor = 1.0;
    // The reciprocal of the area in 1/m2; zero when the section has no area.
    double area_factor = 0;
    double k_y = 0, k_z = 0, k_w = 0;
    bool pl_candidate_ok = false;
    // Meaningful only while have_method is set, which happens after a plastic method has
    // succeeded.
    double method_U = 0;
    bool have_method = false;

    SectionCheck(const SteelCheckNorm* norm_, const SteelForces& F, const SteelSectionDescription& d_,
                 const SteelSectionName& name_, const SteelSectionRequest& q_, double gamma_M_,
                 SteelCheckResult* result_, int options_, int spatial_, double gamma_M1_, double* buckling_out_,
                 SteelCheckDetails* det_)
        : norm(norm_), d(d_), name(name_), q(q_), gamma_M(gamma_M_), result(result_), options(options_),
          spatial(spatial_), gamma_M1(gamma_M1_), buckling_out(buckling_out_), det(det_), N(F[0]), Vy(F[1]),
          Vz(F[2]), T(F[3]), My(F[4]), Mz(F[5]), Tw(F[6]), Mw(F[7]),
          sym(Steel_Check_Symbols(Steel_Norm_Code(norm_), Steel_Check_State.symbol_option)) {}

    double q_at(int i) const { return static_cast<double>(q.values[static_cast<std::size_t>(i)]); }

    // The check's mask and material, and the protocol's first line.
    void Open() {
        code = Steel_Norm_Code(norm);
        alu = code == 2;
        if (norm) D.norm = *norm;
        if (Steel_Check_State.keep_results) Steel_Check_State.kept_results.fill(0);
        // Cleared here so that a check which never reaches the method does not show the result of
        // an earlier section.
        Last_I_Partial_Result = TsvResult{};
        // The low 16 bits of the grade keep the user bit and the number; the norm supplies the
        // rest of the material code.
        material = Make_Section_Material_Code(norm, d.grade & 0xFFFF);
        mask = static_cast<unsigned>(Get_Steel_Check_Mask(norm, d, name, q, spatial));
        D.mask = static_cast<int>(mask);
        rolled = Rolled(d);
        pname = Section_Profile_Name(name);
        profile_kind = rolled ? Profil_Get_Kind(pname.c_str()) : d.kind;
        fire = mask & SCM_FIRE;
        // A reduction factor that is missing or not positive counts as 1, so fire without factors
        // leaves the strength unreduced.
        k_y_theta = q_at(SCR_FIRE) > 0 ? q_at(SCR_FIRE) : 1.0;
        k_E_theta = q_at(SCR_FIRE + 1) > 0 ? q_at(SCR_FIRE + 1) : 1.0;
        l = code == 1 ? 0x10 : 0x3FC;
        in = Steel_Check_Indent;
        // A value in the low half of this norm word marks the accidental combination, for which
        // the partial factor is printed.
        if (norm && (norm->word1 & 0xFFFF))
            Check_Text(Text_Format("%sau\xE1" "ergew\x94hnliche Kombination:  %s\xCE\\M\xCEr = %.2f\n", in.c_str(), kSymGamma,
                              gamma_M));
    }

    // The common exit of all paths, early ones included, so the details and the caller's results
    // are filled even when the check stops halfway.
    unsigned finish() {
        D.final_mask = static_cast<int>(mask);
        D.word = word;
        D.U = R[8];
        D.u_buckling = U_b;
        // The largest of stress, plate and buckling utilisation, whereas D.U holds the stress part
        // alone.
        D.u_max = std::max({R[8], std::max(R[6], R[7]), U_b});
        D.class_minus_one = 2 - level;
        if (result) *result = R;
        if (buckling_out) *buckling_out = U_b;
        if (det) *det = D;
        return word;
    }

    // Iy, Iz about the section's axes; I1, I2 its principal moments.
    void buckling(double area, double Iy, double Iz, double I1, double I2, double alpha, double hb) {
        if (code != 1 || !(mask & (SCM_BUCKLING_IN | SCM_BUCKLING_OUT | SCM_BUCKLING_THIRD))) return;
        // Tension and a zero force need no buckling check; the protocol says so and the
        // utilisation stays 0.
        if (N >= 0) {
            U_b = 0;
            Check_Text(Text_Format("%sKnicken:  N = %.2f kN > 0,  Nachweis nicht erforderlich !!!\n", in.c_str(), N));
            return;
        }
        double G = 81000;
        // The thickness is converted from cm to mm. The strength is read anew because this check
        // divides it by gamma_M1 rather than gamma_M.
        double fyb = Get_Section_Material_Fy(norm, material, 10 * t_max);
        double Eb = Get_Section_Material_Moduli(norm, material, &G);
        if (fire) {
            // Strength and modulus fall by different factors, which shifts the reference
            // slenderness below: with 0.47 and 0.31 it drops to about 0.81 of its cold value.
            fyb *= k_y_theta;
            Eb *= k_E_theta;
        }
        // N/mm2 times cm2 is 0.1 kN: 235 / 1.0 on 100 cm2 gives 2350 kN.
        const double Npl_d = 0.1 * fyb / gamma_M1 * area;
        // For 210000 and 235 N/mm2 this is about 93.9.
        const double lambda1 = std::numbers::pi * std::sqrt(Eb / fyb);
        const bool turned = rolled && !name.empty() && name[0] == '-';
        double I_in = Iy, I_out = Iz;
        // Inclined principal axes: the plane check buckles about the weak one.
        if (!spatial && std::fabs(alpha) > 0.001) I_in = I_out = std::min(I1, I2);
        for (int dir = 0; dir < 2; ++dir) {
            const bool in_plane = dir == 0;
            if (!(mask & (in_plane ? SCM_BUCKLING_IN : SCM_BUCKLING_OUT))) continue;
            const double I = in_plane ? I_in : I_out;
            // A direction without a moment of inertia is left out, since the radius of gyration
            // below is a divisor.
            if (!(I > 1e-8)) continue;
            const double beta = q_at(SCR_BUCKLING + (in_plane ? 0 : 2)), L = q_at(SCR_BUCKLING + (in_plane ? 1 : 3));
            const double Lcr = beta * 100 * L;
            // The length is in cm like the radius of gyration. With 500 cm, a radius of 5 cm and
            // the reference 93.9 the slenderness is 100 / 93.9 = 1.065.
            const double lam = Lcr / (std::sqrt(I / area) * lambda1);
            // A profile turned by 90 degrees buckles in the plane about its own weak axis, so the
            // axes swap. The ratio h/b is inverted along with them to refer to the profile's own
            // height and width.
            const int axis = in_plane ? (turned ? 1 : 0) : (turned ? 0 : 1);
            const int curve = Choose_Buckling_Curve(axis, material, profile_kind, turned && hb != 0 ? 1 / hb : hb,
                                                    10 * t_max, rolled);
            static constexpr double kAlpha[4] = {0.13, 0.21, 0.34, 0.49};
            // Curve d and a missing curve both take 0.76.
            const double a = curve >= 0 && curve <= 3 ? kAlpha[curve] : 0.76;
            const double Phi = 0.5 * (1 + a * (lam - 0.2) + lam * lam);
            // With slenderness 1 and 0.34, Phi is 1.136 and chi 0.597. Stocky members would exceed
            // 1 and are capped, and the first test keeps the argument of the root from going
            // negative.
            const double chi = Phi < lam ? 1.0 : std::min(1.0, 1.0 / (Phi + std::sqrt(Phi * Phi - lam * lam)));
            const double Nb = chi * Npl_d;
            // N is negative here, so the sign change makes the utilisation positive.
            const double u = Nb != 0 ? -N / Nb : 0;
            std::string head = spatial ? Text_Format("%sKnicken um die %s-Achse", in.c_str(), in_plane ? "y" : "z")
                                       : Text_Format("%sKnicken %s", in.c_str(), in_plane ? "in der Ebene" : "aus der Ebene heraus");
            Check_Text(head + Text_Format(":  L\xCE\\cr\xCEr = %s * L = %.2f * %.0f cm = %.0f cm,  lambda\xCE\\quer\xCEr = "
                                     "%.3f, %s[%s] = %.2f\n",
                                     kSymBeta, beta, 100 * L, Lcr, lam, kSymAlpha, Buckling_Curve_Name(curve), a));
            Check_Text(Text_Format("%s    Phi = %.3f,  N\xCE\\b,Rd\xCEr = chi * N\xCE\\pl,d\xCEr = %.3f * %.2f kN = %.2f kN  %s  "
                              "U\xCE\\b,Rd\xCEr = %.3f\n",
                              in.c_str(), Phi, chi, Npl_d, Nb, kSymArrow, u));
            U_b = std::max(U_b, u);
            word |= in_plane ? STEEL_CHECK_BUCKLED_IN : STEEL_CHECK_BUCKLED_OUT;
        }
    }

    // A section given by its area and moduli.
    unsigned Given_By_Area_And_Moduli() {
        // Fields 20, 22 and 23 of the request hold area and moduli in m2 and m3, so the quotients
        // are in kN/m2. The factor 0.001 makes them N/mm2: 100 kN on 0.01 m2 gives 10.
        const double A = q_at(20), Wn = q_at(22), Wp = q_at(23);
        const double sN = A != 0 ? N / A : 0.0;
        // The signs of the moduli are dropped and My alone decides: a positive moment lowers the
        // first edge stress and raises the second.
        const double so = sN - (Wn != 0 ? My * std::fabs(1 / Wn) : 0.0);
        const double su = sN + (Wp != 0 ? My * std::fabs(1 / Wp) : 0.0);
        R[0] = so * 0.001;
        R[1] = su * 0.001;
        word = STEEL_CHECK_EDGES;
        std::string line = Text_Format("%sSpannungen (elast.):  %s\xCE\\o\xCEr = %.2f %s,  %s\xCE\\u\xCEr = %.2f %s", in.c_str(),
                                  kSymSigma, R[0], kStressUnitMN, kSymSigma, R[1], kStressUnitMN);
        // Without an elastic option only the edge stresses are reported and the utilisation stays
        // 0.
        if (mask & SCM_ELASTIC_GROUP) {
            // No plate thickness is known for such a section, so 0 is passed.
            double f = Get_Section_Material_Fy(norm, material, 0);
            if (fire) f *= k_y_theta;
            R[4] = std::max(std::fabs(R[0]), std::fabs(R[1]));
            R[8] = f > 0 ? R[4] / (f / gamma_M) : 0;
            word = 0x2900;
            line += Text_Format(",  %s/%s\xCE\\R,d\xCEr = %.1f/%.1f = %.3f", kSymSigma, kSymSigma, R[4], f / gamma_M, R[8]);
        }
        Check_Text(line + "\n");
        return finish();
    }

    // The section values and the extreme stresses of the forces; false
    // when the section cannot be computed.
    bool Section_Values() {
        const int mode = Get_Steel_Check_Section_Mode(d.kind, spatial);
        if (Calc_Steel_Section_Values_Unplaced(d, name, q, mode, Exchange_File_For(d), nullptr) > 0) {
            // The failure travels in the word and in R[8]; the worker then goes straight to
            // finish, which copies both to the caller.
            word = STEEL_CHECK_NOT_COMPUTABLE;
            R[8] = kSteelCheckFailedUtilisation;
            return false;
        }
        A_cm2 = S.A;
        t_max = S.t_max;
        // The calculation works in kN and cm, hence 100 for moments and 10000 for the warping
        // moment. It needs the section values computed above and leaves its extremes in the cache.
        Calc_Section_Point_Stresses(N, Vy, Vz, 100 * T, 100 * My, 100 * Mz, 100 * Tw, 10000 * Mw);
        const auto& X = Steel_Section_Cache.extremes;
        // From kN/cm2 to N/mm2. Positions 0 and 1 are the smallest and largest normal stress, 6 to
        // 8 the extreme normal, shear and comparison stress.
        s_min = 10 * X[0];
        s_max = 10 * X[1];
        sigma = 10 * X[6];
        tau = 10 * X[7];
        sigma_v = 10 * X[8];
        return true;
    }

    void Print_Forces_And_Stresses() {
        if (!spatial) {
            Check_Text(Text_Format("%sSchnittgr\x94\xE1" "en:  N = %.2f kN,  %s = %.2f kN,  M = %.2f kNm\n", in.c_str(), N, sym[1],
                              Vz, My));
        } else {
            Check_Text(Text_Format("%sSchnittgr\x94\xE1" "en:  N = %.2f kN,  %s\xCE\\y\xCEr = %.2f kN,  %s\xCE\\z\xCEr = %.2f kN,  "
                              "T = %.2f kNm,\n%s                M\xCE\\y\xCEr = %.2f kNm,  M\xCE\\z\xCEr = %.2f kNm\n",
                              in.c_str(), N, sym[1], Vy, sym[1], Vz, T + Tw, in.c_str(), My, Mz));
            // The line above shows the sum of both torsion parts. They are listed separately only
            // when warping torsion is present.
            if (Tw != 0 || Mw != 0)
                Check_Text(Text_Format("%sW\x94lbkrafttorsion:  %s = %.3f kNm,  %s = %.3f kNm,  %s = %.3f kNm\xCE/2\xCEr\n", in.c_str(),
                                  sym[2], T, sym[3], Tw, sym[4], Mw));
        }
        Check_Text(Text_Format("%sNormalspannungen (elast.):  %s\xCE\\max\xCEr = %.2f %s,  %s\xCE\\min\xCEr = %.2f %s\n", in.c_str(),
                          kSymSigma, s_max, kStressUnitMN, kSymSigma, s_min, kStressUnitMN));
        Check_Text(Text_Format("%sextr. Spannungen (elast.):  %s = %.2f %s,  %s = %.2f %s,  %s\xCE\\v\xCEr = %.2f %s\n", in.c_str(),
                          kSymSigma, sigma, kStressUnitMN, kSymTau, tau, kStressUnitMN, kSymSigma, sigma_v, kStressUnitMN));
    }

    // Yield strength and modulus (reduced in fire) and the design strength.
    void Design_Strength() {
        // The thickest part of the section decides on the yield strength, converted from cm to mm.
        fy = Get_Section_Material_Fy(norm, material, 10 * t_max);
        double G = 81000;
        E = Get_Section_Material_Moduli(norm, material, &G);
        // Saved before the reduction that follows; the plate check reads the cold values later.
        fy_cold = fy;
        E_cold = E;
        if (fire) {
            // Only the yield strength is reduced here. The modulus stays cold, and the buckling
            // check reduces its own copy.
            fy *= k_y_theta;
            ct_factor = 0.85;
        }
        f_d = fy / gamma_M;
        // 100 cm2 gives 100 1/m2, so 100 kN becomes 100 * 100 * 0.001 = 10 N/mm2.
        area_factor = A_cm2 > 0 ? 10000 / A_cm2 : 0;
    }

    // Plastic moduli of rolled profiles: the table's W_pl (positions 16 and 21).
    void Plastic_Moduli() {
        if (mask & SCM_PLASTIC_MODULI) {
            if (!rolled) {
                mask &= ~static_cast<unsigned>(SCM_PLASTIC_MODULI);
            } else {
                ProfileValues P{};
                Profil_Lookup(pname, &P, nullptr);
                auto limited = [&](double wpl, double w1, double w2) {
                    // Code 0 limits the plastic modulus to 1.25 times the smaller elastic one: 150
                    // cm3 against an elastic 100 cm3 counts as 125.
                    if (code == 0) wpl = std::min(wpl, 1.25 * std::min(std::fabs(w1), std::fabs(w2)));
                    return wpl;
                };
                const double Wy = limited(P[PV_WPL1], S.W1_top, S.W1_bottom);
                const double Wz = limited(P[PV_WPL2], S.W2_pos, S.W2_neg);
                if (Wy <= 0) {
                    // Without a table value for the main axis the plastic stress cannot be formed,
                    // so the option is dropped and the elastic stresses remain.
                    mask &= ~static_cast<unsigned>(SCM_PLASTIC_MODULI);
                } else {
                    // The reciprocal in 1/m3 from cm3: 1000 cm3 gives 1000, and 100 kNm then give
                    // 100 N/mm2 after the factor 0.001 in the evaluation.
                    k_y = 1e6 / Wy;
                    if (spatial) {
                        k_z = Wz > 0 ? 1e6 / Wz : 0;
                        // Warping normal stress per bimoment: the smaller
                        // extreme warping ordinate over I_w (kNm2 to N/mm2).
                        const double omega = std::min(std::fabs(S.omega_min), std::fabs(S.omega_max));
                        if (S.Iw > 0 && omega > 0) k_w = omega / S.Iw * 1e8;
                    }
                    // A spatial check also needs the modulus of the second axis; without it the
                    // moment Mz would go missing from the plastic stress.
                    if (profile_kind != PROFILE_I || (spatial && Wz <= 0)) mask &= ~static_cast<unsigned>(SCM_PLASTIC_MODULI);
                }
            }
        }
    }

    // The edge stresses of the result.
    void Edge_Stresses() {
        if (!spatial) {
            // Puts the stress of the upper edge first. With My = 50 and stresses from -100 to 120
            // the product is negative, so R[0] becomes -100: a positive moment compresses the
            // upper edge.
            if ((s_min - s_max) * My >= 0) {
                R[0] = s_max;
                R[1] = s_min;
            } else {
                R[0] = s_min;
                R[1] = s_max;
            }
        } else {
            // Under biaxial bending there is no single upper edge, so the two places hold the
            // largest and the smallest stress.
            R[0] = s_max;
            R[1] = s_min;
        }
        R[2] = tau;
        R[3] = sigma_v;
        // This is an assignment, not an addition of bits, so it has to come before the plastic
        // methods, which add theirs.
        word = 0x700;
    }

    void rise_level(double u) {
        // A fully used plastic method asks for class 2, or for class 1 when option bit 4 is set.
        // Below that, class 2 is needed only if the elastic comparison stress exceeds the design
        // strength by more than 0.1 percent; otherwise class 3 is enough.
        if (u > 0.999) level = (options & 4) ? 2 : 1;
        else level = sigma_v > 1.001 * f_d ? 1 : 0;
    }
    void fallback(unsigned method_bit) {
        // Swaps the failed method for the elastic bits, so that the elastic evaluation, which runs
        // afterwards, produces the utilisation. The plastic moduli go as well, which leaves a
        // purely elastic result.
        mask = (mask & ~(method_bit | static_cast<unsigned>(SCM_PLASTIC_MODULI))) | static_cast<unsigned>(l);
        word |= STEEL_CHECK_ELASTIC_FALLBACK;
    }

    void Plastic_Interaction() {
        if (mask & SCM_INTERACTION) {
            std::array<double, 6> P{};
            for (int i = 0; i < 6; ++i) P[static_cast<std::size_t>(i)] = q_at(SCR_INTERACTION + i);
            // Of the six parameters only the fifth is divided by the partial factor; a zero factor
            // leaves it as it is.
            if (gamma_M != 0) P[4] /= gamma_M;
            PlasticInteractionResult pr;
            // Takes N, My and Vz only, which is why the mask admits this method for plane checks
            // alone.
            const int rc = Calc_Plastic_Interaction(0, N, My, Vz, P, d.interaction, &pr);
            if (rc == 0) {
                R[5] = pr.limit_moment;
                method_U = pr.utilisation;
                have_method = true;
                rise_level(method_U);
                word |= 0x4F00;
                Check_Text(Text_Format("%sAusnutzung aus Interaktion:  M\xCE\\gr\xCEr = %.2f kNm  %s  U\xCE\\%s\xCEr = %.3f\n", in.c_str(),
                                  R[5], kSymArrow, "m", method_U));
            } else {
                std::string why;
                // Codes 1 to 4 tell which force ratio went beyond the range of the method; ratio
                // and limit come back with the code.
                switch (rc) {
                case 1: why = Text_Format("N / N\xCE\\pl\xCEr = %.2f > %.2f", pr.ratio, pr.limit); break;
                case 2: why = Text_Format("%s / %s\xCE\\pl\xCEr = %.2f > %.2f", sym[1], sym[1], pr.ratio, pr.limit); break;
                case 3: why = Text_Format("N\xCE\\0\xCEr / N\xCE\\pl\xCEr = %.2f > %.2f", pr.ratio, pr.limit); break;
                case 4: why = Text_Format("M / M\xCE\\pl\xCEr = %.2f > %.2f", pr.ratio, pr.limit); break;
                default: why = "unbekannter Fehler !!!"; break;
                }
                Check_Text(Text_Format("%s\xCE" "bFehler\xCEr in Interaktion:  ", in.c_str()) + why + "\n");
                fallback(SCM_INTERACTION);
                word |= 0x700;
                level = 0;
            }
        }
    }

    // Forces of the plastic methods in kN, kNcm and kNcm2, turned by the
    // section's stress mode when it is not the principal-axis mode.
    TsvForces method_forces() const {
        TsvForces tf{N, Vy, Vz, 100 * T, 100 * My, 100 * Mz, 100 * Tw, 10000 * Mw};
        // Tests the mode under which the cached section was computed, not the current setting,
        // because forces and section values must refer to the same axes.
        if (Steel_Section_Cache_Key.mode != 1)
            Apply_Stress_Mode(&tf[0], &tf[1], &tf[2], &tf[3], &tf[4], &tf[5], &tf[6], &tf[7], S.alpha,
                              Steel_Section_Cache_Key.mode);
        return tf;
    }
    void method_result(double U, double limit_kNcm) {
        method_U = U;
        have_method = true;
        // The utilisation has to be known before the class is derived from it.
        rise_level(U);
        word |= 0x4800;
        // From kNcm to kNm, without the sign: -12000 is reported as 120.
        R[5] = std::fabs(limit_kNcm) * 0.01;
    }

    void Plastic_Limit_State() {
        if (mask & SCM_LIMIT_STATE) {
            // Plastic limit state of the triangulated outline: limit strain,
            // hardening and limit value from the request's extension area.
            const TsvForces tf = method_forces();
            const auto& x = q.extension;
            // Strengths and modulus go in as kN/cm2 to match forces in kN and kNcm: 235 N/mm2
            // becomes 23.5.
            const PloLimits lim{fy / 10, f_d / 10, E / 10, x[3], x[4], x[5], 0.0};
            PloResult pr;
            std::unique_ptr<PloLineList> lines;
            const int rc = Calc_Plo_For_Request(&tf, &lim, &d, &q, 0, &pr, &lines);
            // Both are needed: the call must succeed and the flag must mark the load factor as
            // found. Otherwise the check continues elastically.
            if (rc && (pr.flags & PLO_NORMAL_FACTOR)) {
                method_result(pr.U_pl, pr.M_y);
                if (pr.U_pl > 990000) Print_Pl_Overflow();
                // The line list belongs to this block and is released at its end, so the report is
                // written here.
                if (std::FILE* f = Steel_Check_Report_Stream) Write_DWQB_PLO_Report(f, 0, in.c_str(), &tf, &pr, lines.get());
            } else {
                fallback(SCM_LIMIT_STATE);
                Check_Text(Text_Format("%s\xCE" "bUnbekannter Fehler\xCEr im Verfahren der Dehnungsiteration !!!\n", in.c_str()));
            }
        }
    }

    void Partial_Forces_Lines() {
        if (mask & SCM_LINES_PARTIAL) {
            const TsvForces tf = method_forces();
            const TsvLimits lim{fy / 10, f_d / 10};
            TsvLinesResult lr;
            std::unique_ptr<TsvLineList> lines;
            const int rc = Calc_Tsv_Lines_For_Request(&tf, &lim, &d, &q, 0, &lr, &lines);
            // As with the limit state, a finished call does not suffice; the result must also be
            // marked valid.
            if (rc && (lr.flags & TSV_LINES_VALID)) {
                method_result(lr.U_pl, lr.M_y);
                if (std::FILE* f = Steel_Check_Report_Stream) Write_Tsv_Lines_Report(f, 0, in.c_str(), &tf, &lr, lines.get());
            } else {
                fallback(SCM_LINES_PARTIAL);
                Check_Text(Text_Format("%s\xCE" "bUnbekannter Fehler\xCEr im Teilschnittgr\x94\xE1" "en-Verfahren !!!\n", in.c_str()));
            }
        }
    }

    void Partial_Forces_I() {
        if (mask & SCM_I_PARTIAL) {
            // Partial internal forces of the plates, which take principal-axis
            // forces: in plane bending the same forces the elastic stresses above
            // come from, the restraint's included, so that the plastic check
            // never asks more of the section than the elastic one.
            TsvForces tf = method_forces();
            if (Steel_Section_Cache_Key.mode == 4) Apply_Plane_Bending_Mode(&tf[1], &tf[2], &tf[4], &tf[5]);
            if (!(mask & SCM_NO_MOMENT_LIMIT)) {
                const double ay = q_at(SCR_ALPHA_PL), az = q_at(SCR_ALPHA_PL + 1);
                // In place of a smaller plastic modulus the moment is raised: a shape factor of
                // 1.5 gives 0.8 * 1.5 = 1.2, which amounts to a limit of 1.25. Up to 1.25 nothing
                // changes.
                if (ay > 1.25) tf[4] *= 0.8 * ay;
                if (az > 1.25) {
                    // The warping moment is raised with Mz and by the same factor.
                    tf[5] *= 0.8 * az;
                    tf[7] *= 0.8 * az;
                }
            }
            const TsvLimits lim{fy / 10, f_d / 10};
            TsvResult tr;
            const int rc = Calc_Tsv_Section(&tf, &lim, &d, &q, &name, &tr);
            // Stored before the success test, so the flags of a failed run can be read afterwards
            // too.
            Last_I_Partial_Result = tr;
            if (rc != 0 && (tr.flags & TSV_RF_U_VALID)) {
                const bool round = tr.flags & TSV_RF_ROUND;
                const double lim_pos = round ? tr.M_max_O : tr.M_max_S, lim_neg = round ? tr.M_min_O : tr.M_min_S;
                // The sign of My decides which of the two limit moments is reported; round
                // sections keep theirs in fields of their own.
                method_result(tr.U, My >= 0 ? lim_pos : lim_neg);
                if (std::FILE* f = Steel_Check_Report_Stream) Write_Tsv_Report(f, 0, in.c_str(), &tr);
                // A load-increase result above 1 names the step that could not carry the forces.
                if ((tr.flags & 0x1F) != 0x1F) Check_Text(I_Partial_Reason_Line(rc, tr.flags, q.shape_word & 0xF, in));
            } else {
                fallback(SCM_I_PARTIAL);
                Check_Text(I_Partial_Reason_Line(rc, tr.flags, q.shape_word & 0xF, in));
                Check_Text(Text_Format("%s\xCE" "bDer Nachweis wird elastisch gef\x81hrt !!!\n", in.c_str()));
            }
        }
    }

    // The elastic evaluation with the plastic methods' utilisation.
    void Elastic_Evaluation() {
        double sigma_util = 0, sigma_v_util = 0, tau_util = 0;
        bool comparison_skipped = false;
        double sigma_pl_util = 0, sigma_v_pl_util = 0;
        bool pl_candidate = false;
        // Collects the utilisations that the plastic moduli cannot lower: that of a plastic method
        // and, further down, that of the shear stress.
        double m = have_method ? method_U : 0;
        double limit_v = f_d;
        const double tau_Rd = f_d * 0.5773502691896258;
        if (mask & SCM_ELASTIC_GROUP) {
            sigma_util = (mask & SCM_NORMAL) && f_d != 0 ? sigma / f_d : 0;
            if ((mask & SCM_NORMAL) && (mask & SCM_PLASTIC_MODULI)) {
                // Adds the absolute parts of both moments and the axial force without regard to
                // where in the section they occur, so signs cannot cancel. The warping moment
                // follows in the same way.
                double s_pl = (std::fabs(k_y * My) + (spatial ? std::fabs(k_z * Mz) : 0.0) + std::fabs(area_factor * N)) * 0.001;
                if (Mw != 0) s_pl += std::fabs(k_w * Mw) * 0.001;
                sigma_pl_util = f_d != 0 ? s_pl / f_d : 0;
                sigma_v_pl_util = f_d != 0 ? std::sqrt(s_pl * s_pl + 3 * tau * tau) / f_d : 0;
                pl_candidate = true;
                pl_candidate_ok = true;
                // Cleared for now and set again below only if the plastic values are used, so that
                // the final mask shows what was applied.
                mask &= ~static_cast<unsigned>(SCM_PLASTIC_MODULI);
            }
            tau_util = (mask & SCM_SHEAR) && tau_Rd != 0 ? tau / tau_Rd : 0;
            m = std::max(m, tau_util);
            if (mask & SCM_COMPARISON) {
                // The comparison stress may be left out unless both parts exceed half their
                // strength. With f_d = 213.6 that means more than 106.8 normal and more than 61.7
                // shear stress.
                if ((mask & SCM_COMPARISON_IF_NEEDED) && !(sigma > 0.5 * f_d && tau > 0.5 * tau_Rd)) {
                    sigma_v_util = 0;
                    comparison_skipped = true;
                    mask &= ~static_cast<unsigned>(SCM_ALLOWANCE_11);
                } else {
                    const bool allowance = mask & SCM_ALLOWANCE_11;
                    // As with the plastic moduli, the bit returns only when the allowance is
                    // granted.
                    mask &= ~static_cast<unsigned>(SCM_ALLOWANCE_11);
                    if (allowance) {
                        bool low = false;
                        if (!spatial) {
                            // In plane bending the extreme normal stress alone decides whether the
                            // limit may rise by 10 percent.
                            low = sigma <= 0.8 * f_d;
                        } else if (S.W1_top != 0 && S.W1_bottom != 0 && S.W2_pos != 0 && S.W2_neg != 0) {
                            // In space the axial stress is combined with the bending about one
                            // axis at a time, at each of the four edges. Both signs are tested, so
                            // the signs of the moduli do not matter. A zero modulus refuses the
                            // allowance.
                            low = true;
                            const double n = N * 0.001 * area_factor;
                            for (double Mw_ : {1000 * My / S.W1_top, 1000 * My / S.W1_bottom, 1000 * Mz / S.W2_pos,
                                               1000 * Mz / S.W2_neg})
                                low = low && std::fabs(n + Mw_) <= 0.8 * f_d && std::fabs(n - Mw_) <= 0.8 * f_d;
                        }
                        if (low) {
                            limit_v = 1.1 * f_d;
                            mask |= SCM_ALLOWANCE_11;
                        }
                    }
                    // The factor applies to the square of the comparison stress, so its root goes
                    // to the limit: with 1.2, 250 becomes about 273.9.
                    if (alu) limit_v *= std::sqrt(Alu_Sigma_V_Factor);
                    sigma_v_util = limit_v != 0 ? sigma_v / limit_v : 0;
                }
                mask &= ~static_cast<unsigned>(SCM_COMPARISON_IF_NEEDED);
            }
            if (pl_candidate && ((sigma_util > 1 && sigma_pl_util < sigma_util) ||
                                 (sigma_v_util > 1 && sigma_v_pl_util < sigma_v_util))) {
                // Plastic values step in only when an elastic utilisation exceeds 1 and its
                // plastic counterpart is lower, for example 0.96 instead of 1.08. Both are
                // exchanged together so that they describe the same state of stress.
                sigma_util = sigma_pl_util;
                sigma_v_util = sigma_v_pl_util;
                // Any raised limit is taken back, because the plastic comparison value was formed
                // with the plain design strength.
                limit_v = f_d;
                mask &= ~static_cast<unsigned>(SCM_COMPARISON_IF_NEEDED);
                mask |= SCM_PLASTIC_MODULI;
                // Plastic moments need plates of class 2 at least; a higher demand from a plastic
                // method is kept.
                if (level == 0) level = 1;
            }
            const double U = std::max({sigma_util, sigma_v_util, m});
            word |= STEEL_CHECK_U;
            R[8] = U;
            // The elastic evaluation: stress, design strength and utilisation of
            // each checked stress.
            std::string line;
            auto part = [&](const std::string& ratio, double u, double strength) {
                // The printed stress is worked back from the utilisation, so after an exchange the
                // line shows the plastic stress.
                line += Text_Format("%s%s = %.1f/%.1f = %.3f", line.empty() ? "" : ",  ", ratio.c_str(), u * strength, strength, u);
            };
            if (mask & SCM_NORMAL) part(Text_Format("%s/%s\xCE\\R,d\xCEr", kSymSigma, kSymSigma), sigma_util, f_d);
            if (mask & SCM_SHEAR) part(Text_Format("%s/%s\xCE\\R,d\xCEr", kSymTau, kSymTau), tau_util, tau_Rd);
            if (mask & SCM_COMPARISON) {
                if (comparison_skipped)
                    line += "  (El. 747)";
                else
                    part(Text_Format("%s\xCE\\v\xCEr/%s\xCE\\vR,d\xCEr", kSymSigma, kSymSigma), sigma_v_util, limit_v);
            }
            if (mask & SCM_ALLOWANCE_11) line += "  (El. 749)";
            if (mask & SCM_PLASTIC_MODULI) line += "  (El. 750)";
            if (!line.empty()) Check_Text(in + line + "\n");
        } else if (word & STEEL_CHECK_U) {
            R[8] = method_U;
        } else if (have_method) {
            // No elastic option is active, so the plastic method alone supplies the utilisation.
            word |= STEEL_CHECK_U;
            R[8] = method_U;
        }
        // A governing stress makes sense only without a plastic method, whose utilisation is not a
        // ratio of stresses. It is the utilisation times the design strength.
        if (!(mask & (SCM_INTERACTION | SCM_I_PARTIAL | SCM_LIMIT_STATE | SCM_LINES_PARTIAL))) {
            word |= STEEL_CHECK_GOVERNING;
            R[4] = R[8] * f_d;
        }
        D.f_d = f_d;
        D.tau_Rd = tau_Rd;
        D.sigma_v_limit = limit_v;
        D.u_sigma = sigma_util;
        D.u_tau = tau_util;
        D.u_sigma_v = sigma_v_util;
    }

    // The c/t ratios of the section's plates against their class limits.
    void Plate_Slenderness() {
        if (mask & SCM_CT) {
            PlateClassRequest rq;
            rq.code = code;
            rq.options = PLATE_OPT_STRESS_RATIO;
            // The aluminium options follow from the material and from whether the section is a
            // rolled profile; other sections are treated as welded.
            if (alu && Is_Alu_Buckling_Class_B(static_cast<unsigned>(material))) rq.options |= PLATE_OPT_ALU_CLASS_B;
            if (alu && !rolled) rq.options |= PLATE_OPT_ALU_WELDED;
            if (fire) {
                rq.options |= PLATE_OPT_EPS_FACTOR;
                // Cold strengths together with the factor 0.85 on epsilon represent the fire case;
                // using the reduced strength as well would count it twice.
                rq.eps_factor = ct_factor;
            }
            rq.f_y = fy_cold;
            rq.E = E_cold;
            rq.f_d = f_d;
            std::vector<SectionPlate> plates;
            // The plates and their edge stresses come from the cache filled in Section_Values, so
            // no other section may be calculated in between.
            for (int i = 0; i < Steel_Section_Cache.plate_count; ++i) {
                SectionPlate p;
                double f = 0;
                p.kind = Get_Section_Plate(i, &f, &p.sigma_1, &p.sigma_2);
                p.c_t = Steel_Section_Cache.plate_ct[static_cast<std::size_t>(i)];
                plates.push_back(p);
            }
            PlateClassResult pc;
            if (Classify_Section_Plates(rq, plates, &pc)) {
                // The limits are stored as class 1, 2, 3 at 0, 1, 2: level 0 reads index 2. The
                // level must be final by now, which is why this step follows the elastic
                // evaluation.
                const std::size_t k = static_cast<std::size_t>(2 - level);   // class 3 - level
                R[6] = pc.internal[k];
                // Class 3 has an epsilon of its own, classes 1 and 2 share one.
                const double eps = level == 0 ? pc.eps_3 : pc.eps_12;
                static const char* const kDinTable[3] = {"12-14", "15", "18"};
                const std::string where =
                    code == 0 ? Text_Format("DIN 18800, Tab. %s", kDinTable[std::clamp(level, 0, 2)])
                              : Text_Format("%s, cl%d", code == 2 ? "EN 1999-1-1, Tab. 6.2" : "EN 1993-1-1, Tab. 5.2", 3 - level);
                Check_Text(Text_Format("%sAusnutzung %s (%s, eps = %.3f):  %s\xCE\\o-o\xCEr = %.3f,  %s\xCE\\--o\xCEr = %.3f\n",
                                  in.c_str(), sym[0], where.c_str(), eps, sym[0], pc.internal[k], sym[0], pc.outstand[k]));
                R[7] = pc.outstand[k];
                D.u_ct = std::max(R[6], R[7]);
            }
            word |= STEEL_CHECK_CT;
        }
    }

    void Section_Buckling() {
        // The outer dimensions give h/b for the choice of the buckling curve; a section without
        // width passes 0.
        const double ey = S.ymax - S.ymin, ez = S.zmax - S.zmin;
        // A spatial check buckles about the principal axes. A plane check takes the section's own
        // axes, and the buckling step changes to the weaker principal moment if they are inclined.
        buckling(A_cm2, spatial ? S.I1 : S.Iy, spatial ? S.I2 : S.Iz, S.I1, S.I2, S.alpha, ey != 0 ? ez / ey : 0);
    }
};

}  // namespace

unsigned Steel_Section_Check_Worker(const SteelCheckNorm* norm, const SteelForces& F, const SteelSectionDescription& d,
                                 const SteelSectionName& name, const SteelSectionRequest& q, double gamma_M,
                                 SteelCheckResult* result, int options, int spatial, double gamma_M1,
                                 double* buckling_out, SteelCheckDetails* det) {
    // The order of the calls is binding: the stresses fill t_max for the strengths, the strengths
    // feed the plastic methods, Edge_Stresses resets the word they add to, and the elastic
    // evaluation needs their outcome. The plate check comes after all steps that can change the
    // required class.
    SectionCheck c(norm, F, d, name, q, gamma_M, result, options, spatial, gamma_M1, buckling_out, det);
    c.Open();
    // Such a section has no outline, so the plastic, plate and buckling steps do not apply and the
    // function has finished the result itself.
    if (d.kind < 0) return c.Given_By_Area_And_Moduli();
    if (!c.Section_Values()) return c.finish();
    c.Print_Forces_And_Stresses();
    c.Design_Strength();
    c.Plastic_Moduli();
    c.Edge_Stresses();
    c.Plastic_Interaction();
    c.Plastic_Limit_State();
    c.Partial_Forces_Lines();
    c.Partial_Forces_I();
    c.Elastic_Evaluation();
    c.Plate_Slenderness();
    c.Section_Buckling();
    return c.finish();
}

unsigned Check_Steel_Section_Details(const SteelCheckNorm* norm, const SteelForces& forces,
                                     const SteelSectionDescription& description, const SteelSectionName& name,
                                     const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                                     int options, int spatial, SteelCheckDetails* details) {
    double ub = 0;
    // gamma_M is passed twice and thus serves buckling too. The separate buckling value is dropped
    // here, as the details already contain it.
    return Steel_Section_Check_Worker(norm, forces, description, name, request, gamma_M, result, options, spatial,
                                   gamma_M, &ub, details);
}

unsigned Check_Steel_Section(const SteelCheckNorm* norm, const SteelForces& forces,
                             const SteelSectionDescription& description, const SteelSectionName& name,
                             const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                             int options, int spatial) {
    return Check_Steel_Section_Details(norm, forces, description, name, request, gamma_M, result, options, spatial,
                                       nullptr);
}

unsigned Check_Steel_Section_Without_Tw(const SteelCheckNorm* norm, const std::array<double, 7>& f,
                                        const SteelSectionDescription& description, const SteelSectionName& name,
                                        const SteelSectionRequest& request, double gamma_M, SteelCheckResult* result,
                                        int options, int spatial) {
    // The seven forces leave out the warping part of torsion: zero goes into position 6, and the
    // last input, the warping moment, moves to position 7.
    const SteelForces forces{f[0], f[1], f[2], f[3], f[4], f[5], 0.0, f[6]};
    return Check_Steel_Section(norm, forces, description, name, request, gamma_M, result, options, spatial);
}

int Calc_Steel_Corner_Stresses(double N, double My, double Mz, const SteelSectionDescription& d,
                               const SteelSectionName& name, const SteelSectionRequest& q, std::array<double, 4>* out,
                               int spatial) {
    if (!out) return 0;
    // Zeroed first, so the later returns of 0 leave defined values behind.
    out->fill(0.0);
    // Only these three states of the description are accepted; others return 0 with zero stresses.
    if (d.status != 2 && d.status != 5 && d.status != 8) return 0;
    // A missing area or modulus contributes nothing instead of dividing by zero, and the sign is
    // dropped because the terms below set it.
    auto inv = [](double v) { return v != 0 ? std::fabs(1 / v) : 0.0; };
    if (d.kind < 0) {
        const double sN = N * inv(q.values[20]);
        // The first pair takes My with a minus sign, like the first two corners of the general
        // case, so both cases share one order. Mz has no modulus here and is ignored.
        const double lower = (sN - My * inv(q.values[22])) * 0.001, upper = (sN + My * inv(q.values[23])) * 0.001;
        *out = {lower, lower, upper, upper};
        return 1;
    }
    if (Calc_Steel_Section_Values_Unplaced(d, name, q, Get_Steel_Check_Section_Mode(d.kind, spatial),
                                           Exchange_File_For(d), nullptr) > 0)
        return 0;
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const double sN = N * inv(S.A);
    int k = 0;
    // The corners come in the order upper edge, then lower edge, each with the negative y side
    // first. A positive My lowers the upper pair, a positive Mz lowers the corners on the negative
    // y side.
    for (int upper_edge = 1; upper_edge >= 0; --upper_edge) {
        const double y = upper_edge ? -My * inv(S.W1_top) : My * inv(S.W1_bottom);
        for (int positive_y = 0; positive_y <= 1; ++positive_y) {
            const double z = positive_y ? Mz * inv(S.W2_pos) : -Mz * inv(S.W2_neg);
            (*out)[static_cast<std::size_t>(k++)] = (sN + y + z) * 0.001;
        }
    }
    return 1;
}
