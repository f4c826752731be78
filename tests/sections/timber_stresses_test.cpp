// Timber section stresses against DIN EN 1995-1-1 (6.11)-(6.24), (6.33)-(6.35),
// DIN EN 1995-1-2 4.2.2/4.2.3 and DIN 1052, formed here from the section's
// closed forms (rectangle b x h: A = bh, W = bh^2/6).
#include "sections/timber_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kB = 12.0, kH = 24.0;   // cm
constexpr double kFm = 24.0, kFt = 19.2, kFc = 24.0, kFv = 3.5;   // GL24h, MN/m2
// Together a factor k_mod/gamma_M = 0.615 on the characteristic strengths: 14.77 for bending and
// compression, 11.82 for tension and 2.154 MN/m2 for shear.
constexpr double kKmod = 0.8, kGamma = 1.3;

double A(double b, double h) { return b * h; }
double Wy(double b, double h) { return b * h * h / 6.0; }
double Wz(double b, double h) { return h * b * b / 6.0; }

// Parameters of a cold check without reductions; the setup function of a case then changes what it
// needs. The two codes differ here just in the SCP_EN1995 bit, and fire_exposure -1 stands for no
// exposed face.
SectionCheckParams Base(bool en) {
    SectionCheckParams p;
    p.flags = en ? SCP_EN1995 : 0;
    p.gamma_M = kGamma;
    p.k_mod = kKmod;
    p.k_m = 0.7;
    p.f_m_y_k = p.f_m_z_k = kFm;
    p.f_t_0_k = kFt;
    p.f_c_0_k = kFc;
    p.f_v_k = kFv;
    p.k_cr_1 = p.k_cr_2 = 1.0;
    p.k_shape = 1.0;
    p.fire_exposure = -1;
    return p;
}

// One row of the table. The forces are N, two shear forces, torsion, My and Mz in kN and kNm. With
// dimensions in cm the stresses in MN/m2 come out as 10 N/A and 1000 M/W.
struct StressCase {
    std::string name;
    SectionForces forces;
    std::function<void(SectionCheckParams&)> setup;
    // The standard's utilisation, formed independently.
    double expected;
    int expected_code;   // 0: not compared
};

