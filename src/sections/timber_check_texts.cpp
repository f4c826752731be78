// Texts of the host's timber check services: material and permissible-stress
// lines, fire section data, and the stress and deflection checks with their
// detail lines.
#include "sections/timber_texts.h"

#include "platform/codepage.h"
#include "sections/simple_shapes.h"
#include "sections/text_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Builds the German report lines for timber checks and, for stresses and deflections, also runs
// the calculation whose result it prints. Settings and section data go to the section stream of
// Section_Report_Streams, while the calculated checks go to its detail stream, each with its own
// prefix. The checking functions calculate first, copy the result to the caller and only then look
// at the stream, so a missing stream costs the text but not the result. Print_Check_Description
// maps a check number to the printer and flags that suit it.
const std::string kSubscript = "\xCE\\";
const std::string kSuperscript = "\xCE/";
const std::string kNormalScript = "\xCEr";
// Built from the script strings above, so it must stay below them: objects of one source file are
// initialised in the order of their definition.
const std::string kMN = "MN/m" + kSuperscript + "2" + kNormalScript;
const std::string kSigma = "\xCC";
const std::string kTau = "\xD6";
const std::string kGamma = "\xC0";

// The result holds raw control bytes. Callers therefore format it apart from the text that goes
// through Cp1252 and join the two afterwards; keep that split when adding a line with both umlauts
// and symbols.
std::string Sub(const std::string& base, const std::string& index) { return base + kSubscript + index + kNormalScript; }

}  // namespace

void Print_Material_Line(const std::string& group, const std::string& grade) {
    Text_Put(Section_Report_Streams.section,
        Text_Format(" %sMaterial:  Holz %s %s\n", Section_Report_Streams.prefix.c_str(), group.c_str(), grade.c_str()));
}

// Group and grade must both agree for the single line; the same group with another grade still
// prints one line per standard.
void Print_Material_Lines_By_Norm(const std::string& group_din, const std::string& grade_din,
                                  const std::string& group_en, const std::string& grade_en) {
    if (group_din == group_en && grade_din == grade_en) {
        Print_Material_Line(group_din, grade_din);
        return;
    }
    const char* p = Section_Report_Streams.prefix.c_str();
    Text_Put(Section_Report_Streams.section,
        Text_Format(" %sMaterial (DIN 1052-2008):  Holz %s %s\n", p, group_din.c_str(), grade_din.c_str()) +
            Text_Format(" %sMaterial (DIN EN 1995):  Holz %s %s\n", p, group_en.c_str(), grade_en.c_str()));
}

// PERM_NO_OMEGA suppresses the omega line, so the 1.0 passed on never shows.
void Print_Permissible_Stresses(int grade, int load_kind, double factor, int flags) {
    Print_Permissible_Stresses_Omega(grade, load_kind, factor, flags | PERM_NO_OMEGA, 1.0);
}

// The flags for normal force, shear and torsion only shorten the list of load types in the
// heading; all five stresses are printed in any case. The factor is shown in the heading and also
// multiplies each stress, but not the torsion value z[5].
void Print_Permissible_Stresses_Omega(int grade, int load_kind, double factor, int flags, double omega) {
    std::FILE* f = Section_Report_Streams.section;
    if (!f) return;
    const char* p = Section_Report_Streams.prefix.c_str();
    std::array<double, 6> z{};
    Get_Permissible_Stresses(grade, load_kind, &z);
    std::vector<std::string> parts;
    if (!(flags & PERM_NO_NORMAL)) parts.push_back("Zug/Druck/Biegung");
    if (!(flags & PERM_NO_SHEAR)) parts.push_back("Querkraft");
    if (!(flags & PERM_NO_TORSION)) parts.push_back(Text_Format("Torsion (m=%.0f)", z[5]));
    std::string s = Cp1252(Text_Format(" %sBemessung für ", p));
    for (std::size_t i = 0; i < parts.size(); ++i) s += parts[i] + (i + 1 < parts.size() ? ", " : "");
    s += Text_Format(",  %s = %.2f\n", Sub(kGamma, "M").c_str(), factor);
    s += Cp1252(Text_Format(" %sZulässige Spannungen:  ", p));
    // The table holds the D stress at index 0 and the Z stress at index 1, while the text names Z
    // first; hence z[1] before z[0].
    s += Text_Format("zul %s = %.1f,  zul %s = %.1f,  zul %s = %.1f,  zul %s = %.1f,  zul %s = %.1f ",
                Sub(kSigma, "Z").c_str(), z[1] * factor, Sub(kSigma, "D").c_str(), z[0] * factor,
                Sub(kSigma, "B").c_str(), z[2] * factor, Sub(kTau, "Q").c_str(), z[3] * factor,
                Sub(kTau, "T").c_str(), z[4] * factor);
    s += kMN + "\n";
    // The omega line shows at least 1.00, so a value of 0.8 or an unset 0 prints as 1.00.
    if (!(flags & PERM_NO_OMEGA))
        s += Cp1252(Text_Format(" %sFaktor für die Drucknormalkräfte nach dem %s-Verfahren:  %s = %.2f\n", p, "omega", "omega",
                           std::max(1.0, omega)));
    Text_Put(f, s);
}

