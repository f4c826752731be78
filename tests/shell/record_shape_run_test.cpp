// A line of the input file whose fields do not fit its record, run as the
// quick start runs it (the program on a copy of examples/three-span-nailed
// with the shipped batch script). The readers take a section's numbers as a
// stream: a stray line, a field more or less, or a decimal number where a
// whole number stands would move the later values into other fields. Each
// is a read error naming its section and line (exit 65), and the component
// folder stays byte for byte as it was: a file read with doubt is never
// saved over.

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace {

std::string three_span() {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
}
std::string shipped_script() { return Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script"); }

// The input with the first occurrence of `from` replaced by `to` (empty when
// `from` is not there, which fails the test).
std::string replaced(const std::string& input, const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    if (at == std::string::npos) return {};
    return input.substr(0, at) + to + input.substr(at + from.size());
}

// Line 345: the line load "q, Feld 3" (10 fields: kind, two anchors, two
// ramps, qa, qe, start, length, direction), after line 344, the load type 2.
const char* const LOAD = "\n2\n0 3 4 0.000000 0.000000 1.875000 1.875000 9.500000 4.500000 1\n41\n";
std::string load(const char* line) { return std::string("\n2\n") + line + "\n41\n"; }

struct Misfit {
    const char* name;
    const char* from;
    std::string to;
    const char* section;
    // The message line that names the line of the file.
    const char* line;
};

class MisfitLineTest : public ::testing::TestWithParam<Misfit> {};

TEST_P(MisfitLineTest, IsAReadErrorNamingTheLineAndNothingIsSaved) {
    const Misfit& c = GetParam();
    TestFolder work;
    const std::string input = replaced(three_span(), c.from, c.to);
    ASSERT_FALSE(input.empty()) << c.from;
    Write_All(work / "beam-.INP", input);
    const auto before = Folder_Files(work.path());

    RunOptions o;
    o.args = {work / "beam"};
    o.script = shipped_script();
    o.application = 172;
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 65) << r.log;
    EXPECT_NE(r.log.find(std::string("Lesefehler [") + c.section + "] !!!"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(c.line), std::string::npos) << "the line is named: " << r.log;
    EXPECT_EQ(r.log.find("Alle Nachweise erf"), std::string::npos) << r.log;
    EXPECT_TRUE(Folder_Files(work.path()) == before) << "the run wrote into the component folder";
}

INSTANTIATE_TEST_SUITE_P(
    ThreeSpanNailed, MisfitLineTest,
    ::testing::Values(
        // A stray line before the load: the uniform load would become another
        // shape, its length 4.5 the whole number 4.
        Misfit{"stray_line", LOAD,
               "\n2\n2\n0 3 4 0.000000 0.000000 1.875000 1.875000 9.500000 4.500000 1\n41\n", "Einwirkungen",
               "Zeile 345: 1 Wert statt 10"},
        Misfit{"field_too_many", LOAD, load("0 3 4 0.000000 0.000000 1.875000 1.875000 9.500000 4.500000 1 1"),
               "Einwirkungen", "Zeile 345: 11 Werte statt 10"},
        Misfit{"field_too_few", LOAD, load("0 3 4 0.000000 0.000000 1.875000 1.875000 9.500000 4.500000"),
               "Einwirkungen", "Zeile 345: 9 Werte statt 10"},
        Misfit{"decimal_for_whole_number", LOAD,
               load("0 3 4.5 0.000000 0.000000 1.875000 1.875000 9.500000 4.500000 1"), "Einwirkungen",
               "Zeile 345, Wert 3: 4.5 statt einer ganzen Zahl"},
        // Line 82: material, grade, section kind, h, b, two thermal values. The
        // reader stops at the decimal grade, and names where.
        Misfit{"grade_decimal", "\n0 5 3 29.000000", "\n0 5.5 3 29.000000", "globale Daten",
               "Gelesen bis Zeile 82."},
        // Line 406: the last line of the checks, the second scope of the
        // detail points (18 switches), and one more that the view settings
        // after it would take as theirs.
        Misfit{"last_check_line_too_many", "\n1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1\n",
               "\n1 1 1 1 1 1 0 1 1 1 1 0 1 1 1 0 0 1 7\n", "Nachweise", "Zeile 406: 19 Werte statt 18"}),
    [](const ::testing::TestParamInfo<Misfit>& info) { return std::string(info.param.name); });

}  // namespace
