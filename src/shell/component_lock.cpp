// A run's hold on its component.

#include "shell/component_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/component_files.h"
#include "platform/files.h"
#include "platform/signals.h"

namespace {

struct LockHolder {
    int fd = -1;
    std::string path;

    LockHolder() = default;
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { Release(); }

    void Release() {
        if (fd < 0) return;
        // The file is removed while the lock is still held, and only when
        // the name still is this file: a run that opened it meanwhile finds
        // its name gone after it got the lock, and tries again.
        struct stat at_name {}, held {};
        if (::stat(path.c_str(), &at_name) == 0 && ::fstat(fd, &held) == 0 && at_name.st_dev == held.st_dev &&
            at_name.st_ino == held.st_ino)
            ::unlink(path.c_str());
        Forget();
        ::close(fd);
        fd = -1;
        path.clear();
    }
    // Taken: a run ended by a signal leaves no lock file behind.
    void Take(int held_fd, const std::string& name) {
        fd = held_fd;
        path = name;
        Remove_At_Signal(path, fd);
    }
    void Forget() { Forget_Signal_Removal(path); }
};

// The input file as the run read it, and whether the reading stopped short.
struct InputSnapshot {
    bool remembered = false;
    std::optional<std::string> bytes;
    bool read_incomplete = false;
};

// The run's hold on its component: the lock, the input file as read and
// how many times the input file was saved.
struct ComponentHold {
    LockHolder lock;
    InputSnapshot input;
    int saves = 0;
};
ComponentHold& hold() {
    static ComponentHold h;
    return h;
}
LockHolder& holder() { return hold().lock; }
InputSnapshot& snapshot() { return hold().input; }
int& saves() { return hold().saves; }

}  // namespace

ComponentLock Lock_Component() {
    LockHolder& h = holder();
    if (h.fd >= 0) return ComponentLock::Held;
    const auto name = Component_Filename(COMPONENT_LOCK_SUFFIX);
    if (!name) return ComponentLock::Unavailable;
    // A few rounds: the run that held the lock may remove the file between
    // our open and our lock.
    for (int round = 0; round < 8; ++round) {
        // A signal waits from the file's making until it is registered for
        // removal, or closed: a run ended meanwhile leaves no lock behind.
        const SignalsHeld held_signals;
        const int fd = ::open(name->c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) return ComponentLock::Unavailable;
        Call_File_Made_Hook(*name);
        struct stat held {};
        // Only a regular file of this user is a lock: a pipe, a device or
        // another user's file in its place would let two runs edit at once.
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) {
            ::close(fd);
            return ComponentLock::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? ComponentLock::InUse : ComponentLock::Unavailable;
        }
        struct stat at_name {};
        if (::stat(name->c_str(), &at_name) == 0 && at_name.st_dev == held.st_dev && at_name.st_ino == held.st_ino) {
            h.Take(fd, *name);
            return ComponentLock::Held;
        }
        ::close(fd);
    }
    return ComponentLock::InUse;
}

void Unlock_Component() { holder().Release(); }

LockConfirmation Confirm_Component_Lock() {
    LockHolder& h = holder();
    if (h.fd < 0) return LockConfirmation::Held;
    struct stat at_name {}, held {};
    if (::stat(h.path.c_str(), &at_name) == 0 && ::fstat(h.fd, &held) == 0 && at_name.st_dev == held.st_dev &&
        at_name.st_ino == held.st_ino)
        return LockConfirmation::Held;
    // The locked file has no name any more (or another file took it): it
    // keeps no other run out. The lock is taken at the name as at the start.
    h.Forget();
    ::close(h.fd);
    h.fd = -1;
    h.path.clear();
    return Lock_Component() == ComponentLock::Held ? LockConfirmation::Retaken : LockConfirmation::Lost;
}

bool& Input_Read_Incomplete() { return snapshot().read_incomplete; }

void Remember_Input_File(std::optional<std::string> bytes) {
    snapshot().remembered = true;
    snapshot().bytes = std::move(bytes);
}

void Forget_Input_File() {
    snapshot() = InputSnapshot{};
}

std::optional<std::string> Input_File_Bytes_Now() {
    const auto name = Component_Filename("-.INP");
    if (!name) return std::nullopt;
    std::string bytes;
    if (Read_File_Bounded(*name, INPUT_FILE_MAX_BYTES, bytes) != BoundedRead::Ok) return std::nullopt;
    return bytes;
}

int Input_File_Saves() { return saves(); }
void Count_Input_File_Save() { ++saves(); }

bool File_Holds_Input_As_Read(const std::string& path) {
    const InputSnapshot& s = snapshot();
    if (!s.remembered) return true;
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!s.bytes) return !exists;
    if (!exists) return false;
    std::string now;
    return Read_File_Bounded(path, INPUT_FILE_MAX_BYTES, now) == BoundedRead::Ok && now == *s.bytes;
}

bool Input_File_Changed_On_Disk() {
    const auto name = Component_Filename("-.INP");
    return name && !File_Holds_Input_As_Read(*name);
}
