// A screen without pixels (a run nobody watches): the layout of sheets and
// texts sees the same sizes, clip and text measures as on a screen with
// pixels, drawing leaves nothing, and the calls that read the picture say
// that there is none.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/screen_pixels.h"
#include "platform_test_support.h"
#include "support/test_folder.h"

namespace {

struct Measures {
    int height = 0, width = 0, text = 0, small_text = 0;
    TextBox box{};
    int clip[4] = {};
    bool operator==(const Measures& o) const {
        return height == o.height && width == o.width && text == o.text && small_text == o.small_text &&
               box.left == o.box.left && box.right == o.box.right && box.top == o.box.top &&
               box.bottom == o.box.bottom && clip[0] == o.clip[0] && clip[1] == o.clip[1] && clip[2] == o.clip[2] &&
               clip[3] == o.clip[3];
    }
};

Measures measure() {
    Measures m;
    Init_RFont();
    m.height = RFONT_HEIGHT;
    m.width = RFONT_WIDTH;
    m.text = Text_Width("Ausnutzung \xE2 \xCE\\d\xCEr");
    pxQTxX("Nachweise", -1, &m.box);
    Pop_RFont(FONT_SMALL);
    m.small_text = Text_Width("Nachweise");
    Push_RFont();
    pxView(10, 20, 5000, 5000);
    pxQVwp(&m.clip[0], &m.clip[1], &m.clip[2], &m.clip[3]);
    return m;
}

TEST_F(PlatformTest, ScreenWithoutPixelsMeasuresAsOneWithPixelsAndDrawsNothing) {
    const Measures with = measure();
    Screen_Keep_Pixels(false);
    EXPECT_FALSE(Screen_Has_Pixels());
    EXPECT_TRUE(measure() == with);

    // Every kind of drawing and saving runs and leaves nothing to read.
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(RED_CI);
    pxRect(0, 0, 50, 50);
    pxLine(0, 0, 100, 100);
    pxTkLn(0, 10, 100, 10, 3);
    const int xs[] = {0, 40, 0}, ys[] = {0, 0, 40};
    pxFill(3, xs, ys);
    pxBTxt(0, 0, 200, 20, "Text", -1, 2);
    pxText(5, 30, "Text", -1);
    pxGBTt(50, 50, "Text", 2, 1.0, 0.0, 12.0);
    ScreenSave under;
    pxSvRc(0, 0, 99, 99, &under);
    EXPECT_TRUE(under.pixels.empty());
    pxStRc(under);
    Save_Screen_Rectangle(0, 0, 9, 9);
    Restore_Screen_Rectangle(0, 0, 9, 9);
    pxRotMove(0, 0, 9, 9, 5, 5);
    EXPECT_EQ(Screen_Pixel(10, 10), -1);
    int stride = 0, w = 0, h = 0;
    EXPECT_EQ(Screen_Data(&stride, &w, &h), nullptr);
    TestFolder dir;
    const std::string png = dir / "shot.png";
    EXPECT_EQ(Screen_Write_Png(png.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(png));

    // A resize still gives the new size and a full clip.
    Screen_Resize(800, 600);
    EXPECT_EQ(NPIXEL_X, 800);
    EXPECT_EQ(NPIXEL_Y, 600);
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    pxQVwp(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 799);
    EXPECT_EQ(y2, 599);

    // Back to pixels: a screen of that size that draws again.
    Screen_Keep_Pixels(true);
    pxFgc(RED_CI);
    pxRect(1, 1, 3, 3);
    int r = 0, g = 0, b = 0;
    pxQCR(RED_CI, &r, &g, &b);
    EXPECT_EQ(Screen_Pixel(2, 2), (r << 16) | (g << 8) | b);
    EXPECT_EQ(Screen_Pixel(799, 599) >= 0, true);
    EXPECT_EQ(Screen_Pixel(800, 599), -1);
}

TEST_F(PlatformTest, OnlyAScreenshotLineMakesTheScriptReadTheScreen) {
    Set_Script_Text("press 5\nset 4 1.5\ntype screenshot\nanswer yes\n");
    EXPECT_FALSE(Script_Takes_Screenshots());
    Set_Script_Text("press 5\nscreenshot after.png\npress 9\n");
    EXPECT_TRUE(Script_Takes_Screenshots());
    Set_Script_Text("");
    EXPECT_FALSE(Script_Takes_Screenshots());
}

}  // namespace
