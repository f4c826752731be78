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

#include <algorithm>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/test_folder.h"

namespace record_shape_run_tests {
namespace {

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
    o.script = Shipped_Script();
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
    const std::string input = Replaced(Example_Input("three-span-nailed"), c.from, c.to);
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

// Every pair of header kinds of every example swapped: the first action's,
// the first load case's, the checks section's, the first check's and its
// first collective's header lines. Each is a read error naming the earlier
// of the two lines, where the reader meets the header that is not its
// record's, and the folder stays as it was. Read before: an action took a
// collective's flags (a permanent load became variable) or the set's number
// 0, a collective the action's name, a load case the section's number 0.
struct HeaderLines {
    const char* example;
    int application;
    // The lines (from 1) of the first action, load case, the checks
    // section's header, the first check and its first collective.
    int lines[5];
};

std::string lines_swapped(const std::string& input, int a, int b) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = input.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(input.substr(at, end - at + 1));
    if (at < input.size()) lines.push_back(input.substr(at));
    std::swap(lines.at(static_cast<std::size_t>(a - 1)), lines.at(static_cast<std::size_t>(b - 1)));
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

class HeaderKindSwapTest : public ::testing::TestWithParam<HeaderLines> {};

TEST_P(HeaderKindSwapTest, EveryPairOfHeaderKindsSwappedIsAReadErrorNamingTheLine) {
    const HeaderLines& c = GetParam();
    const std::string example =
        Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + c.example + "/beam-.INP");
    const char* const kinds[5] = {"action", "load case", "checks section", "check", "collective"};
    for (const int line : c.lines)
        ASSERT_EQ(lines_swapped(example, line, 1).rfind("0x", 0), 0u) << "line " << line << " is no header";
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 5; ++j) {
            SCOPED_TRACE(std::string(kinds[i]) + " and " + kinds[j]);
            const int first = c.lines[i];
            // The headers of actions and load cases stand in their section,
            // the others in the checks.
            Expect_Refused(lines_swapped(example, first, c.lines[j]), c.application,
                           i < 2 ? "Einwirkungen" : "Nachweise",
                           ("Zeile " + std::to_string(first) + ": die Kopfzeile").c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HeaderKindSwapTest,
    ::testing::Values(HeaderLines{"two-span", 171, {238, 242, 284, 290, 298}},
                      HeaderLines{"two-span-din1052", 171, {238, 242, 284, 290, 298}},
                      HeaderLines{"three-span-nailed", 172, {314, 318, 348, 354, 362}},
                      HeaderLines{"cantilever-plates", 171, {318, 322, 348, 354, 362}},
                      HeaderLines{"clt-floor", 173, {200, 204, 222, 228, 236}},
                      HeaderLines{"floor-joists", 173, {200, 204, 222, 228, 236}}),
    [](const ::testing::TestParamInfo<HeaderLines>& info) {
        std::string name = info.param.example;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The floor joists' dead load (line 200) and the vibration check's collective
// (line 284) swapped: read before, the dead load became variable and the
// vibration check "nicht bestimmbar", and the file was saved so.
TEST(HeaderKindSwap, TheFloorJoistsDeadLoadAndTheVibrationChecksCollective) {
    const std::string example = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    Expect_Refused(lines_swapped(example, 200, 284), 173, "Einwirkungen",
                   "Zeile 200: die Kopfzeile (0x20001, Nummer 1) steht an der Stelle der Kopfzeile einer Einwirkung "
                   "der Kategorie 1 (0x0, Nummer ab 1).");
}

}  // namespace
}  // namespace record_shape_run_tests
