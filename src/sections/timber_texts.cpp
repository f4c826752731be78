// Report texts and host check services around the timber section stresses:
// section and fire texts written into the host's two streams (print-file lines,
// code page 1252 with the print list's inline codes), the permissible stresses
// and stress check of the older permissible-stress rules of DIN 1052, corner
// stresses and the residual section of a fire check.

#include "sections/timber_texts.h"

#include "platform/codepage.h"
#include "sections/simple_shapes.h"
#include "sections/text_lines.h"

#include <algorithm>
#include <cmath>

// Shared by all the printing below: section descriptions and values go to `section` with `prefix`,
// check results to `detail` with `detail_prefix`. Set the streams before calling a print function;
// the `Print_` functions return without output while their stream is null.
TimberTextStreams Section_Report_Streams;

void Reset_Section_Report_Streams() { Section_Report_Streams = TimberTextStreams{}; }

namespace {

// Inline codes of the print list: subscript, superscript, back to normal.
const std::string kSub = "\xCE\\";
// A hex escape takes in every hex digit that follows it, so a code character from 0-9 or a-f could
// not stand directly after \xCE in the same literal.
const std::string kSup = "\xCE/";
const std::string kEnd = "\xCEr";
// Built from kSup and kEnd during static initialisation, which follows the order of definition, so
// both must stay above this line.
const std::string kCm2 = "cm" + kSup + "2" + kEnd;
const std::string kCm3 = "cm" + kSup + "3" + kEnd;

// Permissible stresses in MN/m2 for compression, tension, bending, shear and torsion, then the
// exponent m of the torsion and shear interaction.
struct Row {
    double d, z, b, q, t, m;
};
// Indexed by grade. An entry of 0.001 stands where a zero would otherwise make the check skip the
// ratio: any real stress of that kind then gives a very large utilisation.
constexpr Row kPermissible[15] = {
    {6, 0.001, 7, 0.9, 0.001, 2}, {8.5, 7, 10, 0.9, 1.0, 2},  {11, 9, 13, 0.9, 1.0, 2},   {6, 4, 7, 0.9, 0.001, 2},
    {8.5, 7, 10, 0.9, 1.0, 2},    {11, 10, 15, 1.0, 1.0, 2},  {12, 12, 17, 1.0, 1.0, 2},  {8.5, 8.5, 11, 1.2, 1.6, 2},
    {11, 10.5, 14, 1.2, 1.6, 2},  {11.5, 11, 16, 1.3, 1.6, 2}, {13, 13, 18, 1.3, 1.6, 2}, {10, 10, 11, 1.0, 1.6, 1},
    {13, 10, 17, 1.4, 1.6, 1},    {20, 15, 25, 2, 2, 1},      {20, 15, 25, 2, 2, 1}};

}  // namespace

// Fills `out` in the order of Row. Kind 1 divides the stresses by 1.2 and kind 2 by 1.5, so grade
// 7 in kind 1 gives 8.5 / 1.2 = 7.08 for compression. The exponent in the last place is never
// divided.
int Get_Permissible_Stresses(int grade, int kind, std::array<double, 6>* out) {
    if (!out) return 0;
    const bool known = grade >= 0 && grade <= 14;
    // An unknown grade still fills `out`, with tiny stresses and a linear interaction, so a caller
    // that ignores the return value 0 gets a huge utilisation and not a pass.
    const Row r = known ? kPermissible[grade] : Row{0.001, 0.001, 0.001, 0.001, 0.001, 1};
    double div = kind == 1 ? 1.2 : kind == 2 ? 1.5 : 1.0;
    // Grade 13 keeps its full values in every kind, while grade 14, with the same row, is reduced:
    // 20 against 20 / 1.5 = 13.3 in kind 2.
    if (grade == 13) div = 1.0;
    *out = {r.d / div, r.z / div, r.b / div, r.q / div, r.t / div, r.m};
    return known ? 1 : 0;
}

