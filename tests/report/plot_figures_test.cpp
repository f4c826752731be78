// Plot-writer figures: the ordinate diagram of a member.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "report/plot_figures.h"

namespace {

struct FigureTest : ::testing::Test {
    KavStream out;
    void SetUp() override {
        Plot_Reset_State();
        // 1:1 paper window: 1 drawing unit = 1 cm.
        Plot_Begin_Graphic(&out, 0, -10, 20, 10, 1.0, 1.0, 0.0, nullptr);
        out.Clear();
    }
    void TearDown() override { Plot_Reset_State(); }
    static int count(const std::string& t, const std::string& p) {
        int n = 0;
        for (std::size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) ++n;
        return n;
    }
    MemberDiagram along_x(std::vector<double> values) {
        MemberDiagram d;
        Init_Member_Diagram(d, static_cast<int>(values.size()));
        d.x2 = 10;
        for (std::size_t i = 0; i < values.size(); ++i) {
            d.positions[i] = 10.0 * static_cast<double>(i) / std::max<double>(1, static_cast<double>(values.size()) - 1);
            d.values[i] = values[i];
        }
        return d;
    }
};

TEST(MemberDiagramTurns, SignsWhereTheSlopeChangesBetweenFallingAndNot) {
    EXPECT_EQ(Member_Diagram_Turning_Points({0, 1, 3, 2, 2}), (std::vector<int>{2, 3}));
    EXPECT_EQ(Member_Diagram_Turning_Points({5, 4, 4}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Member_Diagram_Turning_Points({1, 2, 3}), (std::vector<int>{}));
    EXPECT_EQ(Member_Diagram_Turning_Points({7}), (std::vector<int>{}));
}

TEST_F(FigureTest, EmptyRecordOrShortMemberWritesNothing) {
    MemberDiagram d;
    Init_Member_Diagram(d, 0);
    d.x2 = 10;
    Plot_Member_Diagram(d);
    MemberDiagram e = along_x({1, 2});
    e.x2 = 0.05;  // 0.05 cm on paper
    Plot_Member_Diagram(e);
    EXPECT_EQ(out.Text(), "");
}

TEST_F(FigureTest, LabelsAndSignsOfARisingAndFallingRow) {
    Plot_Member_Diagram(along_x({0, 1, 3, 2, 2}));
    const std::string& t = out.Text();
    // Labels at every ordinate but the second; "+" at the third and fourth.
    for (const char* v : {"\xAE" "0.00\xAF", "\xAE" "3.00\xAF", "\xAE" "2.00\xAF"}) EXPECT_GE(count(t, v), 1) << v;
    EXPECT_EQ(count(t, "\xAE" "1.00\xAF"), 0);
    EXPECT_EQ(count(t, "\xAE" "2.00\xAF"), 2);
    EXPECT_EQ(count(t, "\xAE+\xAF"), 2);
    EXPECT_EQ(count(t, " 18 7"), 1);  // the area: five ordinates, end and start
}

TEST_F(FigureTest, OneOrdinateAndFillPensOff) {
    Plot_Member_Diagram(along_x({2.5}));
    EXPECT_EQ(count(out.Text(), " 18 3"), 1);
    EXPECT_EQ(count(out.Text(), "\xAE" "2.50\xAF"), 1);
    out.Clear();
    Plot_Enable_Fill_Pens(0);
    Plot_Member_Diagram(along_x({1, 2}));
    EXPECT_EQ(count(out.Text(), " 18 "), 0);
    EXPECT_GE(count(out.Text(), " 1  "), 4);  // outline, ordinates, member, fibre
}

TEST_F(FigureTest, PositiveValuesToTheRightOfTheMember) {
    // A member up the y axis: its right side is +x.
    MemberDiagram d;
    Init_Member_Diagram(d, 1);
    d.y2 = 8;
    d.positions[0] = 20;  // beyond the end: at the end
    d.values[0] = 2;
    d.draw_fibre = 0;
    Plot_Member_Diagram(d);
    EXPECT_NE(out.Text().find(" 1  0.000000 8.000000 2.000000 8.000000\n"), std::string::npos) << out.Text();
    out.Clear();
    d.negative_side = 0;
    Plot_Member_Diagram(d);
    EXPECT_NE(out.Text().find(" 1  0.000000 8.000000 -2.000000 8.000000\n"), std::string::npos) << out.Text();
}

}  // namespace

namespace {

TEST(XyDiagram, TickValuesAndDecimals) {
    EXPECT_EQ(Xy_Tick_Values(0, 100, 25), (std::vector<double>{25, 50, 75}));
    EXPECT_EQ(Xy_Tick_Values(-50, 30, 20), (std::vector<double>{-20, -40, 20}));
    EXPECT_TRUE(Xy_Tick_Values(0, 100, 0).empty());
    EXPECT_EQ(Xy_Tick_Decimals(0.05), 2);
    EXPECT_EQ(Xy_Tick_Decimals(0.5), 1);
    EXPECT_EQ(Xy_Tick_Decimals(5), 0);
}

TEST(XyDiagram, EmptyRangeWritesNothingNorItsEnd) {
    Plot_Reset_State();
    KavStream out;
    XyDiagramFrame f;
    Init_Xy_Diagram_Frame(f);
    f.x_max = 0.0004;
    EXPECT_EQ(Plot_Begin_Xy_Diagram(&out, f), 1);
    Plot_Push_Stream(&out);
    Plot_End_Xy_Diagram();
    Plot_Pop_Stream();
    EXPECT_EQ(out.Text(), "");
    // The defaults: 4 cm for 100 units, 0.04 cm a unit; ticks at 25, 50, 75.
    f.x_max = 100;
    f.x_step = 25;
    EXPECT_EQ(Plot_Begin_Xy_Diagram(&out, f), 0);
    EXPECT_NE(out.Text().find("\xAE" "25\xAF"), std::string::npos);
    EXPECT_NE(out.Text().find("\xAE" "75\xAF"), std::string::npos);
    EXPECT_EQ(out.Text().find("\xAE" "100\xAF"), std::string::npos);
    EXPECT_DOUBLE_EQ(Kav_Plot_State().scale_x, 0.04);
    Plot_Reset_State();
}

TEST(ValueProfile, AxisStepsByRange) {
    const struct {
        double R, step;
        int decimals;
    } cases[] = {{5, 2, 0}, {0.35, 0.1, 1}, {500, 200, 0}, {30, 10, 0}, {20, 10, 0}, {1e-7, 0, 0}};
    for (const auto& c : cases) {
        const ProfileStep s = Value_Profile_Step(c.R);
        EXPECT_NEAR(s.step, c.step, 1e-12) << c.R;
        EXPECT_EQ(s.decimals, c.decimals) << c.R;
    }
}

TEST(ValueProfile, TicksOfAPositiveSeriesAndEqualValues) {
    Plot_Reset_State();
    KavStream out;
    Plot_Begin_Graphic(&out, 0, 0, 20, 20, 1, 1, 0, nullptr);
    std::vector<double> v{0, 3, 5};
    EXPECT_EQ(Plot_Value_Profile(0, 0, 10, 10, {0, 1, 2}, v, 3, "T", "", 0.3), 1);
    const std::string& t = out.Text();
    EXPECT_NE(t.find("\xAE" "2\xAF"), std::string::npos);
    EXPECT_NE(t.find("\xAE" "4\xAF"), std::string::npos);
    EXPECT_EQ(t.find("\xAE" "6\xAF"), std::string::npos);
    std::vector<double> same{4, 4, 4};
    EXPECT_EQ(Plot_Value_Profile(0, 0, 10, 10, {0, 1, 2}, same, 3, "T", "", 0.3), 1);
    EXPECT_EQ(same, (std::vector<double>{0, 4, 0}));
    std::vector<double> many(101, 1.0);
    std::vector<double> pos(101);
    for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = static_cast<double>(i);
    EXPECT_EQ(Plot_Value_Profile(0, 0, 10, 10, pos, many, 101, "T", "", 0.3), 0);
    Plot_Reset_State();
}

}  // namespace

namespace {

TEST(DimensionChain, AxisChainsSkipEqualCoordinatesAndFollowTheOrder) {
    PlotPointList pts;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {5.0, 0.0}}) Add_Plot_Point(pts, x, y);
    const auto up = Axis_Dimension_Pairs(pts, 2, -1);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].first.x, 0);
    EXPECT_EQ(up[0].second.x, 2);
    EXPECT_EQ(up[1].second.x, 5);
    EXPECT_EQ(up[1].first.y, -1);
    const auto down = Axis_Dimension_Pairs(pts, 0, -1);
    ASSERT_EQ(down.size(), 2u);  // 5 -> 2 -> 0
    EXPECT_EQ(down[0].first.x, 5);
    EXPECT_EQ(down[0].second.x, 2);
    EXPECT_EQ(down[1].second.x, 0);
    EXPECT_TRUE(Axis_Dimension_Pairs(pts, 4, 0).empty());
    Plot_Reset_State();
    KavStream out;
    Plot_Begin_Graphic(&out, -1, -2, 6, 2, 1, 1, 0, nullptr);
    Plot_Axis_Dimension_Chain(pts, "mm", 2, -1, 0.25, 1, 0);
    EXPECT_TRUE(pts.empty());  // consumed
    PlotPointList keep = {{0, 0}, {1, 0}};
    EXPECT_EQ(Plot_Axis_Dimension_Chain(keep, "mm", 7, 0, 0.25, 1, 0), 0);
    EXPECT_EQ(keep.size(), 2u);
    // Along a line at angle 0 through (0, 3): every point moves to y = 3.
    PlotPointList line = {{4, 0}, {1, 5}};
    Plot_Max_Label_Extent(line, nullptr, 0, 3, 0, 0.25, 1, 0);
    EXPECT_TRUE(line.empty());
    Plot_Reset_State();
}

}  // namespace

