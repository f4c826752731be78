// The fire chapter of a beam that burns through: the glulam beam of the
// two-span example (GL 140/280 mm, charred on all four sides) at t = 240 min
// chars by d_ef = beta_n t + k0 d0 = 0.70 x 240 + 1.0 x 7 = 175 mm (DIN EN
// 1995-1-2, 4.2.2, Table 3.1), more than half its width: b_r = 140 - 2 x
// 175 < 0. No section is left, so no stress or utilisation can be given:
// the chapter says so in place of its tables (it printed u = 2 148 260 864
// of a stand-in millimetre), the summary says why it has no utilisation
// there, and the verdict fails. At t = 60 min (d_ef = 49 mm, 42 x 182 mm
// left) the chapter keeps its tables and says nothing of the kind.

#include <gtest/gtest.h>

#include <string>

#include "example_report_rows.h"

namespace burnt_through_report_tests {
namespace {

using example_report::From;
using example_report::Printed;

const std::string kChapterLine =
    "Brandschutznachweis nicht erf\x81llt: der Restquerschnitt ist im Brandfall durchgebrannt; ohne Querschnitt "
    "gibt es keine Spannungen und Ausnutzungen.";
const std::string kSummaryLine = "Brandschutznachweis nicht erf\x81llt: der Restquerschnitt ist im Brandfall "
                                 "durchgebrannt; wo er durchgebrannt ist, steht keine Ausnutzung.";

TEST(BurntThroughReport, TheFireChapterSaysTheSectionBurntThroughInsteadOfNumbers) {
    const std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/tests/shell/print_files/two-span/beam-.INP");
    const std::string no_fire = "0 1 1 0 0 1 0";
    ASSERT_NE(input.find(no_fire), std::string::npos);
    const struct {
        const char* minutes;
        bool burnt;
        const char* residual;
    } cases[] = {{"60", false, "= 42.0 \x9E 182.0 mm"}, {"240", true, "= -210.0 \x9E -70.0 mm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        std::string component = input;
        component.replace(component.find(no_fire), no_fire.size(), std::string("0 1 1 1 ") + c.minutes + " 1 0");
        Printed p;
        ASSERT_NO_FATAL_FAILURE(example_report::Run_Input(component, 171, p));
        const std::string fire = From(p.results, "Brandschutznachweisergebnisse");
        ASSERT_FALSE(fire.empty());
        const std::string chapter = fire.substr(0, fire.find("Zusammenfassung"));
        EXPECT_EQ(chapter.find(kChapterLine) != std::string::npos, c.burnt);
        EXPECT_EQ(chapter.find("Tragf\x84higkeit Haupttr\x84ger") != std::string::npos, !c.burnt);
        EXPECT_EQ(p.results.find(kSummaryLine) != std::string::npos, c.burnt);
        // The residual section the check took stands above either.
        EXPECT_NE(chapter.find(c.residual), std::string::npos) << c.residual;
        EXPECT_EQ(p.print.find("Brandschutznachweis nicht erf\x81llt: der Restquerschnitt ist im Brandfall "
                               "durchgebrannt!") != std::string::npos,
                  c.burnt);
    }
}

}  // namespace
}  // namespace burnt_through_report_tests