// Superposes axial force and biaxial bending at the corners, in the order bottom right, bottom
// left, top right, top left. Positive My pulls the bottom edge and positive Mz the left one.
// Shapes other than the rectangle return 0 with all four values zeroed.
int Calc_Corner_Stresses(double N, double My, double Mz, int shape, std::span<const float> dims,
                         std::array<double, 4>* out) {
    if (!out) return 0;
    out->fill(0.0);
    if (shape != SIMPLE_SHAPE_RECTANGLE) return 0;
    const auto v = Simple_Shape_Values(shape, dims);
    // The factors turn kN/cm2 (10) and kNm/cm3 (1000) into MN/m2. For 10 x 20 cm, N = 10 kN gives
    // 0.5 and My = 2 kNm gives 2000 / 666.7 = 3.0, so the bottom corners get 3.5 and the top ones
    // -2.5.
    const double sn = v[SSV_A] != 0 ? 10 * N / v[SSV_A] : 0;
    const double sy = v[SSV_WY_POS] != 0 ? 1000 * My / std::fabs(v[SSV_WY_POS]) : 0;
    const double sz = v[SSV_WZ_POS] != 0 ? 1000 * Mz / std::fabs(v[SSV_WZ_POS]) : 0;
    *out = {sn + sy - sz, sn + sy + sz, sn - sy - sz, sn - sy + sz};
    return 1;
}

// Forms the record that the stress check takes for a fire case: first the reduced rectangle, then
// the strengths, which need its size and exposure bits. `out` is written only on success, so on a
// return of 0 it keeps its old content.
int Build_Fire_Residual_Section(const SectionCheckParams& p, int shape, std::span<const float> dims,
                                FireResidualSection* out) {
    if (!out || shape != SIMPLE_SHAPE_RECTANGLE) return 0;
    FireResidualSection r;
    double db = 0, dh = 0;
    Calc_Residual_Section(shape, p.notch_side, p.notch_depth, p.fire_exposure, p.fire_method, p.charring_depth, p.t_o,
                          p.t_l, p.t_u, p.t_r, &db, &dh, &r.e_y, &r.e_z, &r.exposure_bits);
    // The changes are added, so a loss of width or depth has to arrive as a negative number.
    const double b = (dims.size() > 0 ? dims[0] : 0) + db, h = (dims.size() > 1 ? dims[1] : 0) + dh;
    double o1 = 0, o2 = 0, o3 = 0;
    // Both strength functions take h before b, the reverse of the order in `dims`.
    const int rc = (p.flags & SCP_EN1995)
                       ? Calc_Fire_Strengths_EC5(p.fire_method, p.material_class, p.fire_exposure, r.exposure_bits, h,
                                                 b, p.f_m_z_k, p.f_c_0_k, p.f_t_0_k, &o1, &o2, &o3)
                       : Calc_Fire_Strengths_DIN1052(p.fire_method, p.material_class, p.fire_exposure,
                                                     r.exposure_bits, h, b, p.f_m_z_k, p.f_c_0_k, p.f_t_0_k, &o1, &o2,
                                                     &o3);
    if (rc != 0) return 0;
    r.f_m_y_d = r.f_m_z_d = o1;
    r.f_c_0_d = o2;
    r.f_t_0_d = o3;
    r.f_v_d = 0;   // a stress check with this record skips the shear check
    // The buckling and lateral-torsional factors are carried over unchanged from the parameters;
    // they are not recalculated for the smaller section.
    r.k_c_y = p.k_c_y;
    r.k_c_z = p.k_c_z;
    r.k_crit_y = p.k_crit_y;
    r.k_crit_z = p.k_crit_z;
    r.shape = 1;
    r.dims = {b, h, 0, 0, 0, 0};
    *out = r;
    return 1;
}

