// The whole joint calculation: capacities of complete joints against the
// equations of DIN EN 1995-1-1 (8.2.2, 8.2.3, 8.7.2, 8.9 with the German
// annex) and DIN 1052 Annex G, evaluated here from the embedding strengths
// and yield moments of the standards; the frame's own rules (input check
// first, result untouched on refusal, kN conversion, staples, spacings of
// plates, penetration).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_connection.h"
#include "materials/fastener_catalogue.h"

namespace connection_tests {

namespace {

constexpr int kSoftwood = 0;
constexpr int kC20 = 3;  // rho_k 330
constexpr int kC24 = 5;  // rho_k 350
constexpr int kSteelPlate = 12;

// A joint of two C24 members in service class 1 under medium-term load
// (kmod 0.8), exact method, no rope effect, f_uk given directly.
ConnectionInput Joint(int kind, double d, double t1, double t2, int planes) {
    ConnectionInput in;
    Init_Fastener_Record(in);
    in.fastener_kind = kind;
    in.d = d;
    in.dk = 2 * d;
    in.t1 = t1;
    in.t2 = t2;
    in.shear_planes = planes;
    in.material_type_1 = in.material_type_2 = kSoftwood;
    in.grade_1 = in.grade_2 = kC24;
    in.service_class_1 = in.service_class_2 = 1;
    in.steel_grade = -1;
    in.washer_d = -1;
    in.rope_effect = 0;
    in.predrilled = 0;
    return in;
}

// Nail d = 4, f_u 600, 40 mm side member, 100 mm long: 60 mm in member 2.
ConnectionInput Nail_Joint() {
    ConnectionInput in = Joint(0, 4, 40, 80, 1);
    in.length = 100;
    in.f_uk = 600;
    return in;
}

constexpr double kRho = 350.0;
constexpr double kKmod = 0.8;

double Fh_Dowel(double rho, double d) { return 0.082 * (1 - 0.01 * d) * rho; }        // eq. (8.32), alpha 0

// A failure mode: its value and the partial factor DIN 1052 Annex G gives
// it (1.3 embedding only, 1.2 one plastic hinge, 1.1 two hinges).
struct Mode {
    double value;
    double gamma_1052;
};

// Rk and gamma_M of the governing mode: the smallest value under
// DIN EN 1995-1-1 (gamma_M 1.3 of the annex for connections), the smallest
// value over its factor under DIN 1052.
std::pair<double, double> Govern(std::initializer_list<Mode> modes, Flavour flavour) {
    double best = 1e300, rk = 0, gamma = 1.3;
    for (const Mode& m : modes) {
        const double q = flavour == Flavour::kDin1052 ? m.value / m.gamma_1052 : m.value;
        if (q < best) {
            best = q;
            rk = m.value;
            gamma = flavour == Flavour::kDin1052 ? m.gamma_1052 : 1.3;
        }
    }
    return {rk, gamma};
}

// Timber to timber, single shear: eq. (8.6) a-f without the rope share;
// DIN 1052 without the factors 1.05 and 1.15.
std::pair<double, double> Single_Shear(double f1, double f2, double t1, double t2, double d, double My, Flavour code) {
    const double k1 = code == Flavour::kEc5 ? 1.05 : 1.0, k2 = code == Flavour::kEc5 ? 1.15 : 1.0;
    const double b = f2 / f1, r = t2 / t1;
    const double a = f1 * t1 * d;
    return Govern({{a, 1.3},
                   {f2 * t2 * d, 1.3},
                   {a / (1 + b) * (std::sqrt(b + 2 * b * b * (1 + r + r * r) + b * b * b * r * r) - b * (1 + r)), 1.3},
                   {k1 * a / (2 + b) * (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * My / (f1 * d * t1 * t1)) - b), 1.2},
                   {k1 * f1 * t2 * d / (1 + 2 * b) *
                        (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * My / (f1 * d * t2 * t2)) - b),
                    1.2},
                   {k2 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * My * f1 * d), 1.1}},
                  code);
}

