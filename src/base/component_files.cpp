// The files of the component being edited.

#include "base/component_files.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/number_text.h"
#include "base/textfile.h"
#include "platform/environment.h"
#include "platform/paths.h"

// The identification kept here is what the functions for component files build their names from,
// so Set_Component_Identification has to run before them. The temporary files share the structure
// but do not depend on the identification.
ComponentFiles Component_Files;

void Reset_Component_Files() { Component_Files = ComponentFiles{}; }

namespace {

// Uses the error code form, so an unreadable current folder gives an empty text instead of an
// exception. A path over the limit is also given as empty, not cut.
std::string current_directory() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    if (ec || cwd.size() > Max_Component_Name) return {};
    return cwd;
}

}  // namespace

const std::string& Set_Component_Identification(const char* identification) {
    auto& s = Component_Files;
    std::string_view id = identification ? identification : "";
    // Cut first, and the folder is then derived from the stored text, so the two agree for an
    // over-long argument as well.
    s.Component_Identification = std::string(id.substr(0, Max_Component_Name));
    const std::string& stored = s.Component_Identification;
    // The folder is the identification up to its last separator (either
    // kind); failing that, a drive prefix; failing that, the current folder.
    const auto sep = stored.find_last_of("/\\");
    // Used only without a separator, and the colon stays in the folder: "C:bridge" gives "C:",
    // while "/work/bridge" gives "/work" and "bridge" the current folder.
    const auto colon = stored.find_last_of(':');
    if (sep != std::string::npos)
        s.Component_Folder = stored.substr(0, sep);
    else if (colon != std::string::npos)
        s.Component_Folder = stored.substr(0, colon + 1);
    else
        s.Component_Folder = current_directory();
    return stored;
}

const std::string& Get_Component_Identification() { return Component_Files.Component_Identification; }
const std::string& Get_Component_Folder() { return Component_Files.Component_Folder; }

char* Make_Component_Filename(std::span<char> dest, std::string_view suffix) {
    if (dest.empty()) return nullptr;
    const std::string& id = Component_Files.Component_Identification;
    const std::size_t full = id.size() + suffix.size();
    // One byte is reserved for the terminator. With "ab", ".HIS" and 5 bytes, full is 6 and keep
    // is 4: two characters come from each part, dest holds "ab.H", and the result is null because
    // 6 is not below 5.
    const std::size_t keep = std::min(full, dest.size() - 1);
    const std::size_t from_id = std::min(id.size(), keep);
    std::memcpy(dest.data(), id.data(), from_id);
    std::memcpy(dest.data() + from_id, suffix.data(), keep - from_id);
    dest[keep] = '\0';
    return full < dest.size() ? dest.data() : nullptr;
}

std::optional<std::string> Component_Filename(std::string_view suffix) {
    const std::string& id = Component_Files.Component_Identification;
    // Exactly 260 characters are still accepted. Functions below that rely on this treat nullopt
    // as a failure and do not touch the disk.
    if (id.size() + suffix.size() > Max_Component_Name) return std::nullopt;
    std::string name = id;
    name += suffix;
    return name;
}

FilePtr Open_Component_File(std::string_view suffix, const char* mode) {
    const auto name = Component_Filename(suffix);
    if (!name || !mode) return nullptr;
    // A pipe or a device at the name is refused, never waited for.
    return Open_Regular_File(*name, mode);
}

int Component_File_Exists(std::string_view suffix) {
    const auto name = Component_Filename(suffix);
    return name && File_Exists(*name) ? 1 : 0;
}

// Beware of the result: 0 means success here, while Copy_Component_File and Rename_Component_File
// return 1 for it.
int Remove_Component_File(std::string_view suffix) {
    const auto name = Component_Filename(suffix);
    if (!name) return 1;
    return std::remove(name->c_str()) == 0 ? 0 : 1;
}

