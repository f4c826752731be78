// The wrapper's folders: TEMP is a fresh private folder of each run, never a
// fixed name in the shared temporary folder that another user could have
// made first; RUDA, the user's own sets, lies in the user's XDG data folder.
// And its package check, which asks dpkg only when something changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_folder.h"

namespace {

struct Folders {
    std::string temp, ruda;
    int status = -1;
};

// Runs the wrapper's environment set-up in a shell with the given
// environment assignments and answers the folders it chose.
Folders Set_Up(const std::string& assignments) {
    const std::string command = "env -u TEMP -u RUDA -u XDG_DATA_HOME " + assignments +
                                " bash -c 'source \"" BRTH_SOURCE_DIR "/tools.sh\" && brth_set_environment && "
                                "printf \"%s\\n%s\\n\" \"$TEMP\" \"$RUDA\"' 2>/dev/null";
    Folders f;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return f;
    std::array<char, 4096> line{};
    if (std::fgets(line.data(), line.size(), p)) f.temp = std::string(line.data()).substr(0, std::string(line.data()).size() - 1);
    if (std::fgets(line.data(), line.size(), p)) f.ruda = std::string(line.data()).substr(0, std::string(line.data()).size() - 1);
    f.status = ::pclose(p);
    return f;
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0xFFFF;
    return st.st_mode & 07777;
}

}  // namespace

TEST(WrapperEnvironment, TempIsFreshAndPrivateRudaLivesInTheHome) {
    TestFolder tmp, home;
    // A folder of the old fixed name, as another user could have made it.
    std::filesystem::create_directory(tmp / ("brth-" + std::to_string(::getuid())));
    const std::string env = "TMPDIR=" + tmp.path() + " HOME=" + home.path();
    const Folders a = Set_Up(env);
    const Folders b = Set_Up(env);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_NE(a.temp, b.temp);
    for (const Folders* f : {&a, &b}) {
        EXPECT_EQ(f->temp.rfind(tmp.path() + "/brth.", 0), 0u) << f->temp;
        EXPECT_EQ(Mode(f->temp), 0700u) << f->temp;
    }
    EXPECT_EQ(a.ruda, home / ".local/share/brth");
    EXPECT_EQ(b.ruda, a.ruda);
    EXPECT_EQ(Mode(a.ruda), 0700u);
    // An absolute XDG data folder is taken; a relative one is not.
    TestFolder xdg;
    const Folders c = Set_Up(env + " XDG_DATA_HOME=" + xdg.path());
    EXPECT_EQ(c.ruda, xdg / "brth");
    EXPECT_EQ(Mode(c.ruda), 0700u);
    const Folders d = Set_Up(env + " XDG_DATA_HOME=relative");
    EXPECT_EQ(d.ruda, a.ruda);
    // Folders the user set are kept as they are.
    const Folders e = Set_Up(env + " TEMP=" + tmp.path() + " RUDA=" + xdg.path());
    EXPECT_EQ(e.temp, tmp.path());
    EXPECT_EQ(e.ruda, xdg.path());
}

namespace {

// Runs the wrapper's package check with a stand-in dpkg-query (and apt-get)
// that log their calls: every package is installed except those named in
// `missing`. Answers the check's exit status.
int Check_Packages(const TestFolder& dir, const std::string& missing) {
    const std::string fake = dir / "bin";
    std::filesystem::create_directories(fake);
    Write_All(fake + "/dpkg-query",
              "#!/bin/sh\necho query >>\"" + (dir / "calls") + "\"\nshift 2\n"
              "for p in \"$@\"; do case \" " + missing + " \" in *\" $p \"*) ;; "
              "*) echo \"$p install ok installed\" ;; esac; done\n");
    Write_All(fake + "/apt-get", "#!/bin/sh\necho apt-get >>\"" + (dir / "calls") + "\"\nexit 1\n");
    std::filesystem::permissions(fake + "/dpkg-query", std::filesystem::perms::owner_all);
    std::filesystem::permissions(fake + "/apt-get", std::filesystem::perms::owner_all);
    const std::string command = "PATH=\"" + fake + ":$PATH\" BRTH_PACKAGES_STAMP=\"" + (dir / "build/stamp") +
                                "\" BRTH_DPKG_STATUS=\"" + (dir / "status") + "\" BRTH_LOG_DIR=\"" + (dir / "logs") +
                                "\" bash -c 'source \"" BRTH_SOURCE_DIR "/tools.sh\" && brth_install_dependencies' "
                                ">/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Calls(const TestFolder& dir, const std::string& what) {
    const std::string log = Read_All(dir / "calls");
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

void Set_Age(const std::string& path, int seconds_ago) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(seconds_ago));
}

}  // namespace

