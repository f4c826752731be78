// Plate models of steel sections for the partial internal forces method: a
// rolled profile or a shape code turned into a top flange, a web and a bottom
// flange (or a round model, or a rectangle), written into the extension area of
// the section request with its shape word, and the plastic shape factors of the
// model.

#include "steel/plate_models.h"

#include "sections/profile_table.h"
#include "sections/steel_section_shared.h"
#include "steel/partial_forces.h"
#include "steel/steel_check_records.h"
#include "steel/steel_grades.h"
#include "steel/steel_section_values.h"

#include <algorithm>
#include <cmath>

namespace {

// Reduces a steel section to a few rectangular plates, or to a round or rectangular shape, on
// which the partial internal forces method can work. Build_Tsv_Plate_Model clears the request,
// lets TsvPlateModel read either the profile table or the dimensions of the shape code, and copies
// the plate values into the request's extension. It then sets the shape word and runs the method
// on the finished model to obtain the plastic shape factors, so the word must be in place before
// that last step. The two Is_Tsv functions answer from the kind and name alone and change nothing.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// A leading minus sign in the section name marks the profile as turned.
bool Turned(const SteelSectionName& name) { return !name.empty() && name[0] == '-'; }

// The plate model of a section: its plate values and kind, from the profile
// table or from the section's shape code.
struct TsvPlateModel {
    const SteelSectionDescription* d;
    SteelSectionRequest* q;
    const SteelSectionName* name;
    int bits;
    bool turned;
    // Set from the TSV_BUILD_BOX_AND_TURNED bit. It admits hollow shapes and lets the turned
    // position count, and it shuts out some open shapes.
    bool box;
    // Starts at zero, so a plate or offset that a branch does not set has no size or no
    // eccentricity. Offsets are measured from mid-depth and mid-width, with z positive downwards.
    float v[16] = {};
    // Stays 0 until a branch has filled a model; Build_Tsv_Plate_Model treats 0 as a refusal.
    int kind = 0;

    // Places two equal flanges at +zu and -zu around a web centred at mid-depth. The web height is
    // passed separately because callers differ in how far they let the web run into the flanges.
    void two_flanges(double zu, double b, double t, double ts, double hs) {
        v[TSV_ZU] = static_cast<float>(zu);
        v[TSV_ZO] = static_cast<float>(-zu);
        v[TSV_BO] = v[TSV_BU] = static_cast<float>(b);
        v[TSV_TO] = v[TSV_TU] = static_cast<float>(t);
        v[TSV_TS] = static_cast<float>(ts);
        v[TSV_HS] = static_cast<float>(hs);
        kind = TSV_TWO_FLANGES;
    }

