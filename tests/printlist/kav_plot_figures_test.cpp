/*
 * Runs the plot functions for shading, colours, labels and dimensions, and checks the records they
 * write. Begin starts a graphic and empties the output, so a test then sees its figure's records
 * alone, as whole text, as lines by position, or as placed texts through rotated_texts. The colour
 * switch, rotation, text angle and stagger are kept between calls, so the order of calls within a
 * test is part of what it checks.
 */
#include <cmath>
#include <numbers>
#include <sstream>

#include "fixture.h"

namespace {

// Texts of the " 10" records with their points.
struct PlacedText {
    double x, y;
    std::string text;
};
// Texts come back in the order written, from both record kinds. The blank after the number keeps "
// 30" and " 31" from being taken for a " 3" record. A matching record must hold its text between
// 0xAE and 0xAF.
std::vector<PlacedText> rotated_texts(const std::string& s) {
    std::vector<PlacedText> out;
    for (const auto& l : lines_of(s)) {
        double x, y;
        if (l.rfind(" 10 ", 0) == 0 && std::sscanf(l.c_str(), " 10 %lf %lf", &x, &y) == 2) {
            size_t a = l.find('\xAE'), b = l.find('\xAF');
            out.push_back({x, y, l.substr(a + 1, b - a - 1)});
        }
        if (l.rfind(" 3 ", 0) == 0 && std::sscanf(l.c_str(), " 3 %lf %lf", &x, &y) == 2) {
            size_t a = l.find('\xAE'), b = l.find('\xAF');
            out.push_back({x, y, l.substr(a + 1, b - a - 1)});
        }
    }
    return out;
}

}  // namespace

class KavPlotFiguresTest : public PrintListTest {
protected:
    void Begin(double x1, double y1, double x2, double y2, double sx = 1, double sy = 1) {
        Plot_Begin_Graphic(&out, x1, y1, x2, y2, sx, sy, 0, nullptr);
        out.Clear();
    }
};