// Finds the utilisation U at which a / U + (b / U)^m = 1, so the torsion ratio a counts linearly
// and the shear ratio b to the power m. Swapping the arguments changes the result unless m is 1.
double Torsion_Shear_Interaction(double a, double b, double m) {
    // With one ratio near zero the sum is simply the other ratio, and with m near 1 the condition
    // itself reduces to U = a + b.
    if (a < 0.0001 || b < 0.0001 || m < 1.0001) return a + b;
    // For m = 2 the condition is the quadratic U^2 - a U - b^2 = 0. Example: a = 0.3 and b = 0.2
    // give (0.3 + 0.5) / 2 = 0.4, and 0.3 / 0.4 + 0.5^2 = 1.
    if (std::fabs(m - 2) < 0.0001) return (a + std::sqrt(a * a + 4 * b * b)) / 2;
    // B is an upper bound of the solution, returned if the iteration does not converge. For m
    // above 1 the sum a + b is such a bound, and so is 1 when the condition already holds at U =
    // 1.
    double B = (a + std::pow(b, m) <= 1) ? std::min(a + b, 1.0) : a + b;
    // Newton iteration from the larger ratio, which cannot exceed the solution. The exponents in
    // the permissible stress table are 1 and 2, so only another m gets this far.
    double U = std::max(a, b);
    for (int step = 0; step < 50; ++step) {
        // An iterate that meets the condition is itself an upper bound and may tighten B.
        if (U > 0 && a / U + std::pow(b / U, m) <= 1) B = std::min(B, U);
        const double F = std::pow(U, m) - a * std::pow(U, m - 1) - std::pow(b, m);
        const double dF = m * std::pow(U, m - 1) - (m - 1) * a * std::pow(U, m - 2);
        // |F / dF| is the next Newton step, so this stops once the step falls below 0.0001,
        // without dividing by a slope that may be zero.
        if (std::fabs(F) < 0.0001 * std::fabs(dF)) return U;
        if (dF == 0) break;
        U -= F / dF;
    }
    return B;
}

