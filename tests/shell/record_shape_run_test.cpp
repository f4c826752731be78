// A line of the input file whose fields do not fit its record, run as the
// quick start runs it (the program on a copy of examples/three-span-nailed
// with the shipped batch script). The readers take a section's numbers as a
// stream: a stray line, a field more or less, or a decimal number where a
// whole number stands would move the later values into other fields. Each
// is a read error naming its section and line (exit 65), and the component
// folder stays byte for byte as it was: a file read with doubt is never
// saved over. The same for a header line of the checks moved to the place
// of another record's header.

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

// Runs the program on `input` as application `application`: a read error of
// `section` whose message names `line` (exit 65), no verdict, and the
// component folder byte for byte as it was.
void Expect_Refused(const std::string& input, int application, const char* section, const char* line) {
    TestFolder work;
    Write_All(work / "beam-.INP", input);
    const auto before = Folder_Files(work.path());

    RunOptions o;
    o.args = {work / "beam"};
    o.script = shipped_script();
    o.application = application;
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 65) << r.log;
    EXPECT_NE(r.log.find(std::string("Lesefehler [") + section + "] !!!"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(line), std::string::npos) << "the line is named: " << r.log;
    EXPECT_EQ(r.log.find("Alle Nachweise erf"), std::string::npos) << r.log;
    EXPECT_TRUE(Folder_Files(work.path()) == before) << "the run wrote into the component folder";
}

TEST_P(MisfitLineTest, IsAReadErrorNamingTheLineAndNothingIsSaved) {
    const Misfit& c = GetParam();
    const std::string input = replaced(three_span(), c.from, c.to);
    ASSERT_FALSE(input.empty()) << c.from;
    Expect_Refused(input, 172, c.section, c.line);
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

// Header lines of the checks of examples/two-span: every header has the same
// fields (type word, number, name, number, comment flag), so a header moved
// to the place of another record's header fits every line's shape; only its
// type word tells the record it belongs to.
const char* const SET_HEAD = "0x0 0 \xAE\xAF 0 0\n";  // line 284, the checks section's header
const char* const FIRE_HEAD = "0x10001001 3 \xAE" "Brandschutznachweis DIN EN 1995-1-2\xAF 3 0\n";  // line 326
const char* const FIRE_COLLECTIVE_HEAD = "0x20001 1 \xAE" "Standardkombination\xAF 3 0\n";  // line 334

// The input with the lines `a` and `b` (each found once, `a` first) swapped;
// empty when either is missing.
std::string swapped(const std::string& input, const std::string& a, const std::string& b) {
    const std::size_t at_a = input.find(a);
    const std::size_t at_b = input.find(b, at_a == std::string::npos ? 0 : at_a + a.size());
    if (at_a == std::string::npos || at_b == std::string::npos) return {};
    return input.substr(0, at_a) + b + input.substr(at_a + a.size(), at_b - at_a - a.size()) + a +
           input.substr(at_b + b.size());
}

struct HeaderSwap {
    const char* name;
    const char* first;
    const char* second;
    // The message line that names the header line.
    const char* line;
};

class HeaderPlaceTest : public ::testing::TestWithParam<HeaderSwap> {};

TEST_P(HeaderPlaceTest, AHeaderInAnotherRecordsPlaceIsAReadErrorNamingItsLine) {
    const HeaderSwap& c = GetParam();
    const std::string example = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");
    const std::string input = swapped(example, c.first, c.second);
    ASSERT_FALSE(input.empty());
    Expect_Refused(input, 171, "Nachweise", c.line);
}

INSTANTIATE_TEST_SUITE_P(
    TwoSpan, HeaderPlaceTest,
    ::testing::Values(
        // The checks section's header and the fire check's: read before, the
        // set took the fire check's number and name, and the fire check lost
        // its name and its rule list.
        HeaderSwap{"checks_section_and_fire_check", SET_HEAD, FIRE_HEAD,
                   "Zeile 284: die Kopfzeile eines Nachweises (0x10001001) steht an der Stelle der Kopfzeile der "
                   "Nachweisliste."},
        // The fire check's header and that of its collective.
        HeaderSwap{"fire_check_and_its_collective", FIRE_HEAD, FIRE_COLLECTIVE_HEAD,
                   "Zeile 326: die Kopfzeile eines Lastkollektivs (0x20001) steht an der Stelle der Kopfzeile eines "
                   "Nachweises."}),
    [](const ::testing::TestParamInfo<HeaderSwap>& info) { return std::string(info.param.name); });

}  // namespace
