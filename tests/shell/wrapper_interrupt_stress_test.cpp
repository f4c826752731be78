// Ctrl-C at the instant the wrapper's temporary folder appears, as a user's
// terminal sends it: SIGINT to the wrapper's whole process group, with the
// real mktemp making the folder. Every run must end by the signal, leave the
// input as it was and the temporary folder gone; none may end 0 (the signal
// lost: the program ran and saved) and none may hang.
//
// The instant is found with inotify on the folder mktemp makes its folder
// in: the signal goes out as soon as the folder's creation is reported,
// while mktemp is still printing its name or the wrapper is taking it. The
// wrapper runs on a copy of its scripts with every real command of its start;
// the build is up to date and the packages are known to be installed, so the
// start goes straight to the folder. The program is a stand-in that reads a
// line from its standard input, then saves (appends a line to the input file)
// and ends 0. A signalled run gives it a pipe that nobody writes: the program
// ends only when the signal reaches it (from the group or from the wrapper),
// whenever the signal lands, and a signal the wrapper lost leaves the run
// waiting: a hang. The run without a signal reads the end of /dev/null.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace wrapper_interrupt_stress_tests {
namespace {

namespace fs = std::filesystem;

const char* const Input = "12 0\n1 2 3\n";

// How long a run may take before it counts as hung.
constexpr int Hang_Ms = 20000;

struct Tally {
    int runs = 0;
    int signal_missed = 0;  // the folder never appeared
    int ended_0 = 0;        // the signal was lost
    int hung = 0;           // alive 20 s after the signal
    int other_end = 0;      // ended neither by the signal nor 0
    int saved = 0;          // the input file was changed
    int temp_left = 0;      // the temporary folder was left behind
    std::string first_err;
};

class InterruptedStart {
public:
    InterruptedStart() {
        for (const char* dir : {"repo/src", "repo/app", "repo/cmake", "repo/build/app", "bin", "home", "tmp", "work"})
            fs::create_directories(folder_ / std::string(dir));
        for (const char* name : {"brth.sh", "tools.sh"})
            fs::copy_file(std::string(BRTH_SOURCE_DIR) + "/" + name, folder_ / ("repo/" + std::string(name)));
        Write_All(folder_ / "repo/CMakeLists.txt", "");
        Write_All(folder_ / "repo/src/a.cpp", "");
        Write_All(folder_ / "dpkg-status", "");
        // Every package is installed; the first run writes the stamp that
        // spares the later runs the query.
        Write_Script(folder_ / "bin/dpkg-query",
                     "#!/bin/sh\nshift 2\nfor p in \"$@\"; do echo \"$p install ok installed\"; done\n");
        Write_Script(folder_ / "bin/cmake", "#!/bin/sh\nexit 0\n");
        Write_Script(folder_ / "repo/build/app/brth", "#!/bin/sh\nread -r go\nprintf 'saved\\n' >>\"$1-.INP\"\nexit 0\n");
        Write_All(folder_ / "repo/build/build.ninja", "");
        // The program is newer than every source and build description.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* old : {"repo/CMakeLists.txt", "repo/src/a.cpp", "repo/src", "repo/app", "repo/cmake",
                                "dpkg-status"})
            fs::last_write_time(folder_ / std::string(old), past);
        Write_All(folder_ / "work/beam-.INP", Input);
    }

    // One run of the wrapper in a process group of its own; with `interrupt`
    // the group gets SIGINT the instant a folder appears in the temporary
    // folder. Returns false when the run could not be made.
    bool Run(bool interrupt, Tally& tally) const {
        const std::string tmp = folder_ / "tmp";
        for (const fs::directory_entry& e : fs::directory_iterator(tmp)) fs::remove_all(e.path());
        Write_All(folder_ / "work/beam-.INP", Input);
        // The program's standard input: a pipe the test holds open and never
        // writes, or the end of /dev/null.
        int never[2] = {-1, -1};
        if (interrupt && pipe2(never, O_CLOEXEC) != 0) return false;
        const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0 || inotify_add_watch(watch, tmp.c_str(), IN_CREATE) < 0) {
            if (watch >= 0) close(watch);
            for (const int fd : never)
                if (fd >= 0) close(fd);
            return false;
        }
        const std::vector<std::string> env = {
            "PATH=" + (folder_ / "bin") + ":/usr/bin:/bin", "HOME=" + (folder_ / "home"), "TMPDIR=" + tmp,
            "BRTH_LOG_DIR=" + (folder_ / "logs"), "BRTH_PACKAGES_STAMP=" + (folder_ / "stamp"),
            "BRTH_DPKG_STATUS=" + (folder_ / "dpkg-status"), "VUR_SCRIPT=" + (folder_ / "script")};
        std::vector<char*> envp;
        for (const std::string& s : env) envp.push_back(const_cast<char*>(s.c_str()));
        envp.push_back(nullptr);
        const std::string repo = folder_ / "repo", component = folder_ / "work/beam", err = folder_ / "err";
        const pid_t child = fork();
        if (child < 0) {
            close(watch);
            for (const int fd : never)
                if (fd >= 0) close(fd);
            return false;
        }
        if (child == 0) {
            setpgid(0, 0);
            for (const int s : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) std::signal(s, SIG_DFL);
            const int null = open("/dev/null", O_RDWR);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (null < 0 || e < 0 || chdir(repo.c_str()) != 0) _exit(126);
            dup2(interrupt ? never[0] : null, 0);
            dup2(null, 1);
            dup2(e, 2);
            char* const argv[] = {const_cast<char*>("bash"), const_cast<char*>("./brth.sh"),
                                  const_cast<char*>(component.c_str()), nullptr};
            execve("/bin/bash", argv, envp.data());
            _exit(127);
        }
        setpgid(child, child);
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
        if (never[0] >= 0) close(never[0]);
        bool ended = false, hung = false;
        if (interrupt) {
            // Until the folder appears or the wrapper ends, bounded.
            bool seen = false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Hang_Ms);
            while (!seen && !ended && std::chrono::steady_clock::now() < deadline) {
                pollfd p[2] = {{watch, POLLIN, 0}, {pidfd, POLLIN, 0}};
                if (poll(p, 2, 1000) < 0) break;
                if (p[0].revents & POLLIN) {
                    alignas(inotify_event) char buffer[4096];
                    const ssize_t n = read(watch, buffer, sizeof buffer);
                    for (ssize_t at = 0; at < n;) {
                        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
                        if (ev->mask & IN_ISDIR) seen = true;
                        at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
                    }
                    if (seen) kill(-child, SIGINT);
                }
                if (!seen && (p[1].revents & POLLIN)) ended = true;
            }
            if (!seen) ++tally.signal_missed;
        }
        pollfd p{pidfd, POLLIN, 0};
        if (pidfd < 0 || poll(&p, 1, Hang_Ms) != 1) {
            hung = true;
            kill(-child, SIGKILL);
        }
        if (pidfd >= 0) close(pidfd);
        close(watch);
        if (never[1] >= 0) close(never[1]);
        int status = 0;
        waitpid(child, &status, 0);
        kill(-child, SIGKILL);
        if (!interrupt) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ++tally.runs;
        const bool by_int = (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) ||
                            (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT);
        if (hung)
            ++tally.hung;
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ++tally.ended_0;
        else if (!by_int)
            ++tally.other_end;
        if (Read_All(folder_ / "work/beam-.INP") != Input) ++tally.saved;
        if (!fs::is_empty(tmp)) ++tally.temp_left;
        if ((hung || !by_int) && tally.first_err.empty()) tally.first_err = Read_All(err);
        return true;
    }