namespace {

struct ArrowTest : FigureTest {};

TEST_F(ArrowTest, StylesAndLabelAnchors) {
    Plot_Arrow(1, 1, 0, 2, 0.3, 0.2, 3);
    EXPECT_EQ(count(out.Text(), " 1  "), 0);  // an empty group
    EXPECT_EQ(count(out.Text(), " 30\n"), 1);
    EXPECT_EQ(Arrow_Label_Anchor(-M_PI / 2), (std::pair<int, int>{0, 4}));
    EXPECT_EQ(Arrow_Label_Anchor(3 * M_PI / 2), (std::pair<int, int>{0, 4}));
    EXPECT_EQ(Arrow_Label_Anchor(0.1), (std::pair<int, int>{4, 1}));
    EXPECT_EQ(Arrow_Label_Anchor(M_PI / 2), (std::pair<int, int>{2, 4}));
    EXPECT_EQ(Arrow_Label_Anchor(M_PI), (std::pair<int, int>{4, 3}));
    EXPECT_EQ(Arrow_Label_Anchor(7 * M_PI / 4), (std::pair<int, int>{4, 1}));
}

TEST_F(ArrowTest, UniformLoadBlockArrowCounts) {
    // 0.3 cm of paper: 1.5 steps truncated, at least 2: three arrows.
    EXPECT_EQ(Uniform_Load_Steps(0.3, 1.0), 2);
    EXPECT_EQ(Uniform_Load_Steps(-4.0, 1.0), 2);  // drawn backwards
    EXPECT_EQ(Uniform_Load_Steps(4.0, 1.0), 20);
    Plot_Uniform_Load_Block(0, 0, 0.3, 0, 1.0, 0.25, "q");
    EXPECT_EQ(count(out.Text(), " 18 3"), 3);
}

TEST_F(ArrowTest, AxialMemberLoadPointsWithItsSign) {
    // 900 units: three arrows, each from P_k to P_k+1 (tip at the far end).
    Plot_Member_Load_Axial(0, 0, 900, 0, 1, 0);
    for (const char* arrow : {" 1  300.000000 0.000000 0.000000 0.000000\n", " 1  600.000000 0.000000 300.000000 0.000000\n",
                              " 1  900.000000 0.000000 600.000000 0.000000\n"})
        EXPECT_EQ(count(out.Text(), arrow), 1) << arrow;
    out.Clear();
    Plot_Member_Load_Axial(0, 0, 900, 0, -1, -1);  // all back towards the start
    EXPECT_EQ(count(out.Text(), " 1  0.000000 0.000000 300.000000 0.000000\n"), 1);
    EXPECT_EQ(count(out.Text(), " 1  600.000000 0.000000 900.000000 0.000000\n"), 1);
    out.Clear();
    Plot_Member_Load_Axial(0, 0, 250, 0, 1, 1);  // shorter than 300: one arrow
    EXPECT_EQ(count(out.Text(), " 30\n"), 1);
}

TEST_F(ArrowTest, SectionLineWithoutTextsAndDetailSymbolOutOfRange) {
    Plot_Section_Line(0, 0, 10, 0, 0.5, nullptr, nullptr);
    EXPECT_EQ(count(out.Text(), " 18 "), 0);
    EXPECT_EQ(count(out.Text(), " 1  "), 1);
    out.Clear();
    Plot_Section_Line(0, 0, 10, 0, 0.5, "", "A");
    EXPECT_EQ(count(out.Text(), " 18 3"), 2);
    EXPECT_EQ(count(out.Text(), "\xAE" "A\xAF"), 1);
    out.Clear();
    Plot_Detail_Symbol(0, 8, 1.0, 0, 0, 0);
    EXPECT_EQ(out.Text().find(" 6 0.020000\n") != std::string::npos, true);
    EXPECT_EQ(count(out.Text(), " 1  "), 0);
}

TEST_F(ArrowTest, HatchWithZeroWidthEndsAtOnce) {
    KavStream cad;
    Plot_State().output = &cad;
    Plot_Hatched_Strip(0, 0, 10, 0, 0.0, 0);
    Plot_State().output = nullptr;
    EXPECT_EQ(cad.Text().find("-line"), std::string::npos);
    out.Clear();
    KavStream cad2;
    Plot_State().output = &cad2;
    Plot_Hatched_Strip(0, 0, 10, 0, 1.0, 1);  // a strip 1 unit above the line
    Plot_State().output = nullptr;
    EXPECT_NE(cad2.Text().find("-line"), std::string::npos);
    EXPECT_EQ(out.Text().find("-line"), std::string::npos);  // never in the print file
}

}  // namespace

