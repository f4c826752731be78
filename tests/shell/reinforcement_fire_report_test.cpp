// Lateral reinforcements in fire: they count only while their joint lasts
// (DIN EN 1995-1-2, Table 6.1: unprotected dowelled joints 20 minutes).
// The component of tests/shell/fixtures/two-span-plates-fire: a two-span
// beam C24 200/240 mm, 2 x 5.0 m, g = 5.0 kN/m plus self weight (4.2
// kN/m³), imposed load category A 1.5 kN/m as one load case per span, two
// steel plates S235 10/200 mm on dowels 12 mm over the middle support (4.0
// to 6.0 m), R 60 on three sides (bottom and both sides). By hand:
//  - d_ef = beta_n t + k_0 d_0 = 0.8 * 60 + 7 = 55 mm (DIN EN 1995-1-2,
//    (4.1), Table 3.1, 4.2.2), the residual section 200 - 2 * 55 = 90 by
//    240 - 55 = 185 mm;
//  - w_fi = g + psi2 q = 5.0 + 4.2 * 0.2 * 0.24 + 0.3 * 1.5 = 5.652 kN/m;
//    the plates gone after 20 minutes, the beam is the timber alone, of
//    one stiffness: M_B = w_fi l² / 8 = 17.66 kNm over the middle support;
//  - sigma = M_B / (b_r h_r² / 6) = 34.40 N/mm² against k_fi f_m,k = 1.25
//    * 24 = 30.0 N/mm² (k_mod,fi = gamma_M,fi = 1): u = 1.147, not met
//    (with the plates kept the report said u = 0.82, "Alle Nachweise
//    erfüllt!").
// Within the joint's 20 minutes the plates count as in the cold, and their
// joints and the plates are checked in fire (see the tests at the end).

#include <algorithm>
#include <cmath>
#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace reinforcement_fire_report_tests {
namespace {

using namespace example_report;

std::string Fixture() {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/tests/shell/fixtures/two-span-plates-fire/beam-.INP");
}

constexpr double l = 5.0, b = 200, h = 240;
const double self_weight = 4.2 * 0.2 * 0.24;  // kN/m
const std::string kForces = "Pkt       x     M min     M max     V min     V max";
const std::string kStresses = "Pkt       x   kmod    sig m      tau      u";

TEST(ReinforcementFire, BeyondTheJointsTimeTheResidualTimberCarriesTheWholeMoment) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(Fixture(), 171, p));
    const double d_ef = 0.8 * 60 + 7;  // mm
    EXPECT_EQ(d_ef, 55.0);
    const double br = b - 2 * d_ef, hr = h - d_ef;  // 90 x 185 mm
    const double w = 5.0 + self_weight + 0.3 * 1.5;
    EXPECT_NEAR(w, 5.652, 0.0005);
    const double M_B = w * l * l / 8;  // 17.66 kNm
    const double sigma = M_B * 1e6 / (br * hr * hr / 6), u = sigma / (1.25 * 24);
    EXPECT_NEAR(sigma, 34.40, 0.005);
    EXPECT_NEAR(u, 1.147, 0.0005);

    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    const auto forces_C = Row_After(fire, kForces, "  C ");
    ASSERT_EQ(forces_C.size(), 5u);  // x, M min, M max, V min, V max
    EXPECT_NEAR(forces_C[0], 5.0, 1e-9);
    EXPECT_NEAR(forces_C[1], -M_B, 0.006);
    const auto at_C = Row_After(fire, kStresses, "  C ");
    ASSERT_EQ(at_C.size(), 5u);  // x, kmod, sigma_m, tau, u
    EXPECT_NEAR(at_C[2], sigma, 0.006);
    EXPECT_NEAR(at_C[4], u, 0.006);  // printed with two decimals
    EXPECT_NEAR(Value_After(p.print, "Brandschutznachweis (u = "), u, 0.0006);
    EXPECT_EQ(p.print.find("Alle Nachweise erf\x81llt!"), std::string::npos);
    EXPECT_NE(p.print.find("Brandschutznachweis: Verst\x84rkungen nach 20 min nicht angesetzt (t_f = 60 min); der "
                           "Restquerschnitt des Haupttr\x84gers tr\x84gt Moment und Querkraft allein."),
              std::string::npos);
    EXPECT_NE(p.print.find("Feuerwiderstand der ungesch\x81tzten Stabd\x81" "belverbindung 20 min nach DIN EN 1995-1-2, "
                           "Tabelle 6.1; ein Schutz der Verbindung ist nicht eingebbar."),
              std::string::npos);
    // The fire chapter prints the residual section the stresses come from,
    // once: d_ef with its parts and b_r x h_r with its formula (three sides).
    EXPECT_NE(fire.find(" d\xce\\ef\xcer = \xbb\xce\\n\xcer t\xce\\f\xcer + k\xce\\0\xcer d\xce\\0\xcer = "
                        "0.80 \x9e 60 + 1.00 \x9e 7.00 = 55.00 mm"),
              std::string::npos);
    const std::string residual =
        " b\xce\\r\xcer \x9e h\xce\\r\xcer = (200.0 - 2 \x9e 55.0) \x9e (240.0 - 55.0) = 90.0 \x9e 185.0 mm";
    ASSERT_NE(fire.find(residual), std::string::npos);
    EXPECT_EQ(fire.find(residual, fire.find(residual) + 1), std::string::npos);
    // Beyond the joint's time no joint is checked in fire.
    EXPECT_EQ(fire.find("im Brandfall (DIN EN 1995-1-2, 6.2.2.1)"), std::string::npos);
}

