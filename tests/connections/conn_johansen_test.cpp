// The failure modes of dowel-type joints against the equations of
// DIN EN 1995-1-1 8.2.2/8.2.3 (eq. (8.6), (8.7), (8.9)-(8.13)) and DIN 1052
// Annex G, evaluated here from the embedding strengths and yield moments of
// the standards.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_johansen.h"
#include "connections/conn_modes.h"

namespace johansen_tests {

namespace {

constexpr double kPi = 3.14159265358979;

// Embedding strength of solid softwood (nails without predrilling: Fh_Nail,
// eq. (8.15)): dowels and bolts 0.082 (1 - 0.01 d) rho over
// k90 sin^2 + cos^2 with k90 = 1.35 + 0.015 d (eq. (8.31)-(8.33)), and
// DIN 1052 takes k90 = 1 up to d = 8.
double Fh_Bolt(double rho, double d, double alpha, Code code) {
    const double k90 = (code == Code::kDin1052 && d <= 8.0) ? 1.0 : 1.35 + 0.015 * d;
    const double s = std::sin(alpha), c = std::cos(alpha);
    return 0.082 * (1 - 0.01 * d) * rho / (k90 * s * s + c * c);
}

// DIN 1052 partial factors of the failure modes (Annex G).
double Gamma_1052(int mode) {
    switch (mode) {
        case 4: case 5: case 9: case 14: case 17: case 28: return 1.2;
        case 6: case 10: case 12: case 15: case 18: case 20: case 22: case 24: case 29: return 1.1;
        default: return 1.3;
    }
}

struct Governing {
    double value;
    int mode;
};

// The smallest mode (ties to the lower number); DIN 1052 selects on the
// values divided by their factors and reports the undivided value.
Governing Govern(const std::vector<std::pair<int, double>>& modes, Flavour flavour) {
    Governing g{0, 0};
    double best = 1e300;
    for (auto [mode, v] : modes) {
        const double q = flavour == Flavour::kDin1052 ? v / Gamma_1052(mode) : v;
        if (q < best) {
            best = q;
            g = {v, mode};
        }
    }
    return g;
}

// eq. (8.6) a-f with the rope-effect share left out; DIN 1052 without the
// factors 1.05 and 1.15.
Governing Single_Shear(double f1, double f2, double t1, double t2, double d, double My, Flavour code) {
    const double k1 = code == Flavour::kEc5 ? 1.05 : 1.0, k2 = code == Flavour::kEc5 ? 1.15 : 1.0;
    const double b = f2 / f1;
    const double a = f1 * t1 * d;
    const double bb = f2 * t2 * d;
    const double c = a / (1 + b) *
                     (std::sqrt(b + 2 * b * b * (1 + t2 / t1 + std::pow(t2 / t1, 2)) + std::pow(b, 3) * std::pow(t2 / t1, 2)) -
                      b * (1 + t2 / t1));
    const double dd = k1 * a / (2 + b) * (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * My / (f1 * d * t1 * t1)) - b);
    const double e = k1 * f1 * t2 * d / (1 + 2 * b) *
                     (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * My / (f1 * d * t2 * t2)) - b);
    const double f = k2 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * My * f1 * d);
    return Govern({{1, a}, {2, bb}, {3, c}, {4, dd}, {5, e}, {6, f}}, code);
}

// eq. (8.7) g, h, j, k.
Governing Double_Shear(double f1, double f2, double t1, double t2, double d, double My, Flavour code) {
    const double k1 = code == Flavour::kEc5 ? 1.05 : 1.0, k2 = code == Flavour::kEc5 ? 1.15 : 1.0;
    const double b = f2 / f1;
    const double g = f1 * t1 * d;
    const double h = 0.5 * f2 * t2 * d;
    const double j = k1 * g / (2 + b) * (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * My / (f1 * d * t1 * t1)) - b);
    const double k = k2 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * My * f1 * d);
    return Govern({{7, g}, {8, h}, {9, j}, {10, k}}, code);
}

struct TimberCase {
    const char* name;
    int kind;
    int planes;
    double d, l, t1, t2, rho_1, rho_2, alpha_1_deg, alpha_2_deg, fu;
    int fitted;
};

