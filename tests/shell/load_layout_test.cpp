// Screen fields of the loads: positions, ordinate heights, sides and
// directions at a frame of 100 pixels per metre, worked out by hand from the
// drawing rules; label distances; the walk over the laid-out loads; the row
// geometry of a drawn system graphic.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/load_drawing.h"
#include "shell/load_picking.h"
#include "shell/setup.h"
#include "shell/system_graphic.h"
#include "window_fixture.h"

namespace load_layout_tests {
namespace {

// The two-span example with a frame of exactly 100 pixels per metre: the
// axis starts at column 36, so x m lies at 36 + 100 x.
class LoadLayout : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example();
        double total = 0;
        for (const auto& b : Bar_List_State().Beam_Bar_List) total = std::max(total, b->start_x + b->length);
        ASSERT_GT(total, 5.0);
        // 100 px/m from x = 36, whatever left margin the label style adds.
        Setup_System_Graphic_Layout(BASE_LEFT_MARGIN - Left_Margin_For_Labels(),
                                    72 + static_cast<int>(std::lround(100 * total)));
        ASSERT_EQ(X_To_Pixel(2.0), 236);
    }
    // Line loads 25 px per kN/m, point loads 10 px per kN, lengths halved.
    static constexpr LoadLayoutScale kScale{25.0, 10.0, 0.5};
};

struct LineCase {
    const char* name;
    int kind;
    double x_start, length, dist_a, dist_e, qa, qe;
    int row_flags;
    // expected
    int x_start_px, x_end_px, ramp_a, ramp_e, base, height_a, height_e, flags;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineLayout : public LoadLayout, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineLayout, ScreenFields) {
    const LineCase& c = GetParam();
    LineLoad l;
    l.kind = c.kind;
    l.x_start = c.x_start;
    l.length = c.length;
    l.dist_a = c.dist_a;
    l.dist_e = c.dist_e;
    l.qa = c.qa;
    l.qe = c.qe;
    Layout_Line_Load(l, kScale, c.row_flags);
    EXPECT_EQ(l.scr_x_start, c.x_start_px);
    EXPECT_EQ(l.scr_x_end, c.x_end_px);
    EXPECT_EQ(l.scr_x_ramp_a, c.ramp_a);
    EXPECT_EQ(l.scr_x_ramp_e, c.ramp_e);
    EXPECT_EQ(l.scr_base, c.base);
    EXPECT_EQ(l.scr_height_a, c.height_a);
    EXPECT_EQ(l.scr_height_e, c.height_e);
    EXPECT_EQ(l.scr_flags, c.flags);
}