// Timber to timber, double shear, per shear plane: eq. (8.7) g, h, j, k.
// A rope share `rope` raises only the modes with bending of the fastener
// (j, k); g and h are pure embedding modes and keep their value.
std::pair<double, double> Double_Shear(double f1, double f2, double t1, double t2, double d, double My, Flavour code,
                                       double rope = 0.0) {
    const double k1 = code == Flavour::kEc5 ? 1.05 : 1.0, k2 = code == Flavour::kEc5 ? 1.15 : 1.0;
    const double b = f2 / f1;
    const auto [rk, gamma] =
        Govern({{f1 * t1 * d - rope, 1.3},
                {0.5 * f2 * t2 * d - rope, 1.3},
                {k1 * f1 * t1 * d / (2 + b) *
                     (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * My / (f1 * d * t1 * t1)) - b),
                 1.2},
                {k2 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * My * f1 * d), 1.1}},
               code);
    return {rk + rope, gamma};
}

// Thick steel plate to timber, single shear: eq. (8.10) c, d, e.
std::pair<double, double> Thick_Plate_Single(double fh, double t, double d, double My, Flavour code) {
    const double k2 = code == Flavour::kEc5 ? 1.15 : 1.0;
    return Govern({{fh * t * d, 1.3},
                   {fh * t * d * (std::sqrt(2 + 4 * My / (fh * d * t * t)) - 1), 1.2},
                   {k2 * 2 * std::sqrt(My * fh * d), 1.1}},
                  code);
}

struct LateralCase {
    const char* name;
    ConnectionInput in;
    double Rk;     // expected, by code
    double gamma;  // expected gamma_M
};

void Expect_Lateral(const LateralCase& c) {
    ConnectionResult out;
    ASSERT_EQ(Calc_Connection(c.in, out), 0) << c.name;
    EXPECT_NEAR(out.Rk, c.Rk, 1e-6 * c.Rk) << c.name;
    EXPECT_NEAR(out.gamma_M, c.gamma, 1e-12) << c.name;
    EXPECT_NEAR(out.kmod_1, kKmod, 1e-12) << c.name;
    EXPECT_NEAR(out.Rd, kKmod * c.Rk / c.gamma, 1e-6 * c.Rk) << c.name;
    EXPECT_NEAR(out.Rk_sum, out.Rk, 1e-9) << c.name;
    EXPECT_NEAR(out.Rd_sum, out.Rd, 1e-9) << c.name;
}

class LateralJoints : public ::testing::TestWithParam<Code> {};

TEST_P(LateralJoints, MatchTheJohansenEquations) {
    const Code code = GetParam();
    DesignCodeScope scope(code);

    const ConnectionInput nail = Nail_Joint();
    const double fh_n = Fh_Nail(kRho, 4);
    const auto [rk_nail, g_nail] = Single_Shear(fh_n, fh_n, 40, 60, 4, My_Round(600, 4), Exact(code));

    // Wood screw d = 5 (f_u 400) by the nail rules up to 6 mm, with the
    // yield moment of screws 0.15 f_u d^2.6.
    ConnectionInput screw = Joint(2, 5, 40, 80, 1);
    screw.length = 100;
    screw.l_ef = 60;
    screw.d1 = 3.2;
    screw.f_uk = 400;
    const double fh_s = Fh_Nail(kRho, 5);
    const auto [rk_screw, g_screw] = Single_Shear(fh_s, fh_s, 40, 60, 5, 0.15 * 400 * std::pow(5.0, 2.6), Exact(code));

    // Bolt M16 (f_u 400) through 60/100/60, double shear, force along the
    // grain; a bolt that is not fitted bears with the embedding strength of
    // its 17 mm hole.
    ConnectionInput bolt = Joint(30, 16, 60, 100, 2);
    bolt.f_uk = 400;
    const double fh_b = Fh_Dowel(kRho, 17);
    const auto [rk_bolt, g_bolt] = Double_Shear(fh_b, fh_b, 60, 100, 16, My_Round(400, 16), Exact(code));

    // Dowel d = 12 (f_u 360) behind a 15 mm steel plate into 100 mm timber.
    ConnectionInput dowel = Joint(29, 12, 15, 100, 1);
    dowel.material_type_1 = kSteelPlate;
    dowel.grade_1 = 0;
    dowel.f_uk = 360;
    const auto [rk_dowel, g_dowel] = Thick_Plate_Single(Fh_Dowel(kRho, 12), 100, 12, My_Round(360, 12), Exact(code));

    // The same nail in the simplified method: sqrt(2 M_y f_h d) with the
    // members thick enough, gamma_M 1.1 (NA.8.2.4; DIN 1052 12.5.4(2)).
    ConnectionInput simple = nail;
    simple.method = 0;
    const double rk_simple = std::sqrt(2 * My_Round(600, 4) * fh_n * 4);

    for (const LateralCase& c : {LateralCase{"nail", nail, rk_nail, g_nail},
                                 LateralCase{"nail, simplified", simple, rk_simple, 1.1}, LateralCase{"screw", screw, rk_screw, g_screw},
                                 LateralCase{"bolt", bolt, rk_bolt, g_bolt},
                                 LateralCase{"dowel in steel plate", dowel, rk_dowel, g_dowel}})
        Expect_Lateral(c);
}