const TimberCase kTimberCases[] = {
    // Nails: the point lies in member 2 (penetration l - t1).
    {"nail_4x100", 0, 1, 4.0, 100.0, 30.0, 80.0, 350, 350, 0, 0, 600, 0},
    {"nail_3_1x80_thin_side", 0, 1, 3.1, 80.0, 15.0, 80.0, 380, 380, 0, 0, 600, 0},
    // Wood screw of 5 mm: nail rules, thread moment 0.15 f_u d^2.6.
    {"wood_screw_5x80", 2, 1, 5.0, 80.0, 24.0, 80.0, 350, 350, 0, 0, 400, 0},
    {"dowel_12_single", 29, 1, 12.0, 200.0, 60.0, 100.0, 350, 420, 90, 0, 360, 1},
    {"dowel_16_double", 29, 2, 16.0, 200.0, 40.0, 120.0, 380, 350, 0, 45, 360, 1},
    {"bolt_16_single_clearance", 30, 1, 16.0, 200.0, 40.0, 120.0, 350, 350, 30, 0, 400, 0},
    {"bolt_20_double_thin_sides", 30, 2, 20.0, 200.0, 24.0, 160.0, 350, 420, 0, 90, 400, 1},
    {"dowel_8_double", 29, 2, 8.0, 200.0, 30.0, 60.0, 350, 350, 90, 90, 360, 1},
    // Chosen so that each of the other modes governs somewhere.
    {"nail_3_1x120_two_hinges", 0, 1, 3.1, 120.0, 40.0, 100.0, 350, 350, 0, 0, 600, 0},
    {"bolt_20_thin_side", 30, 1, 20.0, 300.0, 10.0, 200.0, 350, 350, 0, 0, 800, 1},
    {"bolt_20_thin_main", 30, 1, 20.0, 300.0, 200.0, 10.0, 350, 350, 0, 0, 800, 1},
    {"bolt_24_both_thin", 30, 1, 24.0, 100.0, 20.0, 20.0, 350, 350, 0, 0, 800, 1},
    {"bolt_12_hinge_in_main", 30, 1, 12.0, 300.0, 150.0, 40.0, 350, 350, 0, 0, 400, 1},
    {"dowel_20_thin_middle", 29, 2, 20.0, 300.0, 100.0, 20.0, 350, 350, 0, 0, 360, 1},
    {"dowel_8_slender", 29, 2, 8.0, 400.0, 80.0, 160.0, 350, 350, 0, 0, 360, 1},
};

class JohansenTimber : public ::testing::TestWithParam<std::tuple<Code, TimberCase>> {};

