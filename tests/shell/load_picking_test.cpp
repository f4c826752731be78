// Picking in the graphics area by script: a click selects a span, a double
// click on a line load opens its sheet; the load drawings' symbol counts and
// pick rectangles.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "platform/script.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/load_drawing.h"
#include "shell/load_picking.h"
#include "shell/load_sheets.h"
#include "shell/system_graphic.h"
#include "shell/window_fixture.h"

namespace load_picking_tests {
namespace {

class PickingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Reset_Load_Sheets();
        open_example();
        install();
        View_Settings().Tree_Width = 300;
        View_Settings().Graphics_Area_Size = 560;
        View_Settings().Graphics_Scroll = 0;
    }
    static std::string at(const PickRect* r, const char* what) {
        return std::string(what) + " " + std::to_string((r->x0 + r->x1) / 2) + " " + std::to_string((r->y0 + r->y1) / 2) + "\n";
    }
    static LineLoad* first_line_load() {
        LineLoad* found = nullptr;
        ForEach_Lastbild(
            Einw_Action_List().get(),
            [&](Lastbild& p, std::span<const int>) {
                if (!found) found = Line_Load_Of(&p);
                return 1;
            },
            0);
        return found;
    }
};

TEST_F(PickingTest, ClickSelectsASpanAndTheTreeFollows) {
    build();
    BeamBar* bar = Bar_At_Index(1);
    // The graphics area's rectangles belong to the bars' display copies.
    BeamBar* shown = Display_Copy_Of_Bar(bar, 0);
    ASSERT_TRUE(shown && shown->span_pick);
    EXPECT_EQ(bar->span_pick, nullptr);
    Set_Script_Text(at(shown->span_pick, "click"));
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_TRUE(bar->span_selection);
    EXPECT_EQ(Selection_Counts()[SEL_SECTIONS], 1);
    EXPECT_EQ(Main_Sheet().edit_selected_activity, 1);
    // The next pass marks the tree from the selection.
    Set_Script_Text("press 10");
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_TRUE(items(TI_SECTION)[1]->item.state & TREE_CHECKED);
    shot("picked_span.png");
    // A second click deselects.
    shown = Display_Copy_Of_Bar(bar, 0);
    ASSERT_TRUE(shown && shown->span_pick);
    Set_Script_Text(at(shown->span_pick, "click"));
    Main_Sheet_Pass();
    EXPECT_FALSE(bar->span_selection);
}

TEST_F(PickingTest, DoubleClickOnALineLoadOpensItsSheet) {
    build();
    LineLoad* load = first_line_load();
    LineLoad* copy = shown(load);
    ASSERT_TRUE(copy && copy->body_pick);
    const double before = load->qa;
    // A quarter along the load: its load-case label sits in the middle.
    const PickRect* r = copy->body_pick;
    const std::string dclick = "dclick " + std::to_string(r->x0 + (r->x1 - r->x0) / 4) + " " + std::to_string(r->y0 + 3) + "\n";
    Set_Script_Text(dclick + "set 11 " + std::to_string(before + 1.25) + "\npress 32");
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_DOUBLE_EQ(load->qa, before + 1.25);
    EXPECT_TRUE(Main_Sheet().Tree_State & TREE_REBUILD_MODEL);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    EXPECT_FALSE(Double_Click_Pending());
}

TEST_F(PickingTest, HatchSymbolsEverySixteenPixelsAndAtLeastOne) {
    build();
    LineLoad wide;
    wide.kind = LOAD_SELF_WEIGHT * 256;
    wide.qa = wide.qe = 5;
    wide.x_start = 0;
    wide.length = 12;
    const int width = X_To_Pixel(12) - X_To_Pixel(0);
    ASSERT_GT(width, 160);
    EXPECT_EQ(Draw_Line_Load(&wide, 300, 1).symbols, width / 16);
    LineLoad narrow = wide;
    narrow.length = 0.05;
    ASSERT_LT(X_To_Pixel(0.05) - X_To_Pixel(0), 16);
    EXPECT_EQ(Draw_Line_Load(&narrow, 300, 1).symbols, 1);
    LineLoad temperature = wide;
    temperature.kind = LOAD_TEMPERATURE * 256;
    EXPECT_EQ(Draw_Line_Load(&temperature, 300, 1).symbols, width / 16);
    // Without a load case there is no label and no label rectangle; the
    // body's rectangle is registered where the drawing put the load.
    const LoadDrawing d = Draw_Line_Load(&wide, 300, 1);
    Register_Line_Load_Pick_Areas(&wide);
    EXPECT_FALSE(d.label);
    EXPECT_EQ(wide.label_pick, nullptr);
    EXPECT_TRUE(wide.body_pick);
    Remove_Pick_Rect(wide.body_pick);
    Remove_Pick_Rect(narrow.body_pick);
    Remove_Pick_Rect(temperature.body_pick);
}