// A dowel or bolt of a chosen steel grade bends with that grade's tensile
// strength (FK 4.6: 400, FK 8.8: 800 N/mm²), not with the fastener's f_uk,
// also between two timber members: M_y,k = 0.3 f_u d^2.6 (eq. (8.30)).
TEST_P(LateralJoints, DowelsAndBoltsBendWithTheirSteelGrade) {
    const Code code = GetParam();
    DesignCodeScope scope(code);
    struct GradeCase {
        int kind;
        int grade;
        double fu;
    };
    for (const GradeCase& g : {GradeCase{30, 23, 400.0}, GradeCase{30, 27, 800.0}, GradeCase{29, 23, 400.0}}) {
        ConnectionInput in = Joint(g.kind, 16, 60, 100, 2);
        in.steel_grade = g.grade;
        in.f_uk = 600;  // the catalogue default must not replace the grade
        const double fh = Fh_Dowel(kRho, g.kind == 30 ? 17 : 16);
        const auto [rk, gamma] = Double_Shear(fh, fh, 60, 100, 16, My_Round(g.fu, 16), Exact(code));
        ConnectionResult out;
        ASSERT_EQ(Calc_Connection(in, out), 0);
        EXPECT_NEAR(out.Rk, rk, 1e-6 * rk) << g.kind << " " << g.grade;
        EXPECT_NEAR(out.gamma_M, gamma, 1e-12) << g.kind << " " << g.grade;
        EXPECT_DOUBLE_EQ(out.f_uk_used, g.fu) << g.kind << " " << g.grade;
    }
}

// The design-values method: the modes evaluated with f_h,d = kmod f_h / gamma_M
// and M_y,d = M_y / gamma_M,steel, without the factors 1.05 and 1.15; the
// frame keeps the kernel's Rd (no rope share without the rope effect).
TEST_P(LateralJoints, DesignValuesMethod) {
    DesignCodeScope scope(GetParam());
    ConnectionInput nail = Nail_Joint();
    nail.method = 2;
    const double fh_d = kKmod * Fh_Nail(kRho, 4) / 1.3;
    const double rd = Single_Shear(fh_d, fh_d, 40, 60, 4, My_Round(600, 4) / 1.1, Flavour::kPlain).first;
    ConnectionResult out;
    ASSERT_EQ(Calc_Connection(nail, out), 0);
    EXPECT_NEAR(out.Rd, rd, 1e-6 * rd);
    EXPECT_NEAR(out.Rd_sum, rd, 1e-6 * rd);
}

// The nail joint with the rope effect on and a head of 8 mm, and its rope
// share: DIN EN 1995-1-1 8.2.2(2) adds min(Rax/4, 0.15 Rk) with Rax =
// min(f_ax d t_pen, f_head dk^2), f_ax = 20e-6 rho^2, f_head = 70e-6 rho^2
// (8.3.2(7)); DIN 1052 counts none for smooth nails between timber members.
ConnectionInput Roped_Nail() {
    ConnectionInput nail = Nail_Joint();
    nail.dk = 8;
    nail.rope_effect = 1;
    return nail;
}

double Nail_Rope_Share(Code code, double rk) {
    const double rax = std::min(20e-6 * kRho * kRho * 4 * 60, 70e-6 * kRho * kRho * 8 * 8);
    return code == Code::kEc5 ? std::min(rax / 4, 0.15 * rk) : 0.0;
}