// Compares stresses with the permissible values times `factor` and returns a bit code; the ratios
// go to `out`. With `plane` set only N, V1 and M1 count; otherwise both shear forces, both moments
// and the torsion do.
int Check_Permissible_Stresses(double N, double V1, double V2, double T, double M1, double M2,
                               const PermissibleSection& s, double factor, PermissibleResult* out, int plane,
                               int flags) {
    if (!out) return 0;
    PermissibleResult r;
    std::array<double, 6> zul{};
    Get_Permissible_Stresses(s.grade, s.load_kind, &zul);
    // Only the five stresses are scaled; the sixth value is the interaction exponent.
    for (int i = 0; i < 5; ++i) zul[static_cast<std::size_t>(i)] *= factor;
    const double zD = zul[0], zZ = zul[1], zB = zul[2], zQ = zul[3], zT = zul[4], m = zul[5];
    const auto v = Simple_Shape_Values(s.shape, s.dims);
    const double A = v[SSV_A];
    int code = 0;
    // The flags can only switch a check off, never on. Torsion has no switch of its own in the
    // section and follows `shear_on`.
    const bool normal = s.normal_on && !(flags & PERM_NO_NORMAL);
    const bool shear = s.shear_on && !(flags & PERM_NO_SHEAR);
    const bool torsion = s.shear_on && !(flags & PERM_NO_TORSION);
    double Nw = N;
    // Omega enlarges compression only, and is held at 1 or more so that an unset or small value
    // cannot reduce the force. Example: omega 1.5 turns -40 kN into -60 kN.
    if (s.omega_on && !(flags & PERM_NO_OMEGA) && N <= 0) Nw = std::max(s.omega, 1.0) * N;
    const double sN = A != 0 ? 10 * Nw / A : 0;
    double sb_min = 0, sb_max = 0;
    if (plane) {
        const double Wb = std::fabs(v[SSV_WY_POS]), Wt = std::fabs(v[SSV_WY_NEG]);
        const double e1 = Wb != 0 ? 1000 * M1 / Wb : 0, e2 = Wt != 0 ? -1000 * M1 / Wt : 0;
        sb_min = std::min(e1, e2);
        sb_max = std::max(e1, e2);
        // Without a positive shear area no shear stress is formed and its bit stays clear.
        if (s.shear_area > 0) {
            r.tau_Q = 10 * std::fabs(V1) / s.shear_area;
            code |= 0x200000;
        }
    } else {
        if (v[SSV_WT] > 0) {
            r.tau_T = 1000 * std::fabs(T) / v[SSV_WT];
            code |= 0x400000;
        }
        if (s.shape == SIMPLE_SHAPE_CIRCLE) {
            const double W = std::fabs(v[SSV_WY_POS]);
            // Every diameter of a circle is a principal axis, so the two moments combine to one
            // resultant with equal and opposite edge stresses.
            const double e = W != 0 ? 1000 * std::hypot(M1, M2) / W : 0;
            sb_min = -e;
            sb_max = e;
        } else {
            std::array<double, 4> c{};
            // N is passed as 0 because sN is added later. This call reads the dimensions as a
            // rectangle; for any other shape its values are replaced below by ones from the
            // section moduli, in the same corner order.
            Calc_Corner_Stresses(0, M1, M2, SIMPLE_SHAPE_RECTANGLE, s.dims, &c);
            if (s.shape != SIMPLE_SHAPE_RECTANGLE) {
                const double Wy = std::fabs(v[SSV_WY_POS]), Wz = std::fabs(v[SSV_WZ_POS]);
                const double a = Wy != 0 ? 1000 * M1 / Wy : 0, b = Wz != 0 ? 1000 * M2 / Wz : 0;
                c = {a - b, a + b, -a - b, -a + b};
            }
            sb_min = *std::min_element(c.begin(), c.end());
            sb_max = *std::max_element(c.begin(), c.end());
        }
        if (A != 0) {
            // 15 is the unit factor 10 times 1.5, the peak of the parabolic shear distribution in
            // a rectangle: 20 kN on 200 cm2 gives 1.5 MN/m2.
            r.tau_Q = 15 * std::hypot(V1, V2) / A;
            code |= 0x200000;
        }
    }
    r.sigma_min = sN + sb_min;
    r.sigma_max = sN + sb_max;
    if (normal) {
        // Axial stress and bending each count against their own limit, the sign of sN choosing
        // tension or compression. With limits 11, 9 and 13, sN = -2.2 and sb = 6.5 give 0.2 + 0.5
        // = 0.7. PERM_PLAIN_SUM measures the sum against the bending limit alone: 8.7 / 13 = 0.67.
        const double sb = std::max(std::fabs(sb_min), std::fabs(sb_max));
        if (flags & PERM_PLAIN_SUM)
            r.ratio_normal = zB != 0 ? (std::fabs(sN) + sb) / zB : 0;
        else
            r.ratio_normal = (sN >= 0 ? (zZ != 0 ? sN / zZ : 0) : (zD != 0 ? -sN / zD : 0)) + (zB != 0 ? sb / zB : 0);
    }
    const double a = zT != 0 ? r.tau_T / zT : 0, b = zQ != 0 ? r.tau_Q / zQ : 0;
    r.ratio_shear = shear ? b : 0;
    r.ratio_torsion = torsion ? a : 0;
    // A check that is switched off enters as 0, so the interaction falls back to the other ratio.
    r.ratio_combined = Torsion_Shear_Interaction(r.ratio_torsion, r.ratio_shear, m);
    r.utilisation = std::max(r.ratio_normal, r.ratio_combined);
    if (s.normal_on || s.shear_on) code |= 0x100000;
    *out = r;
    // Detail lines.
    std::FILE* f = Section_Report_Streams.detail;
    const std::string& p = Section_Report_Streams.detail_prefix;
    Text_Put(f, Text_Format("%sN = %.2f kN,  V = %.2f kN,  M = %.2f kNm", p.c_str(), N, plane ? V1 : std::hypot(V1, V2), M1));
    if (Nw != N) Text_Put(f, Text_Format(",  N * %s = %.2f kN", Cp1252("ω").c_str(), Nw));
    Text_Put(f, "\n");
    Text_Put(f, Text_Format("%s%s = %.2f/%.2f MN/m%s2%s,  %s = %.3f\n", p.c_str(), Cp1252("σ").c_str(), r.sigma_min,
                  r.sigma_max, kSup.c_str(), kEnd.c_str(), "U", r.utilisation));
    return code;
}

