// Files removed when a signal ends the run; SIGXFSZ ignored.
//
// The handler may use only async-signal-safe calls: it reads fixed slots
// (no allocation, no locks), compares each name with its open file by stat
// and fstat, unlinks, then ends the process by the same signal with its
// default action, so that the caller sees how the run ended.

#include "platform/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int SLOT_COUNT = 32;
constexpr std::size_t PATH_BYTES = 4096;

struct Slot {
    // 0 free, 1 being filled or emptied, 2 in use; the handler reads only
    // slots in use.
    std::atomic<int> state{0};
    int fd = -1;
    char path[PATH_BYTES] = {};
};

Slot slots[SLOT_COUNT];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

void remove_slot_file(const Slot& slot) {
    struct stat at_name {}, held {};
    if (::lstat(slot.path, &at_name) == 0 && ::fstat(slot.fd, &held) == 0 && at_name.st_dev == held.st_dev &&
        at_name.st_ino == held.st_ino)
        ::unlink(slot.path);
}

void remove_registered() {
    for (const Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == 2) remove_slot_file(slot);
}

extern "C" void on_ending_signal(int sig) {
    const int saved_errno = errno;
    remove_registered();
    // The default action ends the process by the signal.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
    errno = saved_errno;
}

}  // namespace

void Install_Run_Signal_Handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    // While the handler removes the files, the other ending signals wait.
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&action.sa_mask, sig);
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        struct sigaction old {};
        // A signal the starting process ignores (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

void Remove_At_Signal(const std::string& path, int fd) {
    if (fd < 0 || path.empty() || path.size() >= PATH_BYTES) return;
    for (Slot& slot : slots) {
        int expected = 0;
        if (!slot.state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) continue;
        slot.fd = fd;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(2, std::memory_order_release);
        return;
    }
}

void Forget_Signal_Removal(const std::string& path) {
    for (Slot& slot : slots) {
        int expected = 2;
        if (slot.path != path || !slot.state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
            continue;
        slot.fd = -1;
        slot.path[0] = '\0';
        slot.state.store(0, std::memory_order_release);
        return;
    }
}

int Signal_Removals_Registered() {
    int n = 0;
    for (const Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == 2) ++n;
    return n;
}

SignalsHeld::SignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&ending, sig);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

std::function<void(const std::string&)>& File_Made_Hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void Call_File_Made_Hook(const std::string& path) {
    if (const auto& hook = File_Made_Hook()) hook(path);
}
