// Picking in the graphics area by script: a click selects a span, a double
// click on a line load opens its sheet; the load drawings' symbol counts and
// pick rectangles.

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "platform/script.h"
#include "shell/load_picking.h"
#include "shell/load_sheets.h"
#include "shell/system_graphic.h"
#include "shell/window_fixture.h"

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
    ASSERT_TRUE(bar->span_pick);
    Set_Script_Text(at(bar->span_pick, "click"));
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
    ASSERT_TRUE(bar->span_pick);
    Set_Script_Text(at(bar->span_pick, "click"));
    Main_Sheet_Pass();
    EXPECT_FALSE(bar->span_selection);
}

TEST_F(PickingTest, DoubleClickOnALineLoadOpensItsSheet) {
    build();
    LineLoad* load = first_line_load();
    ASSERT_TRUE(load && load->body_pick);
    const double before = load->qa;
    // A quarter along the load: its load-case label sits in the middle.
    const PickRect* r = load->body_pick;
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
    // Without a load case there is no label and no label rectangle.
    const LoadDrawing d = Draw_Line_Load(&wide, 300, 1);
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
    ASSERT_TRUE(load && load->body_pick);
    const PickRect r = *load->body_pick;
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

}  // namespace