int Copy_Component_File(std::string_view source_suffix, std::string_view target_suffix, int flag) {
    const auto source = Component_Filename(source_suffix);
    const auto target = Component_Filename(target_suffix);
    // Both names must fit before anything is copied.
    if (!source || !target) return 0;
    return VURCopyFile(source->c_str(), target->c_str(), flag) != 0 ? 1 : 0;
}

int Rename_Component_File(std::string_view old_suffix, std::string_view new_suffix) {
    const auto from = Component_Filename(old_suffix);
    const auto to = Component_Filename(new_suffix);
    if (!from || !to) return 0;
    return std::rename(from->c_str(), to->c_str()) == 0 ? 1 : 0;
}

int Remove_Component_Files(std::string_view pattern) {
    const auto full = Component_Filename(pattern);
    if (!full) return -1;
    // The found names replace the file part of the pattern.
    const std::string folder = Path_Folder(*full);
    int count = 0;
    DOSFindRecord record;
    // The search functions return 0 while there is a match, and each match is removed before the
    // next is asked for.
    for (int found = DOSFindFirstFile(full->c_str(), &record); found == 0; found = DOSFindNext(&record)) {
        std::error_code ec;
        const auto path = std::filesystem::absolute(Join_Path(folder, record.name), ec);
        // A path that cannot be made absolute or is too long is skipped and not counted.
        if (ec || path.string().size() > Max_Component_Name) continue;
        std::filesystem::remove(path, ec);
        // Counts the match whether or not the removal worked, as ec is not looked at.
        ++count;
    }
    DOSFindClose(&record);
    return count;
}

// TEMP from the environment goes first; the system's temporary folder is asked only when it is not
// set.
std::optional<std::string> Make_Temp_Filename() {
    std::string folder;
    if (const char* temp = VURGetEnv("TEMP")) {
        folder = temp;
    } else {
        std::error_code ec;
        folder = std::filesystem::temp_directory_path(ec).string();
        if (ec) return std::nullopt;
    }
    auto name = Create_Unique_File(folder, "VUR");
    if (!name || name->size() > Max_Component_Name) {
        // The file already exists on disk at this point, so a name that is too long to use must be
        // deleted again.
        if (name) std::remove(name->c_str());
        return std::nullopt;
    }
    return name;
}

std::FILE* Open_Temp_File(const char* mode) {
    if (!mode) return nullptr;
    for (auto& slot : Component_Files.Temp_Files) {
        if (slot.stream) continue;
        auto name = Make_Temp_Filename();
        // Gives up at once instead of trying the next slot, because the slot is not what failed.
        if (!name) return nullptr;
        // Opens the empty file just created by its name; if that fails the file is removed, and
        // the slot is filled only after success.
        FilePtr stream(std::fopen(name->c_str(), mode));
        if (!stream) {
            std::remove(name->c_str());
            return nullptr;
        }
        slot.stream = std::move(stream);
        slot.name = std::move(*name);
        // The caller gets a plain pointer while the slot keeps the stream. It must be closed
        // through Close_Temp_File, not with fclose, or the slot would close it a second time.
        return slot.stream.get();
    }
    return nullptr;
}

int Close_Temp_File(std::FILE* stream) {
    if (!stream) return 0;
    for (auto& slot : Component_Files.Temp_Files) {
        if (slot.stream.get() != stream) continue;
        // Released before fclose so that the slot does not close it again. The slot becomes free
        // even when fclose reports an error, since the stream cannot be used after that either
        // way.
        const bool closed = std::fclose(slot.stream.release()) == 0;
        std::remove(slot.name.c_str());
        slot.name.clear();
        // Only the close decides the result; a file that could not be deleted is not reported.
        return closed ? 1 : 0;
    }
    return 0;
}

