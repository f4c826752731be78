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
// Within the joint's 20 minutes the plates count as in the cold.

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

// Within the joint's time (t_f = 20 min) the plates count as in the cold:
// over the middle support the timber takes only its share of the moment,
// the plates the rest, and the report says the plates were counted.
TEST(ReinforcementFire, WithinTheJointsTimeThePlatesCount) {
    std::string input = Fixture();
    Replace(input, "\n0 1 1 1 60 1 0\n", "\n0 1 1 1 20 1 0\n");
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
    const double w = 5.0 + self_weight + 0.3 * 1.5, M_B = w * l * l / 8;
    const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
    const auto forces_C = Row_After(fire, kForces, "  C ");
    ASSERT_EQ(forces_C.size(), 5u);
    // The timber's share: less than the whole moment of the timber alone.
    EXPECT_GT(forces_C[1], -0.9 * M_B);
    EXPECT_NE(p.print.find("Brandschutznachweis: Verst\x84rkungen bis 20 min angesetzt (t_f = 20 min)."),
              std::string::npos);
    EXPECT_EQ(p.print.find("nicht angesetzt"), std::string::npos);
}

}  // namespace
}  // namespace reinforcement_fire_report_tests
