// A file named by an object stream's file token is read only up to the size
// limit, checked before it is opened; a larger one is a read error of the
// token, with a message. The large file is sparse.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "objects/shared.h"
#include "objects_fixture.h"
#include "platform/log.h"
#include "support/test_folder.h"
#include "test_classes.h"

TEST_F(ObjectsTest, FileTokenAboveTheSizeLimitIsAReadError) {
    Register_Test_Classes();
    TestFolder dir;
    Write_All(dir / "points.txt", "Point2D\n9 8\n");
    std::filesystem::resize_file(dir / "points.txt", Max_Shared_Object_File_Bytes + 1);
    Platform_Log_Clear();
    ObjReadContext read(dir.path());
    ThingOwner owner;
    std::istringstream is(":7:points.txt::\n");
    EXPECT_EQ(read.readText(is, owner), nullptr);
    EXPECT_TRUE(is.bad());
    bool logged = false;
    for (const std::string& e : Platform_Log_Entries()) logged = logged || e.find("too large") != std::string::npos;
    EXPECT_TRUE(logged);
}
