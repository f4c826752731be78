// A result part larger than the print-file reader takes (64 MiB), run as the
// quick start runs it: the two-span roof beam stretched to six spans of
// 1000 m (a result point every 0.1 m, about 13 MB of result part per span).
// The part is not written; the run fails with 73, every report it writes
// says at its top that it is incomplete and why and gives no verdict, and
// the log names the reason and each report that was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace result_part_limit_run_tests {
namespace {

namespace fs = std::filesystem;

// The bar section of the two-span beam: its count line, the two spans (a
// length line and the element block each) and the closing record (length 0).
// Returns the file with `spans` copies of the first span of `length`, or
// an empty text when the section is not where it is expected.
std::string stretched_two_span(int spans, const std::string& length) {
    const std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    const std::string bars = "\n3\n6.000000\n";
    const std::size_t first = input.find(bars);
    if (first == std::string::npos) return {};
    const std::size_t block = first + bars.size();
    const std::size_t second = input.find("\n6.000000\n", block);
    const std::size_t closing = input.find("\n0.000000\n", block);
    if (second == std::string::npos || closing == std::string::npos || closing < second) return {};
    std::string out = input.substr(0, first) + "\n" + std::to_string(spans + 1) + "\n";
    for (int k = 0; k < spans; ++k) out += length + "\n" + input.substr(block, second + 1 - block);
    return out + input.substr(closing + 1);
}

TEST(ResultPartLimitRun, APartOverTheReadersLimitFailsTheRunAndEveryReportSaysSo) {
    TestFolder work;
    const std::string input = stretched_two_span(6, "1000.000000");
    ASSERT_FALSE(input.empty());
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    const RunResult r = Run_Program(work, o);

    EXPECT_EQ(r.code, 73) << r.log;
    EXPECT_FALSE(fs::exists(work / "beam_ERG.KAV"));
    EXPECT_NE(r.log.find("Ergebnisteil gr\xC3\xB6\xC3\x9F" "er als 64 MiB, nicht geschrieben: " + (work / "beam_ERG.KAV")),
              std::string::npos)
        << r.log;
    // Each report of the run was written, incomplete, and the log says so of
    // each; none is said to be missing.
    for (const char* report : {"beamVIEW.html", "beamVIEW.pdf", "beam_VUR.KAV"}) {
        SCOPED_TRACE(report);
        EXPECT_TRUE(fs::exists(work / report));
        EXPECT_NE(r.log.find("Druckliste unvollst\xC3\xA4ndig (Ergebnisse fehlen, der Ergebnisteil konnte nicht "
                             "geschrieben werden): " +
                             (work / report)),
                  std::string::npos)
            << r.log;
        EXPECT_EQ(r.log.find("not written: " + (work / report)), std::string::npos) << r.log;
    }
    const std::string html = Read_All(work / "beamVIEW.html");
    const std::size_t notice = html.find("Druckliste unvollst\xC3\xA4ndig: Ergebnisse fehlen");
    ASSERT_NE(notice, std::string::npos);
    EXPECT_LT(notice, html.find("<span>1. Berechnungsoptionen</span>"));
    EXPECT_EQ(html.find("Alle Nachweise erf\xC3\xBCllt!"), std::string::npos);
    const std::string kept = Read_All(work / "beam_VUR.KAV");
    EXPECT_NE(kept.find("Druckliste unvollst\x84ndig: Ergebnisse fehlen"), std::string::npos);
    EXPECT_EQ(kept.find("Alle Nachweise erf\x81llt!"), std::string::npos);
}

}  // namespace
}  // namespace result_part_limit_run_tests
