// File calls of the environment that have no screen: unique temporary files,
// file copies, replacing a file through a temporary file in the same folder,
// and the wildcard search in one folder.

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/links.h"
#include "platform/paths.h"
#include "platform/signals.h"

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

namespace {

// Syncs the folder that holds path, so that a rename in it survives a crash.
void sync_folder(const std::string& path) {
    const std::string folder = Path_Folder(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "." + name + "." + the six characters of mkstemp; with whole_name false,
// any name that starts with `name`.
bool is_temp_name_of(std::string_view entry, std::string_view name, bool whole_name) {
    if (entry.size() < name.size() + 8 || entry[0] != '.' || entry.substr(1, name.size()) != name) return false;
    if (whole_name && entry.size() != name.size() + 8) return false;
    if (entry[entry.size() - 7] != '.') return false;
    for (const char c : entry.substr(entry.size() - 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int remove_unheld(const std::string& folder, std::string_view name, bool whole_name) {
    if (name.empty()) return 0;
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!is_temp_name_of(entry, name, whole_name)) continue;
        const std::string path = it->path().string();
        // Only a regular file of this user, opened without following a link.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat now {};
        // A living writer holds its lock; a killed one holds it no more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace

std::string Save_Target_Through_Link(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target.string();
}

int Remove_Stale_Temporaries(const std::string& target) {
    return remove_unheld(Path_Folder(target), Path_File(target), true);
}

int Remove_Stale_Temporaries_Of_Prefix(const std::string& prefix) {
    return remove_unheld(Path_Folder(prefix), Path_File(prefix), false);
}

AtomicFileWriter::AtomicFileWriter(std::string target, const char* mode) : target_(std::move(target)) {
    Remove_Stale_Temporaries(target_);
    std::string folder = Path_Folder(target_);
    const std::string name = Path_File(target_);
    std::string pattern = Join_Path(folder.empty() ? std::string_view(".") : std::string_view(folder), "." + name + ".");
    pattern += "XXXXXX";
    // A writer elsewhere that found the new file before it was locked may
    // have taken it for a stale one: then the name is gone, and a new one is
    // made.
    for (int attempt = 0; attempt < 3 && !file_; ++attempt) {
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // A signal waits from the file's making until it is registered for
        // removal, or removed: a run ended meanwhile leaves no temporary file.
        const SignalsHeld held_signals;
        const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0) return;
        Call_File_Made_Hook(buffer.data());
        struct stat st {};
        struct stat now {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || ::lstat(buffer.data(), &now) != 0 ||
            now.st_ino != st.st_ino || now.st_dev != st.st_dev) {
            ::close(fd);
            continue;
        }
        file_.reset(::fdopen(fd, mode ? mode : "wb"));
        if (!file_) {
            ::unlink(buffer.data());
            ::close(fd);
            return;
        }
        temp_ = buffer.data();
        // A run ended by a signal leaves no temporary file of a save.
        Remove_At_Signal(temp_, fd);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        Forget_Signal_Removal(temp_);
    }
    file_.reset();
}

std::function<void(const std::string& target)>& Atomic_Write_Synced_Hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool AtomicFileWriter::Flush_To_Disk() {
    bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    // The content reaches the disk before the name points at it.
    ok = ok && ::fsync(::fileno(file_.get())) == 0;
    // The new file keeps the permissions of the one it replaces; a new
    // file gets the usual ones (mkstemp makes it private to the owner).
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto old_status = fs::status(target_, ec);
    if (!ec && fs::exists(old_status) && fs::is_regular_file(fs::symlink_status(target_, ec))) {
        ::fchmod(::fileno(file_.get()), static_cast<mode_t>(old_status.permissions() & fs::perms::mask));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(::fileno(file_.get()), 0666 & ~mask);
    }
    if (ok && Atomic_Write_Synced_Hook()) Atomic_Write_Synced_Hook()(target_);
    return ok;
}

AtomicFileWriter::Outcome AtomicFileWriter::Replace_If_Unchanged(
    const std::function<bool(const std::string& path)>& unchanged) {
    // After a swap the temporary name holds the old file, which is not the
    // one registered: a signal waits until it is removed or swapped back.
    const SignalsHeld held_signals;
    if (!unchanged) return std::rename(temp_.c_str(), target_.c_str()) == 0 ? Outcome::Replaced : Outcome::Failed;
    if (!unchanged(target_)) return Outcome::TargetChanged;
    struct stat st {};
    if (::lstat(target_.c_str(), &st) != 0) {
        // No target: made only if none appeared since the look.
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0)
            return Outcome::Replaced;
        if (errno == EEXIST) return Outcome::TargetChanged;
        if (errno != EINVAL && errno != ENOSYS) return Outcome::Failed;
    } else if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds what the target held at the swap.
        if (unchanged(temp_)) {
            ::unlink(temp_.c_str());
            return Outcome::Replaced;
        }
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0)
            return Outcome::TargetChanged;
        // The edit cannot be put back at its name: it is left at the
        // temporary name, which is not removed.
        temp_.clear();
        return Outcome::Failed;
    } else if (errno != EINVAL && errno != ENOSYS) {
        return Outcome::Failed;
    }
    // A file system that cannot swap names: the rename right after the look.
    return std::rename(temp_.c_str(), target_.c_str()) == 0 ? Outcome::Replaced : Outcome::Failed;
}

AtomicFileWriter::Outcome AtomicFileWriter::Commit_If_Unchanged(
    const std::function<bool(const std::string& path)>& unchanged) {
    if (!file_) return Outcome::Failed;
    // The lock on the temporary file is held until its name is the target's.
    const std::string temp = temp_;
    Outcome outcome = Flush_To_Disk() ? Replace_If_Unchanged(unchanged) : Outcome::Failed;
    if (outcome == Outcome::Replaced) temp_.clear();
    // Renamed, or left where an edit could not be put back: no longer ours
    // to remove.
    if (temp_.empty()) Forget_Signal_Removal(temp);
    if (std::fclose(file_.release()) != 0 && outcome == Outcome::Replaced) outcome = Outcome::Failed;
    if (!temp_.empty()) return outcome == Outcome::Replaced ? Outcome::Failed : outcome;
    sync_folder(target_);
    return outcome;
}

bool AtomicFileWriter::Commit() { return Commit_If_Unchanged(nullptr) == Outcome::Replaced; }

namespace {

// An open descriptor as a stream when it is a regular file: the descriptor
// goes back to blocking reads and writes, and is closed on refusal.
FilePtr regular_stream(int fd, const char* mode, bool empty_it) {
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (empty_it && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return nullptr;
    }
    FilePtr f(::fdopen(fd, mode));
    if (!f) ::close(fd);
    return f;
}

}  // namespace

FilePtr Open_For_Append(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    return regular_stream(fd, "ab", false);
}

FilePtr Open_Regular_File(const std::string& path, const char* mode) {
    if (!mode) return nullptr;
    const std::string_view m(mode);
    const bool plus = m.find('+') != std::string_view::npos;
    int flags = 0;
    switch (m.empty() ? '\0' : m[0]) {
        case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
        case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT; break;
        case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
        default: errno = EINVAL; return nullptr;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    return regular_stream(fd, mode, m[0] == 'w');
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

char lower_char(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// '*' any run, '?' one character; letters without regard to case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower_char(pattern[p]) == lower_char(name[n]))) {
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
    // Only regular files: a folder, a device or a pipe named by the user is
    // not read, and a pipe is not waited for.
    FilePtr f = Open_Regular_File(path, "rb");
    if (!f) return BoundedRead::Missing;
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) != 0 || st.st_size < 0) return BoundedRead::Missing;
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > limit) return BoundedRead::TooLarge;
    // The size found is read in one piece straight into the text; what the
    // file grew by since is read on in pieces, and a file that grows past
    // the limit while it is read is refused as well.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    char piece[4096];
    for (;;) {
        const std::size_t n = std::fread(piece, 1, sizeof piece, f.get());
        if (n == 0) break;
        if (bytes.size() + n > limit) return BoundedRead::TooLarge;
        bytes.append(piece, n);
    }
    if (std::ferror(f.get())) return BoundedRead::Missing;
    out = std::move(bytes);
    return BoundedRead::Ok;
}
