// k_h of a glulam beam whose height changes from segment to segment: the
// material block prints the factor of each segment's height, the one its
// check takes, and the saved input keeps the k_h the file held.
// The component: examples/two-span (GL24h 140 mm wide, 2 x 6.0 m, k_h on)
// made 440 mm deep, span 2 weakened to 300 mm. By hand:
//  - DIN EN 1995-1-1, 3.3(3): k_h = min((600/h)^0.1, 1.1):
//    span 1, 440 mm: (600/440)^0.1 = 1.0315, f_m,k = 24 x 1.0315 = 24.8 N/mm²;
//    span 2, 300 mm: 2^0.1 = 1.0718, f_m,k = 25.7 N/mm²;
//  - DIN 1052:2008-12, the exponent 0.14: 440 mm: (600/440)^0.14 = 1.0444,
//    f_m,k = 25.1 N/mm²; 300 mm: 2^0.14 = 1.1015, limited to 1.1, 26.4 N/mm².

#include <cmath>
#include <string>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace kh_segments_report_tests {
namespace {

using namespace example_report;

// The example 440 mm deep with span 2 at 300 mm; its line of the k_h
// option and value `kh_line` becomes `entered`, what the settings sheet
// stores for a 440 mm deep section.
std::string Deep_With_A_Weakened_Span(const char* example, const std::string& section, const std::string& kh_line,
                                      const std::string& entered) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + example + "/beam-.INP");
    const std::string deep = section.substr(0, 6) + "44" + section.substr(8);
    EXPECT_NE(input.find(section), std::string::npos);
    input = Replaced(input, section, deep);
    const std::string intact = "\n0 -100.000000\n";
    const std::size_t first = input.find(intact), second = input.find(intact, first + 1);
    EXPECT_NE(second, std::string::npos);
    input.replace(second, intact.size(), "\n1 30.000000\n");
    EXPECT_NE(input.find("\n" + kh_line + "\n"), std::string::npos);
    return Replaced(input, "\n" + kh_line + "\n", "\n" + entered + "\n");
}

TEST(KhPerSegment, PrintedPerSegmentAndTheInputKeepsItsValue) {
    struct Case {
        const char* example;
        std::string section, kh_line;
        double kh_1, kh_2;
    };
    const double ec5_1 = std::pow(600.0 / 440, 0.1), ec5_2 = std::pow(2.0, 0.1);
    const double din_1 = std::pow(600.0 / 440, 0.14), din_2 = std::min(std::pow(2.0, 0.14), 1.1);
    EXPECT_NEAR(ec5_1, 1.0315, 5e-5);
    EXPECT_NEAR(ec5_2, 1.0718, 5e-5);
    EXPECT_NEAR(din_1, 1.0444, 5e-5);
    EXPECT_EQ(din_2, 1.1);
    const Case cases[] = {
        {"two-span", "2 2 3 28.000000 14.000000", "1 1.079194", ec5_1, ec5_2},
        {"two-span-din1052", "3 0 3 28.000000 14.000000", "1 1.100000", din_1, din_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const std::string entered = "1 " + Fixed(c.kh_1, 6);
        const std::string input = Deep_With_A_Weakened_Span(c.example, c.section, c.kh_line, entered);
        Printed run;
        ASSERT_NO_FATAL_FAILURE(Run_Input(input, 171, run));
        const std::string& print = run.print;
        const std::string& saved = run.saved;
        EXPECT_NE(print.find(" char. Biegefestigkeit f\xCE\\m,k\xCEr:    24.0 N/mm\xCE/2\xCEr   mit   k\xCE\\h\xCEr je "
                             "Abschnittsh\x94he:\n"),
                  std::string::npos);
        EXPECT_NE(print.find("   Abschnitt 1, h = 440 mm: k\xCE\\h\xCEr = " + Fixed(c.kh_1, 3) + ", f\xCE\\m,k\xCEr = " +
                             Fixed(24 * c.kh_1, 1) + " N/mm\xCE/2\xCEr\n"),
                  std::string::npos);
        EXPECT_NE(print.find("   Abschnitt 2, h = 300 mm: k\xCE\\h\xCEr = " + Fixed(c.kh_2, 3) + ", f\xCE\\m,k\xCEr = " +
                             Fixed(24 * c.kh_2, 1) + " N/mm\xCE/2\xCEr\n"),
                  std::string::npos);
        // One k_h for the whole beam is printed nowhere.
        EXPECT_EQ(print.find("mit   k\xCE\\h\xCEr = "), std::string::npos);
        // The saved input holds the k_h line as it was read, not span 2's.
        EXPECT_NE(saved.find("\n" + entered + "\n"), std::string::npos);
        EXPECT_EQ(saved.find("\n1 " + Fixed(c.kh_2, 6) + "\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace kh_segments_report_tests
