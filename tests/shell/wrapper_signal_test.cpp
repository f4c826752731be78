// An interrupt, hang-up or termination at any step of the wrapper's start
// ends the run by that signal: the program does not go on to save, the
// wrapper's temporary folder is gone and the wrapper never hangs.
//
// The wrapper brth.sh runs on a copy of its scripts. Every command it starts
// is a stand-in that claims the next step number and then runs the real
// command; the stand-in of the step under test sends the signal to the
// wrapper's process group, before it runs the real command or after it ran it
// and before it passes its output on (for mktemp: the folder is made and its
// name not yet printed). A run without a signal counts the steps; the test
// then signals at each of them. The program is a stand-in that appends a line
// to the input file, as a save would.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace wrapper_signal_tests {
namespace {

namespace fs = std::filesystem;

const char* const Input = "12 0\n1 2 3\n";
const char* const Saved_Line = "saved\n";

// The body of a stand-in: claims the next step number (a file made with
// O_EXCL, so that the commands of a pipeline count apart), records its name,
// sends the signal at the step under test and runs the real command.
std::string Stand_In(const std::string& bin, const std::string& name, const std::string& real) {
    return "#!/bin/sh\n"
           "B='" + bin + "'\n"
           "n=1\n"
           "set -C\n"
           "while ! true 2>/dev/null >\"$B/step.$n\"; do n=$((n + 1)); done\n"
           "set +C\n"
           "echo '" + name + "' >\"$B/step.$n\"\n"
           "read target <\"$B/target\"; read sig <\"$B/signal\"; read when <\"$B/when\"\n"
           "if [ \"$n\" = \"$target\" ]; then\n"
           "  case \"$when\" in\n"
           "    before) kill -s \"$sig\" 0 ;;\n"
           "    parent) kill -s \"$sig\" \"$PPID\"; exec /bin/cat \"$B/never\" ;;\n"
           "    after) out=$(" + real + " \"$@\"); st=$?; kill -s \"$sig\" 0\n"
           "      [ -z \"$out\" ] || printf '%s\\n' \"$out\"; exit $st ;;\n"
           "  esac\n"
           "fi\n"
           "exec " + real + " \"$@\"\n";
}

void Write_Script(const std::string& path, const std::string& body) {
    Write_All(path, body);
    chmod(path.c_str(), 0755);
}

struct Outcome {
    bool hung = false;
    // A process of the wrapper's group was still there when the wrapper
    // had ended (the program it left behind).
    bool left_running = false;
    int status = -1;
    std::string err;
};

// A test folder with the wrapper's copy, the stand-ins and a component.
class SignalledWrapper {
public:
    SignalledWrapper() {
        for (const char* dir : {"repo/src", "repo/app", "repo/cmake", "repo/build/app", "bin/real", "home", "tmp",
                                "work"})
            fs::create_directories(folder_ / std::string(dir));
        for (const char* name : {"brth.sh", "tools.sh"})
            fs::copy_file(std::string(BRTH_SOURCE_DIR) + "/" + name, folder_ / ("repo/" + std::string(name)));
        const std::string bin = folder_ / "bin";
        // The real commands the wrapper's start runs; the package query and
        // the build stand in for dpkg and cmake.
        for (const char* name : {"find", "stat", "head", "awk", "mktemp", "mkdir", "touch", "rm", "nproc", "tail"}) {
            const char* found = nullptr;
            for (const char* dir : {"/usr/bin/", "/bin/"})
                if (access((std::string(dir) + name).c_str(), X_OK) == 0) {
                    found = dir;
                    break;
                }
            if (found) fs::create_symlink(std::string(found) + name, bin + "/real/" + name);
        }
        Write_Script(bin + "/real/dpkg-query", "#!/bin/sh\nshift 2\nfor p in \"$@\"; do echo \"$p install ok installed\"; done\n");
        Write_Script(bin + "/real/cmake", "#!/bin/sh\nexit 0\n");
        for (const fs::directory_entry& e : fs::directory_iterator(bin + "/real")) {
            const std::string name = e.path().filename();
            Write_Script(bin + "/" + name, Stand_In(bin, name, "'" + e.path().string() + "'"));
        }
        // The program: a save appends a line to the input file.
        Write_Script(bin + "/real/brth", "#!/bin/sh\nprintf 'saved\\n' >>\"$1-.INP\"\nexit 0\n");
        // A program that runs until a signal ends it opens this pipe, which
        // nobody writes.
        mkfifo((bin + "/never").c_str(), 0600);
        Write_Script(folder_ / "repo/build/app/brth", Stand_In(bin, "program", "'" + bin + "/real/brth'"));
        // The wrapper builds: a build description newer than the program.
        Write_All(folder_ / "repo/build/build.ninja", "");
        Write_All(folder_ / "repo/CMakeLists.txt", "");
        Write_All(folder_ / "work/beam-.INP", Input);
    }