    // False for a profile the model cannot take.
    bool From_Profile_Table() {
        const std::string pname = Trimmed(Section_Profile_Name(*name));
        const int pk = Profil_Get_Kind(pname.c_str());
        if (pk > 12) return false;
        ProfileValues P{};
        // The name must lead back to the profile number in the description; otherwise the values
        // would belong to another profile.
        if (Profil_Lookup(pname, &P, nullptr) != d->profile_number) return false;
        double h = P[PV_H], b = P[PV_B], s = P[PV_S], t = P[PV_T];
        switch (pk) {
        case PROFILE_I: {
            bool done = false;
            // The profile lies on its side: its two flanges merge into one upright web of
            // thickness 2t and height b, and its web becomes a single flat plate. The plate's
            // offset stays 0, so it sits at mid-height.
            if (turned && box) {
                v[TSV_TU] = static_cast<float>(s);
                v[TSV_BU] = static_cast<float>(h - t);
                v[TSV_TS] = static_cast<float>(2 * t);
                v[TSV_HS] = static_cast<float>(b);
                kind = TSV_ONE_FLANGE;
                done = true;
            } else if (bits & TSV_BUILD_EQUIVALENT_PLATES) {
                // Replaces the rolled shape with three plates that keep the area A and the plastic
                // moduli W16 and W21, so the fillets are accounted for. If a value is missing or
                // out of range, done stays false and the plain plates below are used.
                const double A = P[PV_A], r = P[PV_R1], W16 = P[PV_WPL1], W21 = P[PV_WPL2];
                if (A > 0 && W16 > 0 && W21 > 0 && r >= 0) {
                    // The inner half of each flange thickness, over the width 2r + s, is moved
                    // from the flanges to the web; together the two strips have the area Aw. With
                    // h = 20, b = 10, s = 0.56, t = 0.85, r = 1.2 and A = 28.48, Aw is 2.516 and
                    // Av is 14.0.
                    const double Af = b * t, Aw = (2 * r + s) * t, Av = A - 2 * Af + Aw;
                    // Av below A leaves a positive flange area Af2 = A - Av, which is a divisor
                    // further down.
                    if (Av > 0 && Av < A) {
                        // Plastic modulus left for the web: the total less the full flanges at
                        // lever h - t, plus the moved strips, whose centres lie 0.75t inside the
                        // outer faces. With W16 = 220.6 the numbers above give S = 81.4.
                        const double S = W16 + (t - h) * Af + (h - 1.5 * t) * Aw / 2;
                        if (S > 0 && S < W16) {
                            // Follows from ts * hs = Av and ts * hs * hs / 4 = S. The example
                            // gives hs = 23.3, which exceeds the real depth of 20, so these plates
                            // are equivalents and not dimensions.
                            const double hs = 4 * S / Av, ts = Av / hs, Af2 = 2 * Af - Aw;
                            // Chosen so that the two flanges alone supply W21; the web's small
                            // share about that axis is neglected. With W21 = 44.6 the flange
                            // becomes 12.3 wide and 0.59 thick.
                            const double bo = 4 * W21 / Af2, to = (Af2 / 2) / bo;
                            two_flanges((W16 - S) / Af2, bo, to, ts, hs);
                            done = true;
                        }
                    }
                }
            }
            // Plain plates without fillets. The web reaches from flange centre to flange centre,
            // so it overlaps each flange by half its thickness.
            if (!done) two_flanges((h - t) / 2, b, t, s, h - t);
            break;
        }
        case PROFILE_T:
            if (turned && box) return false;
            // For h = 10 and t = 1 the flange centre lies at -4.5 and the web centre at 0.5, so
            // the web spans -4 to 5.
            v[TSV_ZO] = static_cast<float>((t - h) / 2);
            v[TSV_ZS] = static_cast<float>(t / 2);
            v[TSV_BO] = static_cast<float>(b);
            v[TSV_TO] = static_cast<float>(t);
            v[TSV_TS] = static_cast<float>(s);
            v[TSV_HS] = static_cast<float>(h - t);
            kind = TSV_ONE_FLANGE;
            break;
        case PROFILE_CHANNEL:
            if (box) {
                // With the box bit set, a channel is only modelled when turned.
                if (!turned) return false;
                v[TSV_TU] = static_cast<float>(s);
                // The merged web of thickness 2t already covers the corners over the full height
                // b, so the flat plate takes only the clear width h - 2t.
                v[TSV_BU] = static_cast<float>(h - 2 * t);
                v[TSV_ZU] = static_cast<float>((b - s) / 2);
                v[TSV_TS] = static_cast<float>(2 * t);
                v[TSV_HS] = static_cast<float>(b);
                kind = TSV_ONE_FLANGE;
            } else {
                two_flanges((h - t) / 2, b, t, s, h - 2 * t);
                v[TSV_YS] = static_cast<float>((b - s) / 2);
            }
            break;
        case PROFILE_RHS:
            if (!box) return false;
            if (turned) {
                // A turned hollow section exchanges its sides, and the wall thicknesses must go
                // with them.
                std::swap(h, b);
                std::swap(s, t);
            }
            // The two side walls act as one web of thickness 2s between the flanges.
            two_flanges((h - t) / 2, b, t, 2 * s, h - 2 * t);
            break;
        case PROFILE_ANGLE:
            if (box) return false;
            v[TSV_ZU] = static_cast<float>((h - t) / 2);
            v[TSV_YS] = static_cast<float>((b - s) / 2);
            // Mirror image of the T: the flange is at the bottom, so the web centre moves up by t
            // / 2.
            v[TSV_ZS] = static_cast<float>(-t / 2);
            v[TSV_BU] = static_cast<float>(b);
            v[TSV_TU] = static_cast<float>(t);
            v[TSV_TS] = static_cast<float>(s);
            v[TSV_HS] = static_cast<float>(h - t);
            kind = TSV_ONE_FLANGE;
            break;
        case PROFILE_Z:
            if (box) return false;
            two_flanges((h - t) / 2, (b + s) / 2, t, s, h - 2 * t);
            v[TSV_YO] = static_cast<float>((b - s / 2) / 2);
            v[TSV_YU] = -v[TSV_YO];
            break;
        case PROFILE_TUBE:
            v[TSV_HS] = static_cast<float>(h);
            v[TSV_TS] = static_cast<float>(s);
            kind = TSV_TUBE;
            break;
        case PROFILE_FLAT:
            v[TSV_TS] = static_cast<float>(turned ? h : b);
            v[TSV_HS] = static_cast<float>(turned ? b : h);
            kind = TSV_RECTANGLE;
            break;
        case PROFILE_DB_O:
            v[TSV_HS] = static_cast<float>(h);
            // A solid bar is a ring whose wall is half the diameter.
            v[TSV_TS] = static_cast<float>(h / 2);
            kind = TSV_ROUND;
            break;
        default: return false;
        }
        return true;
    }