TEST_F(KavPlotFiguresTest, ShadingInHueSaturationLightness) {
    // Pure red at lightness 0.5 lightened by 20 %: lightness 0.6, the other
    // channels 2 * 0.6 - 1 = 0.2 -> 51.
    EXPECT_EQ(Plot_Shade_RGB(255, 0, 0, 1.2), (std::array<int, 3>{255, 51, 51}));
    // Grey has no saturation: lightness 128/255 * 1.5 -> 192.
    EXPECT_EQ(Plot_Shade_RGB(128, 128, 128, 1.5), (std::array<int, 3>{192, 192, 192}));
    EXPECT_EQ(Plot_Shade_RGB(40, 40, 40, 0.5), (std::array<int, 3>{20, 20, 20}));
    // Blue (hue 2/3) darkened by half keeps its hue: lightness 0.25.
    EXPECT_EQ(Plot_Shade_RGB(0, 0, 255, 0.5), (std::array<int, 3>{0, 0, 128}));
    // Lightness is multiplied, so black stays black whatever the factor.
    EXPECT_EQ(Plot_Shade_RGB(0, 0, 0, 2.0), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(KavPlotFiguresTest, ColourRecordsFollowTheSwitchAndShading) {
    Begin(0, 0, 1, 1);
    Plot_Enable_Colour(0);
    // With colour off nothing is written, but the colour is kept: once colour is on again, the
    // shading of 20 brings out record 50 with this red lightened to 255 51 51.
    Plot_Set_Fill_RGB(255, 0, 0);
    EXPECT_EQ(out.Text(), "");
    Plot_Enable_Colour(1);
    Plot_Set_Fill_Shading(20);
    Plot_Set_Line_RGB(1, 2, 3);
    // The fill shading does not reach the lines. Channels are clamped, 300 to 255 and -5 to 0,
    // hence 51 255 0 128.
    Plot_Set_Line_Colour_Shaded(Plot_Make_RGB(300, -5, 128));
    EXPECT_EQ(out.Text(), "50 255 51 51\n51 1 2 3\n51 255 0 128\n");
    // Red is the lowest byte and blue the third: 255 + 256 * 0 + 65536 * 128.
    EXPECT_EQ(Plot_Make_RGB(300, -5, 128), 255 + 65536 * 128);
    int r, b;
    // A null pointer skips that channel.
    Plot_Split_RGB(Plot_Make_RGB(10, 20, 30), &r, nullptr, &b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(Plot_Lighten_Colour(Plot_Make_RGB(255, 0, 0), 20), Plot_Make_RGB(255, 51, 51));
}

TEST_F(KavPlotFiguresTest, ColourAlternativesAndIndexOrPen) {
    Begin(0, 0, 1, 1);
    // Writes both choices: colour index 5 between 61 and 59, pen 12 between 59 and 60.
    Plot_Set_Colour_Index_Or_Pen(5, 12);
    Plot_Enable_Fill_Pens(0);
    Plot_Set_Colour_Index_Or_Pen(5, 12);
    Plot_Begin_Colour_Only();
    Plot_Begin_Monochrome();
    Plot_End_Colour_Alternative();
    // From here on nothing is added; the expected text ends with the 60 that closed the
    // alternative above.
    Plot_Enable_Colour(0);
    Plot_Set_Colour_Index_Or_Pen(5, 12);
    Plot_Begin_Colour_Only();
    EXPECT_EQ(out.Text(), "61\n62 5\n59\n 20  12\n60\n20 0\n61\n59\n60\n");
}

TEST_F(KavPlotFiguresTest, FramedLabelOfOneCharacterIsASquare) {
    Begin(0, 0, 10, 10);
    // Keeps colour records out, since the lines below are checked by position.
    Plot_Enable_Colour(0);
    Plot_Framed_Label("A", 5, 5, 0.5, 1);
    auto l = lines_of(out.Text());
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], " 30");
    EXPECT_EQ(l[1], " 20  0");
    // Half side 0.8 * 0.5 = 0.4: a square of 1.6 text heights.
    EXPECT_EQ(l[2], " 24  4.600000 4.600000 5.400000 5.400000");
    EXPECT_EQ(l.back(), " 31");
}

TEST_F(KavPlotFiguresTest, CircledLabelDiameter) {
    Begin(0, 0, 10, 10);
    Plot_Circled_Number(0, 0, 0.25, 1, 7);
    // One character: 1 * 1.52 * 0.25 * 1.5 = 0.57; the first circle point lies at the radius.
    auto l = lines_of(out.Text());
    // The circle is centred on 0, so the x of its first point is the radius, 0.57 / 2. Starting
    // from 0 makes a missing record fail.
    double px = 0;
    for (const auto& s : l)
        if (s.rfind(" 18 32", 0) == 0) std::sscanf(s.c_str(), " 18 32 %lf", &px);
    EXPECT_NEAR(px, 0.285, 1e-6);
}

TEST_F(KavPlotFiguresTest, FillPenSampleHasAllPensInRowsOfSix) {
    Plot_Write_Fill_Pattern_Sample(&out);
    const std::string& t = out.Text();
    EXPECT_NE(t.find(" \xCE" "bAuswahl an F\x81llmustern zur Schichtdarstelllung im Ausdruck:\n"), std::string::npos);
    EXPECT_NE(t.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n"), std::string::npos);
    // Pen 64 = 10 * 6 + 4 lies in row 10, column 4: x from 4 * 2.5 = 10, y from 20 to 22.
    EXPECT_NE(t.find(" 20  64\n 24  10.000000 22.000000 12.500000 20.000000\n"), std::string::npos);
    // Pen 5 ends the first row and pen 6 starts the next, 2 units further in y.
    EXPECT_NE(t.find(" 9 13.750000 1.000000 13.750000 1.000000 210 \xAE" "5\xAF\n"), std::string::npos);
    EXPECT_NE(t.find(" 9 1.250000 3.000000 1.250000 3.000000 210 \xAE" "6\xAF\n"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 4), " -1\n");
}

class KavDimensionTest : public KavPlotFiguresTest {};

TEST_F(KavDimensionTest, MetresTexts) {
    // Below one metre the text is in centimetres, from there on in metres. Lengths go to the
    // nearest half centimetre, whose 5 is a text of its own: 2.455 gives "2.45" and "5", but 2.449
    // gives "2.45" alone.
    struct Case { double length; const char* text; const char* index; };
    for (Case c : {Case{0.375, "37", "5"}, Case{2.449, "2.45", ""}, Case{2.455, "2.45", "5"}, Case{1.2, "1.20", ""},
                   Case{0.12, "12", ""}}) {
        Begin(0, 0, 10, 10);
        Plot_Dimension_Metres(0, 0, c.length, 0, 0.1);
        auto texts = rotated_texts(out.Text());
        ASSERT_FALSE(texts.empty()) << c.length;
        EXPECT_EQ(texts[0].text, c.text) << c.length;
        EXPECT_EQ(texts.size() > 1 ? texts[1].text : "", c.index) << c.length;
    }
}

TEST_F(KavDimensionTest, LengthAndDecimalTexts) {
    // 0.245 in units of 0.01 is 24.5, split into "24" and a raised "5".
    Begin(0, 0, 10, 10);
    Plot_Dimension_Length(0, 0, 0, 0.245, 0, 0.1, 0.01);
    auto t = rotated_texts(out.Text());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "24");
    EXPECT_EQ(t[1].text, "5");
    Begin(0, 0, 10, 10);
    Plot_Dimension_Decimal(0, 0, 12.0, 0, 0.1, 0);
    t = rotated_texts(out.Text());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "12");
    // Without decimals the second text is still written, as a single blank.
    EXPECT_EQ(t[1].text, " ");
    Begin(0, 0, 10, 10);
    // A unit of zero returns 0 and writes no record at all, not even an empty group.
    EXPECT_EQ(Plot_Dimension_Length_If_Unit(0, 0, 1, 0, 0.1, 0.0, 0), 0.0);
    EXPECT_EQ(Plot_Dimension_Length(0, 0, 0, 1, 0, 0.1, 0.0), 0.0);
    EXPECT_EQ(out.Text(), "");
}

