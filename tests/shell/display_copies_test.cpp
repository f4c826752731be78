// Display copies of the system graphic on the two-span roof beam (2 x 6 m)
// as it was before its snow went span by span (a fixture of its own): a
// permanent action with self weight and roofing, snow and wind with one
// uniform load each. The copies made in each pass, their tags and rows, the
// per-span pieces of a span-wise load case, the stages of the builder, and
// what happens to the copies of a deleted load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/result_views.h"
#include "printlist/kav_stream.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/app_hooks.h"
#include "model/load_types.h"
#include "model/picking.h"
#include "shell/display_copies.h"
#include "shell/load_layout.h"
#include "shell/load_drawing.h"
#include "shell/load_picking.h"
#include "shell/main_areas.h"
#include "shell/system_graphic.h"
#include "window_fixture.h"

namespace display_copies_tests {
namespace {

class DisplayCopies : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example("two-span-uniform-snow", true);
        install();
        // 100 px/m from x = 36, whatever left margin the label style adds.
        Setup_System_Graphic_Layout(BASE_LEFT_MARGIN - Left_Margin_For_Labels(), 72 + 1200);
        Init_Pick_Tree(0, 0, 1000, 1000);
    }
    // The main sheet built and drawn with the graphics area at its full
    // height beside a tree panel of 300 px.
    void check_next_drawing_builds_anew(void (*bring_up)());
    void build_drawn() {
        View_Settings().Tree_Width = 300;
        View_Settings().Graphics_Area_Size = 900;
        View_Settings().Graphics_Scroll = 0;
        build();
    }
    static Einwirkung& action(int k) { return *Einw_Action_List()->actions.at(static_cast<std::size_t>(k)); }
    static Lastfall& snow() { return *action(1).load_cases.at(0); }
    static LineLoad* load(int a, int picture) {
        return Line_Load_Of(action(a).load_cases.at(0)->pictures.at(static_cast<std::size_t>(picture)).get());
    }
    struct Seen {
        std::vector<LineLoad*> lines;
    };
    static std::vector<LineLoad*> walk(int mask) {
        Seen seen;
        ForEach_Load_Graphic(
            [](LineLoad* l, void* u) {
                static_cast<Seen*>(u)->lines.push_back(l);
                return 1;
            },
            nullptr, &seen, mask);
        return seen.lines;
    }
    static std::vector<int> tags(const std::vector<LineLoad*>& v) {
        std::vector<int> out;
        for (const LineLoad* l : v) out.push_back(l->display_tag);
        return out;
    }
};

// Without a permanent sum: every own picture in each pass (the action views
// then show the permanent action itself).
TEST_F(DisplayCopies, ThreePassesGiveTagsAndRows) {
    Build_Load_Graphics(2);
    const std::vector<LineLoad*> system = walk(MASK_SYSTEM);
    ASSERT_EQ(system.size(), 4u);
    const LineLoad* models[] = {load(0, 0), load(0, 1), load(1, 0), load(2, 0)};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(system[k]->model, models[k]);
        EXPECT_EQ(system[k]->row, k + 1);
        EXPECT_EQ(system[k]->display_tag, TAG_SYSTEM);
        EXPECT_FALSE(Is_Model_Line_Load(system[k]));
        EXPECT_TRUE(Is_Model_Line_Load(models[k]));
        EXPECT_EQ(system[k]->qa, models[k]->qa);
    }
    // Laid out at 100 px/m: the 12 m loads run from column 36 to 1236.
    EXPECT_EQ(system[2]->scr_x_start, 36);
    EXPECT_EQ(system[2]->scr_x_end, 1236);
    EXPECT_EQ(walk(TAG_PERMANENT).size(), 4u);
    EXPECT_EQ(walk(TAG_PIECES).size(), 4u);
    EXPECT_EQ(walk(MASK_LOAD_CASE_VIEW).size(), 8u);
    EXPECT_EQ(walk(MASK_ACTION_VIEW).size(), 8u);
    // The model records themselves carry nothing of the display.
    EXPECT_EQ(models[2]->display_tag, 0);
    EXPECT_EQ(models[2]->row, 0);
}