    // False for a shape code the model cannot take.
    bool From_Shape_Code() {
        const float* P = q->values.data() + kRequestDimsField;
        // Shared by the doubly symmetric codes; hs_sub is what the web height loses against the
        // full depth.
        auto two = [&](double hs_sub) {
            two_flanges((P[0] - P[3]) / 2, P[1], P[3], P[2], P[0] - hs_sub);
        };
        switch (d->kind) {
        case 1: two(2 * P[3]); break;
        case 2:
            v[TSV_ZO] = (P[3] - P[0]) / 2;
            v[TSV_ZS] = P[3] / 2;
            v[TSV_BO] = P[1];
            v[TSV_TO] = P[3];
            v[TSV_TS] = P[2];
            v[TSV_HS] = P[0] - P[3];
            kind = TSV_ONE_FLANGE;
            break;
        case 3:
            two(2 * P[3]);
            v[TSV_YS] = (P[1] - P[2]) / 2;
            break;
        case 4:
            if (!box) return false;
            two(2 * P[3]);
            // Overwrites the single web thickness set by two(), as both walls count.
            v[TSV_TS] = 2 * P[2];
            break;
        case 5:
            if (box) return false;
            v[TSV_ZU] = (P[0] - P[3]) / 2;
            v[TSV_YS] = (P[1] - P[2]) / 2;
            v[TSV_ZS] = -P[3] / 2;
            v[TSV_BU] = P[1];
            v[TSV_TU] = P[3];
            v[TSV_TS] = P[2];
            v[TSV_HS] = P[0] - P[3];
            kind = TSV_ONE_FLANGE;
            break;
        case 6:
            if (box) return false;
            two_flanges((P[0] - P[3]) / 2, (2 * P[1] - P[3]) / 2, P[3], P[2], P[0] - 2 * P[3]);
            v[TSV_YO] = (2 * P[1] - P[3]) / 4;
            v[TSV_YU] = -v[TSV_YO];
            break;
        case 7:
            v[TSV_HS] = P[0];
            v[TSV_TS] = P[2];
            kind = TSV_TUBE;
            break;
        case 8:
        case 9:
            if (!box) return false;
            // Flange thicknesses may differ, which shifts the web centre. For depth 100, bottom
            // plate 4 and top plate 2 the centres are 48, -49 and -1, with a web of height 94.
            v[TSV_ZU] = (P[7] - P[1]) / 2;
            v[TSV_ZO] = (P[5] - P[7]) / 2;
            v[TSV_ZS] = (P[5] - P[1]) / 2;
            v[TSV_BU] = d->kind == 8 ? P[0] : 2 * P[0];
            v[TSV_TU] = P[1];
            v[TSV_BO] = P[4];
            v[TSV_TO] = P[5];
            v[TSV_TS] = P[6];
            v[TSV_HS] = P[7] - P[1] - P[5];
            kind = TSV_TWO_FLANGES;
            break;
        case 10:
            if (!box) return false;
            // The lower plate sits P[3] above the lower edge while the web runs past it down to
            // that edge, so only the top thickness is deducted from the web height.
            v[TSV_ZU] = P[7] / 2 - P[3];
            v[TSV_ZO] = (P[5] - P[7]) / 2;
            v[TSV_ZS] = P[5] / 2;
            v[TSV_BU] = P[4] - (P[6] / 2 + 2 * P[2]);
            v[TSV_TU] = P[1];
            v[TSV_BO] = P[4];
            v[TSV_TO] = P[5];
            v[TSV_TS] = P[6];
            v[TSV_HS] = P[7] - P[5];
            kind = TSV_TWO_FLANGES;
            break;
        case 11:
            v[TSV_TS] = P[1];
            v[TSV_HS] = P[0];
            kind = TSV_RECTANGLE;
            break;
        case 12:
            v[TSV_HS] = P[0];
            // The ring wall follows from outer and inner diameter; an inner diameter of 0 gives
            // the solid bar.
            v[TSV_TS] = (P[0] - P[2]) / 2;
            kind = TSV_ROUND;
            break;
        case 13:
            v[TSV_ZU] = (P[0] - P[2]) / 2;
            v[TSV_ZO] = (P[1] - P[0]) / 2;
            v[TSV_ZS] = (P[1] - P[2]) / 2;
            v[TSV_BU] = P[5];
            v[TSV_TU] = P[2];
            v[TSV_BO] = P[4];
            v[TSV_TO] = P[1];
            v[TSV_TS] = P[3];
            v[TSV_HS] = P[0] - P[2] - P[1];
            kind = TSV_TWO_FLANGES;
            break;
        case 14:
            if (!box) return false;
            v[TSV_TU] = P[2];
            v[TSV_BU] = P[0] - 2 * P[3];
            v[TSV_TS] = 2 * P[3];
            v[TSV_HS] = P[1];
            kind = TSV_ONE_FLANGE;
            break;
        default: return false;
        }
        return true;
    }
};

// The plastic shape factors of the model under the section's elastic moduli.
void Plastic_Shape_Factors(const SteelSectionDescription* d, SteelSectionRequest* q, const SteelSectionName* name,
                           std::span<float> x) {
    // The factors are only computed when this call returns less than 1; otherwise the two entries
    // in x are left untouched. The values arrive in the shared record Dwqb_Section_Values, whose
    // earlier content is lost.
    if (Calc_Steel_Section_Values_Unplaced(*d, *name, *q, 1, nullptr, nullptr) < 1) {
        const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
        const double fy = Get_Steel_Grade_Fy(Make_Section_Material_Code(nullptr, d->grade), 10 * D.t_max) * 0.1;
        const TsvLimits limits{fy, fy};
        auto factor = [&](int index, double W) {
            TsvForces F{};
            // Loads the model with the moment at which the elastic section first yields. If the
            // method reports a utilisation of 0.667, the shape factor is 1 / 0.667 = 1.5. A failed
            // run gives 0.
            F[static_cast<std::size_t>(index)] = fy * W;
            TsvResult r;
            if (Calc_Tsv_Section(&F, &limits, d, q, name, &r) && (r.flags & TSV_RF_RAN) && r.U > 0) return 1 / r.U;
            return 0.0;
        };
        // The edge with the smaller modulus yields first and so sets the elastic moment.
        const double Wy = std::min(std::fabs(D.W1_top), std::fabs(D.W1_bottom));
        const double Wz = std::min(std::fabs(D.W2_pos), std::fabs(D.W2_neg));
        x[TSV_ALPHA_PL_Y] = static_cast<float>(factor(4, Wy));
        x[TSV_ALPHA_PL_Z] = static_cast<float>(factor(5, Wz));
    }
}

}  // namespace