namespace {

TEST_F(FigureTest, LeaderLabelsTrimAndMeetTheNearerEnd) {
    // Four letters and two blanks: n = 4, the underline ends at 2 + 5 h = 3.25.
    Plot_Leader_Label(0, 0, 2, 3, 0.25, "%s", "Text  ");
    EXPECT_NE(out.Text().find(" 1  2.000000 3.000000 3.250000 3.000000\n"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("\xAE" "Text\xAF"), std::string::npos);
    out.Clear();
    // From the right of the underline: the leader meets its right end.
    Plot_Leader_Label(9, 0, 2, 3, 0.25, "%s", "Text");
    EXPECT_NE(out.Text().find(" 1  9.000000 0.000000 3.250000 3.000000\n"), std::string::npos) << out.Text();
}

}  // namespace

namespace {

struct CadFigureTest : FigureTest {
    KavStream cad;
    void SetUp() override {
        FigureTest::SetUp();
        Plot_Enable_Fill_Pens(1);
        Plot_State().output = &cad;
    }
    void TearDown() override {
        Plot_State().output = nullptr;
        FigureTest::TearDown();
    }
    // The fillings of the CAD areas in the order written.
    std::vector<int> fillings() const {
        std::vector<int> f;
        const std::string& t = cad.Text();
        for (std::size_t at = t.find("-area / 0 "); at != std::string::npos; at = t.find("-area / 0 ", at + 1))
            f.push_back(std::stoi(t.substr(at + 10)));
        return f;
    }
};

// The head of three bands with its plate: in the CAD drawing the plate and
// the outer bands solid (filling 4 and 1 for the lower band), the middle one
// shaded (3), the centre line dash-dotted (line type 2) in pen 1.
TEST_F(CadFigureTest, DetailSymbolsCarryTheirCadSettings) {
    Plot_Detail_Symbol(0, 0, 2.0, 10, 0, 0);
    EXPECT_EQ(fillings(), (std::vector<int>{4, 1, 3, 4}));
    EXPECT_NE(cad.Text().find(" 1 2 1 0.0\n"), std::string::npos) << cad.Text();
    cad.Clear();
    Plot_Detail_Symbol(0, 1, 2.0, 10, 0, 0);   // facing right, with its shaft
    EXPECT_EQ(fillings(), (std::vector<int>{4, 1, 3, 4, 3}));
    cad.Clear();
    Plot_Detail_Symbol(0, 3, 2.0, 10, 0, 0);   // two hexagons
    EXPECT_EQ(fillings(), (std::vector<int>{3, 4}));
    cad.Clear();
    // The cross with its dot: lines in pen 3, solid; the dot unfilled (0).
    Plot_Detail_Symbol(0, 6, 2.0, 10, 0, 0);
    EXPECT_EQ(count(cad.Text(), " 3 0 1 0.0\n"), 4) << cad.Text();
    EXPECT_EQ(fillings(), (std::vector<int>{0}));
    // None of it reaches the print file.
    EXPECT_EQ(out.Text().find("-area"), std::string::npos);
}

// The overprinted bold text is one group in the CAD drawing, no group in the
// print file.
TEST_F(CadFigureTest, BoldTextIsOneCadGroup) {
    Plot_Text_Bold(1, 1, "Pos. 1");
    const std::string& t = cad.Text();
    const auto open = t.find("-opengroup\n"), close = t.find("-closegroup\n");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    EXPECT_LT(open, t.find("-text"));
    EXPECT_GT(close, t.rfind("-text"));
    EXPECT_EQ(count(t, "-text"), 4);
    EXPECT_EQ(out.Text().find("group"), std::string::npos);
    cad.Clear();
    Plot_State().output = nullptr;
    Plot_Text_Bold(1, 1, "Pos. 1");
    EXPECT_EQ(cad.Text(), "");
}


// The equidistant form: the values run from the bottom to the top of the box
// whatever the positions are; the title is a vertical text in the labels'
// height, the caption a centred text.
TEST(ValueProfile, EquidistantValuesSpanTheBox) {
    Plot_Reset_State();
    KavStream out;
    Plot_Begin_Graphic(&out, 0, 0, 20, 20, 1, 1, 0, nullptr);
    std::vector<double> v{0, 3, 5};
    const std::size_t start = out.Text().size();
    EXPECT_EQ(Plot_Value_Profile_Equidistant(0, 0, 10, 10, 1, 3, v, 3, "T", "", 0.3), 1);
    const std::string t = out.Text().substr(start);
    // Base line at x0 + h - 0.04 from y0 to y1; ticks 2 and 4.
    EXPECT_NE(t.find(" 1  0.260000 0.000000 0.260000 10.000000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\xAE" "2\xAF"), std::string::npos);
    EXPECT_NE(t.find("\xAE" "4\xAF"), std::string::npos);
    // Title left of the base line, 0.04 + 0.8 h, at the middle; no height record for it.
    EXPECT_NE(t.find(" 9 -0.020000 5.000000 -0.020000 5.000000 466 \xAET\xAF\n"), std::string::npos) << t;
    EXPECT_EQ(t.find(" 13 0.300000\n"), std::string::npos);
    // The same values over the positions 1 to 3 stand shifted by p_min k.
    std::vector<double> w{0, 3, 5};
    const std::size_t start2 = out.Text().size();
    EXPECT_EQ(Plot_Value_Profile(0, 0, 10, 10, {1, 2, 3}, w, 3, "T", "", 0.3), 1);
    EXPECT_NE(out.Text().find(" 1  0.260000 5.000000 0.260000 15.000000\n", start2), std::string::npos);
    // A caption raises the box by 1.3 h and stands centred below it.
    std::vector<double> c{0, 3, 5};
    const std::size_t start3 = out.Text().size();
    EXPECT_EQ(Plot_Value_Profile_Equidistant(0, 0, 10, 10, 0, 2, c, 3, "T", "C", 0.3), 1);
    EXPECT_NE(out.Text().find(" 9 5.130000 0.105000 5.130000 0.105000 210 \xAE" "C\xAF\n", start3), std::string::npos);
    // Positions closer than 0.1 and more than 100 values write nothing.
    const std::size_t end = out.Text().size();
    EXPECT_EQ(Plot_Value_Profile_Equidistant(0, 0, 10, 10, 1, 1.05, c, 3, "T", "", 0.3), 0);
    std::vector<double> many(101, 1.0);
    EXPECT_EQ(Plot_Value_Profile_Equidistant(0, 0, 10, 10, 0, 100, many, 101, "T", "", 0.3), 0);
    EXPECT_EQ(out.Text().size(), end);
    Plot_Reset_State();
}

}  // namespace
