/*
 * Checks the plot writer of the print list, which turns drawing calls into numbered text records
 * on a stream. Plot_Begin_Graphic writes the header and sets window direction, scale and rotation
 * in a shared state; the drawing calls that follow read that state, so a graphic is begun before
 * its records are compared. The expected strings fix the format byte for byte, spaces included,
 * while points with rotation or curves are parsed back and compared within a tolerance. Later
 * tests cover a second output held in Plot_State, with its own CAD syntax and counters, and what
 * happens when a stream is absent or has been destroyed.
 */
#include <cmath>
#include <numbers>
#include <sstream>

#include "fixture.h"
#include "platform/messages.h"
#include "printlist/kav_layout.h"

namespace {

// The four numbers of a " 1" record.
std::array<double, 4> line_record(const std::string& l) {
    // Starts at zero because a failed EXPECT does not leave the function: a line that does not
    // parse still gives back four defined numbers.
    std::array<double, 4> v{};
    int n = 0;
    // %n is not counted in the result of sscanf, so a complete record gives 4. The blanks in the
    // pattern match a run of blanks of whatever length, so the two spaces after the record number
    // do no harm.
    EXPECT_EQ(std::sscanf(l.c_str(), " 1 %lf %lf %lf %lf%n", &v[0], &v[1], &v[2], &v[3], &n), 4) << l;
    return v;
}

}  // namespace

class KavPlotTest : public PrintListTest {
protected:
    // Moves the header out of the stream, so that out.Text() afterwards holds just the records of
    // the calls under test. The stream stays attached to the plot state.
    void Begin(double x1, double y1, double x2, double y2, double sx = 1, double sy = 1, double angle = 0) {
        Plot_Begin_Graphic(&out, x1, y1, x2, y2, sx, sy, angle, nullptr);
        header = out.Text();
        out.Clear();
    }
    std::string header;
};

