// The list of subjects without a caller in this program (src/README.md),
// which tools/unreached.sh reads to mark what it may leave unreached: every
// name in it must still stand for something built, a source file for a
// ".cpp" name and a function defined in src/ for any other, so that a renamed
// or removed function cannot hide an unreached one behind a stale entry.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Source_Dir = std::string(BRTH_SOURCE_DIR) + "/src";

std::string Read_File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The backticked names of the section, as the script takes them.
std::vector<std::string> Listed_Names() {
    std::istringstream readme(Read_File(Source_Dir + "/README.md"));
    std::vector<std::string> names;
    bool on = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            on = line.rfind("## Parts without a caller in this program", 0) == 0;
            continue;
        }
        if (!on) continue;
        for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            names.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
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

TEST(NoCallerList, EveryListedNameIsBuilt) {
    const auto names = Listed_Names();
    ASSERT_GT(names.size(), 20u) << "the section was not found in src/README.md";
    const auto sources = All_Sources();
    std::set<std::string> seen;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0) {
            EXPECT_TRUE(std::filesystem::is_regular_file(Source_Dir + "/" + name)) << "no such source file";
            continue;
        }
        ASSERT_TRUE(std::regex_match(name, std::regex("[A-Za-z_][A-Za-z0-9_:]*"))) << "not a function name";
        const std::string bare = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        bool defined = false;
        for (const auto& text : sources) defined = defined || Defines(text, bare);
        EXPECT_TRUE(defined) << "no function of this name is defined in src/";
    }
}

}  // namespace
