#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/files.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

using Folder = TestFolder;

std::size_t entries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(PlatformFiles, UniqueFilesAreCreatedAtOnce) {
    Folder f;
    const auto a = Create_Unique_File(f.path(), "VUR");
    const auto b = Create_Unique_File(f.path(), "VUR");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(fs::exists(*a));
    EXPECT_EQ(fs::path(*a).filename().string().substr(0, 3), "VUR");
    EXPECT_FALSE(Create_Unique_File(f / "missing", "VUR"));
}

TEST(PlatformFiles, ReplacingAFileIsAllOrNothing) {
    Folder f;
    const std::string target = f / "beam-.INP";
    Write_All(target, "alt");
    ::chmod(target.c_str(), 0640);
    {
        AtomicFileWriter w(target);
        ASSERT_NE(w.stream(), nullptr);
        std::fputs("halb", w.stream());
        // not committed: the old file stays and the temporary file goes
    }
    EXPECT_EQ(Read_All(target), "alt");
    EXPECT_EQ(entries(f.path()), 1u);
    {
        AtomicFileWriter w(target);
        std::fputs("neu", w.stream());
        EXPECT_TRUE(w.Commit());
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_EQ(Read_All(target), "neu");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(f.path()), 1u);

    AtomicFileWriter nowhere(f / "missing/x");
    EXPECT_EQ(nowhere.stream(), nullptr);
    EXPECT_FALSE(nowhere.Commit());
}

TEST(PlatformFiles, CopyAndSearch) {
    Folder f;
    const std::string big(200000, 'z');
    Write_All(f / "a.KAV", big);
    EXPECT_NE(VURCopyFile((f / "a.KAV").c_str(), (f / "b.kav").c_str(), 0), 0);
    EXPECT_EQ(Read_All(f / "b.kav"), big);
    EXPECT_EQ(VURCopyFile((f / "none").c_str(), (f / "c").c_str(), 0), 0);
    EXPECT_FALSE(fs::exists(f / "c"));
    fs::create_directory(f / "dir.KAV");

    DOSFindRecord r;
    std::vector<std::string> found;
    for (int rc = DOSFindFirstFile((f / "?.KAV").c_str(), &r); rc == 0; rc = DOSFindNext(&r)) found.push_back(r.name);
    DOSFindClose(&r);
    EXPECT_EQ(found, (std::vector<std::string>{"a.KAV", "b.kav"}));   // no folders
    EXPECT_NE(DOSFindFirstFile((f / "*.none").c_str(), &r), 0);
    DOSFindClose(&r);
    EXPECT_NE(DOSFindFirstFile((f / "x/*").c_str(), &r), 0);
    EXPECT_NE(DOSFindNext(&r), 0);
}