constexpr int M = ROW_MIRRORED;
INSTANTIATE_TEST_SUITE_P(
    Table, LineLayout,
    ::testing::Values(
        // 2 kN/m × 25 = 50 px upwards (negative heights), along 1..3 m.
        LineCase{"Uniform", 0x000, 1, 2, 0, 0, 2, 2, 0, 136, 336, 136, 336, 0, -50, -50, 0},
        // In a mirrored row a downward load counts as reversed.
        LineCase{"UniformMirrored", 0x000, 1, 2, 0, 0, 2, 2, M, 136, 336, 136, 336, 0, -50, -50, 2},
        // -0.1 × 25 = 2.5 px: raised to 5; upward load reversed.
        LineCase{"SmallUpwardAtLeastFive", 0x000, 1, 2, 0, 0, -0.1, -0.1, 0, 136, 336, 136, 336, 0, -5, -5, 2},
        LineCase{"TriangleZeroStart", 0x002, 1, 2, 0, 0, 0, 1, 0, 136, 336, 136, 336, 0, 0, -25, 0},
        // Ramps 1 m and 0.5 m on 1..5 m: ramp ends at 2 m and 4.5 m.
        LineCase{"Ramps", 0x004, 1, 4, 1, 0.5, 1, 1, 0, 136, 536, 236, 486, 0, -25, -25, 0},
        // An area load with ramp shape has no ramp positions.
        LineCase{"AreaRampShape", 0x504, 1, 4, 1, 0.5, 1, 1, 0, 136, 536, 136, 536, 0, -25, -25, 0},
        // Self weight and temperature: fixed symbol strips on the other side.
        LineCase{"SelfWeight", 0x100, 1, 2, 0, 0, 5, 5, 0, 136, 336, 136, 336, 0, -24, -24, 1},
        LineCase{"SelfWeightMirrored", 0x600, 1, 2, 0, 0, 5, 5, M, 136, 336, 136, 336, 0, -24, -24, 0},
        LineCase{"Temperature", 0x200, 1, 2, 0, 0, 10, 10, 0, 136, 336, 136, 336, 0, -17, -17, 1},
        // Longitudinal: base = trunc(60 × 0.5 − 8) = 22, band to 38.
        LineCase{"Longitudinal", 0x300, 1, 2, 0, 0, 3, 0.6, 0, 136, 336, 136, 336, 22, 38, 38, 0},
        LineCase{"LongitudinalNegative", 0x300, 1, 2, 0, 0, 3, -0.6, 0, 136, 336, 136, 336, 22, 38, 38, 2},
        LineCase{"LongitudinalMirrored", 0x300, 1, 2, 0, 0, 3, 0.6, M, 136, 336, 136, 336, 22, 38, 38, 2},
        // trunc(5 × 0.5 − 8) = trunc(−5.5) = −5: the band straddles the bar.
        LineCase{"LongitudinalOnTheBar", 0x300, 1, 2, 0, 0, 3, 0.05, 0, 136, 336, 136, 336, -5, 11, 11, 0}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

struct PointCase {
    const char* name;
    int kind;
    double x, value_1, value_2;
    int row_flags;
    int scr_x, from, to, size, flags;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointLayout : public LoadLayout, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointLayout, ScreenFields) {
    const PointCase& c = GetParam();
    PointLoad p;
    p.kind = c.kind;
    p.x = c.x;
    p.value_1 = c.value_1;
    p.value_2 = c.value_2;
    Layout_Point_Load(p, kScale, c.row_flags);
    EXPECT_EQ(p.scr_x, c.scr_x);
    EXPECT_EQ(p.scr_from, c.from);
    EXPECT_EQ(p.scr_to, c.to);
    EXPECT_EQ(p.scr_size, c.size);
    EXPECT_EQ(p.scr_flags, c.flags);
}

constexpr int T = ROW_TITLE_VERTICAL;
INSTANTIATE_TEST_SUITE_P(
    Table, PointLayout,
    ::testing::Values(
        // 3 kN × 10 = 30 px.
        PointCase{"Force", 0x000, 2, 3, 0, 0, 236, 0, -30, 10, 0},
        // 0.5 × 10 = 5: at least 8; upward reversed.
        PointCase{"SmallUpwardForce", 0x000, 2, -0.5, 0, 0, 236, 0, -8, 10, 2},
        PointCase{"ForceMirrored", 0x000, 2, 3, 0, M, 236, 0, -30, 10, 2},
        // A moment alone: 24 wide, arrow room at least 20.
        PointCase{"Moment", 0x000, 2, 0, 2, 0, 236, 0, -20, 24, 0},
        PointCase{"NegativeMoment", 0x000, 2, 0, -2, 0, 236, 0, -20, 24, 4},
        PointCase{"MomentVerticalTitle", 0x000, 2, 0, 2, T, 236, 0, -20, 24, 4},
        PointCase{"ForceAndMoment", 0x600, 2, 3, 1, 0, 236, 0, -30, 24, 0},
        // Support deformation: beside the bar on the other side.
        PointCase{"Settlement", 0x100, 2, -3, 0, 0, 236, 0, -15, 16, 3},
        PointCase{"SettlementMirrored", 0x100, 2, 3, 0, M, 236, 0, -15, 16, 2},
        // Along the beam: height round(40 × 0.5) = 20 px; 2 kN × 10 = 20.
        PointCase{"AlongTheBeam", 0x200, 2, 2, 0.4, 0, 20, 236, 216, 10, 0},
        // −0.3 × 10 = −3: at most −8; lever arm below the bar.
        PointCase{"AlongTheBeamBackwards", 0x200, 2, -0.3, -0.4, 0, -20, 236, 244, 10, 0},
        PointCase{"DeformationAlongMirrored", 0x300, 2, 1, 0, M, 0, 236, 251, 16, 1},
        PointCase{"DeformationAlongNegative", 0x300, 2, -1, 0.2, 0, 10, 236, 221, 16, 0},
        PointCase{"AlongWithoutForce", 0x200, 2, 0, 0.4, 0, 20, 236, 236, 0, 0}),
    [](const ::testing::TestParamInfo<PointCase>& i) { return std::string(i.param.name); });

// The label sits beyond the load and the symbol strips on its side: self
// weight (5 + 24) and temperature (5 + 17) beside ordinary loads, support
// deformations (5 + 25) on the other side; 0x4000 swaps the sides.
TEST_F(LoadLayout, LabelOffsetAddsTheStripsOnTheLoadsSide) {
    LineLoad q;
    q.x_start = 1;
    q.length = 2;
    q.qa = q.qe = 2;
    Layout_Line_Load(q, kScale, 0);
    EXPECT_EQ(Load_Label_Offset(q, 0, 0, 0), 50);
    EXPECT_EQ(Load_Label_Offset(q, ROW_SELF_WEIGHT_STRIP | ROW_TEMPERATURE_STRIP, 0, 0), 50 + 29 + 22);
    EXPECT_EQ(Load_Label_Offset(q, ROW_DEFORMATION_STRIP, 0, 0), 50);
    EXPECT_EQ(Load_Label_Offset(q, ROW_DEFORMATION_STRIP | ROW_SIDES_EXCHANGED, 0, 0), 50 + 30);
    LineLoad g = q;
    g.kind = 0x100;
    Layout_Line_Load(g, kScale, 0);
    EXPECT_EQ(Load_Label_Offset(g, ROW_DEFORMATION_STRIP | ROW_SELF_WEIGHT_STRIP, 0, 0), 24 + 30);
    LineLoad n = q;
    n.kind = 0x300;
    Layout_Line_Load(n, kScale, 0);
    EXPECT_EQ(Load_Label_Offset(n, ROW_SELF_WEIGHT_STRIP, 0, 0), 0);
    PointLoad f;
    f.x = 2;
    f.value_1 = 3;
    Layout_Point_Load(f, kScale, 0);
    EXPECT_EQ(Load_Label_Offset(f, ROW_TEMPERATURE_STRIP, 0, 0), 30 + 22);
}

int count_line(LineLoad*, void* user) {
    ++*static_cast<int*>(user);
    return 1;
}
int count_point(PointLoad*, void* user) {
    ++*static_cast<int*>(user);
    return 1;
}
int stop_at_first(LineLoad*, void* user) {
    ++*static_cast<int*>(user);
    return 0;
}

// Every load of the model gets a laid-out copy for the system (tag 5) with
// its running row number; the walk visits copies by mask and stops on a 0.
// The example's line loads: self weight and roofing, snow on both spans,
// on span 1 and on span 2, wind: 2 + 3 + 1 = 6.
TEST_F(LoadLayout, EveryLoadLaidOutAndWalkedByMask) {
    std::vector<LineLoad*> in_order;
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& p, std::span<const int>) {
            if (LineLoad* l = Line_Load_Of(&p)) in_order.push_back(l);
            return 1;
        },
        0);
    ASSERT_EQ(in_order.size(), 6u);
    Build_Load_Graphics(2);
    std::vector<LineLoad*> walked;
    ForEach_Load_Graphic(
        [](LineLoad* l, void* u) {
            static_cast<std::vector<LineLoad*>*>(u)->push_back(l);
            return 1;
        },
        count_point, &walked, 5);
    ASSERT_EQ(walked.size(), 6u);
    EXPECT_EQ(walked.front()->model, in_order.front());
    EXPECT_EQ(walked.front()->row, 1);
    EXPECT_EQ(walked.back()->row, 6);
    EXPECT_EQ(walked.front()->scr_x_start, X_To_Pixel(in_order.front()->x_start));
    // Without a permanent sum the action views' pass has every load too.
    int seen = 0;
    EXPECT_EQ(ForEach_Load_Graphic(count_line, count_point, &seen, 8), 1);
    EXPECT_EQ(seen, 6);
    seen = 0;
    EXPECT_EQ(ForEach_Load_Graphic(stop_at_first, count_point, &seen, 7), 0);
    EXPECT_EQ(seen, 1);
}