// Form 0 prints the upper and lower Wy as magnitudes; other forms print signed pairs for both
// axes, negative edge first. Shear area and torsion modulus are left out when not positive.
void Print_Section_Values(int shape, std::span<const float> dims, int form) {
    std::FILE* f = Section_Report_Streams.section;
    if (!f) return;
    const auto v = Simple_Shape_Values(shape, dims);
    const std::string& p = Section_Report_Streams.prefix;
    std::string s = Text_Format(" %sKennwerte: ", p.c_str()) + Text_Format("A = %.1f ", v[SSV_A]) + kCm2;
    if (form == 0) {
        s += Text_Format(",  W%so%s = %.1f ", kSub.c_str(), kEnd.c_str(), std::fabs(v[SSV_WY_NEG])) + kCm3;
        s += Text_Format(",  W%su%s = %.1f ", kSub.c_str(), kEnd.c_str(), std::fabs(v[SSV_WY_POS])) + kCm3;
        if (v[SSV_AV_Z] > 0) s += Text_Format(",  A%sv%s = %.1f ", kSub.c_str(), kEnd.c_str(), v[SSV_AV_Z]) + kCm2;
    } else {
        if (v[SSV_AV_Z] > 0) s += Text_Format(",  A%sv%s = %.1f ", kSub.c_str(), kEnd.c_str(), v[SSV_AV_Z]) + kCm2;
        if (v[SSV_WT] > 0) s += Text_Format(",  W%sT%s = %.1f ", kSub.c_str(), kEnd.c_str(), v[SSV_WT]) + kCm3;
        s += Text_Format(",  W%sy%s = %.1f/%.1f ", kSub.c_str(), kEnd.c_str(), v[SSV_WY_NEG], v[SSV_WY_POS]) + kCm3;
        s += Text_Format(",  W%sz%s = %.1f/%.1f ", kSub.c_str(), kEnd.c_str(), v[SSV_WZ_NEG], v[SSV_WZ_POS]) + kCm3;
    }
    Text_Put(f, s + "\n");
}

void Print_Section_Description(int shape, std::span<const float> dims, int form, int notch_side, double notch_depth,
                               int exposure, int fire_method, double t, const std::array<double, 4>& faces) {
    std::FILE* f = Section_Report_Streams.section;
    if (!f) return;
    const char* p = Section_Report_Streams.prefix.c_str();
    // A dimension missing from the span prints as 0 instead of being read out of range.
    auto d = [&](std::size_t i) { return i < dims.size() ? static_cast<double>(dims[i]) : 0.0; };
    if (shape < 0) {
        Text_Put(f, Text_Format(" %sAllgemeiner Querschnitt\n", p));
    } else if (shape == 99) {
        Text_Put(f, Text_Format(" %sBenutzerdefinierter Querschnitt aus 5M-ZENT\n", p));
    } else if (shape == 4) {
        Text_Put(f, Text_Format(" %sKreis:     d = %.1f cm\n", p, d(0)));
    } else if (shape == 3) {
        // The web (width and depth), then each flange by its width and depth.
        Text_Put(f, Text_Format(" %sDoppel-T-Querschnitt:  b = %.1f cm,  d = %.1f cm,  Obergurt:  b = %.1f cm,  d = %.1f cm,  "
                      "Untergurt:  b = %.1f cm,  d = %.1f cm\n",
                      p, d(3), d(2), d(1), d(0), d(5), d(4)));
    } else if (shape == 2) {
        Text_Put(f, Text_Format(" %sPlattenbalken:  b = %.1f cm,  d = %.1f cm,  Obergurt:  b = %.1f cm,  d = %.1f cm\n", p, d(2),
                      d(1), d(0), d(3)));
    } else if (shape == 1) {
        double db = 0, dh = 0, ey = 0, ez = 0;
        int bits = 0;
        const auto [t_o, t_l, t_u, t_r] = faces;
        Calc_Residual_Section(1, notch_side, notch_depth, exposure, fire_method, t, t_o, t_l, t_u, t_r, &db, &dh, &ey,
                              &ez, &bits);
        // Reads ey and ez by reference at the time of the call, which is why swapping them changes
        // the text it returns.
        auto eccentricity = [&]() {
            std::string s;
            if (ey != 0 || ez != 0) s += Cp1252(",  Exzentrizität der Normalkraft:");
            if (ey != 0) s += Text_Format("  e%sy%s = %.2f cm", kSub.c_str(), kEnd.c_str(), ey);
            if (ez != 0) s += Text_Format("  e%sz%s = %.2f cm", kSub.c_str(), kEnd.c_str(), ez);
            return s;
        };
        if (notch_depth > 0 && notch_side >= 1 && notch_side <= 4) {
            static const char* const kSide[5] = {"", " (oben)", " (links)", " (unten)", " (rechts)"};
            double e0y = 0, e0z = 0;
            // Repeats the calculation with the notch alone, as exposure -1 is none of the fire
            // kinds. The notch line then shows only the notch's eccentricity; swapping back
            // afterwards lets the fire line show that of notch and charring together.
            Calc_Residual_Section(1, notch_side, notch_depth, -1, fire_method, 0, 0, 0, 0, 0, nullptr, nullptr, &e0y,
                                  &e0z, nullptr);
            std::swap(ey, e0y);
            std::swap(ez, e0z);
            Text_Put(f, Text_Format(" %sEinkerbung:  e = %.1f cm", p, notch_depth) + kSide[notch_side] + eccentricity() + "\n");
            std::swap(ey, e0y);
            std::swap(ez, e0z);
        }
        // The range test also protects the index into kExp.
        if (exposure >= 0 && exposure <= 4 && t > 0) {
            static const char* const kExp[5] = {" (vierseitig)", " (oben gesch\x81tzt)", " (links gesch\x81tzt)",
                                          " (unten gesch\x81tzt)", " (rechts gesch\x81tzt)"};
            Text_Put(f, Text_Format(" %sBrandbeanspruchung:  t = %.1f cm", p, t) + kExp[exposure] + eccentricity() + "\n");
        } else if (exposure == FIRE_PER_FACE && (t_o > 0 || t_l > 0 || t_u > 0 || t_r > 0)) {
            // Each face with its own charring depth: top, left, bottom, right.
            Text_Put(f, Text_Format(" %sBrandbeanspruchung:  to = %.1f cm, tl = %.1f cm, tu = %.1f cm, tr = %.1f cm", p, t_o, t_l,
                          t_u, t_r) +
                       eccentricity() + "\n");
        }
        // Prints the rectangle that remains after notch and charring.
        Text_Put(f, Text_Format(" %sRechteck:  b = %.1f cm,  d = %.1f cm\n", p, d(0) + db, d(1) + dh));
    } else {
        Text_Put(f, Text_Format(" %s?????\n", p));
    }
    // Negative shapes and 99 have no dimensions to calculate from, so they get no values line. The
    // values come from `dims` as passed in.
    if (shape >= 0 && shape != 99) Print_Section_Values(shape, dims, form);
}

