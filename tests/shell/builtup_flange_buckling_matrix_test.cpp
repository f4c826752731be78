// The check matrix of built-up sections (tests/README.md), compression-flange
// buckling under both codes and bearing under DIN 1052: the girder of
// `BuiltUpMatrix` (builtup_matrix_component.h) with its upper flange, the
// compressed part under the sagging moment, held sideways only at the
// supports or at given points (l_ef), and kc,90 by the rule of the code.
// The printed report is compared with a calculation by hand:
//  - the flange as a compression member (DIN EN 1995-1-1, (6.25)-(6.29);
//    DIN 1052:2008-12, (69)-(71), the same form): i = b / sqrt(12) of the
//    flange's width b = 300 mm, lambda = l_ef / i, lambda_rel,c = lambda /
//    pi sqrt(f_c,0,k / E_0,05), k = 0.5 (1 + beta_c (lambda_rel,c - 0.3) +
//    lambda_rel,c²), k_c = 1 / (k + sqrt(k² - lambda_rel,c²)), beta_c = 0.2
//    of solid timber; f_c,0,k = 21 N/mm² of C24; E_0,05 = 7400 N/mm² (EN 338
//    Table 1) under DIN EN 1995, 2/3 E_0,mean = 7333 N/mm² (DIN 1052 Table
//    F.5) under DIN 1052;
//  - the compressed flange nailed: sigma_c / (k_c f_c,0,d) + sigma_m /
//    f_m,d (6.23); glued: the mean stress sigma_c / (k_c f_c,0,d) (9.13) and
//    the edge stress, which the program takes as sigma_c / (k_c f_m,d) +
//    sigma_m / f_m,d, k_c on its axial part: stricter than (9.11), (sigma_c
//    + sigma_m) / f_m,d, and kept so (the safe side);
//  - bearing under DIN 1052, 10.2.4: l_ef = a + 30 mm on the side where the
//    girder goes on (a = 120 mm, end supports), A_ef = b l_ef of the part
//    that rests on the support (the web of the T, the lower flange of the
//    I), k_c,90 = 1.25 of solid softwood where the bearings lie at least 2 h
//    apart, f_c,90,k = 2.5 N/mm² (Table F.5).

#include <algorithm>
#include <cmath>
#include <string>

#include "builtup_matrix_component.h"

namespace builtup_flange_buckling_matrix_tests {
namespace {

using namespace builtup_matrix;

struct BucklingCase {
    Case c;
    double l_ef;  // m, between the points that hold the upper flange
};

class BuiltUpFlangeBucklingMatrix : public ::testing::TestWithParam<BucklingCase> {};

TEST_P(BuiltUpFlangeBucklingMatrix, PrintsTheHandKcAndUtilisation) {
    const Case& c = GetParam().c;
    const double l_ef = GetParam().l_ef;
    std::string t = Component(c);
    // The element of the span: k_c by the formula on l_ef, the upper
    // flange (part 1) compressed; every support with kc,90 by the rule.
    Replace(t, "\n1 1 0 2.400000 1.000000 ", "\n1 1 0 " + Fixed(l_ef, 6) + " 1.000000 ");
    Replace(t, "\n0 0.000000 0.000000\n", "\n1 0.000000 0.000000\n");
    if (c.din)
        for (int support = 0; support < 2; ++support)
            Replace(t, "\n0 1.500000 120.000000 0.000000 0.000000 0     0\n",
                    "\n0 0.000000 120.000000 0.000000 0.000000 1     0\n");
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(t, 172, run));

    // k_c of the flange.
    const double E005 = c.din ? 2.0 / 3 * E0 : 7400;
    const double i = 300 / std::sqrt(12.0), lambda = 1000 * l_ef / i;
    const double rel = lambda / kPi * std::sqrt(21 / E005);
    const double k = 0.5 * (1 + 0.2 * (rel - 0.3) + rel * rel);
    const double kc = std::min(1.0, 1 / (k + std::sqrt(k * k - rel * rel)));
    const auto row = Row_After(run.print, "Tr\x84gerabschnitte", "   1   0.00");
    // x_E, l, l_ef, i_z, k, lambda, lambda_rel,c, k_c, l_v, s_ef
    ASSERT_GE(row.size(), 9u);
    EXPECT_NEAR(row[2], l_ef, 0.006);
    EXPECT_NEAR(row[3], i, 0.002 * i);  // the program takes i = 0.289 b
    EXPECT_NEAR(row[5], lambda, 0.002 * lambda);
    // E_0,05 of C24 is 7400 N/mm² in EN 338 and 2/3 E_0,mean = 7333 N/mm² in
    // DIN 1052: lambda_rel,c 0.45 % apart, k_c 0.003.
    EXPECT_NEAR(row[6], rel, 0.005 * rel);
    EXPECT_NEAR(row[4], k, 0.005 * k);
    EXPECT_NEAR(row[7], kc, 0.003);

