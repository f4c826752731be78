// What every national-annex block, sheet and print relies on: the verbose log
// switch, the switches of the older standard editions, the number scanner of
// the block readers, the seek of a block heading in the old single-file list,
// and the application registry with the display filter derived from it.

#include "nad/nad_common.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <filesystem>
#include <sstream>

#include "base/textfile.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"

// Shared services for code that reads, writes and displays annex blocks: global switches, number
// reading and writing with a sticky error state, a heading search, and a registry of applications.
// The registry is filled once from definition files below EXEC. Nad_Current_Application then
// matches the current application number against it and stores the outcome in Nad_Registry. The
// two filter functions only read that stored outcome, so until a match has been made they let
// everything through.
int Nad_Verbose = 0;
int Old_Norm_Editions = 1;
int Env_Fire_Literature = 0;
NadRegistryState Nad_Registry;

void Set_Old_Norm_Editions(int on) { Old_Norm_Editions = on; }
int Get_Old_Norm_Editions() { return Old_Norm_Editions; }
void Set_Env_Fire_Literature(int on) { Env_Fire_Literature = on; }
int Get_Env_Fire_Literature() { return Env_Fire_Literature; }

void Nad_Log(const char* format, ...) {
    if (!Nad_Verbose) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

// The value is assigned only after a successful conversion, so on failure the caller's variable
// keeps what it held. Block readers depend on this to keep defaults for numbers that could not be
// read.
bool NadScanner::Int(int& value) {
    if (!ok) return false;
    int v = 0;
    if (!Scan_Decimal_Int(f, v)) return ok = false;
    value = v;
    return true;
}

bool NadScanner::Dbl(double& value) {
    if (!ok) return false;
    double v = 0;
    if (!Scan_Double(f, v)) return ok = false;
    value = v;
    return true;
}

// Goes through Dbl so that a failed skip also clears ok and stops the reads after it.
bool NadScanner::Skip_Dbl() {
    double scratch = 0;
    return Dbl(scratch);
}

bool NadScanner::Skip_Int() {
    int scratch = 0;
    return Int(scratch);
}

bool NadWriter::Put(const char* format, ...) {
    if (!ok) return false;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(f, format, args);
    va_end(args);
    // The stream's error flag is tested besides the return value, so an error raised by an earlier
    // operation on the same stream also ends the writing.
    if (n < 0 || std::ferror(f)) ok = false;
    return ok;
}

// ---------------------------------------------------------------- old list form

int Nad_Seek_Section_Line(std::FILE* f, std::string_view key, std::string_view stop, int* out) {
    if (!f) return 0;
    // Remembered for the way back when the key is not found. If ftell fails it is -1, and the
    // stream is then left where the search ended.
    const long start = std::ftell(f);
    for (;;) {
        std::optional<std::string> line = Read_Line_Stripped(300, f);
        if (!line) {
            if (start >= 0) std::fseek(f, start, SEEK_SET);
            return 0;
        }
        // The key is tested before the stop text, so a line that begins with both counts as found.
        // An empty key matches nothing, and an empty stop lets the search run to the end of the
        // file.
        if (!key.empty() && line->compare(0, key.size(), key) == 0) {
            if (out) {
                std::istringstream rest(line->substr(key.size()));
                int n = 0;
                // Without a number after the key, *out keeps the caller's value, which therefore
                // serves as the default. With the key " Lastfaktoren", the line " Lastfaktoren 3"
                // gives 3.
                if (rest >> n) *out = n;
            }
            return 1;
        }
        if (!stop.empty() && line->compare(0, stop.size(), stop) == 0) {
            if (start >= 0) std::fseek(f, start, SEEK_SET);
            return 2;
        }
        if (line->size() > 0) Nad_Log("***** Spooling *****: %s\n", line->c_str());
    }
}

// ---------------------------------------------------------------- application registry

namespace {

std::vector<std::string> Read_All_Lines(std::FILE* f) {
    std::vector<std::string> lines;
    // A definition file is a few lines; a runaway file is cut off.
    constexpr std::size_t max_lines = 10000;
    while (lines.size() < max_lines) {
        std::optional<std::string> line = Read_Line_Stripped(512, f);
        if (!line) break;
        lines.push_back(std::move(*line));
    }
    return lines;
}

// Index of the first line beginning with the keyword, or -1.
long Find_Line(const std::vector<std::string>& lines, std::string_view keyword) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, keyword.size(), keyword) == 0) return static_cast<long>(i);
    return -1;
}