// After a drawing each action block's rows are known; a load is drawn at
// its row's bar (3 pixels above the axis line); indexes beyond the shown
// rows take the last ones.
TEST_F(LoadLayout, RowGeometryOfTheDrawnSystemGraphic) {
    EXPECT_EQ(Get_Load_Row_Geometry(0, 0, nullptr, nullptr), -1);
    reinforce_both_sides();
    install();
    View_Settings().Tree_Width = 300;
    View_Settings().Graphics_Area_Size = 600;
    View_Settings().Graphics_Scroll = 0;
    build();
    LineLoad* roofing = shown(Line_Load_Of(Einw_Action_List()->actions.at(0)->load_cases.at(0)->pictures.at(1).get()));
    ASSERT_TRUE(roofing && roofing->body_pick);
    // The row of the roofing's load target (the main beam).
    const int target = Load_Target_Index(roofing->load_target);
    ASSERT_GE(target, 0);
    ASSERT_LT(target, 2);
    int above = 0, below = 0;
    const int y = Get_Load_Row_Geometry(0, target, &above, &below);
    EXPECT_EQ(roofing->body_pick->y1, y - 3 + 2);
    // The roofing's 50 pixels and spacing fit above the bar.
    EXPECT_GE(above, 50 + 5);
    const int next = Get_Load_Row_Geometry(0, target + 1, nullptr, nullptr);
    EXPECT_GT(next, y + below);
    // The self weight of the example marks its row's strip.
    EXPECT_TRUE(Get_Load_Row_Flags(0, target) & ROW_SELF_WEIGHT_STRIP);
    const int shown = static_cast<int>(Einw_Action_List()->actions.size());
    int a_last = 0, a_clamped = 0;
    EXPECT_EQ(Get_Load_Row_Geometry(shown + 5, 0, &a_clamped, nullptr), Get_Load_Row_Geometry(shown - 1, 0, &a_last, nullptr));
    EXPECT_EQ(a_clamped, a_last);
    EXPECT_EQ(Get_Load_Row_Geometry(0, 99, nullptr, nullptr), Get_Load_Row_Geometry(0, 2, nullptr, nullptr));
}