TEST_F(PickingTest, PointLoadWithoutValuesIsNotDrawnButPickable) {
    build();
    PointLoad p;
    p.x = 3;
    const int x = X_To_Pixel(3);
    std::vector<int> column;
    for (int y = 250; y < 310; ++y) column.push_back(Screen_Pixel(x, y));
    const LoadDrawing d = Draw_Point_Load(&p, 300, 1);
    Register_Point_Load_Pick_Areas(&p);
    std::vector<int> after;
    for (int y = 250; y < 310; ++y) after.push_back(Screen_Pixel(x, y));
    EXPECT_EQ(column, after);
    ASSERT_TRUE(p.body_pick);
    EXPECT_LE(p.body_pick->x0, x);
    EXPECT_GE(p.body_pick->x1, x);
    EXPECT_LE(d.body_y0, 300);
    Remove_Pick_Rect(p.body_pick);
    // A force of 10 with scale 2: an arrow 20 pixels long ending at the bar.
    PointLoad f;
    f.x = 3;
    f.value_1 = 10;
    const LoadDrawing a = Draw_Point_Load(&f, 300, 2);
    EXPECT_EQ(a.body_y0, 300 - 20 - 2);
    EXPECT_EQ(a.body_y1, 300 + 2);
    EXPECT_EQ(a.body_x1 - a.body_x0, 10 + 4);
    Remove_Pick_Rect(f.body_pick);
}

}  // namespace

namespace {

// Nodes past Z keep a letter field in the system graphic (their number).
TEST_F(PickingTest, NodesPastZKeepTheirLabel) {
    BeamBar* last = Bar_At_Index(Count_Bars() - 2);
    for (int i = 0; i < 27; ++i) {
        BeamBar* nb = Insert_Bar(last);
        nb->length = 0.5;
        last = nb;
    }
    Renumber_Bars();
    build();
    ASSERT_EQ(Count_Bars(), 30);
    const int axis = System_Axis_Y();
    ASSERT_GT(axis, Main_Sheet().Graphics_Area_Rect.y1);
    // The field around a label is wider than the bare field of an empty one
    // (4 pixels).
    auto field_width = [&](int index) {
        const int x = X_To_Pixel(Bar_At_Index(index)->start_x);
        int widest = 0;
        for (int y = axis - 19; y <= axis - 9; ++y) {
            int n = 0;
            for (int dx = -12; dx <= 12; ++dx)
                if (Screen_Pixel(x + dx, y) == 0xFFFF00) ++n;
            widest = std::max(widest, n);
        }
        return widest;
    };
    EXPECT_GT(field_width(25), 6);  // "Z"
    EXPECT_GT(field_width(27), 6);  // "28"
    EXPECT_GT(field_width(29), 6);
}

}  // namespace