int Build_Tsv_Plate_Model(int option, const SteelSectionDescription* d, SteelSectionRequest* q,
                          const SteelSectionName* name, int bits) {
    if (!d || !q || !name) return 2;
    // Cleared before any refusal, so a request that gets no model cannot keep the shape word of an
    // earlier section.
    Set_Section_Values_Word(*q, 0);
    auto x = Get_Section_Values_Extension(*q);
    std::fill(x.begin(), x.begin() + 16, 0.0f);
    if (d->kind == SECTION_KIND_IMPORTED) return 2;
    TsvPlateModel m{d, q, name, bits, Turned(*name), static_cast<bool>(bits & TSV_BUILD_BOX_AND_TURNED)};
    if (!(d->profile_number >= 1 ? m.From_Profile_Table() : m.From_Shape_Code())) return 2;
    float* v = m.v;
    const int kind = m.kind;
    if (kind == 0) return 2;
    // The reference point of the model is the web centre.
    v[TSV_Y0] = v[TSV_YS];
    v[TSV_Z0] = v[TSV_ZS];
    std::copy(v, v + 16, x.begin());
    // The kind goes into the low four bits and the option above it: option 3 adds 48. This must
    // come before the shape factors, which are calculated through this request.
    Set_Section_Values_Word(*q, (option & 0xFFFFF) * 16 + kind + TSV_SHAPE_MODEL_FILLED);
    Plastic_Shape_Factors(d, q, name, x);
    return 3;
}