// Prints the data in two portions around Print_Section_Values: notch notice, shape and
// eccentricity before it, then stability factors, reduction factors and strengths. Bits 1, 2 and 4
// of stability select k_c,y, k_c,z and the k_crit pair.
void Print_Fire_Section_Data(const SectionCheckParams& P, const FireResidualSection& r, int stability) {
    std::FILE* f = Section_Report_Streams.section;
    if (!f) return;
    const char* p = Section_Report_Streams.prefix.c_str();
    std::string s;
    if (P.notch_depth > 0 && P.notch_side >= 1 && P.notch_side <= 4)
        s += Cp1252(Text_Format(" %sKerben werden beim Brandnachweis nicht berücksichtigt.\n", p));
    if (r.shape == SIMPLE_SHAPE_RECTANGLE)
        s += Text_Format(" %sRechteck:  b = %.1f cm,  d = %.1f cm\n", p, r.dims[0], r.dims[1]);
    else if (r.shape == SIMPLE_SHAPE_CIRCLE)
        s += Text_Format(" %sKreis:  d = %.1f cm\n", p, r.dims[0]);
    else
        s += Cp1252(Text_Format(" %sUnzulässiger Querschnittstyp %d !!!\n", p, r.shape));
    // The heading appears if either eccentricity differs from 0, and then only the components that
    // do are listed.
    if (r.e_y != 0 || r.e_z != 0) {
        s += Cp1252(Text_Format(" %sExzentrizität der Normalkraft:", p));
        if (r.e_y != 0) s += Text_Format("  %s = %.2f cm", Sub("e", "y").c_str(), r.e_y);
        if (r.e_z != 0) s += Text_Format("  %s = %.2f cm", Sub("e", "z").c_str(), r.e_z);
        s += "\n";
    }
    // The lines gathered so far must go out before the call below, or the section values would
    // come ahead of the shape they belong to.
    Text_Put(f, s);
    std::array<float, 6> dims{};
    for (std::size_t i = 0; i < dims.size(); ++i) dims[i] = static_cast<float>(r.dims[i]);
    Print_Section_Values(r.shape, dims, 0);
    s.clear();
    // The mask keeps the heading away when no known bit is set. A stability of 5, for example,
    // prints k_c,y and the k_crit pair but no k_c,z.
    if (stability & 7) {
        s += Cp1252(Text_Format(" %sBeiwerte für Stabilität: ", p));
        if (stability & 1) s += Text_Format(" %s = %.3f", Sub("k", "c,y").c_str(), r.k_c_y);
        if (stability & 2) s += Text_Format(" %s = %.3f", Sub("k", "c,z").c_str(), r.k_c_z);
        if (stability & 4) s += Text_Format(" %s = %.3f/%.3f", Sub("k", "crit").c_str(), r.k_crit_y, r.k_crit_z);
        s += "\n";
    }
    s += Text_Format(" %sReduktionsfaktoren:  %s = %.2f", p, Sub("k", "m").c_str(), P.k_m);
    // Equal factors for both axes shrink to one number; otherwise they appear as y/z.
    if (P.k_h_m_y == P.k_h_m_z)
        s += Text_Format(",  %s = %.3f", Sub("k", "h").c_str(), P.k_h_m_y);
    else
        s += Text_Format(",  %s = %.3f/%.3f", Sub("k", "h").c_str(), P.k_h_m_y, P.k_h_m_z);
    s += Text_Format(",  %s = %.3f\n", Sub("k", "h,t").c_str(), P.k_h_t);
    s += Text_Format(" %sFestigkeitskennwerte in %s:  %s = %.2f,  %s = %.2f,  %s = %.2f,  %s = %.2f\n", p, kMN.c_str(),
                Sub("f", "m,y,d").c_str(), r.f_m_y_d, Sub("f", "m,z,d").c_str(), r.f_m_z_d,
                Sub("f", "t,0,d").c_str(), r.f_t_0_d, Sub("f", "c,0,d").c_str(), r.f_c_0_d);
    // Written as a negated comparison, so a strength of 0, a negative one and a NaN all lead to
    // this sentence.
    if (!(r.f_v_d > 0)) s += Cp1252(Text_Format(" %sEine Schubbeanspruchung darf vernachlässigt werden. \n", p));
    Text_Put(f, s);
}