// With the permanent sum and snow split by span: tag 8 is the sum (2) and
// the variable actions (snow 1, wind 1); tag 2 the sum, snow's two pieces in
// place of snow itself, and wind.
TEST_F(DisplayCopies, PermanentSumAndPerSpanPieces) {
    ASSERT_EQ(Build_Permanent_Sum(Einw_Action_List().get()), 1);
    ASSERT_EQ(Split_Lf_By_Span(snow()), 1);
    Build_Load_Graphics(2);
    EXPECT_EQ(tags(walk(MASK_SYSTEM)), (std::vector<int>{5, 5, 5, 5}));
    const std::vector<LineLoad*> permanent = walk(TAG_PERMANENT);
    ASSERT_EQ(permanent.size(), 4u);
    EXPECT_EQ(permanent[0]->load_case->head.type_word, LF_PERMANENT_SUM);
    EXPECT_EQ(permanent[1]->load_case->head.type_word, LF_PERMANENT_SUM);
    EXPECT_EQ(permanent[2]->model, load(1, 0));
    EXPECT_EQ(permanent[3]->model, load(2, 0));
    EXPECT_EQ(permanent[3]->row, 4);
    const std::vector<LineLoad*> pieces = walk(TAG_PIECES);
    ASSERT_EQ(pieces.size(), 5u);
    struct Piece {
        std::string load_case;
        double x, length;
    };
    const Piece expected[] = {{"#1", 0.0, 6.0}, {"#2", 6.0, 6.0}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const LineLoad* p = pieces[static_cast<std::size_t>(2 + k)];
        EXPECT_EQ(p->load_case->head.name, expected[k].load_case);
        EXPECT_EQ(p->load_case->head.type_word, LF_SUB_LOAD_CASE);
        EXPECT_DOUBLE_EQ(p->x_start, expected[k].x);
        EXPECT_DOUBLE_EQ(p->length, expected[k].length);
        EXPECT_DOUBLE_EQ(p->qa, 1.78);
        // 100 px/m: the piece's own screen extent.
        EXPECT_EQ(p->scr_x_start, 36 + static_cast<int>(100 * expected[k].x));
        EXPECT_EQ(p->scr_x_end, 36 + static_cast<int>(100 * (expected[k].x + expected[k].length)));
    }
    EXPECT_EQ(pieces[4]->model, load(2, 0));
    // Snow itself is not among the load-case view's pieces: its own copies
    // are the system's and the action view's.
    EXPECT_EQ(Line_Load_Copies(load(1, 0), TAG_PIECES).size(), 0u);
    EXPECT_EQ(tags(Line_Load_Copies(load(1, 0), 0xFF)), (std::vector<int>{5, 8}));
    EXPECT_EQ(walk(MASK_LOAD_CASE_VIEW).size(), 9u);
    EXPECT_EQ(walk(MASK_ACTION_VIEW).size(), 8u);
}

// Stages: up to 2 builds, down to 1 keeps the copies, down to 0 frees them
// with their pick rectangles; a rebuild at 2 makes new copies.
TEST_F(DisplayCopies, StagesAndRectangles) {
    Build_Load_Graphics(2);
    EXPECT_EQ(System_Display_State().Load_Stage, 2);
    LineLoad* copy = walk(MASK_SYSTEM).at(2);
    copy->body_pick = Add_Pick_Rect(Load_Selection_Types().line_load, copy, 10, 10, 20, 20, 0);
    ASSERT_NE(copy->body_pick, nullptr);
    Build_Load_Graphics(1);
    EXPECT_EQ(walk(MASK_SYSTEM).size(), 4u);
    EXPECT_NE(copy->body_pick, nullptr);
    Rebuild_System_Graphics();
    EXPECT_EQ(copy->body_pick, nullptr);
    copy->body_pick = Add_Pick_Rect(Load_Selection_Types().line_load, copy, 10, 10, 20, 20, 0);
    Build_Load_Graphics(0);
    EXPECT_EQ(System_Display_State().Load_Stage, 0);
    EXPECT_EQ(walk(0xFF).size(), 0u);
    // The rectangle went with the copy: a click there finds nothing.
    Pick_At_Point(15, 15, 0);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 0);
    Build_Load_Graphics(2);
    EXPECT_EQ(walk(0xFF).size(), 12u);
}