// The plates' size no longer matters in fire: with plates 8/160 mm (the
// report said u = 0.93 with them kept) the timber alone is again u = 1.147.
TEST(ReinforcementFire, ThePlatesSizeNoLongerMattersInFire) {
    std::string input = Fixture();
    for (int i = 0; i < 4; ++i) Replace(input, "4 0 12 20.000000 1.000000", "4 0 12 16.000000 0.800000");
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
    const double w = 5.0 + self_weight + 0.3 * 1.5, M_B = w * l * l / 8;
    const double u = M_B * 1e6 / (90.0 * 185 * 185 / 6) / (1.25 * 24);
    EXPECT_NEAR(Value_After(p.print, "Brandschutznachweis (u = "), u, 0.0006);
}

// Under DIN 1052 the same rule (the fire check of the DIN 1052 run with
// psi1 = 0.5 of the imposed load of category A in the accidental
// combination): over the middle support the timber takes w_fi l² / 8.
TEST(ReinforcementFire, Din1052TakesTheSameJointTime) {
    std::string input = Fixture();
    ASSERT_NO_FATAL_FAILURE(Use_Din1052_Checks(input));
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
    EXPECT_NE(p.print.find("Brandschutznachweis DIN 1052"), std::string::npos);
    const double w = 5.0 + self_weight + 0.5 * 1.5, M_B = w * l * l / 8;  // 18.60 kNm
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    const auto forces_C = Row_After(fire, kForces, "  C ");
    ASSERT_EQ(forces_C.size(), 5u);
    EXPECT_NEAR(forces_C[1], -M_B, 0.006);
    EXPECT_NE(p.print.find("Brandschutznachweis: Verst\x84rkungen nach 20 min nicht angesetzt (t_f = 60 min)"),
              std::string::npos);
    EXPECT_NE(p.print.find("Stabd\x81" "belverbindung 20 min wie nach DIN EN 1995-1-2, Tabelle 6.1"), std::string::npos);
}

