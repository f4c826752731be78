// Files a user hands over are read only up to a size limit, checked before
// anything is read: scripts and key files. The large files are sparse, so
// they take no room on the disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/keyfile.h"
#include "platform/log.h"
#include "platform/script.h"
#include "support/test_folder.h"

namespace {

void Sparse(const std::string& path, std::uintmax_t size) {
    Write_All(path, "");
    std::filesystem::resize_file(path, size);
}

bool Logged(const std::string& what) {
    for (const std::string& e : Platform_Log_Entries())
        if (e.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(BoundedRead, SizeIsCheckedBeforeReading) {
    TestFolder dir;
    std::string out = "old";
    Write_All(dir / "small", "abc");
    EXPECT_EQ(Read_File_Bounded(dir / "small", 3, out), BoundedRead::Ok);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(Read_File_Bounded(dir / "small", 2, out), BoundedRead::TooLarge);
    EXPECT_EQ(out, "");
    Sparse(dir / "large", (1u << 30) + 1);  // 1 GiB + 1 byte
    EXPECT_EQ(Read_File_Bounded(dir / "large", 1u << 30, out), BoundedRead::TooLarge);
    EXPECT_EQ(Read_File_Bounded(dir / "missing", 10, out), BoundedRead::Missing);
    EXPECT_EQ(Read_File_Bounded(dir.path(), 10, out), BoundedRead::Missing);  // a folder
    EXPECT_EQ(Read_File_Bounded("/dev/zero", 10, out), BoundedRead::Missing);  // a device never ends
    EXPECT_EQ(out, "");
    // A file larger than any piece of the reading comes back byte for byte;
    // one whose size is given as 0 (the kernel's files) is read to its end.
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 251);
    Write_All(dir / "large_ok", bytes);
    EXPECT_EQ(Read_File_Bounded(dir / "large_ok", bytes.size(), out), BoundedRead::Ok);
    EXPECT_TRUE(out == bytes);
    EXPECT_EQ(Read_File_Bounded("/proc/self/status", 1u << 20, out), BoundedRead::Ok);
    EXPECT_NE(out.find("Name:"), std::string::npos);
}

TEST(BoundedRead, ScriptsAndKeyFilesAboveTheLimitAreRefusedWithAMessage) {
    TestFolder dir;
    Platform_Log_Clear();
    Sparse(dir / "script.txt", 16u * 1024u * 1024u + 1);
    EXPECT_FALSE(Load_Script_File((dir / "script.txt").c_str()));
    EXPECT_TRUE(Logged("[script] too large"));
    Write_All(dir / "ok.txt", "key 13\n");
    EXPECT_TRUE(Load_Script_File((dir / "ok.txt").c_str()));
    Reset_Script();

    Sparse(dir / "keys.key", 256u * 1024u * 1024u + 1);
    EXPECT_EQ(VURKeyFileOpen((dir / "keys.key").c_str()), -1);
    EXPECT_TRUE(Logged("[keyfile] too large"));
    // A file archived into a key file: the same check before reading.
    const int h = VURKeyFileOpen((dir / "new.key").c_str());
    ASSERT_GE(h, 0);
    Sparse(dir / "big.bin", 64u * 1024u * 1024u + 1);
    EXPECT_NE(VURKeyFileArchive(h, 1, "big", (dir / "big.bin").c_str()), 0);
    Reset_Key_Files();
}
