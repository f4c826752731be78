// The environment's request block.

#include "platform/winapi.h"
#include "platform_test_support.h"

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
}