// The package check queries dpkg only when its database changed since the
// last check that found every package, or when the list of packages did.
TEST(WrapperEnvironment, PackageCheckSkipsTheQueryWhileNothingChanged) {
    TestFolder dir;
    Write_All(dir / "status", "");
    Set_Age(dir / "status", 100);
    ASSERT_EQ(Check_Packages(dir, ""), 0);
    EXPECT_EQ(Calls(dir, "query"), 1);
    ASSERT_TRUE(std::filesystem::exists(dir / "build/stamp"));
    Set_Age(dir / "build/stamp", 50);
    EXPECT_EQ(Check_Packages(dir, ""), 0);
    EXPECT_EQ(Calls(dir, "query"), 1);
    // A package installed or removed since: dpkg's status file is newer.
    Set_Age(dir / "status", 10);
    EXPECT_EQ(Check_Packages(dir, ""), 0);
    EXPECT_EQ(Calls(dir, "query"), 2);
    // Another list of packages than the stamp's.
    Set_Age(dir / "build/stamp", 5);
    Write_All(dir / "build/stamp", "cmake\n");
    Set_Age(dir / "build/stamp", 5);
    EXPECT_EQ(Check_Packages(dir, ""), 0);
    EXPECT_EQ(Calls(dir, "query"), 3);
    // A missing package leaves no stamp: the next run asks again.
    std::filesystem::remove(dir / "build/stamp");
    EXPECT_NE(Check_Packages(dir, "xdotool"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "build/stamp"));
    EXPECT_NE(Check_Packages(dir, "xdotool"), 0);
    EXPECT_EQ(Calls(dir, "query"), 5);
}

// A signal that comes right after mktemp made the run's TEMP folder, before
// the wrapper knew it (a stand-in mktemp makes the folder with the real one,
// prints it and signals the wrapper, or its whole process group): the
// wrapper ends by that signal and its exit trap removes the folder.
TEST(WrapperEnvironment, ASignalRightAfterTheTempFolderWasMadeLeavesNoFolder) {
    TestFolder tmp, home, bin;
    Write_All(bin / "mktemp",
              "#!/bin/sh\n"
              "dir=$(/usr/bin/mktemp \"$@\") || exit 1\n"
              "printf '%s\\n' \"$dir\"\n"
              "kill -s \"$FAKE_SIGNAL\" -- \"$FAKE_TARGET\"\n");
    std::filesystem::permissions(bin / "mktemp", std::filesystem::perms::owner_all);
    struct Case {
        const char* signal;
        int number;
        bool group;
    };
    for (const Case c : {Case{"HUP", SIGHUP, false}, Case{"TERM", SIGTERM, false}, Case{"HUP", SIGHUP, true},
                         Case{"TERM", SIGTERM, true}}) {
        SCOPED_TRACE(std::string(c.signal) + (c.group ? " to the process group" : " to the wrapper"));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setpgid(0, 0);
            const std::string path = "PATH=" + bin.path() + ":/usr/bin:/bin", tmpdir = "TMPDIR=" + tmp.path(),
                              homedir = "HOME=" + home.path(), sig = std::string("FAKE_SIGNAL=") + c.signal;
            const char* script = c.group ? "export FAKE_TARGET=-$$; set -euo pipefail; source \"$0\"; "
                                           "trap 'brth_on_exit $?' EXIT; brth_set_environment; echo not-ended"
                                         : "export FAKE_TARGET=$$; set -euo pipefail; source \"$0\"; "
                                           "trap 'brth_on_exit $?' EXIT; brth_set_environment; echo not-ended";
            const char* argv[] = {"bash", "-c", script, BRTH_SOURCE_DIR "/tools.sh", nullptr};
            const char* envp[] = {path.c_str(), tmpdir.c_str(), homedir.c_str(), sig.c_str(), nullptr};
            for (const int s : {SIGINT, SIGHUP, SIGTERM}) std::signal(s, SIG_DFL);
            ::execve("/bin/bash", const_cast<char* const*>(argv), const_cast<char* const*>(envp));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.number);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a folder was left in TMPDIR";
    }
}