std::vector<StressCase> Cases() {
    const double fd = kKmod / kGamma;
    const double fmd = fd * kFm, ftd = fd * kFt, fcd = fd * kFc;
    const double a = A(kB, kH), wy = Wy(kB, kH), wz = Wz(kB, kH);
    std::vector<StressCase> c;
    {   // (6.17)/(6.18): tension and biaxial bending, EN with size factors
        const double N = 50, My = 10, Mz = 2, kh = 1.08, kht = 1.05;
        // The stresses 1.736, 8.681 and 3.472 MN/m2 give e1 = 0.837 against e2 = 0.739, so axis 1
        // governs. The expected code names it together with the bottom right corner, where both
        // moments add tension to that of N.
        const double st = 10 * N / a, smy = 1000 * My / wy, smz = 1000 * Mz / wz;
        const double e1 = st / (kht * ftd) + smy / (kh * fmd) + 0.7 * smz / (kh * fmd);
        const double e2 = st / (kht * ftd) + 0.7 * smy / (kh * fmd) + smz / (kh * fmd);
        c.push_back({"EnTensionBending", {N, 0, 0, 0, My, Mz},
                     [=](SectionCheckParams& p) { p.k_h_m_y = p.k_h_m_z = kh; p.k_h_t = kht; },
                     std::max(e1, e2), SSR_TENSION | SSR_BOTTOM | SSR_RIGHT | SSR_AXIS_1});
    }
    {   // (6.19)/(6.20): compression and bending, no stability
        const double N = -80, My = 6, Mz = 3;
        const double sc = 10 * -N / a, smy = 1000 * My / wy, smz = 1000 * Mz / wz;
        // The compression term is squared, 0.188^2 = 0.035. Both bending stresses are 5.208 MN/m2,
        // so the two expressions tie at 0.635 and neither axis governs; the expected code is left
        // at 0.
        const double e1 = std::pow(sc / fcd, 2) + smy / fmd + 0.7 * smz / fmd;
        const double e2 = std::pow(sc / fcd, 2) + 0.7 * smy / fmd + smz / fmd;
        c.push_back({"EnCompressionBending", {N, 0, 0, 0, My, Mz}, [](SectionCheckParams&) {}, std::max(e1, e2), 0});
    }
    {   // (6.23)/(6.24): buckling, k_c per axis
        const double N = -80, My = 6, Mz = 1, kcy = 0.8, kcz = 0.6;
        const double sc = 10 * -N / a, smy = 1000 * My / wy, smz = 1000 * Mz / wz;
        const double e1 = sc / (kcy * fcd) + smy / fmd + 0.7 * smz / fmd;
        const double e2 = sc / (kcz * fcd) + 0.7 * smy / fmd + smz / fmd;
        // The margin is small, 0.678 against 0.670, and the expected code names axis 2. If a
        // changed force or factor lets axis 1 govern, building the table stops here instead of
        // comparing with a code that no longer fits.
        if (!(e2 > e1)) throw std::logic_error("case");
        c.push_back({"EnBucklingKc", {N, 0, 0, 0, My, Mz},
                     [=](SectionCheckParams& p) { p.flags |= SCP_STABILITY_1 | SCP_STABILITY_2; p.k_c_y = kcy; p.k_c_z = kcz; },
                     e2, SSR_COMPRESSION | SSR_TOP | SSR_LEFT | SSR_AXIS_2 | SSR_BUCKLING});
    }
    {   // (6.11)/(6.12): biaxial bending with k_m (N = 0 runs the tension pass)
        const double My = 10, Mz = 5;
        const double smy = 1000 * My / wy, smz = 1000 * Mz / wz;
        c.push_back({"EnBiaxialKm", {0, 0, 0, 0, My, Mz}, [](SectionCheckParams&) {},
                     std::max(smy / fmd + 0.7 * smz / fmd, 0.7 * smy / fmd + smz / fmd), 0});
    }
    {   // (6.33): lateral-torsional buckling, one moment: sigma_m/(k_crit f_m)
        // 1000 * 15 / 1152 / (0.85 * 14.77) = 1.037, so a utilisation above 1 is reported as it
        // is, not capped. The code names the top edge, which a positive My compresses, since
        // k_crit concerns the compressed side; the tension bit comes from N = 0.
        const double My = 15, kcrit = 0.85;
        c.push_back({"EnLateralTorsional", {0, 0, 0, 0, My, 0},
                     [=](SectionCheckParams& p) { p.flags |= SCP_LATERAL_TORSIONAL; p.k_crit_y = kcrit; },
                     1000 * My / wy / (kcrit * fmd), SSR_TENSION | SSR_TOP | SSR_LEFT | SSR_AXIS_1});
    }
    {   // (6.35) with both moments: the second pass squares the reduced terms
        const double N = -40, My = 8, Mz = 4, kcrit = 0.9, kcz = 0.7;
        const double sc = 10 * -N / a, smy = 1000 * My / wy, smz = 1000 * Mz / wz;
        const double dy = 1 / (kcrit * fmd), dz = 1 / fmd;
        // p1 adds the bending terms linearly, p2 squares the one that carries k_m = 0.7. With
        // these numbers p1 = 0.970, from axis 2, exceeds p2 = 0.738, and the larger of the two
        // passes has to be reported.
        const double p1 = std::max(sc / fcd + smy * dy + 0.7 * smz * dz, sc / (kcz * fcd) + 0.7 * smy * dy + smz * dz);
        const double p2 = std::max(sc / fcd + smy * dy + std::pow(0.7 * smz * dz, 2),
                                   sc / (kcz * fcd) + std::pow(0.7 * smy * dy, 2) + smz * dz);
        c.push_back({"EnSecondPass", {N, 0, 0, 0, My, Mz},
                     [=](SectionCheckParams& p) {
                         p.flags |= SCP_STABILITY_2 | SCP_LATERAL_TORSIONAL;
                         p.k_crit_y = kcrit;
                         p.k_c_y = 1.0;
                         p.k_c_z = kcz;
                     },
                     std::max(p1, p2), 0});
    }
    // Notches of 4 cm on each side: the normal force acts at the unreduced
    // axis, 2 cm from the residual centroid.
    for (int side = 1; side <= 4; ++side) {
        // Sides 1 and 3 shorten the depth, 2 and 4 the width. Side 1 leaves 12 x 20 cm: st = 500 /
        // 240 = 2.08 MN/m2, the moment is 50 * 0.02 = 1 kNm and sm = 1000 / 800 = 1.25 MN/m2. The
        // notched edge is the tensioned one because the force lies nearer to it.
        const double e = 4.0, N = 50.0;
        const bool vertical = side == 1 || side == 3;
        const double b = vertical ? kB : kB - e, h = vertical ? kH - e : kH;
        const double st = 10 * N / A(b, h);
        const double sm = 1000 * N * (e / 2) * 0.01 / (vertical ? Wy(b, h) : Wz(b, h));
        // The first corner of the tensioned edge governs among equal ones.
        const int edge = side == 1 ? SSR_TOP | SSR_LEFT : side == 3 ? SSR_BOTTOM | SSR_LEFT
                       : side == 2 ? SSR_TOP | SSR_LEFT : SSR_TOP | SSR_RIGHT;
        c.push_back({"Notch" + std::to_string(side), {N, 0, 0, 0, 0, 0},
                     [=](SectionCheckParams& p) { p.notch_side = side; p.notch_depth = e; },
                     st / ftd + sm / fmd, edge | SSR_TENSION | (vertical ? SSR_AXIS_1 : SSR_AXIS_2)});
    }
    // Fire, reduced properties (EN 1995-1-2 4.2.3; gamma_M,fi = 1, k_fi):
    // k_mod,fi = 1 - (p/A)/200 bending, /125 compression, /330 tension.
    struct FireCase {
        // Residual section worked out by hand: b and h are what is left, and p counts just the
        // faces that burn. t is a common depth for the burning faces; the four t_ values are used
        // with exposure 1000, where the depth is given per face.
        const char* name;
        int exposure;
        double t, t_o, t_l, t_u, t_r;
        double b, h, p;   // residual width, depth, exposed perimeter
    };
    for (const FireCase& f : std::vector<FireCase>{
             {"FireEnMethod1Four", 0, 2, 0, 0, 0, 0, kB - 4, kH - 4, 2 * (kB - 4 + kH - 4)},
             {"FireEnMethod1TopProtected", 1, 2, 0, 0, 0, 0, kB - 4, kH - 2, (kB - 4) + 2 * (kH - 2)},
             {"FireEnMethod1PerFace", 1000, 0, 0, 1.5, 2.5, 1, kB - 2.5, kH - 2.5, (kH - 2.5) + (kB - 2.5) + (kH - 2.5)},
         }) {
        const double N = -20, My = 6;
        // The factor 100 turns 1/cm into 1/m. With 8 x 20 cm left, 56 / 160 * 100 = 35 per metre,
        // so bending keeps 1 - 35/200 = 0.825 and compression 1 - 35/125 = 0.72 of the strength.
        const double pA = f.p / (f.b * f.h) * 100;   // per metre
        const double kfi = 1.15;
        const double fm = kfi * (1 - pA / 200) * kFm * 1.1, fc = kfi * (1 - pA / 125) * kFc;
        const double sc = 10 * -N / A(f.b, f.h);
        // Eccentricity of the normal force in the residual section.
        double ez = 0, ey = 0;
        if (f.exposure == 1) ez = f.t / 2;
        if (f.exposure == 1000) {
            ez = (f.t_u - f.t_o) / 2;
            ey = (f.t_l - f.t_r) / 2;
        }
        // N is negative, so a positive offset relieves My. The per-face case has ez = 1.25 cm and
        // thus 6 - 20 * 0.0125 = 5.75 kNm, and ey = 0.25 cm brings in 0.05 kNm about z.
        const double My_ = My + N * ez * 0.01;
        const double sm = 1000 * std::fabs(My_) / Wy(f.b, f.h);
        const double smz = 1000 * std::fabs(N * ey * 0.01) / Wz(f.b, f.h);
        c.push_back({f.name, {N, 0, 0, 0, My, 0},
                     [=](SectionCheckParams& p) {
                         p.flags |= SCP_FIRE;
                         p.fire_method = 1;
                         p.material_class = 2;
                         p.fire_exposure = f.exposure;
                         p.charring_depth = f.t;
                         p.t_o = f.t_o; p.t_l = f.t_l; p.t_u = f.t_u; p.t_r = f.t_r;
                         p.k_h_m_y = p.k_h_m_z = 1.1;
                     },
                     sc * sc / (fc * fc) + sm / fm + 0.7 * smz / fm, 0});
    }
    {   // EN 1995-1-2 4.2.2: reduced cross-section, d_ef = d_char + 7 mm; f_fi = k_fi f_k
        const double N = 30, My = 5, t = 2.0;
        // The extra 0.7 cm goes on each of the four faces: 12 - 5.4 = 6.6 cm and 24 - 5.4 = 18.6
        // cm. The p/A reduction of method 1 does not enter, so the strengths are simply 1.25 times
        // the characteristic ones.
        const double b = kB - 2 * (t + 0.7), h = kH - 2 * (t + 0.7);
        const double kfi = 1.25;
        c.push_back({"FireEnMethod2Four", {N, 0, 0, 0, My, 0},
                     [=](SectionCheckParams& p) {
                         p.flags |= SCP_FIRE;
                         p.fire_method = 2;
                         p.fire_exposure = 0;
                         p.charring_depth = t;
                     },
                     10 * N / A(b, h) / (kfi * kFt) + 1000 * My / Wy(b, h) / (kfi * kFm), 0});
    }
    {   // DIN 1052 fire, reduced properties: p/A over 225 (bending), 125, 333
        const double N = 25, My = 6, t = 2.0;
        const double b = kB - 4, h = kH - 4;
        const double pA = 2 * (b + h) / (b * h) * 100;
        const double kfi = 1.25;
        c.push_back({"FireDinMethod1Four", {N, 0, 0, 0, My, 0},
                     [=](SectionCheckParams& p) {
                         p.flags = SCP_FIRE;
                         p.fire_method = 1;
                         p.material_class = 0;
                         p.fire_exposure = 0;
                         p.charring_depth = t;
                     },
                     10 * N / A(b, h) / (kfi * (1 - pA / 333) * kFt) + 1000 * My / Wy(b, h) / (kfi * (1 - pA / 225) * kFm),
                     0});
    }
    {   // DIN 1052 compression with buckling and lateral-torsional marker
        const double N = -60, My = 5, kcy = 0.75;
        // 2.083 / (0.75 * 14.77) + 4.340 / 14.77 = 0.482. Compression enters linearly because
        // buckling is on. k_crit_y is not set, so the lateral-torsional flag shows in the code but
        // not in the utilisation.
        const double sc = 10 * -N / a, smy = 1000 * My / wy;
        c.push_back({"DinBucklingLateral", {N, 0, 0, 0, My, 0},
                     [=](SectionCheckParams& p) { p.flags = SCP_STABILITY_1 | SCP_LATERAL_TORSIONAL; p.k_c_y = kcy; },
                     sc / (kcy * fcd) + smy / fmd,
                     SSR_COMPRESSION | SSR_TOP | SSR_LEFT | SSR_AXIS_1 | SSR_BUCKLING | SSR_LATERAL_TORSIONAL});
    }
    return c;
}

