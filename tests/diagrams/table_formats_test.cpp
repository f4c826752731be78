// Table formats: reading blocks of the format file, the "#SHOWTABLE" frame
// they write, and the checked formatter of their templates.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "diagrams/table_formats.h"
#include <unistd.h>

#include "platform/process.h"
#include "printlist/kav_stream.h"

namespace {

// These tests run block texts through the format parser and check the resulting lookups, header
// edits and written table text byte for byte. Reading enters formats into a registry shared by the
// process, which `find` later searches by name, so the fixture empties it before and after each
// test. The bad-block suites put a faulty block between two good ones to see how far its damage
// reaches, both from a string and from a file. The last groups check the template formatter that
// header and row printing depend on, including that a refused call leaves its output alone.
class TableFormatTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Table_Formats(); }
    void TearDown() override { Reset_Table_Formats(); }

    // The parser moves `pos` past each block it accepts and returns false both at the end of the
    // text and at a fault. Only the position tells the two apart: after a fault it still lies
    // before the end, so the result is true just when the whole text was read.
    static bool addAll(const std::string& text) {
        std::size_t pos = 0;
        while (TableFormat::addTableFormatFromText(text, pos)) {
        }
        return pos >= text.size();
    }
};

// One block with every group. Header group 0 holds a printed line with a
// template, group 1 a joined line (two output lines) and an inactive line
// (no leading blank); the counts line holds three numbers only.
const char* const kBlock =
    "#DEMO comment after the name\n"
    "1 2 0\n"
    " Title\x03\x03 Lastfall %d: %s\n"
    " first\\\n"
    " second\n"
    "inactive\n"
    "1 1\n"
    " x       M\n"
    " [m]     [kNm]\n"
    "1 0\n"
    " end of table\n"
    "2 9.0 20.5\n"
    "-1 -1 0 0 9 11 -1\n"
    " %7.3f %9.2f\n";

TEST_F(TableFormatTest, BlockIsReadAndWrittenAsShowTable) {
    ASSERT_TRUE(addAll(kBlock));
    TableFormat* f = TableFormat::find("DEMO");
    ASSERT_NE(f, nullptr);
    // The counts line of `kBlock` has three numbers only, so the four optional cell codes become
    // 0.
    EXPECT_EQ(f->cellCodes, (std::array<int, 4>{0, 0, 0, 0}));
    // Output lines are counted, not stored ones: the joined line gives 2 and the inactive one 0.
    EXPECT_EQ(TableFormat::headerOutputLineCount(f, 1), 2);
    // The template is the part after the two \x03 characters. Its result replaces the whole line,
    // so " Title" does not show up in the text expected below.
    ASSERT_TRUE(TableFormat::printHeaderLine(f, 0, 0, Format_Args(3, "Eigengewicht")));
    KavStream s;
    ASSERT_TRUE(TableFormat::writeHeader(f, &s, false));
    ASSERT_TRUE(TableFormat::printRowArgs(f, 0, &s, 1.5, 12.345));
    ASSERT_TRUE(TableFormat::printRowArgs(f, 0, &s, 3, -2.0));  // an integer fills a number
    ASSERT_TRUE(TableFormat::writeFooter(f, &s));
    // The row line of the block ends after seven numbers, yet one template follows it: a missing
    // row count means 1. The separator count 2 moves into the middle of the numbers line, and its
    // two positions follow on a line of their own.
    EXPECT_EQ(s.Text(),
              "\n#SHOWTABLE\n"
              " 1 2 0\n"
              " Lastfall 3: Eigengewicht\n"
              " first\n second\n"
              " 1 1\n -1 -1 2 0 0 9 11 -1 1 0 0\n"
              " 9.000000 20.500000\n"
              " x       M\n"
              " [m]     [kNm]\n"
              "   1.500     12.35\n"
              "   3.000     -2.00\n"
              " end of table\n"
              "#END_OF_TEXT\n");
    // The inactive line is printed once a caller gives it a leading blank.
    ASSERT_TRUE(TableFormat::setHeaderLine(f, 1, 1, " now active"));
    // The stored line count is still 2; the third output line comes from the activated one. Its
    // index is therefore 2, and an index past the end, such as 7, yields a single blank instead of
    // a failure.
    EXPECT_EQ(TableFormat::headerOutputLineCount(f, 1), 3);
    EXPECT_EQ(TableFormat::headerOutputLine(f, 1, 2), " now active");
    EXPECT_EQ(TableFormat::headerOutputLine(f, 1, 7), " ");
    KavStream c;
    ASSERT_TRUE(TableFormat::writeHeader(f, &c, true));
    EXPECT_EQ(c.Text().rfind(" 1 3 0\n", 0), 0u);  // a continued table has no keyword line
}