// The design-values method with the rope effect: the rope share is a
// characteristic withdrawal share and enters as dR_d = kmod dR_k / gamma_M
// (gamma_M 1.3 of the members), like the axial design resistance it comes
// from, and only on the modes in which the fastener bends: R_d = min(the
// embedding modes (8.6) a, b, (8.7) g, h, (8.10) c; the other modes + dR_d),
// all evaluated with f_h,d = kmod f_h / 1.3, M_y,d = M_y / 1.1 and without
// the factors 1.05 and 1.15.
struct RopedDesignCase {
    const char* name;
    ConnectionInput in;
    std::vector<double> embedding;  // design values of the modes without rope share
    std::vector<double> bending;    // design values of the modes with a bending fastener
    double delta_Rk;                // < 0: taken from the result (its value is tested elsewhere)
};

double Roped_Design_Capacity(const RopedDesignCase& c, double delta_Rd) {
    double rd = 1e300;
    for (const double v : c.embedding) rd = std::min(rd, v);
    for (const double v : c.bending) rd = std::min(rd, v + delta_Rd);
    return rd;
}

TEST_P(LateralJoints, DesignValuesMethodWithRopeEffect) {
    const Code code = GetParam();
    DesignCodeScope scope(code);
    const double g = 1.3, gs = 1.1;
    std::vector<RopedDesignCase> cases;

    {  // nail 40/60 mm single shear, f_ax and f_head of 8.3.2(7)
        ConnectionInput nail = Roped_Nail();
        nail.method = 2;
        const double fh = Fh_Nail(kRho, 4), fd = kKmod * fh / g, My = My_Round(600, 4);
        const double rk0 = Single_Shear(fh, fh, 40, 60, 4, My, Flavour::kPlain).first;
        const double b = 1.0, t1 = 40, t2 = 60, d = 4, Myd = My / gs;
        const double a = fd * t1 * d;
        const double m3 = a / (1 + b) * (std::sqrt(b + 2 * b * b * (1 + t2 / t1 + (t2 / t1) * (t2 / t1)) +
                                                   b * b * b * (t2 / t1) * (t2 / t1)) -
                                         b * (1 + t2 / t1));
        const double m4 = a / (2 + b) * (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * Myd / (fd * d * t1 * t1)) - b);
        const double m5 = fd * t2 * d / (1 + 2 * b) *
                          (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * Myd / (fd * d * t2 * t2)) - b);
        const double m6 = std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * Myd * fd * d);
        cases.push_back({"nail", nail, {a, fd * t2 * d}, {m3, m4, m5, m6}, Nail_Rope_Share(code, rk0)});
    }
    // Bolt M24 (f_u 400) in its 25 mm hole, washer 85 mm, double shear:
    // with t1 = 24 mode g governs and keeps its value; with t1 = 36 mode j
    // governs without the share and j + dR_d is compared with g.
    const double rax = code == Code::kEc5 ? 3 * 2.5 * (85.0 * 85 - 25.0 * 25) * std::numbers::pi / 4 : 6080 * 2.5;
    for (const double t1 : {24.0, 36.0}) {
        ConnectionInput bolt = Joint(30, 24, t1, 100, 2);
        bolt.f_uk = 400;
        bolt.washer_d = 85;
        bolt.rope_effect = 1;
        bolt.method = 2;
        const double fh = Fh_Dowel(kRho, 25), fd = kKmod * fh / g, My = My_Round(400, 24), Myd = My / gs;
        const double rk0 = Double_Shear(fh, fh, t1, 100, 24, My, Flavour::kPlain).first;
        const double mj = fd * t1 * 24 / 3 * (std::sqrt(4 + 12 * Myd / (fd * 24 * t1 * t1)) - 1);
        const double mk = std::sqrt(2 * Myd * fd * 24);
        cases.push_back({t1 < 30 ? "bolt, g governs" : "bolt, j governs", bolt,
                         {fd * t1 * 24, 0.5 * fd * 100 * 24}, {mj, mk}, std::min(rax / 4, 0.25 * rk0)});
    }
    // Bolt M12 (f_u 400, 13 mm hole) behind a thick 15 mm steel plate,
    // single shear, eq. (8.11) c, d, e: with 24 mm of timber the embedding
    // mode c governs, with 40 mm the one-hinge mode d.
    for (const double t2 : {24.0, 40.0}) {
        ConnectionInput bolt = Joint(30, 12, 15, t2, 1);
        bolt.material_type_1 = kSteelPlate;
        bolt.grade_1 = 0;
        bolt.f_uk = 400;
        bolt.washer_d = 40;
        bolt.rope_effect = 1;
        bolt.method = 2;
        const double fd = kKmod * Fh_Dowel(kRho, 13) / g, Myd = My_Round(400, 12) / gs;
        const double c = fd * t2 * 12;
        cases.push_back({t2 < 30 ? "bolt in steel plate, embedding" : "bolt in steel plate, one hinge", bolt, {c},
                         {c * (std::sqrt(2 + 4 * Myd / (fd * 12 * t2 * t2)) - 1), 2 * std::sqrt(Myd * fd * 12)},
                         -1.0});
    }
    {  // wood screw d = 6 (f_u 400), 40/80 mm single shear, M_y,d = 60 d^2.6 / 1.1
        ConnectionInput screw = Joint(2, 6, 40, 80, 1);
        screw.length = 100;
        screw.l_ef = 60;
        screw.d1 = 4;
        screw.dk = 12;
        screw.f_uk = 400;
        screw.rope_effect = 1;
        screw.method = 2;
        const double fd = kKmod * Fh_Nail(kRho, 6) / g, Myd = 60 * std::pow(6.0, 2.6) / gs;
        const double t1 = 40, t2 = 60, d = 6, a = fd * t1 * d;
        const double m3 = a / 2 * (std::sqrt(1 + 2 * (1 + 1.5 + 2.25) + 2.25) - 2.5);
        const double m4 = a / 3 * (std::sqrt(4 + 12 * Myd / (fd * d * t1 * t1)) - 1);
        const double m5 = fd * t2 * d / 3 * (std::sqrt(4 + 12 * Myd / (fd * d * t2 * t2)) - 1);
        const double m6 = std::sqrt(2 * Myd * fd * d);
        cases.push_back({"wood screw", screw, {a, fd * t2 * d}, {m3, m4, m5, m6}, -1.0});
    }
    {  // dowel d = 12: no rope share (8.2.2(2))
        ConnectionInput dowel = Joint(29, 12, 40, 80, 1);
        dowel.f_uk = 360;
        dowel.rope_effect = 1;
        dowel.method = 2;
        const double fd = kKmod * Fh_Dowel(kRho, 12) / g, Myd = My_Round(360, 12) / gs;
        const double t1 = 40, t2 = 80, d = 12, a = fd * t1 * d, r = t2 / t1;
        const double m3 = a / 2 * (std::sqrt(1 + 2 * (1 + r + r * r) + r * r) - (1 + r));
        const double m4 = a / 3 * (std::sqrt(4 + 12 * Myd / (fd * d * t1 * t1)) - 1);
        const double m5 = fd * t2 * d / 3 * (std::sqrt(4 + 12 * Myd / (fd * d * t2 * t2)) - 1);
        cases.push_back({"dowel", dowel, {a, fd * t2 * d}, {m3, m4, m5, std::sqrt(2 * Myd * fd * d)}, 0.0});
    }

    for (const RopedDesignCase& c : cases) {
        ConnectionResult out;
        ASSERT_EQ(Calc_Connection(c.in, out), 0) << c.name;
        const double delta_k = c.delta_Rk >= 0 ? c.delta_Rk : out.delta_Rk;
        if (c.delta_Rk >= 0) {
            EXPECT_NEAR(out.delta_Rk, c.delta_Rk, 1e-6 * std::max(1.0, c.delta_Rk)) << c.name;
        }
        const double delta_d = kKmod * delta_k / g;
        const double rd = Roped_Design_Capacity(c, delta_d);
        EXPECT_NEAR(out.Rd, rd, 1e-6 * rd) << c.name;
        EXPECT_NEAR(out.Rd_sum, rd, 1e-6 * rd) << c.name;
    }
}