void PrintTo(const StressCase& c, std::ostream* os) { *os << c.name; }

class TimberStressTable : public ::testing::TestWithParam<StressCase> {};

TEST_P(TimberStressTable, UtilisationOfTheStandard) {
    const StressCase& c = GetParam();
    // The name selects the code: a case starts from the DIN parameters if Din occurs anywhere in
    // its name, as in FireDinMethod1Four, and from the EN ones otherwise. The name of a new case
    // has to follow this.
    SectionCheckParams p = Base(c.name.rfind("Din", 0) != 0 && c.name.find("Din") == std::string::npos);
    c.setup(p);
    const float dims[6] = {static_cast<float>(kB), static_cast<float>(kH), 0, 0, 0, 0};
    SectionStressResult r;
    ASSERT_EQ(Calc_Section_Stresses_Simple(c.forces, p, 1, dims, &r), 1);
    const double eta = c.forces.N >= 0 ? r.eta_t : r.eta_c;
    EXPECT_NEAR(eta, c.expected, 1e-4 * c.expected);
    EXPECT_EQ(c.forces.N >= 0 ? r.eta_c : r.eta_t, 0.0);
    if (c.expected_code) {
        // The shear bit is masked out because it is set even in these cases without a shear force;
        // it is tested on its own below.
        EXPECT_EQ(r.code & ~SSR_SHEAR, c.expected_code) << std::hex << r.code;
    }
    EXPECT_EQ(r.code & SSR_SHEAR, SSR_SHEAR);   // a shear strength is given
    EXPECT_NEAR(r.eta_max, std::max(eta, r.eta_tau), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimberStressTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StressCase>& i) { return i.param.name; });