// Within the joint's time the plates count, with their stiffness at their
// temperature: the timber and the plates share the moment by E_t I_t
// against k_E,theta E_a I_p (DIN EN 1993-1-2, Table 3.1), so the hotter the
// plates the larger the timber's share. Over the middle support the timber
// takes more at 20 than at 15 minutes (k_E,theta 0.146 at 691 °C against
// 0.349 at 586 °C) and more than with the plates' cold modulus (the split
// that printed 14.51 kNm at both times), and still less than the whole
// moment w_fi l² / 8 = 17.66 kNm of the timber alone.
TEST(ReinforcementFire, WithinTheJointsTimeThePlatesCountWithTheirStiffnessAtTemperature) {
    const double w = 5.0 + self_weight + 0.3 * 1.5, M_B = w * l * l / 8;
    double M_C[2] = {0, 0};
    const int minutes[2] = {15, 20};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(minutes[i]);
        std::string input = Fixture();
        Replace(input, "\n0 1 1 1 60 1 0\n", "\n0 1 1 1 " + std::to_string(minutes[i]) + " 1 0\n");
        Printed p;
        ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
        const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
        const auto forces_C = Row_After(fire, kForces, "  C ");
        ASSERT_EQ(forces_C.size(), 5u);
        M_C[i] = -forces_C[1];
        EXPECT_NE(p.print.find("Brandschutznachweis: Verst\x84rkungen bis 20 min angesetzt (t_f = " +
                               std::to_string(minutes[i]) + " min)."),
                  std::string::npos);
        EXPECT_EQ(p.print.find("nicht angesetzt"), std::string::npos);
        EXPECT_EQ(p.print.find("allein"), std::string::npos);  // the joints hold: no fall-back
    }
    EXPECT_GT(M_C[0], 14.51 + 0.5);
    EXPECT_GT(M_C[1], M_C[0] + 0.5);
    EXPECT_LT(M_C[1], M_B - 0.5);
}

// The joints and plates in fire while they count (t_f = 15 and 20 min, the
// dowels' 20 minutes of Table 6.1 not passed). By hand:
//  - R_k of a dowel 12 mm, S235 (f_u,k = 360 N/mm²), per shear plane beside
//    a steel plate 10 mm (between thin, t <= 0.5 d, and thick, t >= d):
//    DIN EN 1995-1-1/NA, NA.8.2.5: R_k = A sqrt(2 M_y,Rk f_h,alpha,k d) with
//    A = 1 + (sqrt 2 - 1)(10 - 6)/(12 - 6) = 1.276; M_y,Rk = 0.3 f_u,k
//    d^2.6 = 69 071 Nmm (8.30); f_h,0,k = 0.082 (1 - 0.01 d) rho_k =
//    25.26 N/mm² with rho_k = 350 kg/m³ of C24 (8.32), f_h,alpha,k =
//    f_h,0,k / (k90 sin² alpha + cos² alpha), k90 = 1.35 + 0.015 d = 1.53
//    (8.31, 8.33) at the force's angle alpha printed;
//  - DIN EN 1995-1-2, 6.2.2.1: eta = e^(-k t_f) with k = 0.085 1/min for
//    dowels steel-to-wood (Table 6.3); k_fi = 1.05 with steel side members
//    (Table 2.1), gamma_M,fi = 1.0: R_d,fi = eta k_fi R_k; u = F_fi / R_d,fi;
//    at 20 min eta = 0.1827, at 15 min 0.2794;
//  - the plate at its temperature (DIN EN 1993-1-2, 4.2.5.1): k_y,theta and
//    k_E,theta of Table 3.1 at that temperature; the plates soften as they
//    heat, the system is solved with their k_E,theta E_a, and the joint
//    passes on less force at 20 than at 15 minutes.
struct JointLine {
    double F, alpha, Rk, Rd;
};

JointLine Joint_Line(const std::string& fire) {
    const std::string line = From(fire, "   Stab ");
    return {Value_After(line, "F\xce\\fi\xcer = "), Value_After(line, "unter \xba = "),
            Value_After(line, "R\xce\\k\xcer = "), Value_After(line, "/ \xc0\xce\\M,fi\xcer = ")};
}

double Hand_Rk_kN(double alpha_deg) {
    const double d = 12, pi = 3.14159265358979323846;
    const double My = 0.3 * 360 * std::pow(d, 2.6);
    const double fh0 = 0.082 * (1 - 0.01 * d) * 350, k90 = 1.35 + 0.015 * d;
    const double a = alpha_deg * pi / 180, s = std::sin(a), c = std::cos(a);
    const double fh = fh0 / (k90 * s * s + c * c);
    const double A = 1 + (std::sqrt(2.0) - 1) * (10.0 - 6.0) / (12.0 - 6.0);
    return A * std::sqrt(2 * My * fh * d) / 1000;
}