TEST_F(TableFormatTest, RowCountsOptionsAndNumberedNames) {
    const std::string text =
        "#ABC3\n"
        "0 0 0 3 0 0 12\n"              // the counts line also holds cell codes
        "0 0\n0 0\n0\n"
        "1 2 3 4 5 6 7 0\n"             // row count 0: the block ends here
        "\n"                            // an empty line between blocks is skipped
        "#TWO\n0 0 0\n0 0\n0 0\n0\n"
        "1 0 1 0 0 0 0 2 0x5000 17\n"
        " %s\n %d\n";
    ASSERT_TRUE(addAll(text));
    // The number is appended to the name, so "ABC" and 3 find the block "#ABC3".
    TableFormat* abc = TableFormat::findNumbered("ABC", 3);
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(abc, TableFormat::find("ABC3"));
    EXPECT_TRUE(abc->rows.empty());
    EXPECT_EQ(abc->cellCodes, (std::array<int, 4>{3, 0, 0, 12}));
    TableFormat* two = TableFormat::find("TWO");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->rows.size(), 2u);
    // After the seven fixed numbers come the row count 2, the options in hexadecimal and the
    // trailing value; two templates then follow because of that count.
    EXPECT_EQ(two->options, 0x5000);
    EXPECT_EQ(two->trailing, 17);
    EXPECT_EQ(TableFormat::rowTemplate(two, 1), " %d");
    EXPECT_EQ(TableFormat::rowTemplate(two, 2), "");
    KavStream s;
    // A row index outside 0 to 1 or a null format is refused before anything is written, which the
    // empty stream confirms.
    EXPECT_FALSE(TableFormat::printRowArgs(two, 2, &s, 1));
    EXPECT_FALSE(TableFormat::printRowArgs(two, -1, &s, 1));
    EXPECT_FALSE(TableFormat::printRowArgs(nullptr, 0, &s, 1));
    EXPECT_TRUE(s.Text().empty());
    EXPECT_EQ(TableFormat::find("NONE"), nullptr);
}

TEST_F(TableFormatTest, FindCellFollowsTheCellCodes) {
    // Header group 1 has two lines; cell 0 is line 1 of group 1 (code 12),
    // cell 1 keeps the caller's place, cell 2 has none, cell 3 lies outside.
    ASSERT_TRUE(addAll("#C\n0 2 0 12 0 -1 31\n a\n b\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n"));
    TableFormat* f = TableFormat::find("C");
    ASSERT_NE(f, nullptr);
    int g = 1, l = 0;
    EXPECT_TRUE(TableFormat::findCell(f, 0, g, l));
    EXPECT_EQ(g, 1);
    EXPECT_EQ(l, 1);
    g = 1;
    l = 0;
    EXPECT_TRUE(TableFormat::findCell(f, 1, g, l));
    EXPECT_EQ(l, 0);
    EXPECT_FALSE(TableFormat::findCell(f, 2, g, l));
    EXPECT_FALSE(TableFormat::findCell(f, 3, g, l));
    EXPECT_FALSE(TableFormat::findCell(f, 4, g, l));
    EXPECT_FALSE(TableFormat::setHeaderLine(f, 3, 0, " x"));
    EXPECT_FALSE(TableFormat::setHeaderLine(f, 1, 2, " x"));
}

struct BadBlock {
    const char* name;
    const char* text;
};