TEST(TimberStresses, ShearWithTorsionBothCodes) {
    // tau_d = 1.5 V/(k_cr b h); tau_tor = T/(alpha b^2 h), Saint-Venant alpha = 0.246
    // for h/b = 2; interaction tau_tor/(k_shape f_v) + (tau/f_v)^2 = 1 solved for U.
    const SectionForces F{0, 0, 30, 1.5, 0, 0};
    // EN uses the crack factor 0.67 and the shape factor 1.3, for DIN both are 1. The shear stress
    // is therefore 450 / (0.67 * 288) = 2.33 against 1.5625 MN/m2.
    for (bool en : {true, false}) {
        SectionCheckParams p = Base(en);
        const double kcr = en ? 0.67 : 1.0, kshape = en ? 1.3 : 1.0;
        p.k_cr_1 = p.k_cr_2 = kcr;
        p.k_shape = kshape;
        const float dims[6] = {12, 24};
        SectionStressResult r;
        Calc_Section_Stresses_Simple(F, p, 1, dims, &r);
        const double fvd = kKmod / kGamma * kFv;
        const double tau = 1.5 * 30 * 10 / (kcr * kB * kH);
        const double tau_tor = 1.5 * 1000 / (0.246 * kB * kB * kH);
        EXPECT_NEAR(r.tau_V, tau, 1e-9);
        EXPECT_NEAR(r.tau_tor, tau_tor, 0.005 * tau_tor);
        const double U = r.eta_tau;
        // Both stresses divided by U must lie on the limit curve, so U solves U^2 - a U - c^2 = 0
        // with a = tau_tor/(k_shape f_v) and c = tau/f_v. For EN, a = 0.630 and c = 1.083 give U =
        // 1.443.
        EXPECT_NEAR((r.tau_tor / U) / (kshape * fvd) + std::pow(r.tau_V / U / fvd, 2), 1.0, 1e-9);
        EXPECT_EQ(r.eta_max, r.eta_tau);
        EXPECT_TRUE(r.code & SSR_SHEAR);
    }
}