// The plate's temperature by hand: DIN EN 1993-1-2, 4.2.5.1 (4.25) in steps
// of 1 s (the program takes 5 s), A_m/V = (h + 2 t) / (h t) = (200 + 20) /
// (200 * 10) mm = 110 1/m, the standard fire of DIN EN 1991-1-2 (3.4),
// alpha_c 25, eps_m 0.7, eps_f 1, c_a of 3.4.1.2, rho_a 7850.
double Hand_Plate_Temperature(double minutes) {
    double theta = 20;
    for (int s = 0; s < minutes * 60; ++s) {
        const double gas = 20 + 345 * std::log10(8 * s / 60.0 + 1);
        double ca = 650;
        if (theta < 600) ca = 425 + 0.773 * theta - 1.69e-3 * theta * theta + 2.22e-6 * theta * theta * theta;
        else if (theta < 735) ca = 666 + 13002 / (738 - theta);
        else if (theta < 900) ca = 545 + 17820 / (theta - 731);
        const double h = 25 * (gas - theta) + 0.7 * 5.67e-8 * (std::pow(gas + 273, 4) - std::pow(theta + 273, 4));
        theta += 110.0 / (ca * 7850) * h;
    }
    return theta;
}

// k_y,theta of DIN EN 1993-1-2, Table 3.1 between 500 and 800 °C.
double Hand_Ky(double theta) {
    if (theta <= 600) return 0.78 + (0.47 - 0.78) * (theta - 500) / 100;
    if (theta <= 700) return 0.47 + (0.23 - 0.47) * (theta - 600) / 100;
    return 0.23 + (0.11 - 0.23) * (theta - 700) / 100;
}

// k_E,theta of the same table between 500 and 800 °C: 0.60 at 500, 0.31 at
// 600, 0.13 at 700, 0.09 at 800 °C.
double Hand_KE(double theta) {
    if (theta <= 600) return 0.60 + (0.31 - 0.60) * (theta - 500) / 100;
    if (theta <= 700) return 0.31 + (0.13 - 0.31) * (theta - 600) / 100;
    return 0.13 + (0.09 - 0.13) * (theta - 700) / 100;
}

struct FireRun {
    double u = 0;    // the fire verdict where it fails (NaN where it holds)
    double u_C = 0;  // the fire check's utilisation over the middle support
    JointLine joint{};
    double joint_u = 0;
    double theta = 0, ky = 0, kE = 0, plate_u = 0;
    std::string print, fire;
};

// The fixture with the dead load g (kN/m) over both spans instead of 5.0.
std::string With_Dead_Load(double g) {
    std::string input = Fixture();
    Replace(input, "0 0 4 0.000000 0.000000 5.000000 5.000000 0.000000 10.000000 1",
            "0 0 4 0.000000 0.000000 " + Fixed(g, 6) + " " + Fixed(g, 6) + " 0.000000 10.000000 1");
    return input;
}

FireRun Run_At(int minutes, bool din1052, double g = 5.0) {
    std::string input = With_Dead_Load(g);
    Replace(input, "\n0 1 1 1 60 1 0\n", "\n0 1 1 1 " + std::to_string(minutes) + " 1 0\n");
    if (din1052) Use_Din1052_Checks(input);
    Printed p;
    Run_Input(input, 171, p);
    FireRun r;
    r.print = p.print;
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    r.fire = fire;
    // A failed fire check states its u beside the verdict; the chapter's
    // table of the utilisations holds it at every point (two decimals).
    r.u = Value_After(p.print, "Brandschutznachweis (u = ");
    const auto at_C = Row_After(fire, "Pkt       x      u", "  C ");
    r.u_C = at_C.size() == 2 ? at_C[1] : NAN;
    if (minutes > 20) return r;  // no joint is checked beyond its time
    const std::string clause = din1052 ? "wie nach DIN EN 1995-1-2" : "(DIN EN 1995-1-2";
    EXPECT_NE(fire.find(" Verbindung links im Brandfall " + std::string(din1052 ? "(" : "") + clause +
                        ", 6.2.2.1): Stabd\x81" "bel, Seitenteil aus Stahl"),
              std::string::npos);
    r.joint = Joint_Line(fire);
    // The joint's line ends "... = 1.29 kN: u = 0.69" (or "u = 1.30 > 1").
    const std::string joint_line = From(fire, "   Stab ");
    const std::size_t verdict = joint_line.find("kN: ");
    r.joint_u = verdict == std::string::npos ? 0 : Value_After(joint_line.substr(verdict), "u = ");
    const std::string plate = From(fire, " Stahlteil links im Brandfall");
    r.theta = Value_After(plate, "\xb0\xce\\a\xcer = ");
    r.ky = Value_After(plate, "k\xce\\y,\xb0\xcer = ");
    r.kE = Value_After(plate, "k\xce\\E,\xb0\xcer = ");
    r.plate_u = Value_After(From(plate, "Stab "), "u = ");
    return r;
}

