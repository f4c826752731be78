// The shell's shipped pictures read with the platform's bitmap reader, at the
// sizes of the places they are drawn into.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/test_folder.h"

namespace pictures_tests {
namespace {

TEST(ShippedPictures, ReadAtTheirSizes) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {{"UComment.bmp", 62, 66},       {"Glory3.bmp", 72, 108},         {"Save_PSC_Data.bmp", 121, 173},
                 {"Load_PSC_Data.bmp", 139, 173}, {"Work_PSC_Data.bmp", 156, 163}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = Read_All(std::string(BRTH_DATA_DIR) + "/" + c.file);
        int w = 0, h = 0;
        ASSERT_TRUE(Bitmap_From_Bytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, &w, &h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

}  // namespace
}  // namespace pictures_tests