int Prepare_Tsv_Plate_Model(int option, const SteelSectionDescription* d, SteelSectionRequest* q,
                            const SteelSectionName* name) {
    return Build_Tsv_Plate_Model(option, d, q, name, 0);
}

int Is_Tsv_Applicable(const SteelSectionDescription* d, int, const SteelSectionName* name, int bits) {
    if (!d || !name || d->kind == SECTION_KIND_IMPORTED) return 0;
    const bool box = bits & TSV_BUILD_BOX_AND_TURNED, turned = Turned(*name);
    if (d->profile_number >= 1) {
        // Looks at the profile kind only. The builder also compares the looked-up profile number,
        // so a 1 here does not guarantee a model.
        switch (Profil_Get_Kind(Trimmed(Section_Profile_Name(*name)).c_str())) {
        case 1: case 7: case 11: case 12: return 1;
        case 2: return !(turned && box);
        case 3: return !(!turned && box);
        case 4: return box;
        case 5: case 6: return !box;
        default: return 0;
        }
    }
    switch (d->kind) {
    case 1: case 3: case 6: case 7: case 11: case 12: case 13: return 1;
    case 4: case 8: case 9: case 10: case 14: return box;
    case 2: case 5: return !box;
    default: return 0;
    }
}

// Gives the same answer as Is_Tsv_Applicable with bits 0: the kinds that can be modelled without
// the box bit.
int Is_Tsv_Plain_Kind(const SteelSectionDescription* d, int, const SteelSectionName* name) {
    if (!d || !name || d->kind == SECTION_KIND_IMPORTED) return 0;
    if (d->profile_number >= 1) {
        switch (Profil_Get_Kind(Trimmed(Section_Profile_Name(*name)).c_str())) {
        case 1: case 2: case 3: case 5: case 6: case 7: case 11: case 12: return 1;
        default: return 0;
        }
    }
    switch (d->kind) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 11: case 12: case 13: return 1;
    default: return 0;
    }
}