TEST(TimberStresses, NotchTopShiftsTheNormalForce) {
    // 4 cm notch at the top: depth 20 cm, e_z = -2 cm, N adds -0.02 N kNm to My.
    double db, dh, ey, ez;
    int bits;
    EXPECT_EQ(Calc_Residual_Section(1, NOTCH_TOP, 4, -1, 1, 0, 0, 0, 0, 0, &db, &dh, &ey, &ez, &bits), 1);
    // db and dh are changes of the dimensions, not the remaining sizes. The residual centroid lies
    // 2 cm lower, so the force acts 2 cm above it, which is negative with z downwards, and pulls
    // the top edge.
    EXPECT_EQ(dh, -4);
    EXPECT_EQ(ez, -2);
    EXPECT_EQ(db, 0);
    SectionStressResult r;
    SectionCheckParams p = Base(true);
    p.notch_side = NOTCH_TOP;
    p.notch_depth = 4;
    const float dims[6] = {12, 24};
    Calc_Section_Stresses_Simple({50, 0, 0, 0, 0, 0}, p, 1, dims, &r);
    EXPECT_NEAR(r.sigma_My_top, 1000 * 1.0 / Wy(12, 20), 1e-9);   // the top in tension
    EXPECT_NEAR(r.sigma_My_bottom, -1000 * 1.0 / Wy(12, 20), 1e-9);
}