TEST(ReinforcementFire, JointsAndPlatesInFireWhileTheyCount) {
    const struct {
        int minutes;
        double eta;  // e^(-0.085 t)
    } cases[] = {{15, 0.27943}, {20, 0.18268}};
    FireRun runs[2];
    for (int i = 0; i < 2; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.minutes);
        EXPECT_NEAR(std::exp(-0.085 * c.minutes), c.eta, 5e-6);
        const FireRun r = Run_At(c.minutes, false);
        runs[i] = r;
        const double Rk = Hand_Rk_kN(r.joint.alpha);
        EXPECT_NEAR(r.joint.Rk, Rk, 0.006);
        const double Rd = c.eta * 1.05 * Rk;
        EXPECT_NEAR(r.joint.Rd, Rd, 0.006);
        EXPECT_NEAR(r.joint_u, r.joint.F / Rd, 0.006);
        // The joints hold: the verdict is that of the beam with its plates.
        EXPECT_LT(r.joint_u, 1.0);
        EXPECT_TRUE(std::isnan(r.u));  // the fire check holds
        const double theta = Hand_Plate_Temperature(c.minutes);
        EXPECT_NEAR(r.theta, theta, 3.0);
        EXPECT_NEAR(r.ky, Hand_Ky(r.theta), 0.003);
        EXPECT_NEAR(r.kE, Hand_KE(r.theta), 0.003);
    }
    EXPECT_NEAR(runs[0].theta, 586, 3.0);
    EXPECT_NEAR(runs[1].theta, 691, 3.0);
    // 586 °C: k_E = 0.60 - 0.29 * 0.86 = 0.351; 691 °C: 0.31 - 0.18 * 0.91 = 0.146.
    EXPECT_NEAR(runs[0].kE, 0.351, 0.005);
    EXPECT_NEAR(runs[1].kE, 0.146, 0.005);
    // The softer plates take less through their dowels.
    EXPECT_LT(runs[1].joint.F, runs[0].joint.F);
}

// Under DIN 1052 the joints in fire take the same rule, "wie nach DIN EN
// 1995-1-2" (R_k of that run's own connection design).
TEST(ReinforcementFire, Din1052ChecksTheJointsInFireTheSameWay) {
    const FireRun r = Run_At(20, true);
    ASSERT_GT(r.joint.Rk, 0);
    const double Rd = 0.18268 * 1.05 * r.joint.Rk;
    EXPECT_NEAR(r.joint.Rd, Rd, 0.006);
    EXPECT_NEAR(r.joint_u, r.joint.F / Rd, 0.006);
    EXPECT_NEAR(r.kE, Hand_KE(r.theta), 0.003);
}

