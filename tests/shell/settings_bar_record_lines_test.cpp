// Lines of "globale Daten" and of the bars' records beside those that take a
// field appended in the examples' run (record_lines_test): the quoted names
// (the national-annex set's, a profile's), a blank line before the set's
// keyword, a line short of a field (an output-scope triple, the line whose
// reserved end is passed unread), a decimal where a whole number stands, and
// a layer of a cross-laminated floor, which no example has. Each is a read
// error of its section that names the line.

#include <cstdio>
#include <sstream>
#include <string>

#include "shell_fixture.h"

namespace settings_bar_record_lines_tests {
namespace {

struct LineEdit {
    const char* name;
    const char* example;
    const char* application;
    // The line (from 1) and what stands there instead (more lines with "\n").
    int line;
    const char* text;
    const char* section;
    // The message line that names the line of the file.
    const char* detail;
};

std::string with_line(const std::string& input, int number, const std::string& text) {
    std::istringstream in(input);
    std::string out;
    int k = 0;
    for (std::string line; std::getline(in, line);) out += (++k == number ? text : line) + "\n";
    return out;
}

class SettingsBarRecordLinesTest : public ShellTest, public ::testing::WithParamInterface<LineEdit> {
protected:
    int read(const std::string& bytes) {
        reset();
        setenv("VUR_APPLICATION", GetParam().application, 1);
        Init_App_State();
        Platform_Log_Clear();
        std::FILE* f = std::tmpfile();
        if (!f) return -1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        const int r = Read_Input_File(f);
        std::fclose(f);
        return r;
    }
    static std::string log() {
        std::string out;
        for (const std::string& e : Platform_Log_Entries()) out += e + "\n";
        return out;
    }
};

TEST_P(SettingsBarRecordLinesTest, IsAReadErrorNamingTheLine) {
    const LineEdit& c = GetParam();
    const std::string input = Read_All(example_input(c.example, false));
    ASSERT_FALSE(input.empty());
    EXPECT_EQ(read(with_line(input, c.line, c.text)), INPUT_READ_ERROR);
    const std::string l = log();
    EXPECT_NE(l.find(std::string("Lesefehler [") + c.section + "] !!!"), std::string::npos) << l;
    EXPECT_NE(l.find(c.detail), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SettingsBarRecordLinesTest,
    ::testing::Values(
        // Lines 105 to 109 of two-span: the code, two blank lines, the
        // keyword and the set's name.
        LineEdit{"set_name_and_a_field", "two-span", "171", 109, "\xAE" "Deutschland\xAF 7", "globale Daten",
                 "Zeile 109: 2 Werte statt 1"},
        // The record that begins on the blank line ends on the keyword's.
        LineEdit{"field_on_the_blank_line_before_the_keyword", "two-span", "171", 107, " 7", "globale Daten",
                 "Zeile 108: "},
        // The last triple of the output scope.
        LineEdit{"scope_triple_short_of_a_field", "two-span", "171", 73, " 0 0", "globale Daten",
                 "Zeile 73: 2 Werte statt 3"},
        // Variant values, a whole number and the reserved rest, read past.
        LineEdit{"reserved_rest_short_of_a_field", "two-span", "171", 75, "5.900000 7.000000 1 0 0",
                 "globale Daten", "Zeile 75: 5 Werte statt 6"},
        // The first bar's left reinforcement: kind, profile, material, h, b;
        // then the profile's name.
        LineEdit{"reinforcement_material_as_decimal", "two-span", "171", 124, "0 0 1.5 0.000000 0.000000",
                 "Abschnitte", "Zeile 124, Wert 3: 1.5 statt einer ganzen Zahl"},
        LineEdit{"profile_name_and_a_field", "two-span", "171", 125, "\xAE" "U30\xAF 7", "Abschnitte",
                 "Zeile 125: 2 Werte statt 1"},
        // The floor's product line with one layer (direction, material,
        // grade, thickness) that holds a field too many.
        LineEdit{"floor_layer_and_a_field", "clt-floor", "173", 117,
                 " 0 0  0.000000  0.000000  0.000000 0.000000 1\n 0  0 5  40.000000 7", "globale Daten",
                 "Zeile 118: 5 Werte statt 4"}),
    [](const ::testing::TestParamInfo<LineEdit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_bar_record_lines_tests
