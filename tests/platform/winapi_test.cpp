// Temporary names and the environment's request block.

#include <filesystem>
#include <set>

#include "platform/winapi.h"
#include "platform_test_support.h"

TEST_F(PlatformTest, TemporaryNamesAreReservedAndUnique) {
    const auto dir = std::filesystem::temp_directory_path() / "brth_tempname_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::set<std::string> names;
    for (int k = 0; k < 20; ++k) {
        char buffer[MAX_PATH];
        ASSERT_NE(GetTempFileNameA(dir.string().c_str(), "VUR", 0, buffer), 0u);
        EXPECT_TRUE(std::filesystem::exists(buffer));
        EXPECT_EQ(std::filesystem::path(buffer).filename().string().substr(0, 3), "VUR");
        names.insert(buffer);
    }
    EXPECT_EQ(names.size(), 20u);
    char buffer[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(dir.string().c_str(), "VURX", 0x1A, buffer), 0x1Au);
    EXPECT_EQ(std::filesystem::path(buffer).filename().string(), "VUR1A.TMP");
    EXPECT_FALSE(std::filesystem::exists(buffer));
    EXPECT_EQ(DeleteFileA(names.begin()->c_str()), 1);
    EXPECT_EQ(DeleteFileA(names.begin()->c_str()), 0);
    const std::string deep = dir.string() + "/" + std::string(300, 'x');
    EXPECT_EQ(GetTempFileNameA(deep.c_str(), "VUR", 0, buffer), 0u);  // no name longer than MAX_PATH
    std::filesystem::remove_all(dir);
}

TEST_F(PlatformTest, RequestBlockAnswersLikeTheEnvironment) {
    Reset_Shared_Block();
    EXPECT_EQ(OpenFileMappingA(0xF001F, 0, "Other"), 0);
    const int h = OpenFileMappingA(0xF001F, 0, "Windows_Global_Data_Storage");
    ASSERT_NE(h, 0);
    EXPECT_TRUE(MapViewOfFile(h + 1, 0, 0, 0, 0).empty());
    auto v = MapViewOfFile(h, 0xF001F, 0, 0, 0);
    ASSERT_EQ(v.size(), SHARED_BLOCK_SIZE);
    // Save as: post command 1 with the name, flush, read the answer.
    Set_Shared_Block_Int(v, SHARED_OWNER, 77);
    const char name[] = "Kopie von beam           ";
    std::copy(name, name + sizeof name, v.begin() + SHARED_TEXT1);
    Set_Shared_Block_Int(v, SHARED_COMMAND, 1);
    FlushViewOfFile(v, SHARED_BLOCK_SIZE);
    EXPECT_EQ(Shared_Block_Int(v, SHARED_STATUS), 2);
    const int id = Shared_Block_Int(v, SHARED_OBJECT_ID);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(LogHas("new component \"Kopie von beam           \""));
    // Freed by the program: the status is back to "no answer".
    Set_Shared_Block_Int(v, SHARED_OWNER, 0);
    FlushViewOfFile(v, SHARED_BLOCK_SIZE);
    EXPECT_EQ(Shared_Block_Int(v, SHARED_STATUS), 0);
    // Command 3 is not offered here.
    Set_Shared_Block_Int(v, SHARED_OWNER, 77);
    Set_Shared_Block_Int(v, SHARED_COMMAND, 3);
    FlushViewOfFile(v, SHARED_BLOCK_SIZE);
    EXPECT_EQ(Shared_Block_Int(v, SHARED_STATUS), 3);
    EXPECT_EQ(Shared_Block_Int(v, 2618), 0);  // out of the block: 0, nothing read past it
    EXPECT_GE(Clock_Ms(), 0);
}