TEST_F(KavPlotTest, WindowRunningDownwards) {
    Begin(0, 26, 15, 0);
    // The window line gives both x values before both y values, in the order of the call: y runs
    // from 26 to 0 and is not sorted.
    EXPECT_EQ(header, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n");
    const auto& p = Kav_Plot_State();
    EXPECT_EQ(p.y_mirror, 2);
    EXPECT_EQ(p.y_down, 1);
    EXPECT_EQ(p.text_angle_sign, -1.0);
    EXPECT_EQ(p.x_direction, 1);
    EXPECT_EQ(p.y_reference, 26.0);
}

TEST_F(KavPlotTest, WindowOrientations) {
    // The text angle changes sign when exactly one axis is reversed. With both reversed, as in
    // (10,5)-(0,0), the two mirrorings make a half turn and the sign is 1 again.
    struct Case { double x1, y1, x2, y2; int x_direction, y_mirror, y_down; double sign; };
    for (const Case& c : {Case{0, 0, 10, 5, 1, 0, 0, 1.0}, Case{10, 0, 0, 5, 3, 0, 0, -1.0},
                          Case{10, 5, 0, 0, 3, 2, 1, 1.0}, Case{0, 5, 10, 0, 1, 2, 1, -1.0}}) {
        Begin(c.x1, c.y1, c.x2, c.y2);
        const auto& p = Kav_Plot_State();
        EXPECT_EQ(p.x_direction, c.x_direction) << c.x1 << c.y1;
        EXPECT_EQ(p.y_mirror, c.y_mirror);
        EXPECT_EQ(p.y_down, c.y_down);
        EXPECT_EQ(p.text_angle_sign, c.sign);
    }
}

TEST_F(KavPlotTest, TitlesAndScaledExtent) {
    // Each title line has its flag in the two rows of three: lines[1] sets the second flag of the
    // first row, lines[3] the first flag of the second. A title follows the row that flags it.
    KavPlotTitles t;
    t.lines[1] = "Titel";
    t.lines[3] = "Fuss";
    // The window is written scaled: 4 * 2.5 = 10 wide and 2 * 0.5 = 1 high.
    Plot_Begin_Graphic(&out, 0, 0, 4, 2, 2.5, 0.5, 0, &t);
    EXPECT_EQ(out.Text(), "#SHOWGRAFIC\n 0 1 0\n Titel\n 1 0 0\n Fuss\n-1\n0.000000 10.000000 0.000000 1.000000\n");
}

TEST_F(KavPlotTest, RotationOfWindowAndPoints) {
    const double quarter = std::numbers::pi / 2;
    Begin(0, 0, 4, 2, 1, 1, quarter);
    // The window (0,0)-(4,2) turned by -90 degrees: x' = y, y' = -x.
    EXPECT_EQ(header, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 2.000000 -4.000000 0.000000\n");
    // The line (1,0)-(1,2) becomes (0,-1)-(2,-1) by the same turn as the window.
    Plot_Line(1, 0, 1, 2);
    auto v = line_record(out.Text());
    EXPECT_NEAR(v[0], 0, 1e-6);
    EXPECT_NEAR(v[1], -1, 1e-6);
    EXPECT_NEAR(v[2], 2, 1e-6);
    EXPECT_NEAR(v[3], -1, 1e-6);
    // The extent is widened by the points before rotation.
    double x0, y0, x1, y1;
    Plot_Get_Extent(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 1);
    EXPECT_EQ(y1, 2);
}

TEST_F(KavPlotTest, TinyRotationKeepsWindowButTurnsPoints) {
    // An angle this small leaves the window as given, yet still turns the points: at x = 1000 it
    // moves y by about -0.4.
    Begin(0, 0, 4, 2, 1, 1, 0.0004);
    EXPECT_EQ(header, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 4.000000 0.000000 2.000000\n");
    Plot_Line(0, 0, 1000, 0);
    auto v = line_record(out.Text());
    EXPECT_NEAR(v[3], -1000 * std::sin(0.0004), 1e-6);
}

TEST_F(KavPlotTest, TextAngleReduction) {
    Begin(0, 0, 1, 1);
    // An angle above a full turn is reduced by 2 pi, here to about 0.717, while -1 keeps its sign
    // and is not lifted into the range from 0 to 2 pi.
    Plot_Set_Text_Angle(7);
    EXPECT_NEAR(Plot_Get_Text_Angle(), 7 - 2 * std::numbers::pi, 1e-12);
    Plot_Set_Text_Angle(-1);
    EXPECT_EQ(Plot_Get_Text_Angle(), -1);
    // This window runs downwards, so its angle sign of -1 turns the -1 set next into 1.
    Begin(0, 1, 1, 0);
    Plot_Set_Text_Angle(-1);
    EXPECT_EQ(Plot_Get_Text_Angle(), 1);
}

TEST_F(KavPlotTest, NestedGroupsRestoreTheirOwnSaves) {
    Begin(0, 0, 1, 1, 1, 1, 0.5);
    Plot_Set_Text_Angle(0.1);
    Plot_Open_Group();
    // Changed directly in the shared state, so that each level saves a different pair: 0.5 and 0.1
    // outside, 0 and 0.2 inside. A single save slot would give the inner pair back twice.
    Kav_Plot_State().rotation = 0;
    Plot_Set_Text_Angle(0.2);
    Plot_Open_Group();
    Plot_Set_Text_Angle(0.3);
    Kav_Plot_State().rotation = 1.0;
    Plot_Close_Group();
    EXPECT_EQ(Plot_Get_Text_Angle(), 0.2);
    EXPECT_EQ(Kav_Plot_State().rotation, 0.0);
    Plot_Close_Group();
    EXPECT_EQ(Plot_Get_Text_Angle(), 0.1);
    EXPECT_EQ(Kav_Plot_State().rotation, 0.5);
    EXPECT_EQ(out.Text(), " 30\n 52\n 30\n 52\n 31\n 53\n 31\n 53\n");
    // Without colour the group keeps its records 30 and 31 but loses 52 and 53.
    Plot_Enable_Colour(0);
    out.Clear();
    Plot_Open_Group();
    Plot_Close_Group();
    EXPECT_EQ(out.Text(), " 30\n 31\n");
}

TEST_F(KavPlotTest, ExtentStartsEmpty) {
    double x0, y0, x1, y1;
    Plot_Get_Extent(&x0, &y0, &x1, &y1);
    // The empty extent is inverted, with the minimum above the maximum, so that the first point
    // replaces both by plain comparison.
    EXPECT_EQ(x0, 1e100);
    EXPECT_EQ(x1, -1e100);
    EXPECT_EQ(y0, 1e100);
    EXPECT_EQ(y1, -1e100);
}

TEST_F(KavPlotTest, ScaleSelection) {
    const double denominators[] = {10, 20, 50, 100};
    // 300 by 100 on 15 by 10: the fit 0.05 is not above 1/20, but above 1/50.
    EXPECT_EQ(Plot_Select_Scale(15, 10, 300, 100, denominators), 2);
    // The height decides: 10 / 100 = 0.1 equals 1/10 and must be strictly above the scale, so 1/20
    // at index 1 is taken.
    EXPECT_EQ(Plot_Select_Scale(15, 10, 100, 100, denominators), 1);
    EXPECT_EQ(Plot_Select_Scale(15, 10, 0, 0, denominators), 0);
    // Cleared so that the message looked for below can come only from the two calls that find no
    // scale.
    Platform_Log_Clear();
    // 15 / 1e6 is below even 1/100, so no entry fits and the result is -1 instead of an index.
    EXPECT_EQ(Plot_Select_Scale(15, 10, 1e6, 1, denominators), -1);
    const double bad[] = {0, -5, NAN};
    EXPECT_EQ(Plot_Select_Scale(15, 10, 1, 1, bad), -1);
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_NE(Platform_Log_Entries().back().find("Maßstab"), std::string::npos);
}

TEST_F(KavPlotTest, PolylineOpenAndClosed) {
    Begin(0, 0, 10, 10);
    const double x[] = {0, 1, 2, 3}, y[] = {0, 1, 0, 1};
    Plot_Polyline(4, x, y);
    auto l = lines_of(out.Text());
    ASSERT_EQ(l.size(), 4u);
    // A positive count closes the figure. The closing line is written from the first point to the
    // last, not the other way round.
    EXPECT_EQ(l[3], " 1  0.000000 0.000000 3.000000 1.000000");
    out.Clear();
    // A negative count gives the same points without the closing line, so 3 lines for 4 points.
    Plot_Polyline(-4, x, y);
    EXPECT_EQ(lines_of(out.Text()).size(), 3u);
    out.Clear();
    // One point writes nothing, so the 4 lines counted below all come from the next call.
    Plot_Polyline(1, x, y);
    Plot_Polyline(9, x, y);  // more points asked for than given: only those given
    EXPECT_EQ(lines_of(out.Text()).size(), 4u);
}

TEST_F(KavPlotTest, ArcMeetsWholeStepsAndItsEnd) {
    Begin(0, 0, 10, 10);
    // The third argument is the diameter: the points below lie on a circle of radius 1. An end
    // angle below the start is taken one turn further, 20 as 370 degrees.
    Plot_Arc(0, 0, 2, 350, 20);
    auto a = lines_of(out.Text());
    out.Clear();
    Plot_Arc(0, 0, 2, -10, 20);
    EXPECT_EQ(lines_of(out.Text()), a);
    // Points: start 350 deg, the multiples of pi/32 (5.625 deg) up to 370 deg, end 370 deg.
    std::vector<double> angles = {350};
    // 63 * 5.625 = 354.375 is the first multiple above 350. With 360 and 365.625 and both ends
    // that makes 5 points and 4 lines.
    for (int k = 63; k * 5.625 < 370; ++k)
        if (k * 5.625 > 350) angles.push_back(k * 5.625);
    angles.push_back(370);
    ASSERT_EQ(a.size(), angles.size() - 1);
    for (size_t i = 0; i < a.size(); ++i) {
        auto v = line_record(a[i]);
        double t0 = angles[i] * std::numbers::pi / 180, t1 = angles[i + 1] * std::numbers::pi / 180;
        EXPECT_NEAR(v[0], std::cos(t0), 1e-6);
        EXPECT_NEAR(v[1], std::sin(t0), 1e-6);
        EXPECT_NEAR(v[2], std::cos(t1), 1e-6);
        EXPECT_NEAR(v[3], std::sin(t1), 1e-6);
    }
}

TEST_F(KavPlotTest, ArcWithHugeOrBrokenAnglesEnds) {
    Begin(0, 0, 10, 10);
    // A full turn is 64 steps, so a limit of 300 lines leaves room for all three arcs but not for
    // stepping through 1e300 degrees.
    Plot_Arc(0, 0, 2, -1e300, 20);
    Plot_Arc(0, 0, 2, 0, 1e300);
    Plot_Arc(0, 0, 2, NAN, 20);
    EXPECT_LT(lines_of(out.Text()).size(), 300u);
}

TEST_F(KavPlotTest, FilledRectangleCornerOrder) {
    struct Case { double x1, y1, x2, y2; const char* expected; };
    // Left to right, upwards: smaller x and y first.
    Begin(0, 0, 10, 10);
    Plot_Filled_Rectangle(5, 4, 1, 2);
    EXPECT_EQ(out.Text(), " 24  1.000000 2.000000 5.000000 4.000000\n");
    // Window running right to left and downwards: larger x and y first.
    Begin(10, 10, 0, 0);
    Plot_Filled_Rectangle(1, 2, 5, 4);
    EXPECT_EQ(out.Text(), " 24  5.000000 4.000000 1.000000 2.000000\n");
}

TEST_F(KavPlotTest, RectangleWithHoleOnlyWhenStrictlyInside) {
    Begin(0, 0, 10, 10);
    Plot_Filled_Rectangle_With_Hole(0, 0, 4, 4, 1, 1, 3, 3);
    EXPECT_EQ(out.Text(), " 24  0.000000 0.000000 4.000000 4.000000\n 20  0\n 24  1.000000 1.000000 3.000000 3.000000\n");
    out.Clear();
    // The hole touches the left edge at x = 0, so its rectangle is dropped; the pen record before
    // it is written all the same.
    Plot_Filled_Rectangle_With_Hole(0, 0, 4, 4, 0, 1, 3, 3);
    EXPECT_EQ(out.Text(), " 24  0.000000 0.000000 4.000000 4.000000\n 20  0\n");
}

TEST_F(KavPlotTest, RectangleOutlineCornerOrder) {
    Begin(0, 0, 10, 10);
    Plot_Rectangle_Outline(1, 2, 3, 4);
    EXPECT_EQ(out.Text(),
              " 1  1.000000 2.000000 1.000000 4.000000\n 1  1.000000 4.000000 3.000000 4.000000\n"
              " 1  3.000000 4.000000 3.000000 2.000000\n 1  3.000000 2.000000 1.000000 2.000000\n");
}

TEST_F(KavPlotTest, PolygonGivesItsArraysBack) {
    Begin(0, 0, 10, 10, 2, 1, 0.3);
    double x[] = {0, 1, 1}, y[] = {0, 0, 1};
    // The scale of 2 and the rotation apply to the written points; the caller's arrays must hold
    // their own coordinates again afterwards, apart from rounding.
    Plot_Polygon(3, x, y);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(y[2], 1, 1e-12);
    EXPECT_EQ(out.Text().substr(0, 6), " 18 3 ");
    EXPECT_EQ(out.Text().substr(out.Text().size() - 2), " \n");
}

TEST_F(KavPlotTest, CirclesAndRings) {
    Begin(0, 0, 10, 10, 2, 1);
    // Diameter 2 gives radius 1. Each axis has its own scale, so the circle becomes an ellipse of
    // 32 points.
    Plot_Filled_Circle(1, 1, 2);
    std::istringstream in(out.Text());
    int rec, n;
    in >> rec >> n;
    EXPECT_EQ(rec, 18);
    ASSERT_EQ(n, 32);
    double px, py;
    in >> px >> py;  // k = 0: (xc + r) * sx, yc * sy
    EXPECT_NEAR(px, 4, 1e-6);
    EXPECT_NEAR(py, 1, 1e-6);
    for (int k = 1; k <= 8; ++k) in >> px >> py;  // k = 8: quarter turn
    EXPECT_NEAR(px, 2, 1e-6);
    EXPECT_NEAR(py, 2, 1e-6);
    out.Clear();
    Plot_Filled_Round_Circle(1, 1, 2);
    std::istringstream round(out.Text());
    round >> rec >> n;
    for (int k = 0; k <= 8; ++k) round >> px >> py;
    EXPECT_NEAR(py, 1 + 1 * 2, 1e-6);  // radius scaled by the x scale along y
    out.Clear();
    Plot_Filled_Ring(0, 0, 4, 2);
    std::istringstream ring(out.Text());
    ring >> rec >> n;
    EXPECT_EQ(n, 66);
}

TEST_F(KavPlotTest, LineTypesAndPens) {
    Begin(0, 0, 1, 1);
    // Type 7 gets the same record as type 0, the solid line.
    for (int t : {0, 1, 2, 3, 4, 7}) Plot_Set_Line_Type(t);
    Plot_Set_Pen(12);
    Plot_Enable_Fill_Pens(0);
    Plot_Set_Pen(12);
    EXPECT_EQ(out.Text(),
              " 38 0   0\n 38 2 0.1 0.1 0\n 38 2 0.03 0.05 0\n 38 4 0.28 0.05 0.04 0.05 0\n 38 2 0.01 0.28 0\n"
              " 38 0   0\n 20  12\n 20  0\n");
}

TEST_F(KavPlotTest, TextRecordsAndAnchors) {
    Begin(0, 0, 10, 10, 2, 1);
    Plot_Text(1, 1, "a");
    Plot_Text_Centred(1, 1, "b");
    Plot_Text_Aligned(1, 1, 2, 1, "%d", 5);
    Plot_Text_Vertical_Centred(1, 1, "v");
    Plot_Set_Text_Angle(std::numbers::pi / 2);
    Plot_Text_Rotated_Centred(1, 1, "r");
    // The literals are split because a hex escape takes in all hex digits after it: a, b and 5
    // would join \xAE, v and r would not. Centred text has code 210, vertical text 256 more.
    EXPECT_EQ(out.Text(),
              " 2 2.000000 1.000000 \xAE" "a\xAF\n"
              " 9 2.000000 1.000000 2.000000 1.000000 210 \xAE" "b\xAF\n"
              " 9 2.000000 1.000000 2.000000 1.000000 228 \xAE" "5\xAF\n"
              " 9 2.000000 1.000000 2.000000 1.000000 466 \xAEv\xAF\n"
              " 14 90.000000 0\n 10 2.000000 1.000000 2.000000 1.000000 210 \xAEr\xAF\n");
    struct A { int v, h, code, cad; };
    // The code is 201 plus 0, 8 or 24 for v = 0, 4 or 2, plus 0, 1 or 3 for h = 3, 4 or 1: v = 2
    // and h = 1 give 228. Unknown values such as 9 and 9 fall back to the pair 2 and 3.
    for (A a : {A{0, 3, 201, 1}, A{0, 4, 202, 2}, A{0, 1, 204, 3}, A{4, 3, 209, 4}, A{4, 4, 210, 5}, A{4, 1, 212, 6},
                A{2, 3, 225, 7}, A{2, 4, 226, 8}, A{2, 1, 228, 9}, A{9, 9, 225, 7}}) {
        EXPECT_EQ(Plot_Anchor_Code(a.v, a.h), a.code);
        EXPECT_EQ(Plot_Cad_Anchor(a.v, a.h), a.cad);
    }
}

TEST_F(KavPlotTest, QuoteBytesInTextsAreReplaced) {
    Begin(0, 0, 1, 1);
    // 0xAE and 0xAF enclose the text in its record, so inside it they become plain quotes. 0xCE
    // and the letters after it pass unchanged.
    Plot_Text(0, 0, "a\xAF" "b\xAE" "c\xCE" "bd");
    EXPECT_EQ(out.Text(), " 2 0.000000 0.000000 \xAE" "a\"b\"c\xCE" "bd\xAF\n");
}

TEST_F(KavPlotTest, RecordsAreSkippedWithoutStream) {
    Plot_Begin_Graphic(nullptr, 0, 0, 1, 1, 1, 1, 0, nullptr);
    Plot_Line(0, 0, 5, 5);
    double x1;
    // The extent grows even when no record is written, and values the caller does not want may be
    // passed as null.
    Plot_Get_Extent(nullptr, nullptr, &x1, nullptr);
    EXPECT_EQ(x1, 5);
    Plot_Push_Stream(&out);
    Plot_Line(0, 0, 1, 1);
    // Brings back the null stream from before the push, so only the middle line is recorded.
    Plot_Pop_Stream();
    Plot_Line(0, 0, 1, 1);
    EXPECT_EQ(lines_of(out.Text()).size(), 1u);
}

TEST_F(KavPlotTest, CadDialectOfLinesAndAreas) {
    KavStream cad;
    Plot_State().output = &cad;
    Plot_State().filling = 3;
    Begin(0, 10, 10, 0);  // mirrored: y written as 10 - y
    Plot_Line(1, 1, 2, 3);
    EXPECT_EQ(cad.Text(), "-line @1 ( @1 1.000000 9.000000 ) #2 1 0 1 0.0\n-point @2 2.000000 7.000000\n");
    // The element counter holds the last number used, the point counter the next free one: the
    // line took #2, @1 and @2.
    EXPECT_EQ(Plot_Entity_Counters().element, 2);
    EXPECT_EQ(Plot_Entity_Counters().point, 3);
    cad.Clear();
    double x[] = {0, 1, 1}, y[] = {10, 10, 9};
    Plot_Polygon(3, x, y);
    EXPECT_EQ(cad.Text(),
              "-area / 0 3\n 3 0 ( @2 ( @3 0.000000 0.000000 ) #4 1 0 1 0.0 )\n"
              " 0 ( @3 ( @4 1.000000 0.000000 ) #5 1 0 1 0.0 )\n"
              " 0 ( @4 ( @5 1.000000 1.000000 ) #3 1 0 1 0.0 )\n");
    cad.Clear();
    Plot_State().filling = -1;
    Plot_Filled_Circle(1, 1, 2);
    Plot_Polygon(3, x, y);
    // With filling -1 neither call writes an area; only an empty group remains.
    EXPECT_EQ(cad.Text(), "-opengroup\n-closegroup\n");
    Plot_State().output = nullptr;
    cad.Clear();
    Plot_Line(1, 1, 2, 3);
    EXPECT_EQ(cad.Text(), "");
    // Still 5 from the polygon, whose edges took #3 to #5: without an output the numbers do not
    // move on.
    EXPECT_EQ(Plot_Entity_Counters().element, 5);
}

TEST_F(KavPlotTest, GroupsRestorePlotFileSettingsWhileItIsOpen) {
    KavStream cad;
    Plot_State().output = &cad;
    Plot_State().font = 3;
    Plot_State().pen = 2;
    Begin(0, 0, 1, 1);
    Plot_Open_Group();
    Plot_State().font = 5;
    Plot_State().pen = 7;
    Plot_Close_Group();
    EXPECT_EQ(Plot_State().font, 3);
    EXPECT_EQ(Plot_State().pen, 2);
    // The stream is local and the state shared, so the pointer is taken out before the stream is
    // destroyed.
    Plot_State().output = nullptr;
}

// A graphic begun on a print list that has ended leaves the writer without a
// stream: a colour set before the next graphic (the material table of the
// next print list does so) is written nowhere, not into the freed list.
TEST(KavPlotStreamTest, AnEndedStreamIsNoLongerWrittenInto) {
    // This test does not use the fixture class and so resets the shared state itself, here and at
    // its end.
    Plot_Reset_State();
    {
        KavStream first;
        Plot_Begin_Graphic(&first, 0, 0, 4, 2, 1, 1, 0, nullptr);
        // Pushing the stream already in use puts it in both places, current and saved, so both
        // pointers have to be cleared when it ends.
        Plot_Push_Stream(&first);
        EXPECT_EQ(Kav_Plot_State().stream, &first);
    }
    EXPECT_EQ(Kav_Plot_State().stream, nullptr);
    EXPECT_EQ(Kav_Plot_State().saved_stream, nullptr);
    KavStream next;
    Plot_Push_Stream(&next);
    // The pop restores the saved stream, which must be null by now; a pointer left to the
    // destroyed stream would become current again here.
    Plot_Pop_Stream();
    Plot_Record("50 %d %d %d\n", 255, 50, 50);
    EXPECT_EQ(next.Text(), "");
    Plot_Reset_State();
}