TEST(TimberStresses, ResidualSectionTable) {
    // One exposure with the expected changes and offsets. In bits, bit 0 is the top, 1 the left, 2
    // the bottom and 3 the right face: four burning faces give 15, and a protected top leaves 14.
    struct Row { int exposure, method; double t; double db, dh, ey, ez; int bits; };
    for (const Row& w : std::vector<Row>{{0, 2, 2.0, -5.4, -5.4, 0, 0, 15},
                                         {0, 1, 2.0, -4, -4, 0, 0, 15},
                                         {1, 1, 2.0, -4, -2, 0, 1, 14},
                                         {2, 1, 2.0, -2, -4, -1, 0, 13},
                                         {3, 1, 2.0, -4, -2, 0, -1, 11},
                                         {4, 1, 2.0, -2, -4, 1, 0, 7},
                                         {5, 1, 2.0, 0, 0, 0, 0, 0},
                                         {0, 1, 0.0, 0, 0, 0, 0, 0}}) {
        double db, dh, ey, ez;
        int bits;
        const int rc = Calc_Residual_Section(1, 0, 0, w.exposure, w.method, w.t, 0, 0, 0, 0, &db, &dh, &ey, &ez, &bits);
        SCOPED_TRACE(w.exposure);
        // The return value tells whether anything was reduced. An exposure outside the table, such
        // as 5, or a depth of 0 returns 0 and sets the outputs to 0.
        EXPECT_EQ(rc, w.bits ? 1 : 0);
        EXPECT_NEAR(db, w.db, 1e-12);
        EXPECT_NEAR(dh, w.dh, 1e-12);
        EXPECT_NEAR(ey, w.ey, 1e-12);
        EXPECT_NEAR(ez, w.ez, 1e-12);
        EXPECT_EQ(bits, w.bits);
    }
    // Per-face depths, method 2: each charred face gains 0.7 cm.
    double db, dh, ey, ez;
    int bits;
    EXPECT_EQ(Calc_Residual_Section(1, 0, 0, 1000, 2, 0, 1, 0, 2, 0, &db, &dh, &ey, &ez, &bits), 1);
    EXPECT_NEAR(dh, -(1.7 + 2.7), 1e-12);
    EXPECT_NEAR(ez, (2.7 - 1.7) / 2, 1e-12);
    EXPECT_EQ(bits, 5);
    // Only rectangles are reduced.
    EXPECT_EQ(Calc_Residual_Section(4, 1, 4, 0, 2, 2, 0, 0, 0, 0, &db, &dh, &ey, &ez, &bits), 0);
    // dh held -4.4 from the call before, so this shows that the outputs are written even when
    // nothing is reduced.
    EXPECT_EQ(dh, 0);
}