// The rope effect of a smooth nail in the exact method.
TEST_P(LateralJoints, RopeEffectOfANail) {
    const Code code = GetParam();
    DesignCodeScope scope(code);
    const ConnectionInput nail = Roped_Nail();
    const double fh = Fh_Nail(kRho, 4);
    const auto [rk_j, gamma] = Single_Shear(fh, fh, 40, 60, 4, My_Round(600, 4), Exact(code));
    const double delta = Nail_Rope_Share(code, rk_j);
    ConnectionResult out;
    ASSERT_EQ(Calc_Connection(nail, out), 0);
    EXPECT_NEAR(out.delta_Rk, delta, 1e-6);
    EXPECT_NEAR(out.Rk, rk_j + delta, 1e-6 * rk_j);
    EXPECT_NEAR(out.Rd, kKmod * (rk_j + delta) / gamma, 1e-6 * rk_j);
}

// The rope share of a bolt (25 % of the lateral capacity, at most Rax/4)
// lifts only the modes in which the bolt bends (DIN EN 1995-1-1 8.2.2(2),
// eq. (8.7) j, k): with thin side members the embedding mode g keeps its
// value, and a hinge mode lifted above g leaves g governing. Bolt M24
// (f_u 400) in its 25 mm hole, washer 85 mm on C24 (f_c,90,k 2.5): Rax =
// 3 f_c,90 A_washer under DIN EN 1995-1-1, 6080 mm² f_c,90 under DIN 1052.
TEST_P(LateralJoints, RopeShareOfABoltLeavesTheEmbeddingModes) {
    const Code code = GetParam();
    DesignCodeScope scope(code);
    const double fh = Fh_Dowel(kRho, 25), My = My_Round(400, 24);
    const double rax = code == Code::kEc5 ? 3 * 2.5 * (85.0 * 85 - 25.0 * 25) * std::numbers::pi / 4 : 6080 * 2.5;
    for (const double t1 : {24.0, 36.0}) {  // g governs outright / j governs but j + rope exceeds g
        ConnectionInput bolt = Joint(30, 24, t1, 100, 2);
        bolt.f_uk = 400;
        bolt.washer_d = 85;
        bolt.rope_effect = 1;
        const double rk_0 = Double_Shear(fh, fh, t1, 100, 24, My, Exact(code)).first;
        const double rope = std::min(rax / 4, 0.25 * rk_0);
        const auto [rk, gamma] = Double_Shear(fh, fh, t1, 100, 24, My, Exact(code), rope);
        ASSERT_NEAR(rk, fh * t1 * 24, 1e-9 * rk) << t1;  // the case is what it claims to be
        ConnectionResult out;
        ASSERT_EQ(Calc_Connection(bolt, out), 0);
        EXPECT_NEAR(out.delta_Rk, rope, 1e-6 * rope) << t1;
        EXPECT_NEAR(out.Rk, rk, 1e-6 * rk) << t1;
        EXPECT_NEAR(out.gamma_M, gamma, 1e-12) << t1;
        EXPECT_NEAR(out.Rd, kKmod * rk / gamma, 1e-6 * rk) << t1;
    }
}

