// Plot-writer figures: the ordinate diagram of a member.

#include <gtest/gtest.h>

#include <string>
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