// The fixture already derives from `::testing::Test`, so the parameter comes through
// `WithParamInterface`; `TestWithParam` would bring in a second `Test` base.
class TableFormatBadBlock : public TableFormatTest, public ::testing::WithParamInterface<BadBlock> {};

// A faulty block ends the reading with its message; the block before stays.
TEST_P(TableFormatBadBlock, StopsTheFileWithItsMessage) {
    const std::string text = std::string("#GOOD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n") + GetParam().text +
                             "#AFTER\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n";
    testing::internal::CaptureStdout();
    // The result is not needed: the missing "AFTER" shows that reading stopped.
    addAll(text);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(TableFormat::find("GOOD"), nullptr);
    EXPECT_EQ(TableFormat::find("AFTER"), nullptr);
    EXPECT_EQ(TableFormat::find("BAD"), nullptr);
    EXPECT_EQ(out.rfind("Fehler bei TableFormat::addTableFormatFromFILE: \"", 0), 0u) << out;
}

// Read from the file, a faulty block costs only its own format: the reading
// goes on at the next block start, and the run is noted as failed.
TEST_P(TableFormatBadBlock, CostsTheFileOnlyItsOwnFormat) {
    // The process id keeps test processes running side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("brth_badblock_" + std::to_string(getpid()) + ".def");
    {
        std::ofstream f(path, std::ios::binary);
        f << "#GOOD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n" << GetParam().text
          << "#AFTER\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n";
    }
    // Failures are noted for the whole process. Clearing them here ties the code checked below to
    // this file, and clearing them at the end keeps it from reaching later tests.
    Reset_Write_Failures();
    testing::internal::CaptureStdout();
    // True means that the file could be read, even with a bad block in it; the fault is reported
    // only through the message and the noted failure code.
    EXPECT_TRUE(TableFormat::readTableFormatFile(path.string()));
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove(path);
    EXPECT_NE(TableFormat::find("GOOD"), nullptr);
    EXPECT_NE(TableFormat::find("AFTER"), nullptr);
    EXPECT_EQ(TableFormat::find("BAD"), nullptr);
    EXPECT_NE(out.find("Fehler bei TableFormat::addTableFormatFromFILE: \""), std::string::npos) << out;
    EXPECT_EQ(Noted_Failure_Code(), EXIT_UNUSABLE_ENVIRONMENT);
    Reset_Write_Failures();
}

// Each text breaks one rule. "MissingNumber" has six of the seven numbers a row line needs, while
// "StarWidth" puts its bad conversion in a header template, so those are checked while reading
// too. "Duplicate" repeats the name "GOOD", and the first block must survive. The case names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableFormatBadBlock,
    ::testing::Values(BadBlock{"NoBlockStart", "GOOD\n"},
                      BadBlock{"Duplicate", "#GOOD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n"},
                      BadBlock{"WriteConversion", "#BAD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0\n %d%n\n"},
                      BadBlock{"StarWidth", "#BAD\n1 0 0\n x\x03\x03%*d\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n"},
                      BadBlock{"HugeWidth", "#BAD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0\n %999999f\n"},
                      BadBlock{"MissingNumber", "#BAD\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0\n"},
                      BadBlock{"NotANumber", "#BAD\nx 0 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFormatTest, LongLinesAndAMissingLastLineEndFail) {
    testing::internal::CaptureStdout();
    const std::string longLine(1000, 'x');
    EXPECT_FALSE(addAll("#L\n1 0 0\n " + longLine + "\n0 0\n0 0\n0\n1 0 1 0 0 0 0 0\n"));
    EXPECT_EQ(TableFormat::find("L"), nullptr);
    // The template itself is valid; only the line end after it is missing, and that alone rejects
    // the block.
    EXPECT_FALSE(addAll("#E\n0 0 0\n0 0\n0 0\n0\n1 0 1 0 0 0 0\n %d"));
    EXPECT_EQ(TableFormat::find("E"), nullptr);
    testing::internal::GetCapturedStdout();
}

// One formatter call: `ok` is the expected result, and `out` counts only when that is true.
struct FormatCase {
    const char* name;
    const char* templ;
    std::vector<FormatArg> args;
    bool ok;
    const char* out;
};

class TemplateFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TemplateFormat, ChecksEachConversionAgainstItsArgument) {
    const auto& c = GetParam();
    // The preset text shows that a failed call leaves the output untouched, with no half-formatted
    // result.
    std::string out = "unchanged";
    EXPECT_EQ(FormatTemplate::parse(c.templ).format(c.args, out), c.ok);
    EXPECT_EQ(out, c.ok ? c.out : "unchanged");
}