// Returns the code of Calc_Section_Stresses. That function refuses a null result, so a local
// record is used and the caller may pass null and still get the text.
int Check_Section_Stresses_With_Text(const SectionForces& F, const SectionCheckParams& P,
                                     const FireResidualSection* residual, int shape, std::span<const float> dims,
                                     SectionStressResult* result) {
    SectionStressResult r;
    const int rc = Calc_Section_Stresses(F, P, residual, shape, dims, &r);
    if (result) *result = r;
    std::FILE* f = Section_Report_Streams.detail;
    // A section that is burnt through also returns 1, so the lines below must cope with strengths
    // of 0.
    if (!f || !rc) return rc;
    const char* p = Section_Report_Streams.detail_prefix.c_str();
    Text_Put(f, Text_Format("%sN = %.2f kN,  %s = %.2f kN,  %s = %.2f kN,  T = %.2f kNm\n", p, F.N, Sub("V", "y").c_str(), F.V1,
                  Sub("V", "z").c_str(), F.V2, F.T));
    Text_Put(f, Text_Format("%sMaterialsicherheits-, Modifikationsbeiwert:  %.2f, %.2f\n", p, P.gamma_M, P.k_mod));
    Text_Put(f, Text_Format("%sFestigkeiten:  %s = %.2f,  %s = %.2f,  %s = %.2f %s\n", p, Sub("f", "m,y,d").c_str(), r.f_m_y_d,
                  Sub("f", "m,z,d").c_str(), r.f_m_z_d, Sub("f", "v,d").c_str(), r.f_v_d, kMN.c_str()));
    // Utilisation of a single stress. A strength of 0 gives 0 instead of a division by zero, as
    // happens when the calculation stopped early for a burnt section.
    auto ratio = [](double s, double fd) { return fd != 0 ? std::fabs(s) / fd : 0.0; };
    // The sign of the stress picks the strength: compression for negative values, tension for
    // positive ones and for 0.
    const double fn = r.sigma_N < 0 ? r.f_c_0_d : r.f_t_0_d;
    // Both edge stresses are printed, but the utilisation in brackets takes the larger magnitude:
    // 8.00/-10.00 against a strength of 16 gives 0.625.
    Text_Put(f, Text_Format("%sNormalspannungen:  %s = %.2f (%.3f),  %s = %.2f/%.2f (%.3f),  %s = %.2f/%.2f (%.3f)\n", p,
                  Sub(kSigma, "N").c_str(), r.sigma_N, ratio(r.sigma_N, fn), Sub(kSigma, "m,y").c_str(),
                  r.sigma_My_top, r.sigma_My_bottom,
                  ratio(std::max(std::fabs(r.sigma_My_top), std::fabs(r.sigma_My_bottom)), r.f_m_y_d),
                  Sub(kSigma, "m,z").c_str(), r.sigma_Mz_left, r.sigma_Mz_right,
                  ratio(std::max(std::fabs(r.sigma_Mz_left), std::fabs(r.sigma_Mz_right)), r.f_m_z_d)));
    Text_Put(f, Text_Format("%sextr. Normalspannungen:  %s = %.2f %s,  %s = %.2f %s\n", p, Sub(kSigma, "min").c_str(), r.sigma_min,
                  kMN.c_str(), Sub(kSigma, "max").c_str(), r.sigma_max, kMN.c_str()));
    Print_Section_Stress_Check(F, P, r);
    // SSR_SHEAR is set only when the shear strength is not 0, so without it eta_tau was not
    // calculated and the shear lines are left out.
    if (r.code & SSR_SHEAR) {
        Text_Put(f, Text_Format("%sSchubfestigkeiten:  %s = %.2f,  %s = %.2f %s\n", p, Sub("f", "v,d").c_str(), r.f_v_d,
                      Sub("f", "tor,d").c_str(), r.f_tor_d, kMN.c_str()));
        Text_Put(f, Text_Format("%smax. Schubspannungen:  %s = %.2f,  %s = %.2f %s\n", p, Sub(kTau, "V").c_str(), r.tau_V,
                      Sub(kTau, "tor").c_str(), r.tau_tor, kMN.c_str()));
        Text_Put(f, Text_Format("%sSchub und Torsion:  U = %.3f\n", p, r.eta_tau));
    }
    return rc;
}