TEST(TimberStresses, BurntThroughSectionFails) {
    // Method 2, four sides: 12 cm - 2 (5.7 + 0.7) < 0. Method 1 with a residual
    // width of 1 cm: the reduction factors are negative.
    for (auto [method, t] : {std::pair{2, 5.7}, std::pair{1, 5.5}}) {
        // The first pair gives a width of 12 - 12.8 = -0.8 cm. The second leaves 1 x 13 cm with
        // p/A = 28 / 13 * 100 = 215 per metre, so the bending factor 1 - 215/200 is below 0. The
        // forces are tiny, so the failure has to come from the section and not from the load.
        SectionCheckParams p = Base(true);
        p.flags |= SCP_FIRE;
        p.fire_method = method;
        p.fire_exposure = 0;
        p.charring_depth = t;
        const float dims[6] = {12, 24};
        SectionStressResult r;
        ASSERT_EQ(Calc_Section_Stresses_Simple({1, 0, 0, 0, 0.1, 0}, p, 1, dims, &r), 1);
        EXPECT_TRUE(r.code & SSR_BURNT_THROUGH);
        EXPECT_EQ(r.eta_max, kSectionFailedUtilisation);
        EXPECT_EQ(r.eta_t, kSectionFailedUtilisation);
    }
    // A notch deeper than the section, in the cold check too.
    SectionCheckParams p = Base(false);
    p.notch_side = NOTCH_BOTTOM;
    p.notch_depth = 30;
    const float dims[6] = {12, 24};
    SectionStressResult r;
    Calc_Section_Stresses_Simple({-1, 0, 0, 0, 0, 0}, p, 1, dims, &r);
    EXPECT_EQ(r.code, SSR_COMPRESSION | SSR_BURNT_THROUGH);
    EXPECT_EQ(r.eta_c, kSectionFailedUtilisation);
}

TEST(TimberStresses, FireStrengthFunctions) {
    double o1, o2, o3;
    // Method 2: the factor k_fi alone; EN class 4 (1.1), DIN class 2 (1.15).
    EXPECT_EQ(Calc_Fire_Strengths_EC5(2, 4, 0, 15, 10, 10, 24, 21, 14, &o1, &o2, &o3), 0);
    EXPECT_NEAR(o1, 1.1 * 24, 1e-12);
    EXPECT_NEAR(o3, 1.1 * 14, 1e-12);
    EXPECT_EQ(Calc_Fire_Strengths_DIN1052(2, 2, 0, 15, 10, 10, 24, 21, 14, &o1, &o2, &o3), 0);
    EXPECT_NEAR(o2, 1.15 * 21, 1e-12);
    // A dimension of 0: not formed, 0.0001 of the inputs.
    EXPECT_EQ(Calc_Fire_Strengths_EC5(1, 0, 0, 15, 0, 10, 24, 21, 14, &o1, &o2, &o3), 2);
    // 0.0001 * 24 is a small positive strength, so a utilisation formed with it gets very large
    // but stays finite.
    EXPECT_NEAR(o1, 0.0024, 1e-15);
    // Unknown exposure: no perimeter, factor 1.
    EXPECT_EQ(Calc_Fire_Strengths_EC5(1, 9, 7, 0, 10, 10, 24, 21, 14, &o1, &o2, &o3), 0);
    EXPECT_NEAR(o1, 24, 1e-12);
}

