// Screen labels: the texts of a length dimension, box codes, status colours
// and the shading of a colour triple.

#include <gtest/gtest.h>

#include "diagrams/screen_labels.h"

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
}

}  // namespace