INSTANTIATE_TEST_SUITE_P(BothCodes, LateralJoints, ::testing::Values(Code::kEc5, Code::kDin1052),
                         [](const auto& info) { return Code_Name(info.param); });

// Wood screw d = 8 in C20, 70 mm of thread in member 2, 90 degrees to the
// grain. DIN EN 1995-1-1: f_ax = 0.52 d^-0.5 l^-0.1 rho^0.8 (eq. (8.40a)),
// k_d = 1, head f_head = 60e-6 rho^2 of the German annex. DIN 1052
// (12.8.2, load-bearing class 1): f_1 = f_2 = 60e-6 rho^2.
TEST(Connection, AxiallyLoadedScrew) {
    const double rho = 330;
    const double F_ax_ec5 = 0.52 / std::sqrt(8.0) * std::pow(70.0, -0.1) * std::pow(rho, 0.8) * 8 * 70;
    const double F_ax_1052 = 60e-6 * rho * rho * 8 * 70;
    const double f_head = 60e-6 * rho * rho;
    EXPECT_NEAR(F_ax_ec5, 6965.4, 0.1);
    struct Case {
        Code code;
        double dk, Rax;
    };
    const Case cases[] = {{Code::kEc5, 14, f_head * 14 * 14},  // 1280.7: the head governs
                          {Code::kEc5, 35, F_ax_ec5},
                          {Code::kDin1052, 14, f_head * 14 * 14},
                          {Code::kDin1052, 35, F_ax_1052}};
    for (const Case& c : cases) {
        DesignCodeScope scope(c.code);
        ConnectionInput in = Joint(2, 8, 40, 120, 1);
        in.grade_1 = in.grade_2 = kC20;
        in.d1 = 5.4;
        in.dk = c.dk;
        in.length = 110;
        in.l_ef = 70;
        in.f_uk = 800;
        ConnectionResult out;
        ASSERT_EQ(Calc_Connection(in, out), 0);
        EXPECT_NEAR(out.Rax, c.Rax, 1e-6 * c.Rax) << Code_Name(c.code) << " dk " << c.dk;
        EXPECT_NEAR(out.Rax_d, kKmod * c.Rax / 1.3, 1e-6 * c.Rax) << Code_Name(c.code) << " dk " << c.dk;
    }
}

