#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/paths.h"

std::optional<std::string> Create_Unique_File(std::string_view folder, std::string_view prefix) {
    std::string pattern = Join_Path(folder.empty() ? std::string_view(".") : folder, prefix);
    pattern += "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return std::string(buffer.data());
}

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target)) {
    std::string folder = Path_Folder(target_);
    const std::string name = Path_File(target_);
    if (auto temp = Create_Unique_File(folder, "." + name + ".")) {
        temp_ = *temp;
        file_.reset(std::fopen(temp_.c_str(), "wb"));
        if (!file_) {
            std::remove(temp_.c_str());
            temp_.clear();
        }
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    file_.reset();
    if (!temp_.empty()) std::remove(temp_.c_str());
}

bool AtomicFileWriter::Commit() {
    if (!file_) return false;
    bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    ok = std::fclose(file_.release()) == 0 && ok;
    if (!ok) return false;
    // The new file keeps the permissions of the one it replaces; a new
    // file gets the usual ones (mkstemp makes it private to the owner).
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto old_status = fs::status(target_, ec);
    if (!ec && fs::exists(old_status)) {
        fs::permissions(temp_, old_status.permissions(), ec);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        fs::permissions(temp_, static_cast<fs::perms>(0666 & ~mask), ec);
    }
    fs::rename(temp_, target_, ec);
    if (ec) return false;
    temp_.clear();
    return true;
}

bool Write_File_Atomically(const std::string& target, std::string_view bytes) {
    AtomicFileWriter writer(target);
    if (!writer.stream()) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), writer.stream()) != bytes.size()) return false;
    return writer.Commit();
}

int VURCopyFile(const char* source, const char* target, int /*flag*/) {
    if (!source || !target) return 0;
    FilePtr in(std::fopen(source, "rb"));
    if (!in) return 0;
    AtomicFileWriter out(target);
    if (!out.stream()) return 0;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (n > 0 && std::fwrite(chunk.data(), 1, n, out.stream()) != n) return 0;
        if (n < chunk.size()) break;
    }
    if (std::ferror(in.get())) return 0;
    return out.Commit() ? 1 : 0;
}

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// '*' any run, '?' one character; letters without regard to case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

namespace {

int find_first(const char* pattern, DOSFindRecord* record, bool directories) {
    if (!record) return 1;
    *record = DOSFindRecord{};
    if (!pattern) return 1;
    const std::string folder = Path_Folder(pattern);
    std::string file = Path_File(pattern);
    if (directories && file == "*.*") file = "*";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type_ec;
        if (directories ? !it->is_directory(type_ec) : !it->is_regular_file(type_ec)) continue;
        const std::string name = it->path().filename().string();
        if (wildcard_match(file, name)) record->matches.push_back(name);
    }
    std::sort(record->matches.begin(), record->matches.end());
    return DOSFindNext(record);
}

}  // namespace

int DOSFindFirstFile(const char* pattern, DOSFindRecord* record) { return find_first(pattern, record, false); }

int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record) { return find_first(pattern, record, true); }

int DOSFindNext(DOSFindRecord* record) {
    if (!record || record->next >= record->matches.size()) return 1;
    record->name = record->matches[record->next++];
    return 0;
}

void DOSFindClose(DOSFindRecord* record) {
    if (record) *record = DOSFindRecord{};
}

BoundedRead Read_File_Bounded(const std::string& path, std::size_t limit, std::string& out) {
    out.clear();
    std::error_code ec;
    // Only regular files: a folder, a device or a pipe named by the user is
    // not read.
    if (!std::filesystem::is_regular_file(path, ec)) return BoundedRead::Missing;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return BoundedRead::Missing;
    if (size > limit) return BoundedRead::TooLarge;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return BoundedRead::Missing;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // Read in pieces: a file that grows past the limit while it is read is
    // refused as well.
    std::vector<char> piece(65536);
    for (;;) {
        const std::size_t n = std::fread(piece.data(), 1, piece.size(), f.get());
        if (n == 0) break;
        if (bytes.size() + n > limit) return BoundedRead::TooLarge;
        bytes.append(piece.data(), n);
    }
    if (std::ferror(f.get())) return BoundedRead::Missing;
    out = std::move(bytes);
    return BoundedRead::Ok;
}