namespace {

// Colour of a palette slot as the screen holds it.
int Rgb_Of(int slot) {
    int r = 0, g = 0, b = 0;
    pxQCR(slot, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

int Count_In(const PickRect* r, int rgb, const std::function<int(int, int)>& pixel) {
    int n = 0;
    for (int y = r->y0; y <= r->y1; ++y)
        for (int x = r->x0; x <= r->x1; ++x) n += pixel(x, y) == rgb;
    return n;
}

// A click redraws the load at once in red; while the sheet of a double click
// is open the load shows in the highlight colour, and after a cancel in its
// selection's colour again.
TEST_F(PickingTest, LoadRedrawnAtOnceAndHighlightedWhileItsSheetIsOpen) {
    build();
    LineLoad* load = first_line_load();
    ASSERT_TRUE(shown(load) && shown(load)->body_pick);
    const PickRect r = *shown(load)->body_pick;
    const auto screen = [](int x, int y) { return Screen_Pixel(x, y); };
    const int blue = Rgb_Of(BLUE_CI), red = Rgb_Of(RED_CI);
    ASSERT_GT(Count_In(&r, blue, screen), 20);
    // The pick callback itself, without the main loop's redraw.
    Pick_Line_Load(load, -1, -1);
    EXPECT_GT(Count_In(&r, red, screen), 20);
    EXPECT_EQ(Count_In(&r, blue, screen), 0);
    Pick_Line_Load(load, -1, -1);
    EXPECT_EQ(Count_In(&r, red, screen), 0);
    // A double click: a screenshot from inside the sheet, then cancel.
    const std::string png = folder / "in_sheet.png";
    Double_Click_Pending() = true;
    Set_Script_Text("screenshot " + png + "\npress 30\n");
    Pick_Line_Load(load, -1, -1);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    const auto in_shot = [&](int x, int y) {
        return static_cast<int>(reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x] & 0xFFFFFF);
    };
    const int cyan = Rgb_Of(App_State().Colour_Cyan ? App_State().Colour_Cyan : Nearest_RGB_Color(0, 200, 200));
    // The sheet may cover part of the load; what shows of it is cyan.
    EXPECT_GT(Count_In(&r, cyan, in_shot), 5);
    EXPECT_EQ(Count_In(&r, blue, in_shot), 0);
    cairo_surface_destroy(shot);
    // Cancelled: selected (the first click of the double click) and red.
    EXPECT_FALSE(Double_Click_Highlight());
    EXPECT_GT(Count_In(&r, red, screen), 20);
}

// Where the load-case label goes, at base line 300: beyond the top line of
// an ordinate load by 9 pixels (to its middle), centred on the symbol row of
// self weight (17 high, 5 below the bar) and temperature (15), on the band
// of a longitudinal load; 10 pixels beyond a point load's arrow end, above
// or below by its side, beside the arrow end for forces along the beam
// (half the label's width further; no label text here, so none).
struct LabelCase {
    const char* name;
    bool point;
    int kind;
    double v1, v2, scale;
    int row_flags;
    int dx, dy;  // label middle relative to (X_To_Pixel(3), 300); dy 999: see test
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelPlace : public PickingTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelPlace, FromTheLoadsExtentAndSide) {
    const LabelCase& c = GetParam();
    build();
    const int x = X_To_Pixel(3);
    LoadDrawing d;
    if (c.point) {
        PointLoad p;
        p.kind = c.kind;
        p.value_1 = c.v1;
        p.value_2 = c.v2;
        p.x = 3;
        d = Draw_Point_Load(&p, 300, c.scale, false, c.row_flags);
        EXPECT_EQ(d.label_x, x + c.dx);
    } else {
        LineLoad l;
        l.kind = c.kind;
        l.qa = c.v1;
        l.qe = c.v2;
        l.x_start = 0;
        l.length = 6;
        d = Draw_Line_Load(&l, 300, c.scale, false, c.row_flags);
        EXPECT_EQ(d.label_x, (X_To_Pixel(0) + X_To_Pixel(6)) / 2);
    }
    // The longitudinal band 0.2 m beside the bar (length scale 1): its
    // middle is 8 above its base offset of L - 8 pixels.
    const int dy = c.dy == 999 ? -Length_To_Pixels(0.2) : c.dy;
    EXPECT_EQ(d.label_y, 300 + dy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelPlace,
    ::testing::Values(LabelCase{"Uniform", false, 0, 2, 2, 25, 0, 0, -50 - 9},
                      LabelCase{"UniformInMirroredRow", false, 0, 2, 2, 25, ROW_MIRRORED, 0, -3 + 3 + 50 + 9},
                      LabelCase{"UniformBesideSelfWeightStrip", false, 0, 2, 2, 25, ROW_SELF_WEIGHT_STRIP, 0, -50 - 9},
                      LabelCase{"UniformBelowMirroredStrips", false, 0, 2, 2, 25,
                                ROW_MIRRORED | ROW_SELF_WEIGHT_STRIP | ROW_TEMPERATURE_STRIP, 0,
                                -3 + 3 + 29 + 22 + 50 + 9},
                      LabelCase{"Trapezoid", false, 1, 1, 3, 10, 0, 0, -30 - 9},
                      LabelCase{"SmallOrdinate", false, 0, 0.1, 0.1, 10, 0, 0, -5 - 9},
                      LabelCase{"Downwards", false, 0, -2, -2, 25, 0, 0, -50 - 9},
                      LabelCase{"SelfWeight", false, 256, 5, 5, 25, 0, 0, 5 + 8},
                      LabelCase{"Temperature", false, 512, 10, 10, 25, 0, 0, 5 + 7},
                      LabelCase{"Longitudinal", false, 768, 0.2, 0.2, 25, 0, 0, 999},
                      LabelCase{"Force", true, 0, 10, 0, 5, 0, 0, -50 - 10},
                      LabelCase{"SmallForce", true, 0, 1, 0, 5, 0, 0, -8 - 10},
                      LabelCase{"Moment", true, 0, 0, 5, 5, 0, 0, -20 - 10},
                      LabelCase{"Settlement", true, 256, 5, 0, 5, 0, 0, 18 + 10},
                      LabelCase{"AlongBeam", true, 512, 10, 0, 2, 0, -20 - 10, 0},
                      LabelCase{"AlongBeamBackwards", true, 512, -10, 0, 2, 0, 20 + 10, 0},
                      LabelCase{"SettlementAlongBeam", true, 768, 5, 0, 2, 0, 15 + 10, 0}),
    [](const ::testing::TestParamInfo<LabelCase>& i) { return std::string(i.param.name); });

// A mirrored row hangs its loads below the bar: the base line handed in is
// 3 pixels below the axis (300, axis 297). The roofing-like load of 2 at 25
// pixels per unit fills 300..350 and nothing above the axis; a downward
// force (10 at 5 pixels: 50) acts against the row's default direction, so
// its head sits at the far end pointing down; an upward one has its head
// at the bar, pointing up.
TEST_F(PickingTest, MirroredRowHangsItsLoadsBelowTheBar) {
    build();
    int r = 0, g = 0, b = 0;
    pxQCR(BLUE_CI, &r, &g, &b);
    const int blue = (r << 16) | (g << 8) | b;
    auto blank = [] {
        pxFgc(WHITE_CI);
        pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    };
    auto blue_rows = [&](int x0, int x1, int* first, int* last) {
        *first = *last = -1;
        for (int y = 0; y < NPIXEL_Y; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Screen_Pixel(x, y) == blue) {
                    if (*first < 0) *first = y;
                    *last = y;
                    break;
                }
    };
    blank();
    LineLoad l;
    l.qa = l.qe = 2;
    l.x_start = 0;
    l.length = 6;
    const LoadDrawing d = Draw_Line_Load(&l, 300, 25, false, ROW_MIRRORED);
    int first = 0, last = 0;
    blue_rows(X_To_Pixel(1), X_To_Pixel(5), &first, &last);
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 350);
    EXPECT_EQ(d.body_y0, 298);
    EXPECT_EQ(d.body_y1, 352);
    // Downward: the head strokes 3 pixels beside the shaft lie just above
    // the far end 350 (tip 349), none beside the bar end.
    const int x = X_To_Pixel(3);
    for (double value : {10.0, -10.0}) {
        SCOPED_TRACE(value);
        blank();
        PointLoad p;
        p.x = 3;
        p.value_1 = value;
        const LoadDrawing e = Draw_Point_Load(&p, 300, 5, false, ROW_MIRRORED);
        blue_rows(x - 1, x + 1, &first, &last);
        EXPECT_EQ(first, 300);
        EXPECT_EQ(last, 350);
        EXPECT_EQ(e.body_y0, 298);
        EXPECT_EQ(e.body_y1, 352);
        EXPECT_EQ(e.label_y, 350 + 10);
        const bool down = value > 0;
        EXPECT_EQ(Screen_Pixel(x + 3, 349 - 3), down ? blue : 0xFFFFFF);
        EXPECT_EQ(Screen_Pixel(x + 3, 300 + 3), down ? 0xFFFFFF : blue);
    }
}

// Base lines by hand: an ordinate load (2 at 25: 50 pixels) or a force (10
// at 5: 50) starts 3 pixels off the axis and beyond the symbol strips that
// lie on its side; the strips hang below the bar (above with sides
// exchanged), self weight 5 + 24, temperature 5 + 17, settlements 5 + 25.
// Temperature lies beyond the self-weight strip, self weight (17 high) 2
// pixels off the axis, settlements (14) at it.
struct BaseCase {
    const char* name;
    bool point;
    int kind;
    int row_flags;
    int side, near, far;
};
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

class BaseLine : public PickingTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(BaseLine, BeyondTheStripsOnItsSide) {
    const BaseCase& c = GetParam();
    build();
    constexpr int base = 300;
    const int axis = (c.row_flags & ROW_MIRRORED) ? base - 3 : base + 3;
    LoadReach reach;
    LoadDrawing d;
    if (c.point) {
        PointLoad p;
        p.kind = c.kind;
        p.value_1 = 10;
        p.x = 3;
        reach = Point_Load_Reach(p, 5, c.row_flags);
        d = Draw_Point_Load(&p, base, 5, false, c.row_flags);
    } else {
        LineLoad l;
        l.kind = c.kind;
        l.qa = l.qe = 2;
        l.x_start = 0;
        l.length = 6;
        reach = Line_Load_Reach(l, 25, c.row_flags);
        d = Draw_Line_Load(&l, base, 25, false, c.row_flags);
    }
    EXPECT_EQ(reach.side, c.side);
    EXPECT_EQ(reach.near, c.near);
    EXPECT_EQ(reach.far, c.far);
    // The body spans the load from its base line, 2 pixels more on every
    // side (settlements: from 3 pixels across the axis to 1 beyond).
    if (c.side == 0) return;
    const bool settlement = c.point && c.kind == 256;
    const int a = axis + c.side * (settlement ? -3 : c.near);
    const int z = axis + c.side * (settlement ? c.far + 1 : c.far);
    EXPECT_EQ(d.body_y0, std::min(a, z) - 2);
    EXPECT_EQ(d.body_y1, std::max(a, z) + 2);
}

constexpr int M = ROW_MIRRORED, SW = ROW_SELF_WEIGHT_STRIP, T = ROW_TEMPERATURE_STRIP, D = ROW_DEFORMATION_STRIP,
              X = ROW_SIDES_EXCHANGED;
INSTANTIATE_TEST_SUITE_P(
    Table, BaseLine,
    ::testing::Values(BaseCase{"Uniform", false, 0, 0, -1, 3, 53},
                      BaseCase{"UniformStripsOnTheOtherSide", false, 0, SW | T | D, -1, 3, 53},
                      BaseCase{"UniformMirrored", false, 0, M, 1, 3, 53},
                      BaseCase{"UniformMirroredSelfWeight", false, 0, M | SW, 1, 3 + 29, 3 + 29 + 50},
                      BaseCase{"UniformMirroredTwoStrips", false, 0, M | SW | T, 1, 3 + 29 + 22, 3 + 51 + 50},
                      BaseCase{"UniformMirroredAllStrips", false, 0, M | SW | T | D, 1, 3 + 81, 3 + 81 + 50},
                      BaseCase{"UniformSidesExchanged", false, 0, X | SW, -1, 3 + 29, 3 + 29 + 50},
                      BaseCase{"MirroredSidesExchanged", false, 0, M | X | SW, 1, 3, 53},
                      BaseCase{"SelfWeight", false, 256, SW | T, 1, 2, 19},
                      BaseCase{"SelfWeightMirrored", false, 256, M | SW | T, 1, 2, 19},
                      BaseCase{"TemperatureBeyondSelfWeight", false, 512, SW | T, 1, 2 + 29, 2 + 29 + 15},
                      BaseCase{"TemperatureAlone", false, 512, T, 1, 2, 17},
                      BaseCase{"Force", true, 0, 0, -1, 3, 53},
                      BaseCase{"ForceMirroredBeyondSettlements", true, 0, M | D, 1, 3 + 30, 3 + 30 + 50},
                      BaseCase{"ForceStripsOnTheOtherSide", true, 0, SW | D, -1, 3, 53},
                      BaseCase{"Settlement", true, 256, D | SW, 1, 0, 14},
                      BaseCase{"SettlementMirrored", true, 256, M | D, 1, 0, 14},
                      BaseCase{"ForceAlongTheBeam", true, 512, M | SW, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BaseCase>& i) { return std::string(i.param.name); });

// The label's rectangle is the label box at the label's place: for the
// roofing load (2.0 kN/m, 50 pixels) 9 pixels above its top line.
TEST_F(PickingTest, LabelRectangleAtTheLabelsPlace) {
    build();
    LineLoad* roofing = shown(Line_Load_Of(Einw_Action_List()->actions.at(0)->load_cases.at(0)->pictures.at(1).get()));
    ASSERT_TRUE(roofing && roofing->body_pick && roofing->label_pick);
    const int top = roofing->body_pick->y0 + 2;
    const int middle = (X_To_Pixel(0) + X_To_Pixel(12)) / 2;
    int l = 0, r = 0, t = 0, b = 0;
    Load_Case_Label_Box(middle, top - 9, roofing->picture, 0, &l, &r, &t, &b);
    EXPECT_EQ(roofing->label_pick->x0, l);
    EXPECT_EQ(roofing->label_pick->x1, r);
    EXPECT_EQ(roofing->label_pick->y0, t);
    EXPECT_EQ(roofing->label_pick->y1, b);
    EXPECT_LT(b, roofing->body_pick->y1);
}

}  // namespace
}  // namespace load_picking_tests
