// A glued T-section whose web of solid timber is checked as a member under
// bending and axial force, read from its printed report and compared with a
// calculation by hand: web C24 120/360 mm under a flange C24 400/60 mm,
// simply supported over 7.0 m, g = 3.0 kN/m and an imposed load q = 3.85
// kN/m (category A, medium-term: k_mod 0.8), service class 1, gamma_M 1.3,
// under DIN EN 1995-1-1/NA and under DIN 1052:2008-12. The girder of the
// check matrix of built-up sections with these dimensions and loads.
//  - glued, gamma = 1: the neutral axis 165 mm below the top face, a_f =
//    -135 mm, a_w = 75 mm; (EI)ef = E (400 60³/12 + 24000 135² + 120 360³/12
//    + 43200 75²) (B.1);
//  - M = (1.35 g + 1.5 q) l²/8 = 60.18 kNm at midspan; the web's mean stress
//    sigma_t,0,d = E a_w M / (EI)ef = 3.91 N/mm² (B.7) and its bending
//    stress sigma_m,d = E h_w/2 M / (EI)ef = 9.39 N/mm² (B.8);
//  - (6.17) for the web: sigma_t,0,d / f_t,0,d + sigma_m,d / f_m,d with f_t,0,k
//    = 14.5 N/mm² (EN 338) or 14 N/mm² (DIN 1052 Table F.5), f_m,k = 24:
//    3.91/8.92 + 9.39/14.77 = 1.07 under DIN EN 1995-1-1, 3.91/8.62 +
//    9.39/14.77 = 1.09 under DIN 1052 (10.2), where the rule of glued
//    thin-webbed beams (9.1.1), the web's edge stress 13.30 N/mm² against
//    f_m,d alone, gave 0.90.

#include <gtest/gtest.h>

#include <string>

#include "builtup_matrix_component.h"

namespace builtup_glued_web_report_tests {
namespace {

using namespace builtup_matrix;

constexpr double kSpan = 7000;      // mm
constexpr double kG = 3.0, kQ = 3.85;  // kN/m

std::string Glued_T(const Case& c) {
    std::string t = Component(c);
    [&] {
        // Web 12/36 cm under a flange 40/6 cm (section kind 3, 42 cm high).
        Replace(t, " 12.000000 30.000000 0.000000 24.000000 5.000000\n",
                " 12.000000 40.000000 0.000000 36.000000 6.000000\n");
        Replace(t, " 12.000000 30.000000 0.000000 0.000000", " 12.000000 40.000000 0.000000 0.000000");
        Replace(t, "0 5 3 29.000000 30.000000", "0 5 3 42.000000 40.000000");
        Replace(t, "\n4.500000\n", "\n7.000000\n");
        Replace(t, "0 0 1 0.000000 0.000000 2.183960 2.183960 0.000000 4.500000 1",
                "0 0 1 0.000000 0.000000 3.000000 3.000000 0.000000 7.000000 1");
        Replace(t, "0 0 1 0.000000 0.000000 1.875000 1.875000 0.000000 4.500000 1",
                "0 0 1 0.000000 0.000000 3.850000 3.850000 0.000000 7.000000 1");
        Replace(t, "    1     2.250 0 0", "    1     3.500 0 0");
    }();
    return t;
}

TEST(BuiltUpGluedWebReport, TheSolidTimberWebIsAMemberUnderBendingAndTension) {
    for (const bool din : {false, true}) {
        SCOPED_TRACE(din ? "DIN 1052" : "DIN EN 1995-1-1");
        const Case c{din ? "din_T_glued" : "en_T_glued", false, true, din};
        Printed run;
        ASSERT_NO_FATAL_FAILURE(Run_Input(Glued_T(c), 172, run));

        // The section by hand (N, mm).
        const double E = 11000, A_f = 400.0 * 60, A_w = 120.0 * 360;
        const double z_n = (A_f * 30 + A_w * (60 + 180)) / (A_f + A_w);
        EXPECT_NEAR(z_n, 165.0, 1e-9);
        const double a_w = 240 - z_n, a_f = 30 - z_n;
        const double EI = E * (400 * 60.0 * 60 * 60 / 12 + A_f * a_f * a_f + 120 * 360.0 * 360 * 360 / 12 + A_w * a_w * a_w);
        const double M = (1.35 * kG + 1.5 * kQ) * kSpan * kSpan / 8;
        const double sigma_t = E * a_w * M / EI, sigma_m = E * 180 * M / EI;
        EXPECT_NEAR(sigma_t, 3.91, 0.005);
        EXPECT_NEAR(sigma_m, 9.39, 0.005);
        const double kmod = 0.8, fm_d = kmod * 24 / 1.3, ft_d = kmod * (din ? 14.0 : 14.5) / 1.3;
        const double u = sigma_t / ft_d + sigma_m / fm_d;
        EXPECT_NEAR(u, din ? 1.09 : 1.07, 0.005);

        // The web at midspan in both states (gamma = 1: the same stresses):
        // its bending and mean stress and (6.17).
        const auto rows = State_Rows(Point_Text(run.print, "3.50"), "Spannungen und Ausnutzung");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            ASSERT_GE(rows[k].size(), 8u);
            EXPECT_NEAR(rows[k][5], sigma_m, 0.011);
            EXPECT_NEAR(rows[k][6], sigma_t, 0.011);
            EXPECT_NEAR(rows[k][7], u, 0.006);
        }
        // The verdict follows the web, and names the rules of the parts.
        EXPECT_NE(run.print.find("Nachweis der Tragf\x84higkeit (u = " + Fixed(u, 3).substr(0, 4)), std::string::npos);
        EXPECT_EQ(run.print.find("Alle Nachweise erf\x81llt!"), std::string::npos);
        EXPECT_NE(run.print.find(din ? " Steg aus Vollholz oder Brettschichtholz als Stab unter Biegung und L\x84ngskraft "
                                       "nach DIN 1052, 10.2."
                                     : " Steg aus Vollholz oder Brettschichtholz als Stab unter Biegung und L\x84ngskraft "
                                       "nach DIN EN 1995-1-1, (6.17) und (6.19)."),
                  std::string::npos);
        EXPECT_NE(run.print.find(din ? " Geklebter Querschnitt: Gurte wie geklebte Tafel- und Stegtr\x84ger"
                                     : " Geklebter Querschnitt: Gurte nach DIN EN 1995-1-1, 9.1.1 und 9.1.2"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace builtup_glued_web_report_tests