TEST_P(JohansenTimber, CharacteristicCapacityFollowsTheModeEquations) {
    const auto [code, c] = GetParam();
    DesignCodeScope scope(code);
    const double a1 = c.alpha_1_deg * kPi / 180, a2 = c.alpha_2_deg * kPi / 180;
    const bool nail_rule = c.kind == 0 || c.kind == 2;
    const double d_emb = (c.kind == 30 && !c.fitted) ? c.d + 1 : c.d;
    const double f1 = nail_rule ? Fh_Nail(std::min(c.rho_1, c.rho_2), c.d) : Fh_Bolt(c.rho_1, d_emb, a1, code);
    const double f2 = nail_rule ? Fh_Nail(std::min(c.rho_1, c.rho_2), c.d) : Fh_Bolt(c.rho_2, d_emb, a2, code);
    const double My = c.kind == 2 ? 0.15 * c.fu * std::pow(c.d, 2.6) : My_Round(c.fu, c.d);
    const double t2 = nail_rule ? c.l - c.t1 : c.t2;
    const Governing g = c.planes == 1 ? Single_Shear(f1, f2, c.t1, t2, c.d, My, Exact(code))
                                      : Double_Shear(f1, f2, c.t1, t2, c.d, My, Exact(code));

    ConnectionResult out;
    Calc_Johansen_Joint(1, c.planes, c.d, c.l, 90.0, 0, 0, c.fitted, 0, c.kind, a1, a2, c.t1, c.t2, c.rho_1, c.rho_2,
                        0, 0, 0, 0, c.fu, nullptr, nullptr, &out);
    EXPECT_NEAR(out.fh_1, f1, 1e-9 * f1);
    EXPECT_NEAR(out.fh_2, f2, 1e-9 * f2);
    EXPECT_NEAR(out.My_k, My, 1e-9 * My);
    EXPECT_NEAR(out.Rk, g.value, 1e-9 * g.value);
    EXPECT_EQ(out.rule_Rk, g.mode);
    EXPECT_DOUBLE_EQ(out.gamma_M, code == Code::kEc5 ? 1.3 : Gamma_1052(g.mode));

    // Design values: f_h,d = kmod f_h,k/gamma_M, M_y,d = M_y,k/gamma_M,steel,
    // no factors 1.05/1.15; wood screws take 60 d^2.6.
    const double kmod = 0.8, gm = 1.3, gs = 1.1;
    const double Myd = (c.kind == 2 ? 60.0 * std::pow(c.d, 2.6) : My) / gs;
    const double f1d = kmod * f1 / gm, f2d = 0.9 * f2 / gm;
    const Governing gd = c.planes == 1 ? Single_Shear(f1d, f2d, c.t1, t2, c.d, Myd, Flavour::kPlain)
                                       : Double_Shear(f1d, f2d, c.t1, t2, c.d, Myd, Flavour::kPlain);
    ConnectionResult od;
    Calc_Johansen_Joint_Design(gm, gm, gs, kmod, 0.9, c.planes, c.d, c.l, 90.0, 0, 0, c.fitted, 0, c.kind, a1, a2,
                               c.t1, c.t2, c.rho_1, c.rho_2, 0, 0, 0, 0, c.fu, nullptr, nullptr, &od);
    EXPECT_NEAR(od.fh_1d, f1d, 1e-9 * f1d);
    EXPECT_NEAR(od.My_d, Myd, 1e-9 * Myd);
    EXPECT_NEAR(od.Rd, gd.value, 1e-9 * gd.value);
    EXPECT_EQ(od.rule_Rd, gd.mode);

    // Method 2 (design-values method): plain minimum, gamma_M 1.
    ConnectionResult o2;
    Calc_Johansen_Joint(2, c.planes, c.d, c.l, 90.0, 0, 0, c.fitted, 0, c.kind, a1, a2, c.t1, c.t2, c.rho_1, c.rho_2,
                        0, 0, 0, 0, c.fu, nullptr, nullptr, &o2);
    const Governing g2 = c.planes == 1 ? Single_Shear(f1, f2, c.t1, t2, c.d, My, Flavour::kPlain)
                                       : Double_Shear(f1, f2, c.t1, t2, c.d, My, Flavour::kPlain);
    EXPECT_NEAR(o2.Rk, g2.value, 1e-9 * g2.value);
    EXPECT_EQ(o2.gamma_M, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, JohansenTimber,
                         ::testing::Combine(::testing::Values(Code::kEc5, Code::kDin1052),
                                            ::testing::ValuesIn(kTimberCases)),
                         [](const auto& info) {
                             return Code_Name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// The rope-effect share is taken off the embedding modes before the
// comparison (the calculation adds it back to the governing value).
TEST(JohansenTimberRules, RopeEffectStapleBoardThreadedRodAndBadShearPlanes) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionResult out;
    out.delta_Rk = 300.0;
    // bolt_20_thin_side: mode 1 = fh t1 d governs.
    Calc_Johansen_Joint(1, 1, 20, 300, 90, 0, 0, 1, 0, 30, 0, 0, 10, 200, 350, 350, 0, 0, 0, 0, 800, nullptr, nullptr,
                        &out);
    EXPECT_EQ(out.rule_Rk, 1);
    EXPECT_NEAR(out.Rk, Fh_Bolt(350, 20, 0, Code::kEc5) * 10 * 20 - 300.0, 1e-9);

    // Threaded rod d = 12: My on the thread diameter 10.9 (stress area).
    ConnectionResult rod;
    Calc_Johansen_Joint(1, 1, 12, 300, 90, 0, 0, 0, 1, 30, 0, 0, 100, 100, 350, 350, 0, 0, 0, 0, 400, nullptr, nullptr,
                        &rod);
    EXPECT_NEAR(rod.My_k, My_Round(400, 10.9), 1e-6 * rod.My_k);

    // Shear planes other than 1 and 2 give no capacity and mode 7.
    ConnectionResult bad;
    Calc_Johansen_Joint(1, 3, 12, 300, 90, 0, 0, 1, 0, 29, 0, 0, 100, 100, 350, 350, 0, 0, 0, 0, 400, nullptr, nullptr,
                        &bad);
    EXPECT_EQ(bad.Rk, 0.0);
    EXPECT_EQ(bad.rule_Rk, 7);
}

TEST(JohansenTimberRules, StapleInGypsumFibreBoardKeepsOnePointFiveOverD) {
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        ConnectionResult board, timber;
        Calc_Johansen_Joint(1, 1, 2.0, 60, 90, 0, 0, 0, 0, 1, 0, 0, 15, 80, 1000, 350, 9, 0, 0, 0, 800, nullptr,
                            nullptr, &board);
        ASSERT_GT(board.Rk, 0.0);
        // The same joint evaluated by the modes with the kernel's own
        // embedding strengths.
        const Governing g = Single_Shear(board.fh_1, board.fh_2, 15, 45, 2.0, 150.0 * 8.0, Exact(code));
        EXPECT_NEAR(board.Rk, 0.75 * g.value, 1e-9 * g.value) << Code_Name(code);
        EXPECT_NEAR(board.My_k, 150.0 * 8.0, 1e-12);
    }
}

// --- Steel-to-timber joints --------------------------------------------------

ConnectionInput Plate_Joint(int kind, double d, double t1, double t2, int planes, double fu) {
    ConnectionInput in;
    in.fastener_kind = kind;
    in.d = d;
    in.length = 300;
    in.t1 = t1;
    in.t2 = t2;
    in.shear_planes = planes;
    in.method = 1;
    in.material_type_1 = 12;
    in.material_type_2 = 0;
    in.fitted_bolt = 1;
    in.steel_grade = -1;
    in.f_uk = fu;
    in.gamma_M_2 = 1.3;
    in.gamma_M_steel = 1.1;
    return in;
}

// DIN EN 1995-1-1 eq. (8.9)-(8.13) with the steel plate as member 1: thin
// plates (t <= 0.5 d) a/b and j/k, thick plates (t >= d) c/d/e and l/m, in
// between interpolated. The thin-plate embedding mode uses sqrt(2) - 1 (as
// DIN 1052 G.2) where eq. (8.9) a rounds it to 0.4.
double Thin_Value(double fh, double t, double d, double My, int planes, Flavour f, int* mode) {
    const double k = f == Flavour::kEc5 ? 1.15 : 1.0;
    const double a = planes == 1 ? (std::sqrt(2.0) - 1) * fh * t * d : 0.5 * fh * t * d;
    const double b = k * std::sqrt(2 * My * fh * d);
    const Governing g = Govern({{planes == 1 ? 11 : 19, a}, {planes == 1 ? 12 : 20, b}}, f);
    *mode = g.mode;
    return g.value;
}
double Thick_Value(double fh, double t, double d, double My, int planes, Flavour f, int* mode) {
    const double k = f == Flavour::kEc5 ? 1.15 : 1.0;
    const double e = k * 2.0 * std::sqrt(My * fh * d);  // 2.3 sqrt(My fh d) in EC5
    const Governing g = planes == 1
                            ? Govern({{13, fh * t * d},
                                      {14, fh * t * d * (std::sqrt(2 + 4 * My / (fh * d * t * t)) - 1)},
                                      {15, e}},
                                     f)
                            : Govern({{21, 0.5 * fh * t * d}, {22, e}}, f);
    *mode = g.mode;
    return g.value;
}

struct PlateCase {
    const char* name;
    int kind;
    double d, t1, t2;
    int planes;
    double fu, alpha_deg;
};

const PlateCase kPlateCases[] = {
    {"nail_4_thin_plate", 0, 4, 2, 60, 1, 600, 0},
    {"nail_4_thick_plate", 0, 4, 4, 60, 1, 600, 0},
    {"nail_4_between", 0, 4, 3, 60, 1, 600, 0},
    {"dowel_12_thin_double", 29, 12, 6, 100, 2, 360, 0},
    {"dowel_12_thick_double", 29, 12, 12, 100, 2, 360, 30},
    {"dowel_12_between_double", 29, 12, 8, 100, 2, 360, 90},
    {"bolt_16_thick_short_timber", 30, 16, 16, 40, 1, 400, 0},
    {"bolt_16_thin", 30, 16, 8, 140, 1, 400, 45},
    {"bolt_20_thick_double", 30, 20, 20, 60, 2, 400, 0},
};

class JohansenPlate : public ::testing::TestWithParam<std::tuple<Code, PlateCase>> {};

TEST_P(JohansenPlate, SidePlateModesAndInterpolation) {
    const auto [code, c] = GetParam();
    DesignCodeScope scope(code);
    ConnectionInput in = Plate_Joint(c.kind, c.d, c.t1, c.t2, c.planes, c.fu);
    in.alpha_2 = c.alpha_deg;
    ConnectionResult out;
    out.rho_k_2 = 380;
    out.kmod_2 = 0.8;
    const double a = c.alpha_deg * kPi / 180;
    const double fh = c.kind == 0 ? Fh_Nail(380, c.d) : Fh_Bolt(380, c.d, a, code);
    const double My = My_Round(c.fu, c.d);
    const double psi = c.t1 >= c.d ? 1.0 : c.t1 <= 0.5 * c.d ? 0.0 : 2 * c.t1 / c.d - 1;
    int thin_mode = 0, thick_mode = 0;
    const double thin = Thin_Value(fh, c.t2, c.d, My, c.planes, Exact(code), &thin_mode);
    const double thick = Thick_Value(fh, c.t2, c.d, My, c.planes, Exact(code), &thick_mode);
    const double Rk = psi * thick + (1 - psi) * thin;

    Calc_Steel_Plate_Joint(in, &out);
    EXPECT_NEAR(out.fh_2, fh, 1e-9 * fh);
    EXPECT_NEAR(out.Rk, Rk, 1e-9 * Rk);
    EXPECT_EQ(out.plate_class, psi == 1.0 ? 2 : psi == 0.0 ? 0 : 1);
    if (psi == 1.0) {
        EXPECT_EQ(out.rule_Rk, thick_mode);
    }
    if (psi == 0.0) {
        EXPECT_EQ(out.rule_Rk, thin_mode);
    }
    EXPECT_DOUBLE_EQ(out.gamma_M, code == Code::kEc5 ? 1.3 : Gamma_1052(out.rule_Rk));

    // Design values: f_h,d = kmod f_h,k/gamma_M, M_y,d = M_y,k/gamma_M,steel.
    const double fhd = 0.8 * fh / 1.3, Myd = My / 1.1;
    const double Rd = psi * Thick_Value(fhd, c.t2, c.d, Myd, c.planes, Flavour::kPlain, &thick_mode) +
                      (1 - psi) * Thin_Value(fhd, c.t2, c.d, Myd, c.planes, Flavour::kPlain, &thin_mode);
    Calc_Steel_Plate_Joint_Design(in, &out);
    EXPECT_NEAR(out.Rd, Rd, 1e-9 * Rd);
    EXPECT_NEAR(out.fh_2d, fhd, 1e-9 * fhd);
}

INSTANTIATE_TEST_SUITE_P(Modes, JohansenPlate,
                         ::testing::Combine(::testing::Values(Code::kEc5, Code::kDin1052),
                                            ::testing::ValuesIn(kPlateCases)),
                         [](const auto& info) {
                             return Code_Name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Worked examples: a fitted bolt d = 12 through a 10 mm steel plate into
// softwood (rho 350, f_u 400, along the grain) lies between thin and thick
// (psi = 2/3).
TEST(JohansenPlateExamples, FittedBoltThroughTenMillimetrePlate) {
    struct Case {
        Code code;
        double t2;
        double Rk;
        int mode;
        double gamma;
    };
    const Case cases[] = {{Code::kDin1052, 80, 8703.9, 29, 1.1},
                          {Code::kDin1052, 30, -1, 28, 1.2},
                          {Code::kEc5, 80, 10009.5, 29, 1.3}};
    for (const Case& c : cases) {
        DesignCodeScope scope(c.code);
        ConnectionInput in = Plate_Joint(30, 12, 10, c.t2, 1, 400);
        ConnectionResult out;
        out.rho_k_2 = 350;
        Calc_Steel_Plate_Joint(in, &out);
        if (c.Rk > 0) {
            EXPECT_NEAR(out.Rk, c.Rk, 0.5) << Code_Name(c.code);
        }
        EXPECT_EQ(out.rule_Rk, c.mode) << Code_Name(c.code) << " t2 " << c.t2;
        EXPECT_DOUBLE_EQ(out.gamma_M, c.gamma);
        EXPECT_EQ(out.plate_class, 1);
    }
    // Method 2 reports gamma_M 1 under both codes.
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        ConnectionInput in = Plate_Joint(30, 12, 10, 80, 1, 400);
        in.method = 2;
        ConnectionResult out;
        out.rho_k_2 = 350;
        Calc_Steel_Plate_Joint(in, &out);
        EXPECT_EQ(out.gamma_M, 1.0);
        ConnectionResult central;
        Calc_Central_Plate_Joint(2, 12, 30, 0, 0, 0, 1, 0, 60, 350, 0, 0, 400, &central);
        EXPECT_EQ(central.gamma_M, 1.0);
    }
}

// eq. (8.11): a central steel plate in a timber member of 60 mm.
TEST(JohansenPlateExamples, CentralPlate) {
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        const double fh = Fh_Bolt(350, 12, 0, code), My = My_Round(400, 12), t = 60, d = 12;
        const double k = code == Code::kEc5 ? 1.15 : 1.0;
        const Governing g =
            Govern({{16, fh * t * d},
                    {17, fh * t * d * (std::sqrt(2 + 4 * My / (fh * d * t * t)) - 1)},
                    {18, k * 2 * std::sqrt(My * fh * d)}},
                   Exact(code));
        ConnectionResult out;
        Calc_Central_Plate_Joint(1, 12, 30, 0, 0, 0, 1, 0, t, 350, 0, 0, 400, &out);
        EXPECT_NEAR(out.Rk, g.value, 1e-9 * g.value);
        EXPECT_EQ(out.rule_Rk, g.mode);
        EXPECT_EQ(out.rule_Rk, 17);
        EXPECT_DOUBLE_EQ(out.gamma_M, code == Code::kEc5 ? 1.3 : 1.2);

        ConnectionResult od;
        Calc_Central_Plate_Joint_Design(1.3, 1.3, 1.1, 0.8, 12, 30, 0, 0, 0, 1, 0, t, 350, 0, 0, 400, &od);
        const double fhd = 0.8 * fh / 1.3, Myd = My / 1.1;
        const double rd = std::min({fhd * t * d, fhd * t * d * (std::sqrt(2 + 4 * Myd / (fhd * d * t * t)) - 1),
                                    2 * std::sqrt(Myd * fhd * d)});
        EXPECT_NEAR(od.Rd, rd, 1e-9 * rd);
        EXPECT_EQ(od.rule_Rd, 17);
    }
}

// A wood screw in one shear plane through a thick plate: the smooth shank
// in the timber (ls) decides between the hinge in the thread (C) and the
// hinges of shank and thread (B).
TEST(JohansenPlateExamples, WoodScrewShankLength) {
    DesignCodeScope scope(Code::kDin1052);
    const double d = 8, fu = 400, fh = 0.082 * (1 - 0.01 * d) * 350;  // predrilled rule of screws d > 6
    const double My_t = 0.15 * fu * std::pow(d, 2.6), My_s = 0.3 * fu * std::pow(d, 2.6);
    for (double ls : {1.0, 20.0}) {
        ConnectionInput in = Plate_Joint(2, d, 10, 80, 1, fu);
        in.l_ef = 80;
        in.length = 10 + 80 + ls;
        ConnectionResult out;
        out.rho_k_2 = 350;
        Calc_Steel_Plate_Joint(in, &out);
        const double B = std::sqrt(2.0) * std::sqrt(2 * My_s * fh * d);
        const double C = fh * d * ls + std::sqrt(2.0) * std::sqrt(2 * My_t * fh * d);
        EXPECT_EQ(out.rule_Rk, 15);
        EXPECT_NEAR(out.Rk, ls == 1.0 ? C : B, 1e-9 * out.Rk) << "ls " << ls;
    }
    ConnectionInput in = Plate_Joint(2, d, 10, 80, 1, fu);
    in.l_ef = 80;
    in.length = 91;
    ConnectionResult out;
    out.rho_k_2 = 350;
    Calc_Steel_Plate_Joint(in, &out);
    EXPECT_NEAR(out.Rk, 3572, 1.0);
}

// Plate classes of an aluminium plate take the cube root of 3 on d.
TEST(JohansenPlateExamples, AluminiumPlateIsThickOnlyFromCubeRootOfThreeTimesD) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Plate_Joint(30, 12, 12, 80, 1, 400);
    ConnectionResult steel, alu;
    steel.rho_k_2 = alu.rho_k_2 = 350;
    Calc_Steel_Plate_Joint(in, &steel);
    in.material_type_1 = 16;
    Calc_Steel_Plate_Joint(in, &alu);
    EXPECT_EQ(steel.plate_class, 2);
    EXPECT_EQ(alu.plate_class, 1);
    const double psi = 2 * 12 / (std::cbrt(3.0) * 12) - 1;
    int m = 0;
    const double fh = Fh_Bolt(350, 12, 0, Code::kEc5), My = My_Round(400, 12);
    const double Rk = psi * Thick_Value(fh, 80, 12, My, 1, Flavour::kEc5, &m) +
                      (1 - psi) * Thin_Value(fh, 80, 12, My, 1, Flavour::kEc5, &m);
    EXPECT_NEAR(alu.Rk, Rk, 1e-9 * Rk);
}

}  // namespace

}  // namespace johansen_tests