// A deleted load's copies let go of it: no tag, no model, no rectangles;
// the others stay.
TEST_F(DisplayCopies, CopiesOfADeletedLoadLetGo) {
    Build_Load_Graphics(2);
    LineLoad* wind = load(2, 0);
    std::vector<LineLoad*> copies = Line_Load_Copies(wind, 0xFF);
    ASSERT_EQ(copies.size(), 3u);
    copies[0]->body_pick = Add_Pick_Rect(Load_Selection_Types().line_load, copies[0], 10, 10, 20, 20, 0);
    Delete_Line_Load(wind);
    for (LineLoad* c : copies) {
        EXPECT_EQ(c->model, nullptr);
        EXPECT_EQ(c->display_tag, 0);
        EXPECT_EQ(c->body_pick, nullptr);
    }
    EXPECT_EQ(walk(MASK_SYSTEM).size(), 3u);
    Pick_At_Point(15, 15, 0);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 0);
}

// The imperfection test follows the model record's load case.
TEST_F(DisplayCopies, ImperfectionLineLoadByItsLoadCase) {
    Build_Load_Graphics(2);
    LineLoad* copy = walk(MASK_SYSTEM).at(0);
    EXPECT_EQ(Is_Imperfection_Line_Load(copy), 0);
    const int id = copy->model->load_case->head.id;
    copy->model->load_case->head.id = IMPERFECTION_ID_BASE + 1;
    EXPECT_EQ(Is_Imperfection_Line_Load(copy), 1);
    EXPECT_EQ(Is_Imperfection_Line_Load(copy->model), 1);
    copy->model->load_case->head.id = id;
    EXPECT_EQ(Is_Imperfection_Line_Load(nullptr), 0);
}

// The bars' display chain: one copy per model bar sharing number, geometry
// and element; the bar count stays. Drawn, the copies hold the rectangles
// (span A-B from column 36 to 636 at 100 px/m); down to stage 1 they let
// them go, down to 0 the chain goes. A deleted model bar takes its copy.
TEST_F(DisplayCopies, BarChainStagesAndDrawing) {
    Build_System_Display_Bars(2);
    std::vector<BeamBar*> copies = Display_Bars(0);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(Count_Bars(), 3);
    const double starts[] = {0, 6, 12}, lengths[] = {6, 6, 0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        BeamBar* c = copies[static_cast<std::size_t>(k)];
        EXPECT_EQ(c->model, Bar_At_Index(k));
        EXPECT_FALSE(Is_Model_Bar(c));
        EXPECT_EQ(c->number, k + 1);
        EXPECT_DOUBLE_EQ(c->start_x, starts[k]);
        EXPECT_DOUBLE_EQ(c->length, lengths[k]);
        EXPECT_EQ(c->element, Bar_At_Index(k)->element);
        EXPECT_EQ(c->panel, 0);
    }
    Build_System_Display_Bars(1);
    EXPECT_EQ(Display_Bars(0).size(), 3u);
    Build_System_Display_Bars(0);
    EXPECT_TRUE(Display_Bars(0).empty());
    EXPECT_EQ(Count_Bars(), 3);

    build_drawn();
    copies = Display_Bars(0);
    ASSERT_EQ(copies.size(), 3u);
    ASSERT_NE(copies[0]->span_pick, nullptr);
    EXPECT_EQ(copies[0]->span_pick->x0, X_To_Pixel(0));
    EXPECT_EQ(copies[0]->span_pick->x1, X_To_Pixel(6));
    EXPECT_EQ(copies[0]->end_px, copies[1]->start_px);
    EXPECT_EQ(copies[2]->span_pick, nullptr);  // the end node has no span
    ASSERT_NE(copies[2]->support_pick, nullptr);
    EXPECT_EQ(copies[2]->support_pick->x1 - copies[2]->support_pick->x0, 24);
    EXPECT_EQ(Bar_At_Index(0)->span_pick, nullptr);
    // The main loop's step for a changed system: both builders at stage 1,
    // the rectangles gone.
    App_State().Recalc_State |= RECALC_SYSTEM_GRAPHICS;
    Bring_Results_Current();
    EXPECT_EQ(System_Display_State().Bar_Stage, 1);
    EXPECT_EQ(System_Display_State().Load_Stage, 1);
    for (BeamBar* c : copies) {
        EXPECT_EQ(c->span_pick, nullptr);
        EXPECT_EQ(c->support_pick, nullptr);
    }
    Build_System_Display_Bars(2);
    BeamBar* middle = Bar_At_Index(1);
    Delete_Bar(middle);
    Renumber_Bars();
    EXPECT_EQ(Display_Bars(0).size(), 2u);
    EXPECT_EQ(Display_Copy_Of_Bar(middle, 0), nullptr);
    // The next drawing sees the chain changed and builds it again.
    Draw_Main_Areas(REDRAW_GRAPHICS | REDRAW_REMEASURE);
    EXPECT_EQ(Display_Bars(0).size(), 2u);
    EXPECT_TRUE(Display_Bars_Current());
}