// Scales the deflections, checks them and prints one line per direction. It returns the code of
// Check_Deflection_Limit, which is 0 when params.flags selects no mode; nothing is printed then.
int Check_Deflections_With_Text(std::span<const double> values, const DeflectionCheckParams& params,
                                double modulus_factor, DeflectionCheckResult* result) {
    std::vector<double> w(values.begin(), values.end());
    // Deflection is inversely proportional to stiffness: 12 mm with a factor of 0.8 becomes 15 mm.
    // A factor of 0 leaves the values as they are. The division works on a copy, so the caller's
    // values stay unchanged.
    if (modulus_factor != 0)
        for (double& v : w) v /= modulus_factor;
    DeflectionCheckResult r;
    const int rc = Check_Deflection_Limit(w, params, &r);
    if (result) *result = r;
    std::FILE* f = Section_Report_Streams.detail;
    if (!f || !rc) return rc;
    const char* p = Section_Report_Streams.detail_prefix.c_str();
    const bool precamber = (params.flags & DEFL_MODE_PRECAMBER) != 0;
    // Prints one direction. The form with the difference belongs to the precamber mode, in which
    // the check subtracts w0; eta is taken from the result and not worked out again.
    auto group = [&](const char* dir, double w0, double wv, double lim, double eta) {
        if (precamber)
            Text_Put(f, Text_Format("%sDurchbiegung in %s-Richtung:  |w - %s| / %s = |%.2f - %.2f| / %.2f mm = %.3f\n", p, dir,
                          Sub("w", "0").c_str(), Sub("w", "zul").c_str(), wv, w0, lim, eta));
        else
            Text_Put(f, Text_Format("%sDurchbiegung in %s-Richtung:  |w| / %s = %.2f / %.2f mm = %.3f\n", p, dir,
                          Sub("w", "zul").c_str(), std::fabs(wv), lim, eta));
    };
    if (!(params.flags & DEFL_SECOND_ONLY)) group("m", r.w_0_1, r.w_1, r.w_lim_1, r.eta_1);
    group("n", r.w_0_2, r.w_2, r.w_lim_2, r.eta_2);
    return rc;
}

namespace {

const char* const* const kAxis = Section_Axis_Names;
const char* const kDirection[2] = {"m", "n"};

}  // namespace

