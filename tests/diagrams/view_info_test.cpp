/*
 * Checks that view info rows put their corners in order and enter a table that grows in steps, and
 * that a missing text or filling colour leaves that part undrawn.
 */
#include "diagrams/view_info.h"

#include "platform/platform_test_support.h"

namespace {

using ViewInfoTest = PlatformTest;

TEST_F(ViewInfoTest, RowsOrderTheirRectangleAndGrowByTen) {
    ViewInfo info;
    ViewInfoRow row(info, 100, 50, 20, 10, -1, 1, BLACK_CI, WHITE_CI);
    EXPECT_EQ(row.box.x0, 20);
    EXPECT_EQ(row.box.y0, 10);
    EXPECT_EQ(row.box.x1, 100);
    EXPECT_EQ(row.box.y1, 50);
    EXPECT_EQ(row.flag, 0);
    EXPECT_EQ(info.count, 1);
    // The table reserves ten places at once, while info.count tells how many are used.
    EXPECT_EQ(info.rows.count(), 10);
    EXPECT_EQ(info.rowAt(0), &row);
    EXPECT_EQ(info.rowAt(1), nullptr);
    const FlaggedBox box(639, 479, 0, 0);
    EXPECT_EQ(box.box.x0, 0);
    EXPECT_EQ(box.box.y1, 479);
}

TEST_F(ViewInfoTest, TextColourNoneDrawsFillingOnly) {
    pxFgc(RED_CI);
    pxRect(300, 300, 310, 310);
    // Reference pixels are read from the screen, so no pixel value has to be assumed.
    const int red = Screen_Pixel(305, 305);
    pxFgc(WHITE_CI);
    pxRect(0, 0, 200, 100);
    const int white = Screen_Pixel(5, 5);
    ViewInfoRow fillOnly(10, 10, 90, 40, -1, 0, INFO_NO_COLOUR, RED_CI);
    fillOnly.draw("Text");
    // This is the centre of the box.
    EXPECT_EQ(Screen_Pixel(50, 25), red);  // no text drawn over the filling
    ViewInfoRow textOnly(110, 10, 190, 40, -1, 0, BLACK_CI, INFO_NO_COLOUR);
    textOnly.draw("");
    EXPECT_EQ(Screen_Pixel(150, 25), white);  // the background shows through
}

}  // namespace