// A rebuild lets go of every rectangle of the drawing: load copies, bar
// copies and the action headings.
TEST_F(DisplayCopies, RebuildReleasesEveryRectangle) {
    build_drawn();
    ActionGraphic* heading = Get_Action_Graphic(&action(0));
    ASSERT_TRUE(heading && heading->pick);
    ASSERT_TRUE(Display_Bars(0).at(0)->support_pick);
    Rebuild_System_Graphics();
    EXPECT_EQ(heading->pick, nullptr);
    for (BeamBar* c : Display_Bars(0)) EXPECT_EQ(c->support_pick, nullptr);
    for (LineLoad* l : walk(0xFF)) {
        EXPECT_EQ(l->body_pick, nullptr);
        EXPECT_EQ(l->label_pick, nullptr);
    }
}

// The graphics area's rectangles belong to the system copies; a click on
// one selects its model record, and the redraw shows the model's selection
// through the copy. Copies of the other tags are not drawn there.
TEST_F(DisplayCopies, ClickOnACopySelectsItsModelRecord) {
    build_drawn();
    LineLoad* snow_load = load(1, 0);
    LineLoad* copy = shown(snow_load);
    ASSERT_TRUE(copy && copy->body_pick && copy->label_pick);
    // Mouse areas over the body and the label while they are in view.
    EXPECT_NE(copy->body_area, 0);
    EXPECT_NE(copy->label_area, 0);
    EXPECT_EQ(snow_load->body_pick, nullptr);
    EXPECT_EQ(Line_Load_Copies(snow_load, TAG_PERMANENT).at(0)->body_pick, nullptr);
    const PickRect r = *copy->body_pick;
    Pick_At_Point(r.x0 + (r.x1 - r.x0) / 4, r.y0 + 4, 0);  // beside the label
    EXPECT_NE(snow_load->selection, nullptr);
    EXPECT_EQ(copy->selection, snow_load->selection);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 1);
    EXPECT_TRUE(Redraw_Line_Load(snow_load));
    EXPECT_FALSE(Redraw_Line_Load(nullptr));
    Rebuild_System_Graphics();
    EXPECT_EQ(copy->body_area, 0);
    EXPECT_EQ(copy->label_area, 0);
    EXPECT_EQ(copy->body_pick, nullptr);
}

// A point load (10 kN at 3 m in the snow load case) is copied, drawn and
// picked the same way: an arrow of 10 * 50 / 10 = 50 pixels (the largest
// ordinate drawn by size is now the point load's 10 kN) ending at the bar,
// 10 wide, each side enlarged by 2 pixels.
TEST_F(DisplayCopies, PointLoadCopiesAreDrawnAndPicked) {
    auto data = std::make_unique<PointLoadData>();
    PointLoad* force = &data->load;
    force->value_1 = 10;
    force->x = 3;
    force->load_target = load(1, 0)->load_target;
    Lastbild* picture = Add_Lastbild_To_Lf(&snow(), POINT_LOAD_TYPE_ID, std::move(data));
    ASSERT_NE(picture, nullptr);
    force->picture = picture;
    force->load_case = &snow();
    force->action = snow().action;
    build_drawn();
    const std::vector<PointLoad*> copies = Point_Load_Copies(force, 0xFF);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FALSE(Is_Model_Point_Load(copies[0]));
    EXPECT_TRUE(Is_Model_Point_Load(force));
    PointLoad* c = copies[0];
    ASSERT_EQ(c->display_tag, TAG_SYSTEM);
    ASSERT_TRUE(c->body_pick && c->label_pick);
    EXPECT_EQ(c->body_pick->x1 - c->body_pick->x0, 10 + 4);
    EXPECT_EQ(c->body_pick->y1 - c->body_pick->y0, 50 + 4);
    EXPECT_EQ((c->body_pick->x0 + c->body_pick->x1) / 2, X_To_Pixel(3));
    Pick_Point_Load(c, -1, -1);
    EXPECT_NE(force->selection, nullptr);
    EXPECT_EQ(Selection_Counts()[SEL_POINT_LOADS], 1);
    EXPECT_TRUE(Redraw_Point_Load(force));
    // Released: no rectangles on any copy; drawn again: back.
    Release_All_Point_Load_Pick_Areas();
    for (PointLoad* p : copies) EXPECT_EQ(p->body_pick, nullptr);
    Draw_Main_Areas(REDRAW_GRAPHICS);
    EXPECT_NE(c->body_pick, nullptr);
}