// Ring connector A1 with its catalogue record built here: dc 65, he 15,
// eq. (8.61)-(8.66) with k1 = k3 = 1 and the angle factor of 90 degrees.
TEST(Connection, RingConnectorA1Ec5) {
    DesignCodeScope scope(Code::kEc5);
    Reset_Fastener_Tables();
    ConnectorTable& a1 = Fastener_Tables.a1;
    a1.loaded = true;
    a1.count = 1;
    a1.entries[0].dc = 65;
    a1.entries[0].he = 15;
    ConnectionInput in = Joint(25, 65, 45, 75, 1);
    in.catalogue_entry = 0;
    in.d_bolt = 12;
    in.alpha_1 = 0;
    in.alpha_2 = 90;
    ConnectionResult out;
    EXPECT_EQ(Calc_Connection(in, out), 0);
    const double F0 = std::min(31.5 * 65 * 15, 35 * std::pow(65.0, 1.5));
    const double expected = F0 / (1.3 + 0.001 * 65);
    EXPECT_NEAR(out.Rk_connector, expected, 1e-6 * expected);
    EXPECT_NEAR(out.Rd_connector, kKmod * expected / 1.3, 1e-6 * expected);
    EXPECT_NEAR(out.Rk_sum, out.Rk + out.Rk_connector, 1e-9);
    EXPECT_EQ(out.shear_planes_used, 1);

    in.service_class_2 = 3;  // rings are not for service class 3 under the annex
    EXPECT_EQ(Calc_Connection(in, out), 81);
    Reset_Fastener_Tables();
}

// The input check runs first; a refusal leaves the result as it was.
TEST(Connection, RefusalLeavesTheResultUntouched) {
    struct Case {
        Code code;
        ConnectionInput in;
        int expected;
    };
    ConnectionInput plates = Joint(30, 12, 10, 10, 1);
    plates.material_type_1 = kSteelPlate;
    plates.material_type_2 = 16;
    ConnectionInput thin = Joint(0, 4, 20, 20, 1);
    thin.length = 35;
    thin.f_uk = 600;
    const Case cases[] = {{Code::kEc5, plates, 12}, {Code::kDin1052, plates, 12}, {Code::kDin1052, thin, 21}};
    for (const Case& c : cases) {
        DesignCodeScope scope(c.code);
        ConnectionResult out;
        out.Rk = -7;
        out.rho_k_1 = -7;
        EXPECT_EQ(Calc_Connection(c.in, out), c.expected);
        EXPECT_EQ(out.Rk, -7);
        EXPECT_EQ(out.rho_k_1, -7);
    }
}