namespace {

constexpr std::size_t Number_Line_Chars = 199;

// Values on a number line are separated by white space.
bool is_value_separator(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads values from the start of the line: skip white space, convert one
// value, skip to the next white space; stops at the first token that is not
// a number. Values not read are 0.
template <class T, class Parse>
void parse_line(std::string_view line, std::span<T> values, Parse parse) {
    std::size_t pos = 0;
    std::size_t i = 0;
    for (; i < values.size(); ++i) {
        while (pos < line.size() && is_value_separator(line[pos])) ++pos;
        // Leaves i at the value that failed, so the loop at the end clears that one too. "12 x 7"
        // read into three ints gives 12, 0, 0: the 7 after the bad token is not reached.
        if (!parse(line, pos, values[i])) break;
        while (pos < line.size() && !is_value_separator(line[pos])) ++pos;
    }
    for (; i < values.size(); ++i) values[i] = T{};
}

// The result tells only whether there was a line: a line without numbers returns 1 with all values
// 0, the end of the file returns 0.
template <class T, class Parse>
int read_line(std::FILE* in, std::span<T> values, Parse parse) {
    const auto line = Read_Line_Stripped(Number_Line_Chars + 1, in);
    if (!line) {
        for (auto& v : values) v = T{};
        return 0;
    }
    parse_line(*line, values, parse);
    return 1;
}

// Takes values straight from the stream, so line ends do not matter. "4 5 x" read into four values
// returns 2 and leaves 4, 5, 0, 0.
template <class T, class Scan>
int read_values(std::FILE* in, std::span<T> values, Scan scan) {
    if (!in || values.empty()) return 0;
    std::size_t i = 0;
    while (i < values.size() && scan(in, values[i])) ++i;
    const int count = static_cast<int>(i);
    for (; i < values.size(); ++i) values[i] = T{};
    return count;
}

}  // namespace

void Parse_Ints_From_Line(std::string_view line, std::span<int> values) { parse_line(line, values, Parse_Int); }
void Parse_Doubles_From_Line(std::string_view line, std::span<double> values) {
    parse_line(line, values, Parse_Double);
}
int Read_Ints_From_Line(std::FILE* in, std::span<int> values) { return read_line(in, values, Parse_Int); }
int Read_Doubles_From_Line(std::FILE* in, std::span<double> values) { return read_line(in, values, Parse_Double); }
int Read_Ints(std::FILE* in, std::span<int> values) { return read_values(in, values, Scan_Decimal_Int); }
int Read_Doubles(std::FILE* in, std::span<double> values) { return read_values(in, values, Scan_Double); }

std::string History_Prefix(const std::tm& when) {
    char buffer[64];
    // A weekday outside 0 to 6 falls back to the first entry, which keeps the index inside
    // History_Weekdays.
    const int weekday = (when.tm_wday >= 0 && when.tm_wday < 7) ? when.tm_wday : 0;
    // std::tm counts months from 0 and years from 1900, so tm_mon 11 and tm_year 126 print as 12
    // and 2026.
    std::snprintf(buffer, sizeof buffer, "%s %02d.%02d.%04d (%02d:%02d) - ", History_Weekdays[weekday], when.tm_mday,
                  when.tm_mon + 1, when.tm_year + 1900, when.tm_hour, when.tm_min);
    return buffer;
}

// Returned by reference so that a caller can assign a clock. The function starts empty, which
// Append_History_Line tests before calling it.
std::function<std::time_t()>& History_Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

void Append_History_Line(const char* message) {
    if (!message) return;
    const std::optional<std::string> name = Component_Filename(".HIS");
    if (!name) return;
    // Appended in place, never through a link at its name.
    FilePtr file = Open_For_Append(*name);
    if (!file) return;
    // Read once before the loop, so all lines of one message carry the same time.
    const std::time_t now = History_Clock() ? History_Clock()() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string prefix = History_Prefix(local);
    std::string_view rest = message;
    // "a\nb" writes two lines and "a\n" one, because nothing is left after the final line end. An
    // empty line in the middle is written as the prefix alone.
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        const std::string_view part = rest.substr(0, nl);
        // The part is a view without a terminator of its own, so its length is passed along.
        std::fprintf(file.get(), "%s%.*s\n", prefix.c_str(), static_cast<int>(part.size()), part.data());
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
}
