// Lines of a file read against the lines its writer makes of what was read.

#include <gtest/gtest.h>

#include <string>

#include "model/record_shape.h"

namespace {

struct ShapeCase {
    const char* name;
    std::string read;
    std::string written;
    bool whole_text;
    // The line named, 0 when the lines fit; and the message.
    int line;
    const char* detail;
};

class RecordShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RecordShapeTest, NamesTheFirstLineThatDoesNotFit) {
    const ShapeCase& c = GetParam();
    const auto misfit = Compare_Record_Shapes(c.read, c.written, c.whole_text);
    if (c.line == 0) {
        EXPECT_FALSE(misfit) << misfit->detail;
        return;
    }
    ASSERT_TRUE(misfit);
    EXPECT_EQ(misfit->line, c.line);
    EXPECT_EQ(misfit->detail, c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordShapeTest,
    ::testing::Values(
        // Blanks, CR LF and a whole number where a decimal is written fit; the
        // values themselves are not compared.
        ShapeCase{"same_shape", "2\r\n  7   -3 \r\n1 2.5\n", "2\n4 5\n1.000000 2.000000\n", true, 0, ""},
        // A quoted text is one field, its blanks and line ends included; the
        // lines after it keep their numbers.
        ShapeCase{"quoted_text", "1 \xAE" "a b\nc\xAF 2\n5 6\n", "1 \xAE" "x\ny\xAF 2\n5\n", true, 3,
                  "Zeile 3: 2 Werte statt 1"},
        ShapeCase{"stray_line", "2\n2\n0 3 4\n", "2\n2 0 3\n4\n", true, 2, "Zeile 2: 1 Wert statt 3"},
        ShapeCase{"decimal_for_whole", "1 4.5 2\n", "1 4 2.000000\n", true, 1,
                  "Zeile 1, Wert 2: 4.5 statt einer ganzen Zahl"},
        ShapeCase{"exponent_for_whole", "1e3\n", "1000\n", true, 1, "Zeile 1, Wert 1: 1e3 statt einer ganzen Zahl"},
        // A line the writer has not is a misfit only where the whole text was read.
        ShapeCase{"line_after_the_end_of_a_whole_text", "1 2\n3\n", "1 2\n", true, 2, "Zeile 2: 1 Wert statt 0"},
        ShapeCase{"line_after_the_sections_compared", "1 2\n3\n", "1 2\n", false, 0, ""},
        // A blank line is a line: what follows it would stand one line off.
        ShapeCase{"blank_line", "1\n\n2\n", "1\n2\n", false, 2, "Zeile 2: 0 Werte statt 1"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