TEST(Connection, ForcesInKilonewtonAndSpacingsInMillimetres) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Joint(30, 12, 10, 100, 1);
    in.material_type_1 = kSteelPlate;
    in.grade_1 = 0;
    in.f_uk = 400;
    in.washer_d = 44;
    ConnectionResult newton, kilo;
    ASSERT_EQ(Calc_Connection(in, newton), 0);
    in.result_in_kN = 1;
    ASSERT_EQ(Calc_Connection(in, kilo), 0);
    EXPECT_NEAR(kilo.Rk, newton.Rk / 1000, 1e-12);
    EXPECT_NEAR(kilo.Rd, newton.Rd / 1000, 1e-12);
    EXPECT_NEAR(kilo.Rd_sum, newton.Rd_sum / 1000, 1e-12);
    // Washer bearing of the bolt on member 2 (fc,90,k 2.5 of C24, EN 338):
    // 3 fc90 (44^2 - 13^2) pi/4, below the plate's (4 d)^2 and the bolt's
    // tensile capacity.
    EXPECT_NEAR(newton.Rax, 3 * 2.5 * (44.0 * 44 - 169) * std::numbers::pi / 4, 1e-6);
    EXPECT_NEAR(kilo.Rax, newton.Rax / 1000, 1e-12);
    EXPECT_NEAR(kilo.Rax_d, newton.Rax_d / 1000, 1e-12);
    EXPECT_EQ(kilo.K_ser, newton.K_ser);
    EXPECT_EQ(kilo.rho_k_2, kRho);
    // Hole d + 1 = 13 in the plate: a1 = a2 = 2.4 d0, edges 1.2 d0.
    const std::array<double, 6> plate{31.2, 31.2, 15.6, 15.6, 15.6, 15.6};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(kilo.a_min_1[i], plate[i], 1e-9) << i;
    EXPECT_GT(kilo.a_min_2[0], 0.0);
}

// A staple carries with both legs in the exact method; a crown flatter than
// 30 degrees to the grain takes 70 %.
TEST(Connection, StapleLegsAndCrownAngle) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Joint(1, 1.53, 24, 80, 1);
    in.length = 64;
    in.f_uk = 800;
    in.dk = 11.2;
    ConnectionResult steep, flat;
    ASSERT_EQ(Calc_Connection(in, steep), 0);
    const double fh = Fh_Nail(kRho, 1.53);
    // The program takes the yield moment of a staple leg as 150 d^3.
    const double leg = Single_Shear(fh, fh, 24, 40, 1.53, 150 * std::pow(1.53, 3), Flavour::kEc5).first;
    EXPECT_NEAR(steep.Rk, 2 * leg, 1e-6 * leg);
    in.crown_angle_1 = 25;
    in.crown_angle_2 = 60;
    ASSERT_EQ(Calc_Connection(in, flat), 0);
    EXPECT_NEAR(flat.Rk, 0.7 * steep.Rk, 1e-9 * steep.Rk);
    EXPECT_NEAR(flat.Rd, 0.7 * steep.Rd, 1e-9 * steep.Rd);
}

// A nail that stops inside member 2 with a point-side penetration of 3 d.
TEST(Connection, ShortNailIsRefused) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Joint(0, 4, 40, 80, 1);
    in.length = 52;
    in.f_uk = 600;
    ConnectionResult out;
    EXPECT_EQ(Calc_Connection(in, out), 8);
    EXPECT_EQ(out.Rk, 0.0);
    EXPECT_EQ(out.rho_k_1, kRho);  // what was computed before stays
}

// A user-defined ASSY screw takes its own values; with its washer switch
// off it is calculated without washer whatever the main record says.
TEST(Connection, UserScrewWasherSwitch) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Joint(43, 8, 50, 120, 1);
    in.washer_d = 40;
    in.species_restricted = 1;
    in.user_assy.d = 8;
    in.user_assy.d1 = 5;
    in.user_assy.dk = 14.5;
    in.user_assy.length = 160;
    in.user_assy.thread_length_point = 100;
    in.user_assy.screw_angle = 90;
    in.user_assy.washer = 0;
    in.user_assy.washer_d = 40;
    ConnectionResult without, with;
    ASSERT_EQ(Calc_Connection(in, without), 0);
    in.user_assy.washer = 1;
    ASSERT_EQ(Calc_Connection(in, with), 0);
    EXPECT_GT(with.F_head_side, without.F_head_side);
    in.washer_d = -1;
    ConnectionResult main_off;
    in.user_assy.washer = 0;
    ASSERT_EQ(Calc_Connection(in, main_off), 0);
    EXPECT_EQ(main_off.F_head_side, without.F_head_side);
}

}  // namespace

}  // namespace connection_tests