// The first quoted string of the text from `pos` on, at most 99 bytes.
std::optional<std::string> Quoted_In(std::string_view text) {
    const std::size_t open = text.find(QUOTE_OPEN);
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(open + 1);
    const std::size_t close = rest.find(QUOTE_CLOSE);
    // Without a closing quote, close is npos and the rest of the line is taken.
    std::string_view inner = rest.substr(0, close);
    return std::string(inner.substr(0, QUOTED_STRING_MAX));
}

// Adds at most one entry. The value after #NADS selects the form: missing or 0 registers nothing,
// a positive value is itself the part mask, and a negative one announces rule words on the lines
// below the heading.
void Read_Registry_File(const std::string& path, const std::string& folder_name, int application) {
    FilePtr f = Open_File(path, "r");
    if (!f) return;
    int v = 0;
    if (!Find_Keyword_Value("#NADS", f.get(), &v) || v == 0) return;
    // The keyword search has moved the stream, so it is rewound before all lines are collected.
    const std::vector<std::string> lines = Read_All_Lines((std::rewind(f.get()), f.get()));
    NadAppEntry entry;
    if (v < 0) {
        const long at = Find_Line(lines, "#NADS");
        std::vector<std::string> words;
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < lines.size() && words.size() < 10; ++i) {
            std::istringstream in(lines[i]);
            std::string word;
            while (words.size() < 10 && in >> word) words.push_back(word.substr(0, 255));
        }
        for (std::size_t part = 0; part < words.size(); ++part) {
            // The position of a word is its part number. A single character other than "1" leaves
            // the part without a rule and out of the mask. For example, the words 0 1 0101 set
            // rules for parts 1 and 2 and give the mask 2 + 4 = 6.
            if (words[part].size() > 1 || words[part] == "1") {
                entry.rules[part] = words[part];
                entry.part_mask |= 1 << part;
            }
        }
        entry.has_rules = 1;
    } else {
        entry.part_mask = v;
        entry.has_rules = 0;
    }
    entry.name = folder_name;
    if (long at = Find_Line(lines, "#NAME"); at >= 0)
        if (auto q = Quoted_In(lines[at])) entry.name = *q;
    entry.service = "Bauteil";
    if (long at = Find_Line(lines, "#SERVICE"); at >= 0)
        if (auto q = Quoted_In(lines[at])) entry.service = *q;
    // Runs after #SERVICE so that a group overrides it. The text is taken from the first line
    // below the heading that holds a quoted string, not from the heading line itself.
    if (long at = Find_Line(lines, "#GROUP"); at >= 0) {
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < lines.size(); ++i)
            if (auto q = Quoted_In(lines[i])) {
                entry.service = *q;
                break;
            }
    }
    entry.application = application;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can have as plain char.
    for (char& c : entry.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Nad_Registry.Nad_App_Registry.push_back(std::move(entry));
}

// The application number of a file name "APP<n>.DEF" (n > 0), else 0.
int Application_Of(const std::string& file) {
    // Eight characters is the shortest match, as in APP1.DEF; the check also keeps the suffix
    // comparison from starting before the beginning of the name.
    if (file.size() < 8) return 0;
    std::string upper = file;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.compare(0, 3, "APP") != 0 || upper.compare(upper.size() - 4, 4, ".DEF") != 0) return 0;
    int n = 0;
    int digits = 0;
    // Stopping after four digits keeps n at 9999 or below, so it cannot overflow. app12.def gives
    // 12, since the name was turned to upper case first.
    for (std::size_t i = 3; i < upper.size() && digits < 4 && std::isdigit(static_cast<unsigned char>(upper[i])); ++i, ++digits)
        n = n * 10 + (upper[i] - '0');
    return digits > 0 && n > 0 ? n : 0;
}

}  // namespace