private:
    static void Write_Script(const std::string& path, const std::string& body) {
        Write_All(path, body);
        chmod(path.c_str(), 0755);
    }

    TestFolder folder_;
};

TEST(WrapperInterruptStress, CtrlCTheInstantTheTemporaryFolderAppearsIsNeverLost) {
    InterruptedStart w;
    // A run without the signal saves and ends 0 (and writes the packages' stamp).
    Tally none;
    ASSERT_TRUE(w.Run(false, none));
    constexpr int Runs = 300;
    Tally t;
    for (int i = 0; i < Runs; ++i) ASSERT_TRUE(w.Run(true, t));
    EXPECT_EQ(t.runs, Runs);
    EXPECT_EQ(t.signal_missed, 0);
    EXPECT_EQ(t.ended_0, 0) << "runs that ended 0 of " << Runs;
    EXPECT_EQ(t.hung, 0) << "runs alive " << Hang_Ms / 1000 << " s after the signal, of " << Runs;
    EXPECT_EQ(t.other_end, 0);
    EXPECT_EQ(t.saved, 0);
    EXPECT_EQ(t.temp_left, 0);
    EXPECT_TRUE(t.first_err.empty()) << t.first_err;
}

}  // namespace
}  // namespace wrapper_interrupt_stress_tests
