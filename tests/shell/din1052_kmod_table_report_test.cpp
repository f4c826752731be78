// k_mod under DIN 1052:2008 with the modification factors of the check
// parameters edited ("Modifikationsbeiwerte" not by the standard): the user's
// table 0.55, 0.65, 0.75, 0.85, 1.0 for the load-duration classes permanent
// ... instantaneous in place of Table F.1 (0.6, 0.7, 0.8, 0.9, 1.1). Solid
// timber and glulam take that one table in every check of a pass: the split
// of the collectives, the beam check of a rectangle, and every part, joint,
// web and bearing of a built-up section. Compared with values by hand:
//  - the girder of the built-up matrix (tests/README.md), a T-section of C24
//    web 12/24 cm and flange 30/5 cm, nailed, 4.5 m: 1.35 g + 1.5 q with the
//    medium-term q, k_mod 0.75, gamma_M 1.3; the gamma method of DIN 1052
//    Annex D as builtup_matrix_component.h forms it; the nail R_d = k_mod R_k
//    / 1.1 (simplified method, R_k = sqrt(2 M_y,k f_h,k d)); f_v,k = 2.0,
//    f_c,90,k = 2.5 N/mm² of C24 (Table F.5); k_c,90 = 1.5 by 10.2.4 (the
//    solid web on discrete supports, l1 = 4500 − 120 = 4380 mm ≥ 2h = 580 mm);
//  - the roof beam of examples/two-span-din1052 (GL24h of DIN 1052 140/280),
//    shear at the end support A under snow (short-term, k_mod 0.85) against
//    k_mod f_v,k / gamma_M with f_v,k = 2.5 N/mm² (Table F.9).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "builtup_matrix_component.h"

namespace din1052_kmod_table_report_tests {
namespace {

using namespace builtup_matrix;

const std::string kStandardTable = " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100";
const std::string kUserTable = " 0 1 0 1 1.300 1.300 1.000 0.600 0.550 0.650 0.750 0.850 1.000";

void Expect_User_Table_Printed(const std::string& print) {
    EXPECT_NE(print.find("Modifikationsbeiwerte nicht nach Norm!"), std::string::npos);
    EXPECT_NE(print.find("mod,mittel\xcer = 0.75, k\xce\\mod,kurz\xcer = 0.85"), std::string::npos);
}

TEST(Din1052KmodTable, BuiltUpPartsJointsWebAndBearingTakeTheEditedValue) {
    const Case c{"din_T_nailed", false, false, true};
    std::string t = Component(c);
    Replace(t, "\n" + kStandardTable + "\n", "\n" + kUserTable + "\n");
    // Both supports with k_c,90 by the rule.
    for (int support = 0; support < 2; ++support)
        Replace(t, "\n0 1.500000 120.000000 0.000000 0.000000 0     0\n",
                "\n0 0.000000 120.000000 0.000000 0.000000 1     0\n");
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(t, 172, run));
    Expect_User_Table_Printed(run.print);

    const double kmod = 0.75, g = 1.3;
    const States s = Jointed_States(c);
    const double q_d = 1.35 * G_LOAD + 1.5 * Q_LOAD, M = q_d * L * L / 8, V = q_d * L / 2;
    const double fm_d = kmod * 24 / g, ft_d = kmod * 14 / g, fc_d = kmod * 21 / g, fv_d = kmod * 2.0 / g;
    const std::array<const Jointed*, 2> states{&s.uls, &s.fin};

    // Midspan: k_mod and the utilisation of the flange (compression, (6.19))
    // and of the web (tension, (6.17)).
    const auto mid = State_Rows(Point_Text(run.print, "2.25"), "Spannungen und Ausnutzung");
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "initial" : "final");
        const Jointed& j = *states[k];
        ASSERT_GE(mid[k].size(), 8u);  // kmod, sigma_m, sigma_c, u of the flange, then of the web
        const double sf = -j.sigma(1, M), sw = j.sigma(0, M);
        EXPECT_NEAR(mid[k][0], kmod, 1e-9);  // of the flange and of the web, as used
        EXPECT_NEAR(mid[k][4], kmod, 1e-9);
        EXPECT_NEAR(mid[k][3], (sf / fc_d) * (sf / fc_d) + j.sigma_m(1, M) / fm_d, 0.011);
        EXPECT_NEAR(mid[k][7], sw / ft_d + j.sigma_m(0, M) / fm_d, 0.011);
    }

    // The support: the nails, the web's shear (B.9) and web buckling (102).
    const std::string end = Point_Text(run.print, "0.00");
    const double R_k = std::sqrt(2 * 0.3 * 600 * std::pow(D_NAIL, 2.6) * 0.082 * 350 * std::pow(D_NAIL, -0.3) * D_NAIL);
    const double R_d = kmod * R_k / 1.1;
    const auto nails = State_Rows(end, "Verbindungsmittel\n");
    const auto web = State_Rows(end, "Spannungen und Ausnutzung");
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "initial" : "final");
        const Jointed& j = *states[k];
        ASSERT_GE(nails[k].size(), 3u);  // F, R_d, u
        EXPECT_NEAR(nails[k][1], R_d, 0.6);
        EXPECT_NEAR(nails[k][2], j.nail(1, V) / R_d, 0.006);
        ASSERT_GE(web[k].size(), 10u);
        EXPECT_NEAR(web[k][8], j.web_shear(V), 0.006);
        EXPECT_NEAR(web[k][9], j.web_shear(V) / fv_d, 0.006);
    }
    const std::string buckling = From(end, " Gl. (102) V");
    const std::size_t than = buckling.find(" kN ");
    ASSERT_NE(than, std::string::npos);
    EXPECT_NEAR(std::strtod(buckling.c_str() + than + 5, nullptr), 120 * 240 * (1 + 0.5 * 50 / 240.0) * fv_d / 1e3,
                0.006);

    // Bearing of the web at A: l_ef = 120 + 30 mm, k_c,90 = 1.5.
    const auto bearing = Row_After(run.print, "Nachweis der Lagerpressung\n", "  A");
    ASSERT_EQ(bearing.size(), 8u);  // l_ef, A_ef, F, k_c,90, kmod, f_c,90,d, sigma_c,90,d, u
    const double A_ef = 120 * 150, fc90_d = kmod * 2.5 / g;
    EXPECT_NEAR(bearing[4], kmod, 1e-9);
    EXPECT_NEAR(bearing[5], fc90_d, 0.006);
    EXPECT_EQ(bearing[3], 1.5);
    EXPECT_NEAR(bearing[7], V / A_ef / (1.5 * fc90_d), 0.006);
}

TEST(Din1052KmodTable, RectangleTakesTheEditedValue) {
    std::string t = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span-din1052/beam-.INP");
    Replace(t, "\n" + kStandardTable + "\n", "\n" + kUserTable + "\n");
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(t, 171, run));
    Expect_User_Table_Printed(run.print);
    const auto at_A = Row_After(From(run.results, "Tragf\x84higkeitsnachweisergebnisse"),
                                "Tragf\x84higkeit Haupttr\x84ger", "  A ");  // x, k_mod, sigma, tau, u
    ASSERT_EQ(at_A.size(), 5u);
    const double kmod = 0.85;
    EXPECT_NEAR(at_A[1], kmod, 1e-9);
    EXPECT_NEAR(at_A[4], at_A[3] / (kmod * 2.5 / 1.3), 0.006);
}

}  // namespace
}  // namespace din1052_kmod_table_report_tests
