/*
 * Draws support, level, axis, rebar and measure symbols into a recorded stream and checks the
 * records they write. Each test first calls Begin, which opens a graphic over a chosen window and
 * then empties the stream, so what follows comes from the symbol alone. Polygon corners are parsed
 * back into numbers for geometry checks; the rest is compared as literal record text, where the
 * blanks and six decimals count.
 */
#include <cmath>
#include <sstream>

#include "fixture.h"

namespace {

// Parses the first record starting with " 18 ": after the point count n come 2 * n values as x, y
// pairs, so a triangle gives six. Without such a record the result is empty, which the size checks
// stop before an index is used.
std::vector<double> polygon_of(const std::string& text) {
    for (const auto& l : lines_of(text)) {
        if (l.rfind(" 18 ", 0) != 0) continue;
        std::istringstream in(l);
        int rec, n;
        in >> rec >> n;
        std::vector<double> v(static_cast<size_t>(2 * n));
        for (auto& d : v) in >> d;
        return v;
    }
    return {};
}

}  // namespace

class KavSymbolsTest : public PrintListTest {
protected:
    void Begin(double x1, double y1, double x2, double y2) {
        Plot_Begin_Graphic(&out, x1, y1, x2, y2, 1, 1, 0, nullptr);
        Plot_Enable_Colour(0);
        out.Clear();
    }
};

TEST_F(KavSymbolsTest, LevelMarkStaysUprightInWindowRunningDown) {
    Begin(0, 0, 10, 10);
    Plot_Level_Mark(5, 5, "+0.00", 1, 1.0);
    auto up = polygon_of(out.Text());
    ASSERT_EQ(up.size(), 6u);
    EXPECT_NEAR(up[3] - up[1], 0.22, 1e-6);  // above the tip on paper (y up)
    // Exchanging y1 and y2 makes y grow downwards, so the upright mark must show the opposite y
    // difference.
    Begin(0, 10, 10, 0);
    Plot_Level_Mark(5, 5, "+0.00", 1, 1.0);
    auto down = polygon_of(out.Text());
    ASSERT_EQ(down.size(), 6u);
    EXPECT_NEAR(down[3] - down[1], -0.22, 1e-6);  // smaller y: above on paper (y down)
    EXPECT_NE(out.Text().find(" 20  64\n"), std::string::npos);
}

TEST_F(KavSymbolsTest, LevelMarkWithoutFillPens) {
    Begin(0, 0, 10, 10);
    Plot_Enable_Fill_Pens(0);
    Plot_Level_Mark(5, 5, "x", 1, 1.0);
    EXPECT_NE(out.Text().find(" 20  0\n"), std::string::npos);
    EXPECT_EQ(out.Text().find(" 18 "), std::string::npos);
    EXPECT_EQ(lines_of(out.Text()).size(), 1u + 1 + 3 + 1 + 2 + 1);  // group, pen, outline, height, text, group
}

TEST_F(KavSymbolsTest, PinnedSupportTurnsClockwise) {
    Begin(0, 0, 10, 10);
    Plot_Pinned_Support(0, 0, 90, 10, 0, 0, 1.0);
    auto t = polygon_of(out.Text());
    ASSERT_EQ(t.size(), 6u);
    // Local (a, -b) = (0.08, -0.15) turned a quarter clockwise: (-0.15, -0.08).
    EXPECT_NEAR(t[2], -0.15, 1e-6);
    EXPECT_NEAR(t[3], -0.08, 1e-6);
}

TEST_F(KavSymbolsTest, FixedSupportHatchHasSixStrokes) {
    Begin(0, 0, 10, 10);
    Plot_Fixed_Support_Hatch(0, 0, 0, 1.0);
    int lines = 0;
    for (const auto& l : lines_of(out.Text()))
        if (l.rfind(" 1 ", 0) == 0) ++lines;
    // Six hatch strokes and one further line.
    EXPECT_EQ(lines, 7);
    EXPECT_NE(out.Text().find(" 1  -0.100000 0.000000 -0.150000 0.100000\n"), std::string::npos);
}

TEST_F(KavSymbolsTest, AxisTextHeightsAndShortRebarLabel) {
    Begin(0, 0, 10, 10);
    Plot_Axis_Cross(0, 0, "y", "z", 0.5, 0);
    // The height is not proportional to the scale: 0.5 gives 0.1875, not half of the 0.25 at scale
    // 1.0.
    EXPECT_NE(out.Text().find(" 13 0.187500\n"), std::string::npos);
    out.Clear();
    Plot_Axis_Cross(0, 0, "y", "z", 1.0, 0);
    EXPECT_NE(out.Text().find(" 13 0.250000\n"), std::string::npos);
    out.Clear();
    // At 4 as third argument nothing is written; at 6, all else equal, the label appears.
    Plot_Rebar_Label(0, 0, 4, 0, 0.1, 2, 3, 15, 5.24, 0.03, 1, 2);
    EXPECT_EQ(out.Text(), "");
    Plot_Rebar_Label(0, 0, 6, 0, 0.1, 2, 3, 15, 5.24, 0.03, 1, 2);
    for (const char* text : {" 5.24 cm\xFD", "   14/15.0", "C=3cm V=1", "BSt 500S Nr. 2", "DURCHM.OCM"})
        EXPECT_NE(out.Text().find(text), std::string::npos) << text;
}

TEST_F(KavSymbolsTest, MeasureLineLeavesGapForItsText) {
    Begin(0, 0, 10, 10);
    Plot_Measure_Arrow_Line(0, 0, 4, 0, nullptr, "2.00");
    // Gap of 4 * 0.0625 on both sides of the middle.
    EXPECT_NE(out.Text().find(" 1  0.000000 0.000000 1.750000 0.000000\n"), std::string::npos);
    EXPECT_NE(out.Text().find(" 1  2.250000 0.000000 4.000000 0.000000\n"), std::string::npos);
}
