#include "platform/tools.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

std::string& clipboard() {
    static std::string c;
    return c;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int find_first(const char* pattern, DOSFindRecord* record, bool folders) {
    if (!record) return 1;
    *record = DOSFindRecord{};
    if (!pattern) return 1;
    const std::string path = Normalize_Separators(pattern);
    std::string folder = Path_Folder(path);
    if (folder.empty()) folder = ".";
    std::string mask = Path_File(path);
    if (mask == "*.*") mask = "*";
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code ec2;
        const bool dir = entry.is_directory(ec2);
        if (dir != folders) continue;
        const std::string name = entry.path().filename().string();
        if (wildcard_match(mask, name)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    if (found.empty()) return 1;
    record->name = found.front();
    record->rest.assign(found.rbegin(), found.rend() - 1);
    return 0;
}

}  // namespace

int VURSpawnv(int mode, const char* program, const char* const* argv) {
    std::string line = "[tool] not available here: ";
    line += program ? To_Utf8(program, CodePage::CP850) : "(none)";
    if (argv && argv[0]) {
        line += " (";
        for (int i = 1; i < 64 && argv[i]; ++i) {
            if (i > 1) line += ", ";
            line += To_Utf8(argv[i], CodePage::CP850);
        }
        line += ")";
    }
    line += " mode " + std::to_string(mode);
    Platform_Log(line);
    return -1;
}

int FindVURWindow(const char*, int) { return 0; }
int CheckVURProcess(int, char*) { return 1; }
void ShowVURProcessWindow(int, int) {}

char* VURGetClipboardText(char* buffer, int size) {
    if (!buffer || size <= 0) return buffer;
    std::string text = clipboard();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return buffer;
}

void VURSetClipboardText(const char* text) { clipboard() = text ? text : ""; }

int VURCopyFile(const char* source, const char* target, int flag) {
    if (!source || !target) return 0;
    namespace fs = std::filesystem;
    const fs::path from = Normalize_Separators(source), to = Normalize_Separators(target);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return 0;
    if (flag != 0 && fs::exists(to, ec)) return 0;
    fs::path temp = to;
    temp += ".tmp~";
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(temp, ec);
        return 0;
    }
    fs::rename(temp, to, ec);
    if (ec) {
        std::error_code ec2;
        fs::remove(temp, ec2);
        return 0;
    }
    return 1;
}

void VURRemoveFile(const char* path) {
    if (!path) return;
    std::error_code ec;
    std::filesystem::remove(Normalize_Separators(path), ec);
}

int DOSFindFirstFile(const char* pattern, DOSFindRecord* record) { return find_first(pattern, record, false); }
int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record) { return find_first(pattern, record, true); }

int DOSFindNext(DOSFindRecord* record) {
    if (!record || record->rest.empty()) return 1;
    record->name = record->rest.back();
    record->rest.pop_back();
    return 0;
}

void DOSFindClose(DOSFindRecord* record) {
    if (record) *record = DOSFindRecord{};
}

void Reset_Tools() { clipboard().clear(); }