// Prints the settings of one check. Numbers 122, 123 and 222 take the deflection branch and return
// there; any other number is treated as a check of load capacity.
void Print_Check_Settings(const TimberCheckTextData& d, int id, int flags) {
    std::FILE* f = Section_Report_Streams.section;
    if (!f) return;
    const char* p = Section_Report_Streams.prefix.c_str();
    const bool en = (flags & PCS_EN1995) != 0;
    // Carries its own line break. The headings below are built without one, so that either this
    // remark or a plain break can finish them.
    const std::string not_run = Cp1252(" wird nicht geführt\n");
    if (id == 122 || id == 123 || id == 222) {
        std::string s = Text_Format(" %sNachweis der Verformungen", p);
        s += id == 122 ? " (seltene BS):" : id == 123 ? Cp1252(" (quasiständige BS):") : ":";
        if (!d.on) {
            Text_Put(f, s + not_run);
            return;
        }
        s += "\n";
        s += Cp1252(Text_Format(" %sVergleichslängen:", p)) +
             Text_Format("  %s = %.2f m,  %s = %.2f m\n", Sub("L", "v,m").c_str(), d.ref_length[0], Sub("L", "v,n").c_str(),
                    d.ref_length[1]);
        static const char* const kPart[3] = {"A", "B", "C"};
        for (int k = 0; k < 2; ++k) {
            const auto& lim = d.limits[static_cast<std::size_t>(k)];
            // Check 222 has three limits per direction, named A, B and C; the other two checks use
            // only the first entry.
            if (id == 222) {
                for (int part = 0; part < 3; ++part)
                    s += Text_Format(" %sGrenzwert Teil %s in %s-Richtung:  L/%.0f\n", p, kPart[part], kDirection[k],
                                lim[static_cast<std::size_t>(part)]);
            } else {
                s += Text_Format(" %sGrenzwert in %s-Richtung:  L/%.0f\n", p, kDirection[k], lim[0]);
            }
            if (d.precamber[static_cast<std::size_t>(k)] != 0)
                s += Cp1252(Text_Format(" %sÜberhöhung in %s-Richtung:  %.1f cm\n", p, kDirection[k],
                                   d.precamber[static_cast<std::size_t>(k)]));
        }
        Text_Put(f, s);
        return;
    }
    // Buckling about an axis is mentioned only if the data ask for it and the caller's flag does
    // not suppress it; the same two values decide later which k_c factors are listed.
    const bool b1 = d.buckling[0] && !(flags & PCS_NO_BUCKLING_1);
    const bool b2 = d.buckling[1] && !(flags & PCS_NO_BUCKLING_2);
    std::string s = Cp1252(Text_Format(" %sNachweis der Tragfähigkeit", p));
    if (b1 || b2) {
        s += " mit Knicken um ";
        s += b1 && b2 ? std::string(kAxis[0]) + " und " + kAxis[1] : b1 ? kAxis[0] : kAxis[1];
    }
    // The joining word depends on the text before it: "und" continues the buckling phrase, "mit"
    // starts the addition when there is none.
    if (d.lateral_torsional) s += Text_Format(" %s Kippen", b1 || b2 ? "und" : "mit");
    if (flags & PCS_FIRE) s += " (Brandschutz)";
    if (!d.on) {
        Text_Put(f, s + not_run);
        return;
    }
    s += "\n";
    if (flags & PCS_FIRE)
        s += Text_Format(" %sBrandschutznachweis:  Methode mit %s\n", p,
                    (flags & PCS_REDUCED_SECTION) ? "reduziertem Querschnitt" : "reduzierten Eigenschaften");
    // Each optional factor brings its own trailing comma, and k_h, which is always printed, closes
    // the list. With lateral torsional buckling k_crit takes the place of k_m.
    s += Text_Format(" %sBeiwerte: ", p);
    if (b1) s += Text_Format(" %s = %.3f,", Sub("k", std::string("c,") + kAxis[0]).c_str(), d.k_c_1);
    if (b2) s += Text_Format(" %s = %.3f,", Sub("k", std::string("c,") + kAxis[1]).c_str(), d.k_c_2);
    s += d.lateral_torsional ? Text_Format(" %s = %.3f,", Sub("k", "crit").c_str(), d.k_crit)
                             : Text_Format(" %s = %.2f,", Sub("k", "m").c_str(), d.k_m);
    s += Text_Format(" %s = %.3f", Sub("k", "h").c_str(), d.k_h);
    if (en)
        s += Text_Format(",  %s = %.3f,  %s = %.2f,  %s = %.2f", Sub("k", "h,t").c_str(), d.k_h_t, Sub("k", "cr").c_str(),
                    d.k_cr, Sub("k", "shape").c_str(), d.k_shape);
    s += "\n";
    // A reduction factor of exactly 1 has no effect and gets no line; the stiffness factor below
    // is treated alike.
    if (d.k_red != 1)
        s += Cp1252(Text_Format(" %sReduktionsfaktor für Normalspannungsnachweis:  ", p)) +
             Text_Format("%s = %.2f\n", Sub("k", "red").c_str(), d.k_red);
    s += Text_Format(" %sCharakteristische Festigkeiten:  %s = %.1f,  %s = %.1f,  %s = %.1f,  %s = %.1f %s\n", p,
                Sub("f", "m,k").c_str(), d.f_m_k, Sub("f", "t,0,k").c_str(), d.f_t_0_k, Sub("f", "c,0,k").c_str(),
                d.f_c_0_k, Sub("f", "v,k").c_str(), d.f_v_k, kMN.c_str());
    if (d.modulus_factor != 1) s += Text_Format(" %sFaktor der Steifigkeiten:  %.2f\n", p, d.modulus_factor);
    Text_Put(f, s);
}

