// Every line of the records of the input file is checked while it is read:
// in each shipped example, a field appended to any one line from "globale
// Daten" to the end of "Nachweise" is a read error that names that line. The
// view settings after the checks keep their short forms of older files and
// are not held to one shape.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "shell_fixture.h"

namespace record_lines_tests {
namespace {

struct Example {
    const char* name;
    const char* application;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class RecordLinesTest : public ShellTest, public ::testing::WithParamInterface<Example> {
protected:
    // Reads `bytes` as the component's input file; the read's result.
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

TEST_P(RecordLinesTest, AFieldAppendedToAnyRecordLineIsAReadErrorNamingIt) {
    const std::string input = Read_All(example_input(GetParam().name, false));
    ASSERT_EQ(read(input), 0) << log();
    // The view settings' lines at the end, as the writer puts them.
    std::FILE* v = std::tmpfile();
    ASSERT_TRUE(v);
    ASSERT_EQ(Write_View_Settings(v), 0);
    std::rewind(v);
    int view_lines = 0;
    for (int c; (c = std::fgetc(v)) != EOF;) view_lines += c == '\n' ? 1 : 0;
    std::fclose(v);

    const std::vector<std::string> lines = lines_of(input);
    ASSERT_GT(static_cast<int>(lines.size()), view_lines + 1);
    std::vector<std::string> missed;
    bool quoted = false;  // a quoted text runs on over the line end
    for (std::size_t k = 1; k + static_cast<std::size_t>(view_lines) < lines.size(); ++k) {
        const bool inside = quoted;
        for (char c : lines[k]) quoted = c == QUOTE_OPEN ? true : c == QUOTE_CLOSE ? false : quoted;
        if (inside || quoted || lines[k].find_first_not_of(" \t\r") == std::string::npos) continue;
        std::vector<std::string> changed = lines;
        std::string& line = changed[k];
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        line += cr ? " 7\r" : " 7";
        const std::string number = std::to_string(k + 1);
        const int r = read(joined(changed));
        const std::string l = log();
        if (r != INPUT_READ_ERROR || (l.find("Zeile " + number + ":") == std::string::npos &&
                                      l.find("Zeile " + number + ",") == std::string::npos))
            missed.push_back("line " + number + " \"" + lines[k].substr(0, 60) + "\": " +
                             (r == 0 ? std::string("read without error") : l));
    }
    std::string report;
    for (std::size_t i = 0; i < missed.size() && i < 12; ++i) report += missed[i] + "\n";
    EXPECT_TRUE(missed.empty()) << missed.size() << " lines not named, the first:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Examples, RecordLinesTest,
                         ::testing::Values(Example{"two-span", "171"}, Example{"two-span-din1052", "171"},
                                           Example{"cantilever-plates", "171"}, Example{"three-span-nailed", "172"},
                                           Example{"floor-joists", "173"}, Example{"clt-floor", "173"}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace record_lines_tests