    // Runs the wrapper in a process group of its own; `target` 0 sends no
    // signal. A run that has not ended after 20 seconds is a hang: its group is
    // killed.
    Outcome Run(int target, int sig, const char* when) const {
        const std::string bin = folder_ / "bin";
        for (const fs::directory_entry& e : fs::directory_iterator(bin))
            if (e.path().filename().string().rfind("step.", 0) == 0) fs::remove(e.path());
        Write_All(bin + "/target", std::to_string(target) + "\n");
        Write_All(bin + "/signal", std::string(sig == SIGINT ? "INT" : sig == SIGHUP ? "HUP" : "TERM") + "\n");
        Write_All(bin + "/when", std::string(when) + "\n");
        // Every run takes the same steps: the package query, the log and RUDA
        // folders are made anew; the temporary folders start empty.
        for (const char* made : {"stamp", "logs", "home/.local", "tmp"}) fs::remove_all(folder_ / std::string(made));
        fs::create_directories(folder_ / "tmp");
        // The sources look newer than the program on every run.
        Write_All(folder_ / "repo/src/a.cpp", "");
        const std::vector<std::string> env = {
            "PATH=" + bin + ":/usr/bin:/bin", "HOME=" + (folder_ / "home"), "TMPDIR=" + (folder_ / "tmp"),
            "BRTH_LOG_DIR=" + (folder_ / "logs"), "BRTH_PACKAGES_STAMP=" + (folder_ / "stamp"),
            "BRTH_DPKG_STATUS=" + (folder_ / "dpkg-status"), "VUR_SCRIPT=" + (folder_ / "script")};
        std::vector<char*> envp;
        for (const std::string& s : env) envp.push_back(const_cast<char*>(s.c_str()));
        envp.push_back(nullptr);
        const std::string repo = folder_ / "repo", component = folder_ / "work/beam", err = folder_ / "err";
        Outcome out;
        const pid_t child = fork();
        if (child < 0) return out;
        if (child == 0) {
            setpgid(0, 0);
            for (const int s : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) std::signal(s, SIG_DFL);
            const int null = open("/dev/null", O_RDWR);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (null < 0 || e < 0 || chdir(repo.c_str()) != 0) _exit(126);
            dup2(null, 0);
            dup2(null, 1);
            dup2(e, 2);
            char* const argv[] = {const_cast<char*>("bash"), const_cast<char*>("./brth.sh"),
                                  const_cast<char*>(component.c_str()), nullptr};
            execve("/bin/bash", argv, envp.data());
            _exit(127);
        }
        setpgid(child, child);
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
        pollfd p{pidfd, POLLIN, 0};
        if (pidfd < 0 || poll(&p, 1, 20000) != 1) {
            out.hung = true;
            kill(-child, SIGKILL);
        }
        if (pidfd >= 0) close(pidfd);
        waitpid(child, &out.status, 0);
        // The program the wrapper waits for is gone when the wrapper has
        // ended. (A command that got the group's signal itself may still be
        // dying.) Whatever is left is killed.
        out.left_running = !out.hung && kill(-child, 0) == 0;
        kill(-child, SIGKILL);
        out.err = Read_All(err);
        return out;
    }