TEST_F(KavDimensionTest, TooShortLeavesAnEmptyGroupAndRestores) {
    Begin(0, 0, 10, 10);
    // Angles other than zero, so that a reset to zero instead of a restore would be noticed.
    Kav_Plot_State().rotation = 0.3;
    Plot_Set_Text_Angle(0.2);
    EXPECT_EQ(Plot_Dimension(0, 0, 0.004, 0, 0.1, "x", "", 0, 0), 0.0);
    EXPECT_EQ(out.Text(), " 30\n 52\n 31\n 53\n");
    EXPECT_EQ(Kav_Plot_State().rotation, 0.3);
    EXPECT_EQ(Plot_Get_Text_Angle(), 0.2);
}

TEST_F(KavDimensionTest, StaggeredTextsOfShortDimensions) {
    const double h = 0.1;
    auto offsets = [&] {
        std::vector<double> r;
        for (int i = 0; i < 3; ++i) {
            out.Clear();
            r.push_back(Plot_Dimension(0, 0, 1, 0, h, "123", "", 5.0, 0));
            auto t = rotated_texts(out.Text());
            // The text lies 0.8 above the returned offset, in steps of 2h: offset 2.0 gives y =
            // 0.2 * 2.8 = 0.56, offset 3.2 gives 0.2 * 4.0 = 0.8.
            EXPECT_NEAR(t.at(0).y, 2 * h * (r.back() == 2.0 ? 2.8 : 4.0), 1e-6);
        }
        return r;
    };
    Begin(0, 0, 10, 10);
    // The level alternates from one short dimension to the next, so neighbouring texts do not
    // share a height.
    EXPECT_EQ(offsets(), (std::vector<double>{2.0, 3.2, 2.0}));
    Begin(0, 0, 10, 10);
    Plot_Disable_Dimension_Stagger();
    EXPECT_EQ(offsets(), (std::vector<double>{2.0, 2.0, 2.0}));
}

