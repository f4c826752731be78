// The list of subjects without a caller in this program (src/NO-CALLER.md),
// which tools/unreached.sh reads to mark what it may leave unreached, and the
// list of subjects behind a switch nothing sets, from which it counts what
// the program reaches only through such a switch: every name in them must
// still stand for something built, a source file for a ".cpp" name, a
// function of that file for a name after a file ("lib/file.cpp: Name(int)")
// and a function defined in src/ for any other, so that a renamed or removed
// function cannot hide an unreached one behind a stale entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace no_caller_list_tests {
namespace {

const std::string Source_Dir = std::string(BRTH_SOURCE_DIR) + "/src";

std::string Read_File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const No_Caller_Section = "## Parts without a caller in this program";
const char* const Switch_Section = "## Parts behind a switch nothing sets";

// The lines of a section of src/NO-CALLER.md.
std::vector<std::string> Section_Lines(const std::string& heading) {
    std::istringstream readme(Read_File(Source_Dir + "/NO-CALLER.md"));
    std::vector<std::string> lines;
    bool on = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            on = line.rfind(heading, 0) == 0;
            continue;
        }
        if (on) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Backticked(const std::string& line) {
    std::vector<std::string> names;
    for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
        const std::size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        names.push_back(line.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

// The backticked names of a section, as the script takes them.
std::vector<std::string> Listed_Names(const std::string& heading) {
    std::vector<std::string> names;
    for (const auto& line : Section_Lines(heading))
        for (auto& name : Backticked(line)) names.push_back(std::move(name));
    return names;
}

// The source texts of src/, where the functions are looked up.
std::vector<std::string> All_Sources() {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Source_Dir)) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".inl") all.push_back(Read_File(entry.path()));
    }
    return all;
}

bool Is_Name_Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A definition of the function: its name, the parameter list and then the
// body's brace before any ';', ',' or ')' (a call is followed by one of those).
bool Defines(const std::string& text, const std::string& name) {
    for (std::size_t at = text.find(name + "("); at != std::string::npos; at = text.find(name + "(", at + 1)) {
        if (at > 0 && Is_Name_Char(text[at - 1])) continue;
        std::size_t i = at + name.size();
        int depth = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == '(') ++depth;
            if (text[i] == ')' && --depth == 0) break;
        }
        const std::size_t next = text.find_first_of(";,){", i + 1);
        if (next != std::string::npos && text[next] == '{') return true;
    }
    // The list operations that the macros of loads/list_ops.h define: a
    // name among the arguments of such an invocation.
    for (const std::string macro : {"BRTH_OWNED_LIST_OPS(", "BRTH_OWNED_LIST_FINDS("}) {
        for (std::size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + 1)) {
            if (at > 0 && (Is_Name_Char(text[at - 1]) || text[at - 1] == '#')) continue;
            const std::size_t close = text.find(')', at);
            if (close == std::string::npos) break;
            const std::string args = text.substr(at + macro.size(), close - at - macro.size());
            for (std::size_t n = args.find(name); n != std::string::npos; n = args.find(name, n + 1)) {
                const bool starts = n == 0 || !Is_Name_Char(args[n - 1]);
                const bool ends = n + name.size() == args.size() || !Is_Name_Char(args[n + name.size()]);
                if (starts && ends) return true;
            }
        }
    }
    return false;
}

void Expect_Built(const std::vector<std::string>& names, bool unique) {
    const auto sources = All_Sources();
    std::set<std::string> seen;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        if (unique) {
            EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        }
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0) {
            EXPECT_TRUE(std::filesystem::is_regular_file(Source_Dir + "/" + name)) << "no such source file";
            continue;
        }
        // One function of a name that others share: "lib/file.cpp: Name(int, double)", the file
        // defines a function of that name (tools/unreached.sh binds the parameters).
        std::smatch overload;
        if (std::regex_match(name, overload,
                             std::regex(R"re(([A-Za-z0-9_/]+\.cpp): ((?:[A-Za-z_][A-Za-z0-9_]*::)*))re"
                                        R"re((~?[A-Za-z_][A-Za-z0-9_]*|operator\(\)|operator[^ (]+)\(.*\)( const)?)re"))) {
            const std::string file = Source_Dir + "/" + overload[1].str();
            ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "no such source file";
            const std::string text = Read_File(file);
            // A qualified name before its parameters is a definition in a source
            // file (a constructor's initialisers hide its body from Defines).
            const bool qualified = overload[2].length() > 0 &&
                                   text.find(overload[2].str() + overload[3].str() + "(") != std::string::npos;
            EXPECT_TRUE(qualified || Defines(text, overload[3].str())) << "the file defines no function of this name";
            continue;
        }
        ASSERT_TRUE(std::regex_match(name, std::regex("[A-Za-z_][A-Za-z0-9_:]*"))) << "not a function name";
        const std::string bare = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        bool defined = false;
        for (const auto& text : sources) defined = defined || Defines(text, bare);
        EXPECT_TRUE(defined) << "no function of this name is defined in src/";
    }
}

TEST(NoCallerList, EveryListedNameIsBuilt) {
    const auto names = Listed_Names(No_Caller_Section);
    ASSERT_GT(names.size(), 20u) << "the section was not found in src/NO-CALLER.md";
    Expect_Built(names, true);
}

// Every subject behind a switch names, in the form the script reads, the
// functions that set the switch (or says that no function does) and those
// through which the program enters it; the setters are subjects without a
// caller themselves.
TEST(NoCallerList, EverySwitchedSubjectNamesItsSettersAndEntries) {
    std::vector<std::string> names;
    int subjects = 0;
    const auto no_caller = Listed_Names(No_Caller_Section);
    for (const auto& line : Section_Lines(Switch_Section)) {
        if (line.rfind("- ", 0) != 0) continue;
        SCOPED_TRACE(line.substr(0, 60));
        ++subjects;
        const std::size_t set_by = line.find(" Switched on by ");
        const std::size_t entered = line.find("; entered through ");
        ASSERT_NE(line.find(": "), std::string::npos) << "no subject before a colon";
        ASSERT_NE(set_by, std::string::npos);
        ASSERT_NE(entered, std::string::npos);
        ASSERT_LT(set_by, entered);
        const auto setters = Backticked(line.substr(set_by, entered - set_by));
        const auto entries = Backticked(line.substr(entered));
        // A switch that no function sets (a caller would have to pass it)
        // says so in place of its setters.
        if (setters.empty()) {
            EXPECT_EQ(line.find(" Switched on by no function of this program"), set_by) << "no setter named";
        }
        EXPECT_FALSE(entries.empty());
        for (const auto& setter : setters)
            EXPECT_NE(std::find(no_caller.begin(), no_caller.end(), setter), no_caller.end())
                << setter << " sets a switch but is not listed without a caller";
        names.insert(names.end(), setters.begin(), setters.end());
        names.insert(names.end(), entries.begin(), entries.end());
    }
    EXPECT_GE(subjects, 1) << "the section was not found in src/NO-CALLER.md";
    Expect_Built(names, false);
}

}  // namespace
}  // namespace no_caller_list_tests
