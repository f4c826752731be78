// The wrapper's folders: TEMP is a fresh private folder of each run, never a
// fixed name in the shared temporary folder that another user could have
// made first; RUDA, the user's own sets, lies in the user's XDG data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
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