// Checks 21 to 25 print permissible stresses, those from 121 the settings, and those from 221 the
// settings with PCS_EN1995. Unknown numbers print nothing. The argument last matters only for 125
// and 225: not 0 suppresses buckling about both axes, 0 only about the first.
void Print_Check_Description(int id, const TimberCheckTextData& d, int last) {
    switch (id) {
    case 21: case 22: case 23:
        Print_Permissible_Stresses_Omega(d.grade, d.load_kind, d.factor, 0, d.omega);
        break;
    case 24: case 25:
        Print_Permissible_Stresses_Omega(d.grade, d.load_kind, d.factor, PERM_NO_OMEGA, d.omega);
        break;
    case 121: case 122: case 123:
        Print_Check_Settings(d, id, 0);
        break;
    case 124:
        Print_Check_Settings(d, id, PCS_FIRE | (d.fire_method == 2 ? PCS_REDUCED_SECTION : 0));
        break;
    case 125:
        Print_Check_Settings(d, id, last ? PCS_NO_BUCKLING_1 | PCS_NO_BUCKLING_2 : PCS_NO_BUCKLING_1);
        break;
    case 221: case 222:
        Print_Check_Settings(d, id, PCS_EN1995);
        break;
    case 224:
        Print_Check_Settings(d, id, PCS_EN1995 | PCS_FIRE | (d.fire_method == 2 ? PCS_REDUCED_SECTION : 0));
        break;
    case 225:
        Print_Check_Settings(d, id, PCS_EN1995 | (last ? PCS_NO_BUCKLING_1 | PCS_NO_BUCKLING_2 : PCS_NO_BUCKLING_1));
        break;
    default:
        break;
    }
}

namespace {

// Fetches the section from the host through the hook and prints nothing if the hook reports
// failure. Without with_notch, side and depth are passed as 0 even if the host section has a
// notch.
void Describe_Host_Section(int key, int form, bool with_notch) {
    TimberHostSection h;
    if (!Call_Section_Text_Hook(key, &h, nullptr, nullptr)) return;
    Print_Section_Description(h.shape, h.dims, form, with_notch ? h.notch_side : 0, with_notch ? h.notch_depth : 0,
                              h.exposure, h.fire_method, h.t, h.faces);
}

}  // namespace

void Print_Section_Description_Of(int key, int form) { Describe_Host_Section(key, form, false); }
void Print_Section_Description_With_Notch(int key, int form) { Describe_Host_Section(key, form, true); }

// Takes additional flags as a double and adds them to the caller's; bits already set in params
// stay set. The change affects only the local copy of params.
int Check_Section_Stresses_With_Text_Flags(const SectionForces& forces, SectionCheckParams params, double flags,
                                           const FireResidualSection* residual, int shape,
                                           std::span<const float> dims, SectionStressResult* result) {
    // Converting a NaN, a negative or a too large double to an unsigned integer is undefined, so
    // such values are ignored. The 0.1 makes up for small rounding errors: 2.99999 becomes 3, not
    // 2.
    if (std::isfinite(flags) && flags > 0 && flags < 4294967295.0)
        params.flags |= static_cast<std::uint32_t>(flags + 0.1);
    return Check_Section_Stresses_With_Text(forces, params, residual, shape, dims, result);
}

// Derives the deflection mode from check number and part. A pair without a mode, such as check 122
// with part 2, leaves mode at 0, so the check returns 0 and prints nothing.
int Check_Deflections_Of_Check(int check_id, int part, std::span<const double> values, DeflectionCheckParams params,
                               double modulus_factor, DeflectionCheckResult* result) {
    int mode = 0;
    if (check_id == 123)
        mode = DEFL_MODE_PRECAMBER;
    else if ((check_id == 122 && part >= 0 && part <= 1) || (check_id == 222 && part >= 0 && part <= 2))
        mode = DEFL_MODE_RARE << part;
    // Mode bits sent by the caller are cleared first. Check_Deflection_Limit takes the first mode
    // it finds, so a leftover bit could win over the one chosen here.
    params.flags = (params.flags & ~(DEFL_MODE_RARE | DEFL_MODE_QUASI | DEFL_MODE_PRECAMBER)) | mode;
    return Check_Deflections_With_Text(values, params, modulus_factor, result);
}

int Check_Permissible_Stresses_Full(double N, double V1, double V2, double T, double M1, double M2,
                                    const PermissibleSection& section, double factor, PermissibleResult* out,
                                    int plane) {
    return Check_Permissible_Stresses(N, V1, V2, T, M1, M2, section, factor, out, plane, PERM_NO_OMEGA);
}
