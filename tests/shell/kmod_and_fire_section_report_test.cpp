// Two values each printed in several places of the report of a whole run,
// compared with the standards' values computed here:
//  - k_mod of glulam in service class 3 (DIN EN 1995-1-1:2010-12 Table 3.1)
//    in the check's table, the bearing check and the annex set's table;
//  - the residual section of DIN 1052 fire by the reduced cross-section
//    method, charred by d_ef = beta_n t + d0 once (DIN 4102-22 / DIN EN
//    1995-1-2, 4.2.2: beta_n = 0.7 mm/min of glulam, d0 = 7 mm).
// The components are the roof beams of examples/two-span (GL24h 140/280,
// DIN EN 1995) and examples/two-span-din1052 (GL24h of DIN 1052 140/280),
// two spans of 6 m, roofing 2.0 kN/m plus self weight 5.0 kN/m³ b h, snow
// 1.78 kN/m, wind 0.325 kN/m.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace kmod_and_fire_section_report_tests {
namespace {

using namespace example_report;

constexpr double PI = 3.14159265358979323846;

// The example's input with line `number` (1-based) replaced, after making
// sure it starts as expected.
std::string With_Lines(const char* folder, const std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>>& edits) {
    std::vector<std::string> lines;
    std::istringstream in(Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const auto& [number, change] : edits) {
        EXPECT_LT(number - 1, lines.size());
        if (number - 1 >= lines.size()) return {};
        std::string& line = lines[number - 1];
        EXPECT_EQ(line.rfind(change.first, 0), 0u) << "line " << number << ": " << line;
        line = change.second + line.substr(std::min(change.first.size(), line.size()));
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(KmodReport, GlulamInServiceClass3PrintsTheValueOfTable31Everywhere) {
    // Service class 3 in the settings and in the checks' general data.
    Printed r;
    ASSERT_NO_FATAL_FAILURE(
        Run_Input(With_Lines("two-span", {{74, {"0 1 ", "0 3 "}}, {288, {" 0 1 1 1 ", " 2 1 1 1 "}}}), 171, r));
    // DIN EN 1995-1-1 Table 3.1, solid timber and glulam, service class 3.
    const double permanent = 0.50, long_term = 0.55, medium = 0.65, short_term = 0.70, instantaneous = 0.90;
    // The annex set's table, column of service class 3.
    const char* const rows[] = {" st\x84ndig ", " lange ", " mittel ", " kurz ", " sehr kurz "};
    const double values[] = {permanent, long_term, medium, short_term, instantaneous};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto row = Row_After(r.print, " Modifikationsbeiwerte\n", rows[i]);
        ASSERT_EQ(row.size(), 3u) << rows[i];
        EXPECT_NEAR(row[2], values[i], 1e-9) << rows[i];
    }
    // The shear and bending check at A (snow governs: short-term).
    const auto at_A = Row_After(From(r.results, "Tragf\x84higkeitsnachweisergebnisse"),
                                "Tragf\x84higkeit Haupttr\x84ger", "  A ");  // x, k_mod, sigma, tau, u
    ASSERT_EQ(at_A.size(), 5u);
    EXPECT_NEAR(at_A[1], short_term, 1e-9);
    // The bearing check at A: k_mod and f_c,90,d = k_mod f_c,90,k / gamma_M
    // with f_c,90,g,k = 2.5 N/mm² of GL24h (EN 14080:2013 Table 5), the
    // user's k_c,90 = 1.75.
    const auto bearing = Row_After(r.print, "Nachweis der Lagerpressung\n", "  A ");  // ..., k_mod, f, sigma, u
    ASSERT_GE(bearing.size(), 4u);
    const double fc90_d = short_term * 2.5 / 1.3;
    EXPECT_NEAR(bearing[bearing.size() - 4], short_term, 1e-9);
    EXPECT_NEAR(bearing[bearing.size() - 3], fc90_d, 0.006);
    EXPECT_NEAR(bearing.back(), bearing[bearing.size() - 2] / (1.75 * fc90_d), 0.006);
}

// Saint-Venant torsion constant of a rectangle s × g (s <= g), by its series.
double Torsion_Constant(double s, double g) {
    double sum = 0;
    for (int n = 1; n < 100; n += 2) sum += std::tanh(n * PI * g / (2 * s)) / std::pow(n, 5);
    return s * s * s * g / 3 * (1 - 192 / std::pow(PI, 5) * s / g * sum);
}

TEST(DinFireReport, ReducedCrossSectionIsChargedByTheEffectiveDepthOnce) {
    // 30 minutes of fire on four sides; the fire check's collective numbered
    // 2 asks for the reduced cross-section method.
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Input(With_Lines("two-span-din1052", {{84, {"0 1 1 0 0 1 0", "0 1 1 1 30 1 0"}},
                                                                       {345, {"1 -1 ", "2 -1 "}},
                                                                       {348, {"0x20001 1 ", "0x20001 2 "}}}),
                                      171, r));
    const double d_ef = 0.7 * 30 + 7;  // mm
    EXPECT_NE(r.print.find("d\xce\\f\xcer = " + Fixed(d_ef / 10, 2) + " cm"), std::string::npos);
    const double b = 140 - 2 * d_ef, h = 280 - 2 * d_ef;  // 84 × 224 mm
    // Fire combination of DIN 1055-100 (6.4.3.3): G + psi1 S with psi1 = 0.2
    // (snow leading gives more than 0.5 W); M_B = q L² / 8 of two equal
    // spans under full load.
    const double q = 2.0 + 5.0 * 0.14 * 0.28 + 0.2 * 1.78, M_B = q * 6.0 * 6.0 / 8;
    const double W = b * h * h / 6, sigma = M_B * 1e6 / W;
    // k_crit on the residual section over l_ef = 6 m, DIN 1052:2008 (68) to
    // (70) with E_0,05 = 5/6 E_0,mean (Table F.9) and G_0,05 = G_mean E_0,05
    // / E_0,mean; the 20 % fractiles k_fi f_k cancel in lambda_rel,m.
    const double E05 = 11600.0 * 5 / 6, G05 = 720 * E05 / 11600;
    const double sigma_crit =
        PI * std::sqrt(E05 * h * b * b * b / 12 * G05 * Torsion_Constant(b, h)) / (6000 * W);
    const double lambda = std::sqrt(24 / sigma_crit);
    const double kcrit = lambda <= 0.75 ? 1.0 : lambda <= 1.4 ? 1.56 - 0.75 * lambda : 1 / (lambda * lambda);
    // f_m,d,fi = k_fi k_h f_m,k, k_fi = 1.15 (DIN EN 1995-1-2 Table 2.1),
    // k_h = min((600/280)^0.14, 1.1), k_mod,fi = gamma_M,fi = 1.
    const double fm_fi = 1.15 * std::min(std::pow(600.0 / 280, 0.14), 1.1) * 24;
    const auto at_B = Row_After(From(r.results, "Brandschutznachweisergebnisse"), "Tragf\x84higkeit Haupttr\x84ger",
                                "  B ");  // x, k_mod, sigma, tau, u
    ASSERT_EQ(at_B.size(), 5u);
    EXPECT_NEAR(at_B[1], 1.0, 1e-9);
    EXPECT_NEAR(at_B[2], sigma, 0.006);
    EXPECT_NEAR(at_B[4], sigma / (kcrit * fm_fi), 0.006);
}

}  // namespace
}  // namespace kmod_and_fire_section_report_tests
