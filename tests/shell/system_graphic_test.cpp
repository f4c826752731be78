// The system graphic's labels and rows: the dimension chain's vertical
// abscissae and the room the drawing gives them, headings and row titles by
// the layout's label placement, and rows drawn upside down.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/calc_driver.h"
#include "calc/calc_protocol.h"
#include "calc/result_views.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/loads.h"
#include "report/print_list.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/main_areas.h"
#include "shell/selection.h"
#include "shell/setup.h"
#include "shell/system_graphic.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "window_fixture.h"

namespace system_graphic_tests {
namespace {

// Ink: every pixel that is not the white the test painted.
struct InkBox {
    int x_lo = 99999, x_hi = -1, y_lo = 99999, y_hi = -1;
    bool empty() const { return x_hi < 0; }
};
InkBox ink(int x1, int y1, int x2, int y2, int background = 0xFFFFFF) {
    InkBox b;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (Screen_Pixel(x, y) != background) {
                b.x_lo = std::min(b.x_lo, x), b.x_hi = std::max(b.x_hi, x);
                b.y_lo = std::min(b.y_lo, y), b.y_hi = std::max(b.y_hi, y);
            }
    return b;
}
void clear_screen() {
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(WHITE_CI);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}
// Width and height (ascent + descent) of a text in the axis font.
void text_size(const char* text, int* w, int* h) {
    Pop_RFont(FONT_SMALL2);
    TextBox b;
    pxQTxX(text, -1, &b);
    Push_RFont();
    *w = b.right - b.left;
    *h = b.bottom - b.top;
}

class SystemGraphicTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example();
        install();
    }
    void TearDown() override {
        Reset_Result_Views();
        Reset_Envelope_Module();
        Reset_Solver_Module();
        Reset_Calc_State();
        Reset_Calc_Protocol_State();
        WindowTest::TearDown();
    }
    static Einwirkung* Action(int k) { return Einw_Action_List()->actions.at(static_cast<std::size_t>(k)).get(); }
    static bool Select(int kind, const void* object) {
        auto& st = Result_View_State();
        for (std::size_t k = 0; k < st.Result_Views.size(); ++k)
            if (st.Result_Views[k].kind == kind && st.Result_Views[k].object == object) {
                st.Selected_Result_View = static_cast<int>(k);
                return true;
            }
        return false;
    }
};

