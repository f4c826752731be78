// Reinforcing-bar tools: bar counts, spacings and the bar-area sheet.

#include "concrete/rebar_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "support/test_folder.h"

namespace {

constexpr double Pi = std::numbers::pi;

TEST(RebarTools, TableOfCases) {
    EXPECT_DOUBLE_EQ(Next_Smaller_Bar_Diameter(0.020), 0.016);
    EXPECT_DOUBLE_EQ(Next_Smaller_Bar_Diameter(0.0201), 0.020);
    EXPECT_DOUBLE_EQ(Next_Smaller_Bar_Diameter(0.05), 0.032);
    EXPECT_DOUBLE_EQ(Next_Smaller_Bar_Diameter(0.006), -1);

    EXPECT_EQ(Bars_For_Area(0.000314159, 0.02), 1);
    EXPECT_EQ(Bars_For_Area(0.000315, 0.02), 2);
    EXPECT_EQ(Bars_For_Area(0.001, 0), 0);   // no division by a zero diameter
    EXPECT_EQ(Bars_For_Area_Net(0.001, 0.02, 2, 0.0002), 2);   // ⌈(10 − 2)/(2·3.14)⌉

    EXPECT_DOUBLE_EQ(Bar_Spacing_For_Area(0.0005, 0.01), 0.155);   // 15.71 cm → 15.5 cm
    EXPECT_DOUBLE_EQ(Bar_Spacing_For_Area(0.0007, 0.01), 0.11);    // 11.22 cm → 11.0 cm
    EXPECT_DOUBLE_EQ(Bar_Spacing_For_Area(0, 0.01), 0);
    EXPECT_DOUBLE_EQ(Spacing_For_Area_Exact(0.0005, 0.01), 0.15708);

    EXPECT_EQ(Bar_Count_For_Length(0.5, 1.0), 2);
    EXPECT_EQ(Bar_Count_For_Length(1.0, 0.0), 2);   // no division by a zero spacing
    EXPECT_EQ(Bars_In_Width(0.30, 0.03, 0.02, 0.02), 5);
    EXPECT_EQ(Bars_In_Width(0.05, 0.03, 0.02, 0.02), 0);

    EXPECT_NEAR(Chord_Spacing(6, 0.1), 0.1, 1e-12);
    EXPECT_EQ(Chord_Spacing(0, 0.1), 1e100);
    EXPECT_EQ(Spacing_Along_Length(1, 2.0), 1e100);
    EXPECT_EQ(Bars_On_Circle(0.05, 0.1), 12);   // π / asin 0.25 = 12.43
    EXPECT_EQ(Bars_On_Circle(0.5, 0.1), 0);     // the chord does not fit: no asin above 1
    EXPECT_EQ(Bars_On_Circle(0.05, 0), 0);

    EXPECT_DOUBLE_EQ(Bar_Axis_Distance(0.03, 0.01, 1, 0.02), 0.05);
    EXPECT_DOUBLE_EQ(Bar_Axis_Distance(0.03, 0.01, 2, 0.02), 0.06);
    EXPECT_DOUBLE_EQ(Bars_Area(2, 0.012), 0.000226);
    EXPECT_DOUBLE_EQ(Bars_Area_Scaled(1, 4, 0.01), Pi / 4 * 0.0004);

    // 4 Ø 16 = 8.04 cm²: the smallest diameter for 8 cm² with four bars.
    EXPECT_EQ(Smallest_Bar_Diameter_For_Area(0.0008, 4, 1), 5);
    int count = 0, index = 0;
    ASSERT_EQ(Bars_And_Diameter_For_Area(0.0008, 2, 3, 6, 1, count, index), 0);
    EXPECT_EQ(count, 3);   // 3 Ø 20 = 9.42 cm² (2 Ø 20 = 6.28 cm² is short)
    EXPECT_EQ(index, 6);
    EXPECT_EQ(Bars_And_Diameter_For_Area(0.0008, 2, 6, 3, 1, count, index), 1);

    EXPECT_EQ(Format_Area_cm2(5.4), "  5.40 cm\xFD");
}

TEST(RebarTools, AreaSheetTotalsAndKeepsItsCounts) {
    Reset_Prop_Sheets();
    Reset_Script();
    Reset_Input();
    Clear_Answers();
    Platform_Log_Clear();
    NPIXEL_X = 1280;
    NPIXEL_Y = 1024;
    Reset_Screen();
    Reset_Rebar_Sheet();
    TestFolder folder;
    // Two bars of 12 mm and one of 20 mm: 2.26 + 3.14 = 5.40 cm².
    Set_Script_Text("set 13 2\nset 16 1\nscreenshot " + (folder / "rebar.png") + "\npress 2\n");
    const double total = Rebar_Area_Sheet();
    EXPECT_NEAR(total, 0.000226 + 0.000314, 1e-9);
    EXPECT_NEAR(total, 0.00054035, 1e-6);
    EXPECT_DOUBLE_EQ(Rebar_Sheet.counts[3], 2);

    // Reopened, the counts are still there; cancel answers −1.
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Rebar_Area_Sheet(), -1);
    EXPECT_DOUBLE_EQ(Rebar_Sheet.counts[6], 1);
    Reset_Prop_Sheets();
}

}  // namespace
