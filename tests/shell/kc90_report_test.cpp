// k_c,90 chosen by the program at the supports ("auto"), on the reference
// components with their k_c,90 input switched to automatic. By hand:
//  - examples/two-span: GL24h 140/280 mm, 2 x 6.0 m, supports 120 mm; the
//    support force at B R_B = 1.25 q l with q = 1.35 x 2.196 + 1.5 x 1.78 +
//    0.9 x 0.325 = 5.927 kN/m: R_B = 44.45 kN; l_ef = 120 + 2 x 30 = 180 mm,
//    σ_c,90,d = 44453 / (140 x 180) = 1.764 N/mm²;
//  - DIN EN 1995-1-1, 6.1.5: glulam on discrete supports, l1 = 6000 − 60
//    − 60 = 5880 mm ≥ 2h = 560 mm, l = 120 mm ≤ 400 mm: k_c,90 = 1.75;
//    f_c,90,d = 0.9 x 2.5 / 1.3 = 1.731 N/mm²: u = 1.764 / 1.731 / 1.75 = 0.582
//    (with 1.0 it was 1.019, "nicht erfüllt");
//  - DIN 1052:2008-12, 10.2.4, the same rule: f_c,90,d = 0.9 x 2.7 / 1.3
//    = 1.869 N/mm²: u = 0.539;
//  - B on 450 mm: l = 450 mm > 400 mm: 1.0; l_ef = 450 + 60 = 510 mm,
//    σ = 44453 / (140 x 510) = 0.623 N/mm², u = 0.623 / 1.731 = 0.360;
//  - examples/floor-joists: C24 100/240 mm, 4.5 m, supports 120 mm: solid
//    softwood, l1 = 4500 − 120 = 4380 mm ≥ 480 mm: k_c,90 = 1.5.

#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace kc90_report_tests {
namespace {

using namespace example_report;

const std::string kTable = "Nachweis der Lagerpressung";
const std::string kUserLine = "0 1.750000 120.000000 0.000000 0.000000 0     0";

std::string Automatic(const char* example, const std::string& user_line) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + example + "/beam-.INP");
    const std::string automatic = user_line.substr(0, user_line.size() - 7) + "1     0";
    for (std::size_t at; (at = input.find(user_line)) != std::string::npos;) input.replace(at, user_line.size(), automatic);
    return input;
}

// The row of support `label` in the bearing table.
std::string Row_Text(const std::string& print, const std::string& label) {
    const std::string table = From(print, kTable);
    const std::size_t at = table.find("\n  " + label + " ");
    if (at == std::string::npos) return {};
    return table.substr(at + 1, table.find('\n', at + 1) - at - 1);
}

TEST(Kc90Automatic, GlulamOnDiscreteSupportsBothCodes) {
    const double sigma = 44453.0 / (140 * 180);
    EXPECT_NEAR(sigma, 1.764, 5e-4);
    for (const bool ec5 : {true, false}) {
        SCOPED_TRACE(ec5);
        Printed p;
        ASSERT_NO_FATAL_FAILURE(
            Run_Input(Automatic(ec5 ? "two-span" : "two-span-din1052", kUserLine), 171, p));
        const double fd = ec5 ? 0.9 * 2.5 / 1.3 : 0.9 * 2.7 / 1.3;
        const double u = sigma / fd / 1.75;
        EXPECT_NEAR(u, ec5 ? 0.582 : 0.539, 5e-4);
        const auto row_B = Row_After(p.print, kTable, "  B ");
        ASSERT_EQ(row_B.size(), 8u);  // l_ef, A_ef, A_P, k_c,90, k_mod, f_c,90,d, σ, u
        EXPECT_EQ(row_B[3], 1.75);
        EXPECT_NEAR(row_B[7], u, 0.006);
        const std::string row = Row_Text(p.print, "B");
        EXPECT_NE(row.find(" 1.75 "), std::string::npos) << row;
        EXPECT_EQ(row.find('*'), std::string::npos) << row;  // no mark of a user value
        EXPECT_NEAR(Value_After(p.print, "Lagerpressungen f\x81r den Haupttr\x84ger(u = "), u, 6e-4);
        EXPECT_NE(p.print.find(ec5 ? " k\xCE\\c,90\xCEr nach DIN EN 1995-1-1, 6.1.5:"
                                   : " k\xCE\\c,90\xCEr nach DIN 1052, 10.2.4:"),
                  std::string::npos);
        EXPECT_NE(p.print.find(" k\xCE\\c,90\xCEr = 1.75 an Lager B: Brettschichtholz, Einzelauflager, "
                               "l\xCE\\1\xCEr = 5880 mm \xF2 2h = 560 mm, l = 120 mm \xF3 400 mm"),
                  std::string::npos);
        EXPECT_EQ(p.print.find("benutzerdefinierter Wert"), std::string::npos);
    }
}

TEST(Kc90Automatic, GlulamOnALongContactTakesOne) {
    std::string input = Automatic("two-span", kUserLine);
    // B is the second support line.
    const std::string automatic = "0 1.750000 120.000000 0.000000 0.000000 1     0";
    const std::size_t first = input.find(automatic), second = input.find(automatic, first + 1);
    ASSERT_NE(second, std::string::npos);
    input.replace(second, automatic.size(), "0 1.750000 450.000000 0.000000 0.000000 1     0");
    Printed p;
    ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, p));
    const double u = 44453.0 / (140 * 510) / (0.9 * 2.5 / 1.3);
    EXPECT_NEAR(u, 0.360, 5e-4);
    const auto row_B = Row_After(p.print, kTable, "  B ");
    ASSERT_EQ(row_B.size(), 8u);
    EXPECT_EQ(row_B[0], 510);
    EXPECT_EQ(row_B[3], 1.0);
    EXPECT_NEAR(row_B[7], u, 0.006);
    EXPECT_NE(p.print.find(" k\xCE\\c,90\xCEr = 1.00 an Lager B: Brettschichtholz, Einzelauflager, l = 450 mm > 400 mm"),
              std::string::npos);
    // A and C: their neighbour B's contact area is 6000 − 60 − 225 = 5715 mm away.
    EXPECT_NE(p.print.find(" k\xCE\\c,90\xCEr = 1.75 an Lager A: Brettschichtholz, Einzelauflager, "
                           "l\xCE\\1\xCEr = 5715 mm \xF2 2h = 560 mm, l = 120 mm \xF3 400 mm"),
              std::string::npos);
}

TEST(Kc90Automatic, SolidSoftwoodJoists) {
    Printed p;
    ASSERT_NO_FATAL_FAILURE(
        Run_Input(Automatic("floor-joists", "0 1.500000 120.000000 0.000000 0.000000 0     0"), 173, p));
    const auto row_A = Row_After(p.print, kTable, "  A ");
    ASSERT_EQ(row_A.size(), 8u);
    EXPECT_EQ(row_A[3], 1.5);
    EXPECT_NE(p.print.find(" k\xCE\\c,90\xCEr = 1.50 an Lager A: Nadelvollholz, Einzelauflager, "
                           "l\xCE\\1\xCEr = 4380 mm \xF2 2h = 480 mm"),
              std::string::npos);
}

}  // namespace
}  // namespace kc90_report_tests