int Nad_App_Count() { return static_cast<int>(Nad_Registry.Nad_App_Registry.size()); }

// The early returns all come before the first entry is added and leave the built flag at 0, so a
// repeated call starts from the same state and adds no duplicates.
void Nad_Build_App_Registry() {
    if (Nad_Registry.Nad_Registry_Built) return;
    const char* exec = VURGetEnv("EXEC");
    if (!exec) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(Normalize_Separators(exec), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    if (ec) return;
    // Directory iteration has no defined order. Sorting folders and files fixes the registry
    // order, which matters because the first entry with a matching number wins and the registry is
    // cut off at its maximum size.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (Nad_App_Count() >= NAD_APP_REGISTRY_MAX) break;
            const int n = Application_Of(file.filename().string());
            if (n > 0) Read_Registry_File(file.string(), folder.filename().string(), n);
        }
    }
    // Drops an answer cached while the registry was still empty, so that the next line matches
    // against the new entries.
    Nad_Registry.Nad_App_Cache = -1;
    Nad_Current_Application();
    Nad_Registry.Nad_Registry_Built = 1;
}

// Returns the application whose entry tunes the display, or 0 when none does. The answer, 0
// included, is kept until Nad_App_Cache is negative again; a change of the current object alone
// does not refresh it.
int Nad_Current_Application() {
    NadRegistryState& r = Nad_Registry;
    if (r.Nad_App_Cache >= 0) return r.Nad_App_Cache;
    const int app = CurOb_Application_Number();
    if (app != 0) {
        for (std::size_t i = 0; i < r.Nad_App_Registry.size(); ++i) {
            if (r.Nad_App_Registry[i].application != app) continue;
            r.Nad_App_Index = static_cast<int>(i);
            r.Nad_Tune_Display = 1;
            r.Nad_Part_Mask = r.Nad_App_Registry[i].part_mask;
            r.Nad_App_Cache = app;
            r.Nad_Show_All_Rules = 0;
            return app;
        }
    }
    // Reached for application 0 and also for a number without a registry entry; both are cached as
    // 0 and show everything.
    r.Nad_Tune_Display = 0;
    r.Nad_App_Index = 0;
    r.Nad_App_Cache = 0;
    r.Nad_Part_Mask = NAD_PART_MASK_ALL;
    r.Nad_Show_All_Rules = 1;
    return 0;
}

namespace {
// Points into the registry vector, so the result must not be kept across a call that adds entries
// or resets the state.
const NadAppEntry* Tuned_Entry() {
    const NadRegistryState& r = Nad_Registry;
    if (!r.Nad_Tune_Display || r.Nad_App_Index < 0 || r.Nad_App_Index >= Nad_App_Count()) return nullptr;
    return &r.Nad_App_Registry[static_cast<std::size_t>(r.Nad_App_Index)];
}
}  // namespace

// A part outside 0 to 9 or without a rule is shown. Otherwise the character at the position
// decides, and positions beyond the end are hidden: with the rule 0101, position 1 is shown, while
// 0 and 4 are not.
int Nad_Filter_Shows(int part, int position) {
    const NadAppEntry* entry = Tuned_Entry();
    if (!entry || part > 9 || part < 0) return 1;
    const std::optional<std::string>& rule = entry->rules[static_cast<std::size_t>(part)];
    if (!rule) return 1;
    if (position < 0 || static_cast<std::size_t>(position) >= rule->size()) return 0;
    return (*rule)[static_cast<std::size_t>(position)] != '0' ? 1 : 0;
}

// Without a tuned entry the answer is 1, not 0.
int Nad_Filter_Has_Flags() {
    const NadAppEntry* entry = Tuned_Entry();
    return entry ? entry->has_rules : 1;
}

void Nad_Reset_Common_State() {
    Nad_Verbose = 0;
    Old_Norm_Editions = 1;
    Env_Fire_Literature = 0;
    // The fresh state has the built flag at 0 and the cache at -1, so the next build reads the
    // folders again.
    Nad_Registry = NadRegistryState{};
}