// The load-case view of the permanent sum: its loads have copies only of
// tags 8 and 2, and the view's mask takes the tag-2 ones. The roofing's
// 2.0 kN/m reach 50 pixels above the main beam's bar; the view registers
// no rectangles.
TEST_F(DisplayCopies, PermanentSumViewShowsItsLoadsOnce) {
    ASSERT_EQ(Build_Permanent_Sum(Einw_Action_List().get()), 1);
    Lastfall* sum = Einw_Action_List()->permanent_sum->load_cases.at(0).get();
    auto& views = Result_View_State();
    views.Result_Views.push_back(ResultViewEntry{VIEW_LOAD_CASE, 0, sum, {}, {}, nullptr});
    views.Selected_Result_View = 0;
    ASSERT_EQ(Current_View_Load_Case(), sum);
    const int height = Measure_Load_Case_Graphic();
    ASSERT_GT(height, 8);
    int in_view = 0;
    for (LineLoad* l : walk(0xFF))
        if (l->load_case == sum) {
            ++in_view;
            EXPECT_NE(l->display_tag, TAG_SYSTEM);
        }
    EXPECT_EQ(in_view, 2 * 2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(WHITE_CI);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Draw_Load_Case_Graphic(0, 0, NPIXEL_X - 1, height);
    int r = 0, g = 0, b = 0;
    pxQCR(BLUE_CI, &r, &g, &b);
    const int blue = (r << 16) | (g << 8) | b;
    int first = -1;
    for (int y = 0; y < height && first < 0; ++y)
        for (int x = 0; x < NPIXEL_X; ++x)
            if (Screen_Pixel(x, y) == blue) {
                first = y;
                break;
            }
    const int bar = Get_View_Row_Geometry(Load_Row_Of_Target(load(0, 1)->load_target), nullptr, nullptr);
    EXPECT_EQ(first, bar - 3 - 50);
    for (LineLoad* l : walk(0xFF)) EXPECT_EQ(l->body_pick, nullptr);
    Reset_Result_Views();
}

// The calculation builds the permanent sum without taking the builder down:
// the next drawing sees the copies no longer match the load model and makes
// them anew (tag 8 then holds the sum's two loads and the two variable
// ones, no longer the permanent action's own).
TEST_F(DisplayCopies, DrawingCatchesAChangedLoadModel) {
    build_drawn();
    ASSERT_EQ(System_Display_State().Load_Stage, 2);
    EXPECT_TRUE(Load_Copies_Current());
    EXPECT_EQ(Line_Load_Copies(load(0, 0), TAG_PERMANENT).size(), 1u);
    ASSERT_EQ(Build_Permanent_Sum(Einw_Action_List().get()), 1);
    EXPECT_FALSE(Load_Copies_Current());
    Draw_Main_Areas(REDRAW_GRAPHICS | REDRAW_REMEASURE);
    EXPECT_TRUE(Load_Copies_Current());
    const std::vector<LineLoad*> permanent = walk(TAG_PERMANENT);
    ASSERT_EQ(permanent.size(), 4u);
    EXPECT_EQ(permanent[0]->load_case->head.type_word, LF_PERMANENT_SUM);
    EXPECT_EQ(Line_Load_Copies(load(0, 0), TAG_PERMANENT).size(), 0u);
    // The system's copies were made anew and drawn with their rectangles.
    ASSERT_NE(shown(load(1, 0)), nullptr);
    EXPECT_NE(shown(load(1, 0))->body_pick, nullptr);
}

// A save that calculates while the system is marked changed takes both
// builders down, so that the next drawing shows the beam as it is now. The
// first span is shortened from 6 m to 4.5 m (the second grows to 7.5 m) and
// the snow raised from 1.78 to 2.5 kN/m behind the copies' back: neither
// changes the chains the drawing compares, only the builders' stages do.
// Runs `bring_up` (a calculating save, or a print list written with the
// results stale) on that changed model and checks the next drawing.
void DisplayCopies::check_next_drawing_builds_anew(void (*bring_up)()) {
    build_drawn();
    ASSERT_EQ(System_Display_State().Bar_Stage, 2);
    ASSERT_EQ(System_Display_State().Load_Stage, 2);
    Bar_At_Index(0)->length = 4.5;
    Bar_At_Index(1)->start_x = 4.5;
    Bar_At_Index(1)->length = 7.5;
    load(1, 0)->qa = load(1, 0)->qe = 2.5;
    View_Settings().Auto_Calc = 1;
    App_State().Recalc_State = RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    bring_up();
    EXPECT_FALSE(App_State().Recalc_State & RECALC_SYSTEM_GRAPHICS);
    EXPECT_EQ(System_Display_State().Bar_Stage, 1);
    EXPECT_EQ(System_Display_State().Load_Stage, 1);

    Draw_Main_Areas(REDRAW_GRAPHICS | REDRAW_REMEASURE);
    const std::vector<BeamBar*> copies = Display_Bars(0);
    ASSERT_EQ(copies.size(), 3u);
    const double starts[] = {0, 4.5, 12}, lengths[] = {4.5, 7.5, 0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(copies[static_cast<std::size_t>(k)]->start_x, starts[k]);
        EXPECT_DOUBLE_EQ(copies[static_cast<std::size_t>(k)]->length, lengths[k]);
    }
    ASSERT_NE(copies[0]->span_pick, nullptr);
    EXPECT_EQ(copies[0]->span_pick->x1, X_To_Pixel(4.5));
    ASSERT_NE(shown(load(1, 0)), nullptr);
    EXPECT_DOUBLE_EQ(shown(load(1, 0))->qa, 2.5);
    EXPECT_DOUBLE_EQ(shown(load(1, 0))->qe, 2.5);
}

TEST_F(DisplayCopies, ASaveWithTheSystemMarkedChangedHasTheNextDrawingBuildAnew) {
    check_next_drawing_builds_anew([] { ASSERT_TRUE(Save_Input_File()); });
}

TEST_F(DisplayCopies, APrintListWithTheSystemMarkedChangedHasTheNextDrawingBuildAnew) {
    check_next_drawing_builds_anew([] {
        KavStream stream;
        Write_Print_List_Mode1(stream);
    });
}

// The layout takes each load target's row record: with the main beam's row
// mirrored, the roofing (2 + 2 >= 0) acts against the row's default
// direction and the self weight no longer goes to the other side; in the
// normal row it is the other way round.
TEST_F(DisplayCopies, LayoutFollowsTheRowRecordOfTheLoadTarget) {
    Build_Load_Graphics(2);
    LineLoad* self_weight = Line_Load_Copies(load(0, 0), MASK_SYSTEM).at(0);
    LineLoad* roofing = Line_Load_Copies(load(0, 1), MASK_SYSTEM).at(0);
    EXPECT_EQ(self_weight->scr_flags, SCR_OTHER_SIDE);
    EXPECT_EQ(roofing->scr_flags, 0);
    System_Display_State().Mirrored_Load_Targets = {1};
    ASSERT_EQ(load(0, 1)->load_target, 1);
    Layout_Load_Graphics();
    EXPECT_EQ(self_weight->scr_flags, 0);
    EXPECT_EQ(roofing->scr_flags, SCR_REVERSED);
    EXPECT_EQ(roofing->scr_height_a, -50);  // 2.0 kN/m at 25 px per kN/m
}

}  // namespace
}  // namespace display_copies_tests
