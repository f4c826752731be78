#pragma once
// File calls of the environment that have no screen: unique temporary files,
// file copies, replacing a file through a temporary file in the same folder,
// and the wildcard search in one folder.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Closes a C stream when its owner goes.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Creates a new, empty file with a unique name "<folder>/<prefix>XXXXXX"
// (mkstemp: the name is chosen and the file created in one step, so no other
// process can take it in between). Returns its path, or nullopt.
std::optional<std::string> Create_Unique_File(std::string_view folder, std::string_view prefix);

// Writes a file through a temporary file ".<name>.XXXXXX" in the target's
// folder; Commit flushes, syncs, closes and renames it over the target and
// syncs the folder. The temporary file is made new (never through a link), so
// a symbolic link at the target's name is replaced, not followed. A writer
// that is not committed removes its temporary file, and the old target stays
// as it was. The writer holds a lock on its temporary file while it lives; a
// temporary file of the same target that nobody holds is what a killed
// writer left, and the next writer of that target removes it.
class AtomicFileWriter {
public:
    // mode "wb" or "w+b" (the latter when the file is read back before the
    // commit).
    explicit AtomicFileWriter(std::string target, const char* mode = "wb");
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // The stream to write to (binary mode), or null when no temporary file
    // could be created.
    std::FILE* stream() const { return file_.get(); }
    // true when every byte reached the disk and the target was replaced.
    bool Commit();
    // Commit that replaces the target only while it holds what the caller
    // read from it: `unchanged` is asked with the target's path once every
    // byte reached the disk. Where the file system swaps two names in one
    // step, the target is swapped with the temporary file and `unchanged` is
    // asked once more about the file the swap displaced: an edit written
    // between the first look and the swap is found there, the swap is undone
    // and the edit stays. Elsewhere the rename follows the first look at
    // once. A target that did not exist is never replaced by this commit if
    // one appears meanwhile.
    enum class Outcome { Replaced, TargetChanged, Failed };
    Outcome Commit_If_Unchanged(const std::function<bool(const std::string& path)>& unchanged);
    const std::string& target() const { return target_; }

private:
    // Flushes, syncs and sets the permissions; false when a byte failed.
    bool Flush_To_Disk();
    Outcome Replace_If_Unchanged(const std::function<bool(const std::string& path)>& unchanged);
    std::string target_;
    std::string temp_;
    FilePtr file_;
};

// Called by every commit once the temporary file reached the disk, with the
// target's path, before the target is looked at or replaced (tests: a slow
// sync, during which another program writes the target). Empty by default.
std::function<void(const std::string& target)>& Atomic_Write_Synced_Hook();

// Removes the temporary files ".<name>.XXXXXX" of target that no living
// writer holds; returns how many were removed.
int Remove_Stale_Temporaries(const std::string& target);
// The same for the temporary files of every file whose path starts with
// prefix (".<name of prefix>*.XXXXXX" in its folder): a component's own.
int Remove_Stale_Temporaries_Of_Prefix(const std::string& prefix);

// Opens path for appending without following a symbolic link at its name
// (created when missing); null when it cannot be opened so or is no regular
// file.
FilePtr Open_For_Append(const std::string& path);

// fopen of a regular file: the file is opened without waiting (a named pipe
// in its place would block the open until some other process opened its
// other end) and refused unless it is a regular file; mode "w" empties it
// only after that check. Modes "r", "w" and "a", each with "+" and "b".
// Null when the file cannot be opened or is no regular file (errno EINVAL
// then).
FilePtr Open_Regular_File(const std::string& path, const char* mode);

// Writes bytes as the whole new content of target through an
// AtomicFileWriter; true when the target was replaced.
bool Write_File_Atomically(const std::string& target, std::string_view bytes);

// Copies source to target byte by byte through a temporary file beside the
// target. Non-zero on success; the flag is accepted as the environment's
// callers pass it (0) and not used.
int VURCopyFile(const char* source, const char* target, int flag);

// Wildcard search in one folder ('*' and '?', letters compared without regard
// to case). The found file name is the first member of the record.
struct DOSFindRecord {
    std::string name;
    // The search state; callers do not touch it.
    std::vector<std::string> matches;
    std::size_t next = 0;
};
// 0 when a file was found (its name in record.name), else non-zero.
int DOSFindFirstFile(const char* pattern, DOSFindRecord* record);
// The same for sub-folders ("*.*" matches every name).
int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record);
// 0 while a further file is found.
int DOSFindNext(DOSFindRecord* record);
void DOSFindClose(DOSFindRecord* record);

// Reads a whole regular file of at most `limit` bytes into out. The size is
// checked before anything is read, and a file that grows past the limit while
// it is read is refused too; on anything but Ok, out is left empty.
enum class BoundedRead { Ok, Missing, TooLarge };
BoundedRead Read_File_Bounded(const std::string& path, std::size_t limit, std::string& out);