TEST(TimberStresses, RecordHandling) {
    SectionCheckParams p = Base(true);
    const float dims[6] = {12, 24};
    EXPECT_EQ(Calc_Section_Stresses_Simple({1, 0, 0, 0, 0, 0}, p, 1, dims, nullptr), 0);
    // A zero override (Wy at the upper edge) gives the large factor, not a division by zero.
    p.override_count = 4;
    // The mask bit and the array index belong together: bit 3 switches on overrides[3], and a
    // count of 4 just covers it.
    p.override_mask = 1 << 3;
    p.overrides[3] = 0.0;
    SectionStressResult r;
    Calc_Section_Stresses_Simple({0, 0, 0, 0, 1, 0}, p, 1, dims, &r);
    EXPECT_EQ(r.sigma_My_top, 1e6);
    EXPECT_GT(r.eta_t, 1000);
    // A residual record replaces section, eccentricities and strengths; no shear strength.
    FireResidualSection res;
    res.dims = {8, 20, 0, 0, 0, 0};
    res.e_z = 1.0;
    res.f_m_y_d = res.f_m_z_d = 30;
    res.f_t_0_d = 20;
    res.f_c_0_d = 25;
    p = Base(true);
    p.flags |= SCP_FIRE;
    Calc_Section_Stresses({10, 5, 0, 0, 2, 0}, p, &res, 1, dims, &r);
    EXPECT_EQ(r.f_m_y_d, 30);
    // The record carries no shear strength, so shear is not assessed although a shear force of 5
    // kN acts.
    EXPECT_EQ(r.code & SSR_SHEAR, 0);
    EXPECT_EQ(r.eta_tau, 0);
    // The offset of 1 cm adds 0.1 kNm. The strengths of the record are design values and enter
    // without k_mod or gamma_M: 0.625 / 20 + 3.9375 / 30 = 0.1625.
    const double My = 2 + 10 * 0.01;
    EXPECT_NEAR(r.eta_t, 10 * 10 / 160.0 / 20 + 1000 * My / Wy(8, 20) / 30, 1e-9);
}

TEST(DeflectionLimit, ModesAndDivisors) {
    DeflectionCheckParams p;
    p.flags = DEFL_MODE_RARE;
    p.l_1 = p.l_2 = 5.0;
    // A divisor of 0 selects the default, 300 in this mode: 5 m / 300 = 16.667 mm. The deflections
    // are in mm.
    p.div_1[0] = 0;
    // The rare mode takes the last two entries; a 99 read by mistake would give a utilisation near
    // 6 instead of 0.48 or 0.72.
    const double w[4] = {99, 99, 8.0, 12.0};
    DeflectionCheckResult r;
    EXPECT_EQ(Check_Deflection_Limit(w, p, &r), 1024);
    EXPECT_NEAR(r.w_lim_1, 16.667, 5e-4);
    EXPECT_NEAR(r.eta_1, 8.0 / (5000.0 / 300), 1e-12);
    EXPECT_NEAR(r.eta_2, 12.0 / (5000.0 / 300), 1e-12);
    EXPECT_EQ(r.code, 0x1001000);
    EXPECT_EQ(r.flags, 0x1003);
    // Precamber mode: w_0 in cm, divisors 200 by default; only the second assessed.
    p.flags = DEFL_MODE_PRECAMBER | DEFL_SECOND_ONLY;
    p.div_2 = {0, 0, -1};
    p.w_0_2 = 0.5;
    EXPECT_EQ(Check_Deflection_Limit(w, p, &r), 8192);
    EXPECT_EQ(r.code, 0x3004000);
    EXPECT_EQ(r.flags, 0x4002);
    // eta_1 was 0.48 after the first call, so the reused record must not keep it when just the
    // second value is assessed.
    EXPECT_EQ(r.eta_1, 0);
    // The precamber of 0.5 cm = 5 mm is taken off the deflection before the comparison with 5000 /
    // 200 = 25 mm: 7 / 25 = 0.28.
    EXPECT_NEAR(r.eta_2, (12.0 - 5.0) / 25.0, 1e-12);
    EXPECT_EQ(r.eta_max, r.eta_2);
    p.flags = DEFL_MODE_QUASI;
    EXPECT_EQ(Check_Deflection_Limit(w, p, &r), 2048);
    p.flags = 0;
    EXPECT_EQ(Check_Deflection_Limit(w, p, &r), 0);
    EXPECT_EQ(Check_Deflection_Limit(w, p, nullptr), 0);
}

}  // namespace