    // The compressed flange at midspan in both load-bearing states.
    const States s = Jointed_States(c);
    const double q_d = 1.35 * G_LOAD + 1.5 * Q_LOAD, M = q_d * L * L / 8, V = q_d * L / 2;
    const double kmod = 0.8, fm_d = kmod * 24 / 1.3, fc_d = kmod * 21 / 1.3;
    const std::string mid = Point_Text(run.print, "2.25");
    const auto rows = State_Rows(mid, c.three_parts ? "Spannungen und Ausnutzung Gurte" : "Spannungen und Ausnutzung");
    const std::array<const Jointed*, 2> states{&s.uls, &s.fin};
    for (std::size_t state = 0; state < 2; ++state) {
        SCOPED_TRACE(state == 0 ? "initial" : "final");
        const Jointed& j = *states[state];
        const double sigma_c = -j.sigma(1, M), sigma_m = j.sigma_m(1, M);
        ASSERT_GT(sigma_c, 0);
        const double u = c.glued ? std::max(sigma_c / (kc * fc_d), sigma_c / (kc * fm_d) + sigma_m / fm_d)
                                 : sigma_c / (kc * fc_d) + sigma_m / fm_d;
        ASSERT_GE(rows[state].size(), 4u);
        EXPECT_NEAR(rows[state][1], sigma_m, 0.011);
        EXPECT_NEAR(rows[state][2], -sigma_c, 0.011);
        EXPECT_NEAR(rows[state][3], u, 0.011);
        // Glued, the program's edge rule is stricter than (9.11): never below
        // the larger of (9.11) and (9.13).
        if (c.glued) {
            EXPECT_GE(rows[state][3] + 0.005, std::max(sigma_c / (kc * fc_d), (sigma_c + sigma_m) / fm_d));
        }
    }

    // Bearing under DIN 1052 at both supports. k_c,90 by 10.2.4: the T
    // bears on its solid web, a member on discrete supports with l1 = 4500
    // − 120 = 4380 mm ≥ 2h = 580 mm: 1.5; the I bears on its bottom flange:
    // 1.0.
    if (c.din) {
        const double b = c.three_parts ? 300 : 120, A_ef = b * 150, fc90_d = kmod * 2.5 / 1.3;
        const double kc90 = c.three_parts ? 1.0 : 1.5;
        for (const char* support : {"  A", "  B"}) {
            SCOPED_TRACE(support);
            const auto bearing = Row_After(run.print, "Nachweis der Lagerpressung\n", support);
            // l_ef, A_ef, F, k_c,90, kmod, f_c,90,d, sigma_c,90,d, u
            ASSERT_EQ(bearing.size(), 8u);
            EXPECT_NEAR(bearing[0], 150, 0.5);
            EXPECT_NEAR(bearing[1], A_ef, 0.5);
            EXPECT_NEAR(bearing[2], V, 2.0);
            EXPECT_NEAR(bearing[3], kc90, 1e-9);
            EXPECT_NEAR(bearing[5], fc90_d, 0.006);
            EXPECT_NEAR(bearing[6], V / A_ef, 0.006);
            EXPECT_NEAR(bearing[7], V / A_ef / (kc90 * fc90_d), 0.006);
        }
    }
}

const BucklingCase kCases[] = {
    {{"en_T_nailed", false, false, false}, 4.5}, {{"en_T_glued", false, true, false}, 3.0},
    {{"en_I_nailed", true, false, false}, 3.0},  {{"en_I_glued", true, true, false}, 4.5},
    {{"din_T_nailed", false, false, true}, 4.5}, {{"din_T_glued", false, true, true}, 3.0},
    {{"din_I_nailed", true, false, true}, 3.0},  {{"din_I_glued", true, true, true}, 4.5},
};

INSTANTIATE_TEST_SUITE_P(Sections, BuiltUpFlangeBucklingMatrix, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.c.name); });

}  // namespace
}  // namespace builtup_flange_buckling_matrix_tests