// A force along the beam is drawn at the height of its lever arm (0.4 m at
// 100 px/m = 40 px above the bar at 300), from x = 2 m (column 236) 20
// pixels (2 kN × 10) against its direction; a longitudinal load with its
// end ordinate 0.6 sits in a band from 60 − 8 = 52 to 68 pixels above the
// bar, joined to it. The body rectangles show where, 2 pixels larger.
TEST_F(LoadLayout, LeverArmAndBaseOffsetAreDrawn) {
    PointLoad p;
    p.kind = 0x200;
    p.x = 2;
    p.value_1 = 2;
    p.value_2 = 0.4;
    const LoadDrawing d = Draw_Point_Load(&p, 300, 10, false);
    EXPECT_EQ(d.body_x0, 216 - 2);
    EXPECT_EQ(d.body_x1, 236 + 2);
    EXPECT_EQ(d.body_y0, 260 - 5 - 2);
    EXPECT_EQ(d.body_y1, 260 + 5 + 2);
    LineLoad n;
    n.kind = 0x300;
    n.x_start = 1;
    n.length = 2;
    n.qa = 3;
    n.qe = 0.6;
    const LoadDrawing e = Draw_Line_Load(&n, 300, 10, false);
    EXPECT_EQ(e.body_x0, 136 - 2);
    EXPECT_EQ(e.body_x1, 336 + 2);
    EXPECT_EQ(e.body_y0, 300 - 68 - 2);
    EXPECT_EQ(e.body_y1, 300 + 2);
}

}  // namespace
}  // namespace load_layout_tests
