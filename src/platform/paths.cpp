// The one place where paths are joined and split.

#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

// Joins, splits and looks up file paths, turning backslashes into '/' on the way. The joining and
// splitting functions pass their input through Normalize_Separators first, so they need to search
// for one separator only. Data_File_Path adds a look at the disk: it asks Find_File_No_Case for an
// existing file and falls back to the plain Join_Path result.
std::string Normalize_Separators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string Join_Path(std::string_view folder, std::string_view name) {
    std::string f = Normalize_Separators(folder);
    std::string n = Normalize_Separators(name);
    // Returning here keeps f.back() below off an empty string. It is also the one case where a
    // leading '/' of the name survives.
    if (f.empty()) return n;
    while (!n.empty() && n.front() == '/') n.erase(n.begin());
    if (f.back() != '/') f.push_back('/');
    return f + n;
}

// "a/b/c.txt" gives "a/b", "/c.txt" gives "/" and "c.txt" gives an empty string.
std::string Path_Folder(std::string_view path) {
    const std::string p = Normalize_Separators(path);
    const auto pos = p.find_last_of('/');
    if (pos == std::string::npos) return {};
    if (pos == 0) return "/";
    return p.substr(0, pos);
}

std::string Path_File(std::string_view path) {
    const std::string p = Normalize_Separators(path);
    const auto pos = p.find_last_of('/');
    return pos == std::string::npos ? p : p.substr(pos + 1);
}

namespace {
bool equal_no_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 may
               // have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::optional<std::string> Find_File_No_Case(std::string_view folder, std::string_view name) {
    const std::string exact = Join_Path(folder, name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    // The name may hold sub-folders ("NADS/x"); look up each component.
    std::string current = folder.empty() ? std::string(".") : Normalize_Separators(folder);
    std::string rest = Normalize_Separators(name);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        // "NADS/x" is taken as part "NADS" with rest "x"; a doubled or leading '/' yields an empty
        // part, skipped below.
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        if (part.empty()) continue;
        bool found = false;
        // A folder that cannot be opened sets ec and ends the loop, so the lookup gives nullopt
        // instead of throwing.
        for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (equal_no_case(entry, part)) {
                current = Join_Path(current, entry);
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return current;
}

std::string Data_File_Path(std::string_view folder, std::string_view name) {
    if (auto found = Find_File_No_Case(folder, name)) return *found;
    return Join_Path(folder, name);
}

bool File_Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}
