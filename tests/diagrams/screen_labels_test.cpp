// Screen labels: the texts of a length dimension, box codes, status colours
// and the shading of a colour triple.

#include <gtest/gtest.h>

#include "diagrams/screen_labels.h"
#include "platform/input.h"
#include "platform/platform_test_support.h"
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "platform/script.h"

namespace {

TEST(LengthDimension, TextsByLength) {
    struct Case {
        double length;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{0.125, "12", "5"}, Case{0.12, "12", ""}, Case{0.128, "13", ""},
                          Case{0.5, "50", ""}, Case{1.0, "1.00", ""}, Case{2.345, "2.34", "5"},
                          Case{0.01, "1", ""}}) {
        const auto t = Length_Dimension_Texts(c.length);
        ASSERT_TRUE(t.has_value()) << c.length;
        EXPECT_EQ(t->first, c.first) << c.length;
        EXPECT_EQ(t->second, c.second) << c.length;
    }
    EXPECT_FALSE(Length_Dimension_Texts(0.009).has_value());
    EXPECT_FALSE(Length_Dimension_Texts(0.0).has_value());
}

TEST(ScreenLabels, BoxCodesAndStatusColours) {
    EXPECT_EQ(World_Box_Text_Code(0, 1), 204);
    EXPECT_EQ(World_Box_Text_Code(0, 4), 202);
    EXPECT_EQ(World_Box_Text_Code(0, 2), 201);
    EXPECT_EQ(World_Box_Text_Code(4, 1), 212);
    EXPECT_EQ(World_Box_Text_Code(4, 3), 209);
    EXPECT_EQ(World_Box_Text_Code(7, 4), 226);
    EXPECT_EQ(Status_Text_Colour(-1), -6);
    EXPECT_EQ(Status_Text_Colour(2), -9);
    EXPECT_EQ(Status_Text_Colour(0), -1);
}

// Lightness (max + min) / 2 of the HSL model, scaled by 1 + p/100 and kept
// within 0 … 1.
TEST(ShadeRgb, LightnessScaledAndKeptInRange) {
    int r = 200, g = 100, b = 50;
    Shade_Rgb(r, g, b, 0);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 50);
    Shade_Rgb(r, g, b, -100);
    EXPECT_EQ(r + g + b, 0);
    // Grey 100 at +50 %: lightness 100/255 × 1.5, grey 150.
    r = g = b = 100;
    Shade_Rgb(r, g, b, 50);
    EXPECT_EQ(r, 150);
    EXPECT_EQ(b, 150);
    // A large percentage gives white, not an overflow.
    r = 200, g = 100, b = 50;
    Shade_Rgb(r, g, b, 400);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    // Pure red at -50 %: lightness 0.25, saturation 1: (127.5, 0, 0).
    r = 255, g = 0, b = 0;
    Shade_Rgb(r, g, b, -50);
    EXPECT_EQ(r, 128);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    // Hue 210 degrees, saturation 1, lightness 88/255 at +10 %: L' = 0.37961,
    // q = 2 L' = 0.75922, p = 0; green at t = 7/12 is q / 2, blue at t = 1/4 is q.
    r = 0, g = 88, b = 176;
    Shade_Rgb(r, g, b, 10);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 97);
    EXPECT_EQ(b, 194);
}

}  // namespace

// The choice sheets of picture buttons by script: a pressed button answers its
// number, escape and a click outside answer -1, and the mouse comes back to the
// spot where the last choice was made.
class ButtonChoiceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Reset_Screen_Labels();
    }
    void TearDown() override {
        Set_Script_Text("");
        Reset_Screen_Labels();
        PlatformTest::TearDown();
    }
};

TEST_F(ButtonChoiceTest, AnswersTheButtonOrMinusOne) {
    const char* const comments[] = {"links", "Mitte", "rechts"};
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Choose_From_Button_Row(100, 100, "Lage wählen", 40, 30, 3, comments, nullptr), 2);
    Set_Script_Text("press 3\n");
    EXPECT_EQ(Choose_From_Button_Column(100, 100, "Lage", 40, 30, 3, comments, nullptr), 3);
    Set_Script_Text("key Esc\n");
    EXPECT_EQ(Choose_From_Button_Row(100, 100, "Lage", 40, 30, 3, comments, nullptr), -1);
    Set_Script_Text("click 630 470\n");
    EXPECT_EQ(Choose_From_Button_Row(100, 100, "Lage", 40, 30, 3, comments, nullptr), -1);
    EXPECT_EQ(Choose_From_Button_Row(100, 100, "Lage", 40, 30, 0, comments, nullptr), -1);
}

TEST_F(ButtonChoiceTest, TheMouseStartsInTheMiddleThenWhereItWasLeft) {
    // Row of three 40 x 30 buttons: 140 px wide (margins 10), 68 px high.
    Set_Script_Text("");
    Choose_From_Button_Row(100, 100, "", 40, 30, 3, nullptr, nullptr);
    EXPECT_EQ(Button_Choice_Spot().x, 70);
    EXPECT_EQ(Button_Choice_Spot().y, 34);
    Set_Script_Text("move 125 140\npress 1\n");
    Choose_From_Button_Row(100, 100, "", 40, 30, 3, nullptr, nullptr);
    EXPECT_EQ(Button_Choice_Spot().x, 25);
    EXPECT_EQ(Button_Choice_Spot().y, 40);
    int mx = 0, my = 0, buttons = 0;
    Set_Script_Text("");
    Choose_From_Button_Row(200, 50, "", 40, 30, 3, nullptr, nullptr);
    msStat(&mx, &my, &buttons);
    EXPECT_EQ(mx, 225);
    EXPECT_EQ(my, 90);
}

// A right-aligned world text ends at its point: it is moved left by the
// width of the text without its trailing blanks less 2 pixels, and 2 pixels
// more for a font number carrying the flag 0x10000. Compared with the same
// text written by the platform at a known place.
class WorldTextRightTest : public PlatformTest {};

int Leftmost_Dark(int y0, int y1) {
    for (int x = 0; x < NPIXEL_X; ++x)
        for (int y = y0; y <= y1; ++y)
            if (Screen_Pixel(x, y) == 0x000000) return x;
    return -1;
}

TEST_F(WorldTextRightTest, EndsAtThePointLessTwoPixels) {
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(WHITE_CI);
    pxRect(0, 0, 600, 300);
    pxFgc(BLACK_CI);
    Pop_RFont(0);
    const int width = Text_Width("Mw");
    pxText(100, 50, "Mw", -1);
    Push_RFont();
    const int reference = Leftmost_Dark(30, 60) - 100;  // the glyph's own left bearing
    ASSERT_GE(reference, 0);
    struct Case {
        int font;
        int shift;  // pixels left of the point
    };
    int y = 120;
    for (const Case c : {Case{0, width - 2}, Case{FONT_BOLD_BIT, width}}) {
        pxFgc(WHITE_CI);
        pxRect(0, 0, 600, 300);
        pxFgc(BLACK_CI);
        Px_World_Text_Right(300, y, "Mw   ", c.font);
        EXPECT_EQ(Leftmost_Dark(y - 20, y + 10), 300 - c.shift + reference) << c.font;
        y += 60;
    }
}