// Integers may fill number conversions, but not the reverse. The sign is decided after rounding:
// -0.004 at two decimals becomes 0.00 and loses it, -0.006 becomes -0.01 and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFormat,
    ::testing::Values(FormatCase{"Numbers", "%8.3f|%-5d|%e", Format_Args(2.5, 42, 1000.0), true, "   2.500|42   |1.000000e+03"},
                      FormatCase{"IntegerAsNumber", "%5.1lf", Format_Args(7), true, "  7.0"},
                      // A value that rounds to zero prints without sign; one that does not keeps it.
                      FormatCase{"RoundedZeroUnsigned", "%8.2f|%.3f|%8.2f|%6.2f", Format_Args(-0.004, -1e-15, -0.006, -0.0),
                                 true, "    0.00|0.000|   -0.01|  0.00"},
                      FormatCase{"TextAndPercent", "%s 100%% %c", Format_Args("q", 65), true, "q 100% A"},
                      FormatCase{"HexLong", "%#lx", Format_Args(255), true, "0xff"},
                      FormatCase{"ExtraArgumentsIgnored", "%d", Format_Args(1, 2), true, "1"},
                      FormatCase{"NumberForInteger", "%d", Format_Args(1.5), false, ""},
                      FormatCase{"IntegerForText", "%s", Format_Args(3), false, ""},
                      FormatCase{"TextForNumber", "%f", Format_Args("3"), false, ""},
                      FormatCase{"TooFewArguments", "%d %d", Format_Args(1), false, ""},
                      FormatCase{"Pointer", "%p", Format_Args(1), false, ""},
                      FormatCase{"TrailingPercent", "abc %", Format_Args(), false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateKinds, ReportTheArgumentsATemplateNeeds) {
    const auto t = FormatTemplate::parse(" %7.3f %s %3d %%");
    // One letter per argument, with f for numbers, s for text and i for integers; "%%" takes no
    // argument and adds none.
    EXPECT_EQ(t.kinds(), "fsi");
    EXPECT_TRUE(t.accepts("isi"));
    EXPECT_TRUE(t.accepts("fsif"));
    EXPECT_FALSE(t.accepts("fs"));
    EXPECT_FALSE(t.accepts("ffi"));
}

TEST_F(TableFormatTest, FileReaderAndCStreamOutput) {
    const auto path = std::filesystem::temp_directory_path() / ("brth_tabfmt_" + std::to_string(getpid()) + ".def");
    {
        // Binary mode keeps the CR LF pairs exactly as written on every platform.
        std::ofstream f(path, std::ios::binary);
        f << "#X\r\n1 0 0\r\n Kopf\r\n0 0\r\n0 0\r\n0\r\n1 0 1 0 0 0 0\r\n %5.2f\r\n";
    }
    EXPECT_FALSE(TableFormat::readTableFormatFile(path.string() + ".none"));
    ASSERT_TRUE(TableFormat::readTableFormatFile(path.string()));
    std::filesystem::remove(path);
    TableFormat* f = TableFormat::find("X");
    ASSERT_NE(f, nullptr);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(TableFormat::writeHeaderGroups(f, out));
    EXPECT_TRUE(TableFormat::printRowArgs(f, 0, out, 2.0));
    // A stream open for both writing and reading must be repositioned between the two.
    std::rewind(out);
    char buf[64] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buf, n), " 1 0 0\n Kopf\n  2.00\n");  // CR LF read, LF written
    EXPECT_FALSE(TableFormat::writeFooter(f, nullptr));
}

}  // namespace
