// Picking in the graphics area by script: a click selects a span, a double
// click on a line load opens its sheet; the load drawings' symbol counts and
// pick rectangles.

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
