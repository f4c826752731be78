// Result curves, rulers and scaled texts drawn on the screen.

#include "platform/plots.h"
#include "platform_test_support.h"

namespace {

// Points at x = 0, 1, 2 with the values 1, 1, -1; nodes at the ends.
int points(int row, int i, XYPlotSimple*, double* first, double* second) {
    const double x[] = {0, 1, 2}, v[] = {1, 1, -1}, node[] = {1, -1, 2};
    if (i < 0 || i > 1) return 0;
    const double* src = row == 0 ? x : (row == 1 ? v : (row == -1 ? node : nullptr));
    *first = src ? src[i] : 0;
    *second = src ? src[i + 1] : 0;
    return 1;
}

int count_colour(int x1, int y1, int x2, int y2, int rgb) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += Screen_Pixel(x, y) == rgb;
    return n;
}

// Pixels that differ from the background (texts are drawn smoothed).
int count_drawn(int x1, int y1, int x2, int y2, int background) {
    return (x2 - x1 + 1) * (y2 - y1 + 1) - count_colour(x1, y1, x2, y2, background);
}

}  // namespace

TEST_F(PlatformTest, CurvesAreDrawnFromTheDataCallback) {
    XYPlotSimple r;
    r.left = 100; r.top = 100; r.right = 300; r.bottom = 200;
    r.last = 2;
    r.curves = 1;
    r.data = points;
    r.length = 2.0f;
    r.vmin = -1.0f;
    r.vmax = 1.0f;
    r.flags = 33;
    XYPlotColours colours;
    getXYPlotColours(&colours);
    colours.colours[0] = RED_CI;
    setXYPlotColours(&colours);
    drawXYPlotSimpleFrame(&r);
    // The range's ends lie 3 pixels inside the frame's top and bottom lines.
    EXPECT_EQ(Screen_Pixel(150, 103), 0xFF0000);  // value 1 under the top of the frame
    EXPECT_NE(Screen_Pixel(150, 100), 0xFF0000);  // the frame's line itself stays clear
    EXPECT_EQ(Screen_Pixel(250, 150), 0xFF0000);  // falling through 0 half-way along the second segment
    EXPECT_EQ(Screen_Pixel(300, 197), 0xFF0000);  // value -1 above the bottom right
    EXPECT_EQ(Screen_Pixel(150, 120), Screen_Pixel(150, 180));  // nothing else inside
    r.data = nullptr;
    drawXYPlotSimpleFrame(&r);  // a frame without data
    drawXYPlotSimpleFrame(nullptr);
}

TEST_F(PlatformTest, RulersMarkRoundSteps) {
    Set_Lineal_Type(15);
    Set_Lineal_Color(WHITE_CI, BLACK_CI, 4);
    Set_Lineal_Viewport(17, 100, 100, 500, 300);
    // 1 world unit = 100 pixels, origin at the viewport's corner.
    Set_Lineal_Transform([](double x) { return 100 + static_cast<int>(x * 100); },
                         [](double y) { return 100 + static_cast<int>(y * 100); },
                         [](int p) { return (p - 100) / 100.0; }, [](int p) { return (p - 100) / 100.0; });
    Draw_Lineal();
    // Top band: 400 pixels in steps of about 50 give marks every 0.5 world
    // units (pixels 100, 150 ... 500) at its lower edge.
    for (int x = 100; x <= 500; x += 50) EXPECT_EQ(Screen_Pixel(x, 98), 0) << x;
    EXPECT_EQ(Screen_Pixel(125, 98), 0xFFFFFF);
    EXPECT_GT(count_colour(100, 300, 500, 317, 0xFFFFFF), 1000);  // the bottom band
    EXPECT_GT(count_drawn(185, 83, 215, 93, 0xFFFFFF), 3);           // a label above the mark
}

TEST_F(PlatformTest, ScaledTextsAlongADirection) {
    const int small = pxQGTX("12,50 m", 0.7, 0.1, 12.0);
    const int large = pxQGTX("12,50 m", 0.7, 0.1, 24.0);
    EXPECT_GT(small, 10);
    EXPECT_NEAR(large, 2 * small, 2);
    const int bg = Screen_Pixel(0, 0);
    pxFgc(BLACK_CI);
    pxOrnt(0.0);
    pxGBTt(400, 400, "12,50 m", 210, 0.7, 0.1, 12.0);
    EXPECT_GT(count_drawn(400 - small / 2, 392, 400 + small / 2, 408, bg), 5);
    EXPECT_EQ(count_drawn(300, 430, 500, 470, bg), 0);
    pxOrnt(3.14159265358979 / 2);  // upwards
    pxGBTt(600, 400, "12,50 m", 210, 0.7, 0.1, 12.0);
    EXPECT_GT(count_drawn(592, 400 - small / 2, 608, 400 + small / 2, bg), 5);
    EXPECT_EQ(count_drawn(560, 390, 590, 410, bg), 0);
}