TEST_F(KavDimensionTest, DimensionLineExtensionsAndTicks) {
    Begin(0, 0, 10, 10);
    Plot_Enable_Colour(0);
    Plot_Dimension(1, 1, 3, 1, 0.1, "2", "", 0, 0);
    auto l = lines_of(out.Text());
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[1], " 4 1");
    EXPECT_EQ(l[2], " 38 0   0");
    EXPECT_EQ(l[3], " 1  0.900000 1.000000 3.100000 1.000000");  // h beyond both points
    EXPECT_EQ(l[4], " 1  1.000000 1.400000 1.000000 0.800000");  // 4h above, 2h below
    EXPECT_EQ(l[5], " 1  3.000000 1.400000 3.000000 0.800000");
    // Oblique tick at 45 degrees: 1.5 * 0.4 * sqrt(2) * h * cos 45 = 0.06.
    EXPECT_EQ(l[6], " 1  0.940000 0.940000 1.060000 1.060000");
    out.Clear();
    Plot_Set_Dimension_Options(3);
    Plot_Dimension(1, 1, 3, 1, 0.1, "2", "", 0, 0);
    // Options 3 leave one line of the dimension line, extensions and ticks. The blank after the 1
    // keeps " 10" text records out of the count.
    int line_records = 0;
    for (const auto& s : lines_of(out.Text()))
        if (s.rfind(" 1 ", 0) == 0) ++line_records;
    EXPECT_EQ(line_records, 1);
}

TEST_F(KavDimensionTest, ChainOrdersProjectedPoints) {
    Begin(0, 0, 10, 10);
    // Projected on the x axis and sorted, the points lie at 0, 1 and 3, which gives the lengths
    // 1.00 and 2.00; their y values do not count.
    const double x[] = {3.0, 0.0, 1.0}, y[] = {0.5, -0.2, 0.0};
    Plot_Dimension_Chain(x, y, 0, 0, 5, 0, 0.1);
    auto t = rotated_texts(out.Text());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "1.00");
    EXPECT_EQ(t[1].text, "2.00");
    EXPECT_LT(t[0].x, t[1].x);
}

TEST_F(KavDimensionTest, BrokenInputEndsEveryFigure) {
    Begin(0, 0, 10, 10);
    const double inf = HUGE_VAL, nan = NAN;
    EXPECT_EQ(Plot_Dimension(0, 0, nan, 0, 0.1, "x", "", 0, 0), 0.0);
    Plot_Dimension_Metres(0, 0, inf, 0, 0.1);
    Plot_Dimension_Decimal(0, 0, 1e300, 0, 0.1, 2);
    // 1e300 / 1e-300 overflows to infinity, although both numbers are finite.
    Plot_Dimension_Length(0, 0, 0, 1e300, 0, 0.1, 1e-300);
    // Only the first point has two finite coordinates.
    const double x[] = {0, nan, 1, inf}, y[] = {0, 0, nan, 0};
    Plot_Dimension_Chain(x, y, 0, 0, 1, 0, 0.1);
    Plot_Sector(0, 0, 1, 0, 1e300);
    Plot_Sector(0, 0, 1, -1e300, 10);
    Plot_Slot_Outline(0, 0, nan, 1);
    Plot_Circled_Label(0, 0, 0.3, 0, "x");
    // The bound catches a figure that turns a huge angle or length into a flood of records;
    // getting here at all shows that each call ended.
    EXPECT_LT(out.Text().size(), 200000u);
}