// A beam whose joints fail in fire within their time: the same beam with
// g = 10 kN/m (its cold checks fail too; here only the fire check's rule is
// followed). Where the joints or plates fail, the reinforcements carry
// nothing, as after the joints' 20 minutes: the verdict is the timber's
// alone, so it never improves with a longer fire (before, the beam failed
// at R 20 on its joints and passed at R 21 on the timber alone). By hand,
// the residual section of three sides charred (DIN EN 1995-1-2, 4.2.2,
// (4.1), beta_n = 0.8 mm/min, d_0 = 7 mm, k_0 = t/20 below 20 min, Table
// 4.1) carries M = w_fi l² / 8 over the middle support, w_fi = 10 + 0.2016
// + 0.3 * 1.5 = 10.652 kN/m, M = 33.29 kNm, against k_fi f_m,k = 1.25 * 24 =
// 30 N/mm² (Table 2.1, k_mod,fi = gamma_M,fi = 1):
//   R 15: d_ef = 12 + 0.75 * 7 = 17.25 mm, 165.5 x 222.75 mm, u = 0.811
//   R 20: d_ef = 16 + 7 = 23 mm,            154.0 x 217.0 mm,  u = 0.918
//   R 21: d_ef = 16.8 + 7 = 23.8 mm,        152.4 x 216.2 mm,  u = 0.935
//   R 30: d_ef = 24 + 7 = 31 mm,            138.0 x 209.0 mm,  u = 1.104
TEST(ReinforcementFire, WhereTheJointsFailTheTimberAloneIsTaken) {
    const double w = 10.0 + self_weight + 0.3 * 1.5, M = w * l * l / 8;
    EXPECT_NEAR(M, 33.29, 0.005);
    const struct {
        int minutes;
        double u;  // the timber alone, as above
    } cases[] = {{15, 0.811}, {20, 0.918}, {21, 0.935}, {30, 1.104}};
    double last = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        const double t = c.minutes, k0 = std::min(t / 20, 1.0), d = 0.8 * t + k0 * 7;
        const double br = b - 2 * d, hr = h - d, u = M * 1e6 / (br * hr * hr / 6) / 30;
        EXPECT_NEAR(u, c.u, 0.0005);
        const FireRun r = Run_At(c.minutes, false, 10.0);
        // Over the middle support, where the timber's bending governs.
        EXPECT_NEAR(r.u_C, u, 0.006);
        EXPECT_GE(r.u_C, last);
        last = r.u_C;
        // The verdict: failed with its u at R 30 only.
        if (c.u > 1)
            EXPECT_NEAR(r.u, u, 0.0006);
        else
            EXPECT_TRUE(std::isnan(r.u)) << r.u;
        if (c.minutes > 20) {
            EXPECT_NE(r.print.find("Verst\x84rkungen nach 20 min nicht angesetzt"), std::string::npos);
            continue;
        }
        // The joints fail (with u above 1 printed in the chapter) and the
        // print says that the timber alone was taken.
        EXPECT_GT(r.joint_u, 1.0);
        EXPECT_NE(r.print.find("Brandschutznachweis: Verst\x84rkungen bis 20 min ansetzbar, ihre Verbindungen oder "
                               "Stahlteile versagen im Brandfall (u = " +
                               Fixed(r.joint_u, 2) + " > 1, t_f = " + std::to_string(c.minutes) +
                               " min); nachgewiesen ist der Restquerschnitt des Haupttr\x84gers allein, der Moment "
                               "und Querkraft tr\x84gt (wie nach 20 min)."),
                  std::string::npos);
        EXPECT_NE(r.fire.find(" Verbindungen oder Stahlteile versagen im Brandfall (u = " + Fixed(r.joint_u, 2) +
                              " > 1): nachgewiesen ist der Restquerschnitt des Haupttr\x84gers allein (wie nach "
                              "20 min)."),
                  std::string::npos);
        // The timber takes the whole moment over the middle support.
        const auto forces_C = Row_After(r.fire, kForces, "  C ");
        ASSERT_EQ(forces_C.size(), 5u);
        EXPECT_NEAR(forces_C[1], -M, 0.006);
    }
}

// Dowels of 10 mm: Table 6.3 of DIN EN 1995-1-2 gives no k below 12 mm, so
// the joints' capacity in fire is not determinable. That stays the verdict:
// the timber alone is not taken in its place (no joint was shown to fail).
TEST(ReinforcementFire, AJointNotDeterminableInFireIsNotTakenForFailed) {
    std::string input = With_Dead_Load(10.0);
    for (int i = 0; i < 2; ++i) Replace(input, "\n12.000000 136.000000 ", "\n10.000000 136.000000 ");
    Replace(input, "\n0 1 1 1 60 1 0\n", "\n0 1 1 1 20 1 0\n");
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
    EXPECT_NE(p.print.find("Brandschutznachweis nicht bestimmbar: f\x81r die Verbindungsmittel an Stab 2 gibt DIN EN "
                           "1995-1-2, Tabelle 6.3 keinen Wert k"),
              std::string::npos);
    EXPECT_NE(p.print.find("Brandschutznachweis: Verst\x84rkungen bis 20 min angesetzt (t_f = 20 min)."),
              std::string::npos);
    EXPECT_EQ(p.print.find("allein"), std::string::npos);
}

}  // namespace
}  // namespace reinforcement_fire_report_tests