// The example's beam: two spans of 6 m. Drawn over the screen's width the
// axis starts 36 pixels in and runs over 1279 - 72 = 1207 pixels, so node A
// is at 36 and node B at 36 + trunc(1207 * 6 / 12) = 639.
struct ChainCase {
    const char* name;
    int flags;
    bool above;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
class DimensionChain : public SystemGraphicTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(DimensionChain, AbscissaeReadDownwardsBesideTheirLines) {
    const ChainCase& c = GetParam();
    // The axis from x = 36, whatever left margin the label style adds.
    Setup_System_Graphic_Layout(BASE_LEFT_MARGIN - Left_Margin_For_Labels(), 1279);
    ASSERT_EQ(X_To_Pixel(0), 36);
    ASSERT_EQ(X_To_Pixel(6), 639);
    clear_screen();
    const int y = 500;
    Draw_Beam_Axis(y, 0, c.flags);
    const int dir = c.above ? -1 : 1;
    for (const auto& [x, text] : {std::pair{36, "0.00"}, std::pair{639, "6.00"}}) {
        SCOPED_TRACE(text);
        int w = 0, h = 0;
        text_size(text, &w, &h);
        ASSERT_LE(w, 33);  // fits beside the 35-pixel line
        // The line from 4 to 39 pixels beside the axis.
        EXPECT_NE(Screen_Pixel(x, y + dir * 4), 0xFFFFFF);
        EXPECT_NE(Screen_Pixel(x, y + dir * 39), 0xFFFFFF);
        EXPECT_EQ(Screen_Pixel(x, y + dir * 41), 0xFFFFFF);
        // The text: to the left of the line above the axis, to its right
        // below it, from the line's outer end towards the axis, as long as
        // its width.
        const InkBox t = c.above ? ink(x - 2 - h - 2, y - 45, x - 4, y - 1) : ink(x + 4, y + 1, x + 2 + h + 2, y + 45);
        ASSERT_FALSE(t.empty());
        EXPECT_GE(t.y_hi - t.y_lo, w - 4);
        EXPECT_LE(t.x_hi - t.x_lo, h);
        if (c.above) {
            EXPECT_GE(t.y_lo, y - 39 - 1);
            EXPECT_LE(t.y_hi, y - 39 + w + 1);
        } else {
            EXPECT_GE(t.y_lo, y + 39 - w - 1);
            EXPECT_LE(t.y_hi, y + 39 + 1);
        }
        // Nothing on the other side of the axis.
        EXPECT_TRUE(ink(x - 20, y - dir * 45, x + 20, y - dir * 2).empty() ||
                    (c.above ? ink(x - 20, y + 2, x + 20, y + 45).empty() : ink(x - 20, y - 45, x + 20, y - 2).empty()));
    }
    int above = 0, below = 0;
    Beam_Axis_Extent(0, c.flags, &above, &below);
    EXPECT_EQ(c.above ? above : below, 40);
    EXPECT_EQ(c.above ? below : above, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DimensionChain,
                         testing::Values(ChainCase{"Below", AXIS_DIMENSIONS_BELOW, false},
                                         ChainCase{"Above", AXIS_DIMENSIONS_ABOVE, true}),
                         [](const testing::TestParamInfo<ChainCase>& i) { return std::string(i.param.name); });

// Two nodes 0.10 m apart, 10 pixels on the screen (A at 36, B at 36 +
// trunc(1207 * 0.1 / 12) = 46): their abscissae would cover each other
// beside the lines; one of them stands on the other side of its line, so
// that nothing is drawn between the two lines and each text is whole.
TEST_P(DimensionChain, AbscissaeOfCloseNodesDoNotCoverEachOther) {
    const ChainCase& c = GetParam();
    const double cut = 0.1;
    Split_Section(Bar_At_Index(0), 0, &cut, 1);
    Beam_Changed();
    Setup_System_Graphic_Layout(BASE_LEFT_MARGIN - Left_Margin_For_Labels(), 1279);
    ASSERT_EQ(X_To_Pixel(0), 36);
    ASSERT_EQ(X_To_Pixel(0.1), 46);
    clear_screen();
    const int y = 500, dir = c.above ? -1 : 1;
    Draw_Beam_Axis(y, 0, c.flags);
    int w = 0, h = 0;
    text_size("0.10", &w, &h);
    ASSERT_LT(10, 2 * h + 4);  // side by side they would touch
    // Between the two lines' arrows (3 pixels to each side), along them:
    // no ink.
    EXPECT_TRUE(ink(40, std::min(y + dir * 5, y + dir * 38), 42, std::max(y + dir * 5, y + dir * 38)).empty());
    // "0.00" to the left of A's line, "0.10" to the right of B's line.
    const InkBox a = ink(36 - 2 - h - 2, std::min(y + dir * 1, y + dir * 45), 34, std::max(y + dir * 1, y + dir * 45));
    const InkBox b = ink(48, std::min(y + dir * 1, y + dir * 45), 46 + 2 + h + 2, std::max(y + dir * 1, y + dir * 45));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_GE(a.y_hi - a.y_lo, w - 4);
    EXPECT_GE(b.y_hi - b.y_lo, w - 4);
}

// The system row keeps its dimension chain (39 pixels below the axis) and
// the 15 pixels of bottom space clear of the first action's heading, and
// the vertical "SYSTEM" stays in the system part.
TEST_F(SystemGraphicTest, FirstActionHeadingBelowTheDimensionChain) {
    View_Settings().Tree_Width = 0;
    View_Settings().Graphics_Area_Size = 600;
    View_Settings().Graphics_Scroll = 0;
    build();
    shot("system_graphic.png");
    const int axis = System_Axis_Y();
    ASSERT_GT(axis, 0);
    const ActionGraphic* first = Get_Action_Graphic(Action(0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pick, nullptr);
    EXPECT_GE(first->pick->y0, axis + 39 + 15);
    // The abscissa "0.00" at node A is drawn between the axis and the heading.
    const int xa = X_To_Pixel(0);
    const int paper = Screen_Pixel(xa + 100, axis + 50);
    const int separator = first->pick->y0 - 2;  // the dotted line above the block
    const InkBox t = ink(xa + 4, axis + 1, xa + 20, separator - 1, paper);
    ASSERT_FALSE(t.empty());
    EXPECT_LE(t.y_hi, axis + 40);
    // "SYSTEM" reads upwards in the column at the left edge, ending above
    // the separator of the first block.
    const int x1 = Main_Sheet().Graphics_Area_Rect.x1 + DIAGRAM_GAP;  // the band's left edge
    const InkBox s = ink(x1 + 2, Main_Sheet().Graphics_Area_Rect.y1 + 2, x1 + 16, separator - 1, paper);
    ASSERT_FALSE(s.empty());
    Pop_RFont(FONT_NORMAL | FONT_BOLD_BIT);
    const int width = Text_Width("SYSTEM");
    Push_RFont();
    EXPECT_GE(s.y_hi - s.y_lo, width - 4);
    EXPECT_LE(s.x_hi - s.x_lo, 14);
}

// The load-case view: in the heading mode the heading reads upwards in the
// column at the left and the rows' titles in the column beside it; without
// it the heading is a title line and the titles stand above their rows.
struct PlacementCase {
    const char* name;
    int heading, title;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
class LabelPlacement : public SystemGraphicTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(LabelPlacement, HeadingAndTitles) {
    reinforce_both_sides();  // the rows of all three load targets, each titled
    ASSERT_EQ(Run_Calculation(), 1);
    Rebuild_Result_View_List();
    Lastfall* g = Action(0)->load_cases.at(0).get();
    ASSERT_TRUE(Select(VIEW_LOAD_CASE, g));
    Main_Sheet().Label_Placement_Flags[0] = GetParam().heading;
    Main_Sheet().Label_Placement_Flags[1] = GetParam().title;
    const std::string heading = Load_Case_Graphic_Heading(g);
    Pop_RFont(4098);
    const int heading_width = Text_Width(heading);
    Push_RFont();
    const int height = Measure_Load_Case_Graphic();
    clear_screen();
    Draw_Load_Case_Graphic(0, 0, 1279, height);
    const InkBox column = ink(2, 0, 16, height);
    const InkBox line = ink(40, 0, 1279, 16);
    if (GetParam().heading) {
        ASSERT_FALSE(column.empty());
        EXPECT_GE(column.y_hi - column.y_lo, heading_width - 4);
        EXPECT_LE(column.x_hi - column.x_lo, 14);
        EXPECT_GE(height, heading_width + 8);
    } else {
        ASSERT_FALSE(line.empty());
        EXPECT_LT(line.x_lo, 40 + 4);  // the line starts at x 10
        EXPECT_GE(line.x_hi, 10 + heading_width - 4);
    }
    // The first row's title "Verstärkung links" (three load targets here).
    int title_w = 0, title_h = 0;
    text_size(Application_Setup().Load_Target_Names.at(0).c_str(), &title_w, &title_h);
    int above = 0, below = 0;
    const int bar = Get_View_Row_Geometry(0, &above, &below);
    const InkBox titles = ink(17, bar - above, 29, bar + below);
    if (GetParam().title) {
        ASSERT_FALSE(titles.empty());
        EXPECT_GE(titles.y_hi - titles.y_lo, title_w - 4);
        EXPECT_GE(above + below, title_w + 4);
    } else {
        // Only the title line passes the column.
        EXPECT_LE(titles.y_hi - titles.y_lo, title_h);
        const InkBox over = ink(10, bar - above, 10 + title_w + 2, bar - 20);
        ASSERT_FALSE(over.empty());
        EXPECT_GE(over.x_hi - over.x_lo, title_w - 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LabelPlacement,
                         testing::Values(PlacementCase{"Vertical", LABEL_HEADING_VERTICAL, LABEL_TITLE_VERTICAL},
                                         PlacementCase{"Lines", 0, 0}),
                         [](const testing::TestParamInfo<PlacementCase>& i) { return std::string(i.param.name); });

bool yellow_field(int x, int y) { return Screen_Pixel(x - 4, y) == 0xFFFF00 || Screen_Pixel(x + 4, y) == 0xFFFF00; }

TEST_F(SystemGraphicTest, MirroredRowsHaveTheirLettersAndSymbolsBelowTheAxis) {
    View_Settings().Tree_Width = 0;
    View_Settings().Graphics_Area_Size = 900;
    View_Settings().Graphics_Scroll = 0;
    System_Display_State().Mirrored_Load_Targets = {1};  // the main beam's rows
    reinforce_both_sides();                             // a row for target 0 too
    build();
    shot("system_graphic_mirrored_rows.png");
    const int xa = X_To_Pixel(0);
    // Action 1's rows: target 0 normal, target 1 (main beam) mirrored.
    int above0 = 0, below0 = 0, above1 = 0, below1 = 0;
    const int y0 = Get_Load_Row_Geometry(0, 0, &above0, &below0);
    const int y1 = Get_Load_Row_Geometry(0, 1, &above1, &below1);
    ASSERT_GT(y0, 0);
    ASSERT_GT(y1, y0);
    EXPECT_FALSE(Get_Load_Row_Flags(0, 0) & ROW_MIRRORED);
    EXPECT_TRUE(Get_Load_Row_Flags(0, 1) & ROW_MIRRORED);
    EXPECT_TRUE(yellow_field(xa, y0 - 12));
    EXPECT_FALSE(yellow_field(xa, y0 + 12));
    EXPECT_TRUE(yellow_field(xa, y1 + 12));
    EXPECT_FALSE(yellow_field(xa, y1 - 12));
    // The letters' side has at least 13 + 4 + 8 pixels: below in the
    // mirrored row. The empty normal row has 5 + 4 on its other side, or
    // is as high as its vertical title and 4 pixels.
    EXPECT_GE(below1, 13 + 4 + 8);
    // The roofing (2.0 kN/m, 50 pixels) hangs below the mirrored main beam,
    // beyond the symbol strips that row shows; the row has room for it.
    LineLoad* roofing = shown(Line_Load_Of(Einw_Action_List()->actions.at(0)->load_cases.at(0)->pictures.at(1).get()));
    ASSERT_TRUE(roofing && roofing->body_pick);
    ASSERT_EQ(roofing->load_target, 1);
    const int flags1 = Get_Load_Row_Flags(0, 1);
    const int strips = (flags1 & ROW_SELF_WEIGHT_STRIP ? 5 + 24 : 0) + (flags1 & ROW_TEMPERATURE_STRIP ? 5 + 17 : 0) +
                       (flags1 & ROW_DEFORMATION_STRIP ? 5 + 25 : 0);
    EXPECT_TRUE(flags1 & ROW_SELF_WEIGHT_STRIP);
    EXPECT_EQ(roofing->body_pick->y0, y1 + 3 + strips - 2);
    EXPECT_EQ(roofing->body_pick->y1, y1 + 3 + strips + 50 + 2);
    EXPECT_GE(below1, 3 + strips + 50);
    int title_w = 0, title_h = 0;
    text_size(Application_Setup().Load_Target_Names.at(0).c_str(), &title_w, &title_h);
    EXPECT_EQ(above0 + below0, std::max(13 + 4 + 8 + 5 + 4, title_w + 4));
    // The system row stays upright: its letters above the axis and its
    // supports below it.
    const int axis = System_Axis_Y();
    EXPECT_TRUE(yellow_field(xa, axis - 12));

    auto green = [&](int ya, int yb) {
        int n = 0;
        for (int y = ya; y <= yb; ++y)
            for (int x = xa - 12; x <= xa + 12; ++x) n += Screen_Pixel(x, y) == 0x009600;
        return n;
    };
    EXPECT_GT(green(axis + 1, axis + 12), 20);
    EXPECT_EQ(green(axis - 12, axis - 1), 0);
    System_Display_State().Mirrored_System_Row = true;
    Draw_Main_Areas(REDRAW_GRAPHICS | REDRAW_REMEASURE);
    shot("system_graphic_mirrored_system.png");
    const int turned = System_Axis_Y();
    EXPECT_GT(green(turned - 12, turned - 1), 20);
    EXPECT_EQ(green(turned + 1, turned + 12), 0);
    EXPECT_TRUE(yellow_field(xa, turned + 12));
}

}  // namespace

namespace {

// Areas clipped to the graphics area (100, 50) – (500, 300).
struct ClipCase {
    const char* name;
    Rect in;
    bool inside;
    Rect out;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
class ClippedArea : public testing::TestWithParam<ClipCase> {};

TEST_P(ClippedArea, CutToTheAreaOrNone) {
    const ClipCase& c = GetParam();
    const Rect area{100, 50, 500, 300};
    Rect r = c.in;
    EXPECT_EQ(Clip_Rectangle(&r.x1, &r.y1, &r.x2, &r.y2, area), c.inside);
    if (c.inside) {
        EXPECT_EQ(r, c.out);
    }
    const AreaHandle h = Create_Clipped_Area(c.in.x1, c.in.y1, c.in.x2, c.in.y2, area);
    EXPECT_EQ(h != 0, c.inside);
    // Without a rotated view the rotated form is the same.
    EXPECT_EQ(Create_Rotated_Clipped_Area(c.in.x1, c.in.y1, c.in.x2, c.in.y2, area) != 0, c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClippedArea,
    testing::Values(ClipCase{"Inside", {120, 60, 140, 80}, true, {120, 60, 140, 80}},
                    ClipCase{"OverTheTop", {120, 40, 140, 60}, true, {120, 50, 140, 60}},
                    ClipCase{"OverTheRightAndBottom", {490, 290, 520, 320}, true, {490, 290, 500, 300}},
                    ClipCase{"CornersSwapped", {140, 80, 120, 60}, true, {120, 60, 140, 80}},
                    ClipCase{"OnTheEdgeLine", {80, 300, 120, 340}, true, {100, 300, 120, 300}},
                    ClipCase{"Above", {120, 10, 140, 49}, false, {}},
                    ClipCase{"LeftOfIt", {10, 60, 99, 80}, false, {}}),
    [](const testing::TestParamInfo<ClipCase>& i) { return std::string(i.param.name); });

// The system graphic gives every span and support its area while the
// system row is in view, and none once it is scrolled out of the area.
TEST_F(SystemGraphicTest, SpanAndSupportAreasOnlyInView) {
    View_Settings().Tree_Width = 0;
    View_Settings().Graphics_Area_Size = 300;
    View_Settings().Graphics_Scroll = 0;
    build();
    // The areas belong to the display copies of the bars.
    auto copies = Display_Bars(0);
    const int n = static_cast<int>(copies.size());
    ASSERT_EQ(n, 3);
    for (int k = 0; k < n; ++k) {
        EXPECT_NE(copies[static_cast<std::size_t>(k)]->support_area, 0) << k;
        if (k + 1 < n) {
            EXPECT_NE(copies[static_cast<std::size_t>(k)]->span_area, 0) << k;
        }
    }
    Graphics_Area_Scrolled(0, 400);
    ASSERT_LT(System_Axis_Y() + 20, Main_Sheet().Graphics_Area_Rect.y1);
    copies = Display_Bars(0);
    ASSERT_EQ(copies.size(), 3u);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(copies[static_cast<std::size_t>(k)]->support_area, 0) << k;
        EXPECT_EQ(copies[static_cast<std::size_t>(k)]->span_area, 0) << k;
    }
}

}  // namespace
}  // namespace system_graphic_tests