void Print_Section_Stress_Check(const SectionForces& F, const SectionCheckParams& P, const SectionStressResult& r) {
    std::FILE* f = Section_Report_Streams.detail;
    if (!f) return;
    const char* p = Section_Report_Streams.detail_prefix.c_str();
    Text_Put(f, Text_Format("%sN = %.2f kN,  M%sy%s = %.2f kNm,  M%sz%s = %.2f kNm\n", p, F.N, kSub.c_str(), kEnd.c_str(), F.My,
                  kSub.c_str(), kEnd.c_str(), F.Mz));
    Text_Put(f, Text_Format("%sMaterialsicherheits-, Modifikationsbeiwert:  %.2f, %.2f\n", p, P.gamma_M, P.k_mod));
    // Every code without the compression bit is worded as bending with tension.
    std::string s = Text_Format("%s%s", p, (r.code & SSR_COMPRESSION) ? "Biegung und Druck (" : "Biegung und Zug (");
    s += Text_Format("um %s-Achse", Section_Axis_Names[(r.code & SSR_AXIS_2) ? 1 : 0]);
    if (r.code & SSR_BUCKLING) s += ", Knicken";
    if (r.code & SSR_LATERAL_TORSIONAL) s += ", Kippen";
    if (r.code & SSR_TOP) s += ", oben";
    if (r.code & SSR_BOTTOM) s += ", unten";
    if (r.code & SSR_LEFT) s += ", links";
    if (r.code & SSR_RIGHT) s += ", rechts";
    if (r.code & SSR_CENTROID) s += ", Mitte";
    // Takes the larger of the tension and compression utilisations, as the line covers bending
    // with axial force; the shear utilisation is not part of this U.
    s += Text_Format("):  U = %.3f\n", std::max(r.eta_t, r.eta_c));
    Text_Put(f, s);
}