    // The steps of the last run, in order.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (int n = 1; fs::exists(folder_ / ("bin/step." + std::to_string(n))); ++n) {
            std::string name = Read_All(folder_ / ("bin/step." + std::to_string(n)));
            if (!name.empty() && name.back() == '\n') name.pop_back();
            steps.push_back(name);
        }
        return steps;
    }

    std::string Input_Now() const { return Read_All(folder_ / "work/beam-.INP"); }
    void Reset_Input() const { Write_All(folder_ / "work/beam-.INP", Input); }
    bool Temp_Left() const { return !fs::is_empty(folder_ / "tmp"); }

private:
    TestFolder folder_;
};

bool Ended_By(int status, int sig) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == sig) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig);
}

TEST(WrapperSignals, EverySignalAtEveryStepOfTheStartEndsTheRunAndLeavesNothing) {
    SignalledWrapper w;
    const Outcome calm = w.Run(0, SIGINT, "before");
    ASSERT_FALSE(calm.hung);
    ASSERT_TRUE(WIFEXITED(calm.status) && WEXITSTATUS(calm.status) == 0) << calm.err;
    ASSERT_EQ(w.Input_Now(), std::string(Input) + Saved_Line);
    EXPECT_FALSE(w.Temp_Left());
    const std::vector<std::string> steps = w.Steps();
    std::size_t program = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == "program") program = i;
    ASSERT_LT(program, steps.size());
    // The start makes the temporary folder, builds, and asks for the packages.
    for (const char* name : {"mktemp", "cmake", "dpkg-query", "find"})
        EXPECT_NE(std::find(steps.begin(), steps.end(), name), steps.end()) << name;

    for (std::size_t i = 0; i < steps.size(); ++i)
        for (const int sig : {SIGINT, SIGHUP, SIGTERM})
            for (const char* when : {"before", "after"}) {
                SCOPED_TRACE(std::to_string(i + 1) + " " + steps[i] + " " + when + " signal " + std::to_string(sig));
                w.Reset_Input();
                const Outcome o = w.Run(static_cast<int>(i + 1), sig, when);
                ASSERT_FALSE(o.hung) << o.err;
                EXPECT_TRUE(Ended_By(o.status, sig)) << o.status << "\n" << o.err;
                // The program saved only where it ran to its end before the signal.
                const bool saved = i > program || (i == program && std::string(when) == "after");
                EXPECT_EQ(w.Input_Now(), saved ? std::string(Input) + Saved_Line : std::string(Input));
                EXPECT_FALSE(w.Temp_Left());
            }
}

// A signal sent to the wrapper alone while the program runs reaches the
// program: the wrapper does not wait for a program that goes on to save.
TEST(WrapperSignals, ASignalToTheWrapperAloneEndsTheProgramItRuns) {
    SignalledWrapper w;
    ASSERT_FALSE(w.Run(0, SIGINT, "before").hung);
    const std::vector<std::string> steps = w.Steps();
    const auto at = std::find(steps.begin(), steps.end(), "program");
    ASSERT_NE(at, steps.end());
    const int program = static_cast<int>(at - steps.begin()) + 1;
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        w.Reset_Input();
        const Outcome o = w.Run(program, sig, "parent");
        ASSERT_FALSE(o.hung) << o.err;
        EXPECT_FALSE(o.left_running);
        EXPECT_TRUE(Ended_By(o.status, sig)) << o.status << "\n" << o.err;
        EXPECT_EQ(w.Input_Now(), Input);
        EXPECT_FALSE(w.Temp_Left());
    }
}

}  // namespace
}  // namespace wrapper_signal_tests
