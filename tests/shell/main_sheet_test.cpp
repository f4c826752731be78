#include <csignal>
#include <functional>
#include <map>
#include <string>

#include <sys/resource.h>

#include "calc/calc_driver.h"
#include "calc/result_views.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "diagrams/diagram_frame.h"
#include "printlist/kav_stream.h"
#include "sheets/print_sheets.h"
#include "shell/component_lock.h"
#include "shell/button_bars.h"
#include "shell/main_areas.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "platform/tree_view.h"
#include "loads/loadmodel.h"
#include "shell/shell_fixture.h"
#include "shell/selection.h"
#include "shell/system_graphic.h"
#include "ui/icon_bar.h"

namespace main_sheet_tests {
namespace {

// ---- layout ----

struct LayoutCase {
    const char* name;
    int width, height, tree, size;
    int tree_after;
    Rect graphics, result;
    int graphics_shown, result_shown;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        Reset_Main_Sheet();
        Reset_Input_File_State();
        Reset_App_State();
    }
    void TearDown() override {
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
    }
};

TEST_P(LayoutTest, Rectangles) {
    const LayoutCase& c = GetParam();
    NPIXEL_X = c.width;
    NPIXEL_Y = c.height;
    View_Settings().Tree_Width = c.tree;
    View_Settings().Graphics_Area_Size = c.size;
    Layout_Main_Sheet();
    const MainSheetState& m = Main_Sheet();
    EXPECT_EQ(View_Settings().Tree_Width, c.tree_after);
    EXPECT_EQ(m.Graphics_Area_Rect, c.graphics);
    EXPECT_EQ(m.Result_Area_Rect, c.result);
    EXPECT_EQ(m.Graphics_Area_Shown, c.graphics_shown);
    EXPECT_EQ(m.Result_Area_Shown, c.result_shown);
    EXPECT_EQ(m.Pick_Region_Rect, (Rect{c.graphics.x1, 45, c.width - 26, c.height - 8}));
    // Every layout writes the headings and the rows' titles vertically.
    EXPECT_EQ(m.Label_Placement_Flags[0], 0x1000);
    EXPECT_EQ(m.Label_Placement_Flags[1], 0x2000);
}

// Minimum window width 700: the areas' middle is 350 right of their start.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    testing::Values(
        LayoutCase{"NoTree", 1280, 1024, 0, 180, 0, {15, 45, 1254, 225}, {15, 232, 1254, 1016}, 1, 1},
        LayoutCase{"TreeOf200", 1280, 1024, 200, 180, 200, {215, 45, 1254, 225}, {215, 232, 1254, 1016}, 1, 1},
        // 350 + 165 > 474: over 41, 41 + 119 >= 150 collapses the tree.
        LayoutCase{"NarrowWindowCollapsesTree", 500, 600, 150, 180, 0, {15, 45, 474, 225}, {15, 232, 474, 592}, 1, 1},
        // 350 + 215 > 534: over 31, 31 + 119 < 200 narrows the tree only.
        LayoutCase{"NarrowWindowNarrowsTree", 560, 600, 200, 180, 200, {184, 45, 534, 225}, {184, 232, 534, 592}, 1, 1},
        LayoutCase{"SmallGraphicsHidesIt", 1280, 1024, 0, 32, 0, {15, 45, 1254, 77}, {15, 51, 1254, 1016}, 0, 1},
        LayoutCase{"ResultTooLowIsHidden", 1280, 1024, 0, 950, 0, {15, 45, 1254, 1009}, {15, 1017, 1254, 1016}, 1, 0},
        LayoutCase{"GraphicsBeyondTheScreen", 1280, 1024, 0, 1000, 0, {15, 45, 1254, 1009}, {15, 1017, 1254, 1016}, 1, 0}),
    [](const testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST_F(LayoutTest, OversizedGraphicsAreaIsStoredBack) {
    View_Settings().Graphics_Area_Size = 1000;
    Layout_Main_Sheet();
    EXPECT_EQ(View_Settings().Graphics_Area_Size, 1024 - 60);
}

// ---- band layout ----

TEST_F(LayoutTest, BandsOfSizeZeroGiveTheGapOnlyAndAnInactiveSlider) {
    Layout_Main_Sheet();
    std::vector<ResultMenuItem> items(3);
    for (auto& i : items) i.size_fct = [] { return 0; };
    View_Settings().Graphics_Scroll = 500;
    EXPECT_EQ(Layout_Area_Diagrams(0, items), DIAGRAM_GAP);
    EXPECT_EQ(View_Settings().Graphics_Scroll, 0);
    // Sizes 40 and 60 around a switched-off item: 6 + 40 + 6 + 60 + 6.
    std::vector<ResultMenuItem> bands(3);
    bands[0].size = 40;
    bands[1].state = 0;
    bands[1].size = 99;
    bands[2].size = 60;
    EXPECT_EQ(Layout_Area_Diagrams(0, bands), 118);
    EXPECT_EQ(bands[0].top, 6);
    EXPECT_EQ(bands[2].top, 52);
    EXPECT_EQ(bands[2].bottom, 112);
}

// ---- the sheet and its loop ----

class MainSheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Reset_Main_Sheet();
        Reset_Button_Bars();
        Reset_Icon_Bars();
        Reset_Prop_Sheets();
        Reset_Script();
        Reset_Input();
        Reset_Frame();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Init_Prop_Sheets();
        start_new_component();
        Install_Main_Window();
        VURSetSizeFct(On_Resize);
        VURSetCloseFct(Confirm_Close);
        // The template of a new component is a beam without loads: its
        // calculation runs and fails.
        first_run = Calc_State().Run_Serial;
    }
    void TearDown() override {
        Reset_Prop_Sheets();
        Reset_Main_Sheet();
        Reset_Button_Bars();
        Reset_Frame();
        ShellTest::TearDown();
    }
    // Builds the sheet and runs passes while the script lasts; false when
    // the sheet was torn down for a relayout.
    bool Run(const std::string& script, int passes) {
        Set_Script_Text(script);
        Layout_Main_Sheet();
        Build_Main_Sheet();
        for (int i = 0; i < passes; ++i)
            if (!Main_Sheet_Pass()) return false;
        return true;
    }
    bool StaleNoticeShown() {
        const Rect& r = Main_Sheet().Result_Area_Rect;
        const int cy = (r.y1 + r.y2) / 2;
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = (r.x1 + r.x2) / 2 - 60; x < (r.x1 + r.x2) / 2 + 60; ++x)
                if (Screen_Pixel(x, y) == 0) return true;
        return false;
    }
    // The calculations run since the test began.
    int calculations() const { return Calc_State().Run_Serial - first_run; }
    int first_run = 0;
};

TEST_F(MainSheetTest, FailedCalculationKeepsResultsStaleAndTheStartButtonActive) {
    ASSERT_TRUE(Run("press 10\npress 10\npress 14", 3));
    // Automatic calculation switched on again and the start button try
    // again; none counts.
    EXPECT_GE(calculations(), 2);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), 1);
    EXPECT_TRUE(StaleNoticeShown());
    // The snapshot writes no print list.
    EXPECT_FALSE(exists("_VUR.KAV"));
    EXPECT_TRUE(exists(".BAK"));
}

// A calculation that failed is not tried again pass by pass while the
// input stands as it was (each try would show its messages anew); a change
// of the input, or the start button, calculates again.
TEST_F(MainSheetTest, FailedCalculationIsNotRepeatedWhileTheInputStandsAsItWas) {
    ASSERT_TRUE(Run("press 14\npress 14\npress 14", 3));
    EXPECT_EQ(calculations(), 1);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    Component_Settings().section_width += 0.01;
    App_State().Recalc_State |= RECALC_RESULTS;
    Set_Script_Text("press 11");
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_EQ(calculations(), 3);  // the changed input, then the start button
}

TEST_F(MainSheetTest, AutomaticCalculationOffAndOn) {
    ASSERT_TRUE(Run("press 10", 1));  // switched off
    EXPECT_EQ(View_Settings().Auto_Calc, 0);
    const int before = calculations();
    Set_Script_Text("press 14\npress 14\npress 10\npress 14");
    ASSERT_TRUE(Main_Sheet_Pass());
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_EQ(calculations(), before);  // nothing calculated while off
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), 1);
    ASSERT_TRUE(Main_Sheet_Pass());  // switched on again
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_GT(calculations(), before);  // calculated again on the next pass
}

// With automatic calculation off the start button stays active with the
// results current, and each press calculates.
TEST_F(MainSheetTest, StartButtonCalculatesWithAutomaticCalculationOff) {
    open_example("two-span");
    ASSERT_TRUE(Run("press 14", 1));  // calculated: the results are current
    EXPECT_EQ(App_State().Recalc_State, 0);
    Set_Script_Text("press 10\npress 11\npress 11");
    ASSERT_TRUE(Main_Sheet_Pass());  // switched off
    EXPECT_EQ(View_Settings().Auto_Calc, 0);
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), 1);
    const int before = calculations();
    ASSERT_TRUE(Main_Sheet_Pass());
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_EQ(calculations(), before + 2);
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), 1);
}

TEST_F(MainSheetTest, SuccessfulCalculationClearsTheStaleness) {
    open_example("two-span");
    ASSERT_TRUE(Run("press 14", 1));
    EXPECT_EQ(App_State().Recalc_State, 0);
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), -1);
    EXPECT_FALSE(StaleNoticeShown());
}

// The quick start's batch (view, print with its options confirmed, end with
// saving) calculates once and produces the print list once: the print
// options sheet that opened and closed has the tree drawn again, which is a
// redraw and not a change of the model, so the save reuses the kept list.
// Where something in the sheet changed what the list shows (here the line
// table's editor switches its intermediate values off), the print shows the
// change in a list of its own, made from the same results, and the save
// keeps that list.
// The labels of the main tree carrying the mark; with `mark` every label
// gets it first.
int Marked_Tree_Labels(bool mark) {
    static constexpr const char* kMark = "(alt)";
    struct Count {
        bool mark;
        int n = 0;
    } count{mark};
    applyToTreeViewElements(
        Object_Tree_State().Object_Tree, -1, nullptr,
        [](TreeElement* e, void* data, int) {
            auto* c = static_cast<Count*>(data);
            if (c->mark) e->item.text += kMark;
            const std::string& t = e->item.text;
            if (t.size() >= 5 && t.compare(t.size() - 5, 5, kMark) == 0) ++c->n;
            return 1;
        },
        &count);
    return count.n;
}

TEST_F(MainSheetTest, BatchRunProducesThePrintListOnceUnlessWhatItShowsChanged) {
    open_example("two-span");
    const struct {
        const char* script;
        int calculations, lists;
    } cases[] = {{"press 5\npress 7\npress 8\npress 9\npress 1\n", 1, 1},
                 {"press 5\npress 7\npress 10\nset 23 0\npress 4\npress 8\npress 9\npress 1\n", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const int runs = Calc_State().Run_Serial, productions = Print_List_Productions();
        Forget_Print_List();
        Remove_Component_File("-.INP");
        Forget_Input_File();
        // As a component just read: automatic calculation on, no results.
        View_Settings().Auto_Calc = 1;
        App_State().Recalc_State = RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
        ASSERT_TRUE(Run(c.script, 0));
        // The tree as the sheet left it (if any), every label marked: a
        // tree built again has its own labels.
        if (Object_Tree_State().Object_Tree) {
            ASSERT_GT(Marked_Tree_Labels(true), 0);
        }
        int passes = 0;
        EXPECT_THROW(
            while (passes < 10 && Main_Sheet_Pass()) ++passes, ProcessExitCalled);
        EXPECT_EQ(Calc_State().Run_Serial - runs, c.calculations);
        EXPECT_EQ(Print_List_Productions() - productions, c.lists);
        // The tree was built again after the sheet.
        ASSERT_NE(Object_Tree_State().Object_Tree, nullptr);
        EXPECT_EQ(Marked_Tree_Labels(false), 0);
        EXPECT_TRUE(exists("VIEW.html"));
        EXPECT_TRUE(exists("VIEW.pdf"));
        EXPECT_TRUE(exists("-.INP"));
        // The save wrote the last list made, whole and with its results: the
        // list asked for now is that one, kept.
        KavStream kept;
        Write_Print_List(kept);
        EXPECT_EQ(Print_List_Productions() - productions, c.lists);
        EXPECT_EQ(file("_VUR.KAV"), kept.Text());
        EXPECT_NE(kept.Text().find("#INCLUDE\n%PROJ%beam_ERG.KAV\n"), std::string::npos);
        EXPECT_EQ(kept.Text().find("Ergebnisse fehlen"), std::string::npos);
        Reset_Prop_Sheets();
        Init_Prop_Sheets();
    }
}

TEST_F(MainSheetTest, ResizeRelaysOut) {
    EXPECT_FALSE(Run("resize 1024 768", 5));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    EXPECT_EQ(App_State().Relayout_Flag, 1);
    Layout_Main_Sheet();
    EXPECT_EQ(Main_Sheet().Result_Area_Rect.y2, 768 - 8);
    // The rebuilt sheet waits for its events again.
    Set_Script_Text("press 10");
    Build_Main_Sheet();
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_EQ(View_Settings().Auto_Calc, 0);
}

TEST_F(MainSheetTest, CloseAnsweredNoGoesOn) {
    ASSERT_TRUE(Run("close\nanswer no\npress 10", 1));
    EXPECT_EQ(View_Settings().Auto_Calc, 0);
    EXPECT_EQ(Prop_Sheet_Depth(), 1);
}

TEST_F(MainSheetTest, CodesWithoutControlsAreDispatched) {
    ASSERT_TRUE(Run("", 0));
    // Save as and the detail check points' sheet are installed with the
    // main window.
    for (int code : {EVENT_SAVE_AS, EVENT_DETAIL_POINTS}) {
        SCOPED_TRACE(code);
        Platform_Log_Clear();
        Set_Script_Text("");
        EXPECT_TRUE(Dispatch_Main_Event(code));
        EXPECT_FALSE(logged("not available"));
    }
    // The action dialogs open and close without a choice.
    for (int code : {EVENT_GLOBAL, EVENT_MISC, EVENT_EDIT_SELECTED, EVENT_CREATE}) {
        SCOPED_TRACE(code);
        Set_Script_Text("");
        EXPECT_TRUE(Dispatch_Main_Event(code));
        EXPECT_EQ(Prop_Sheet_Depth(), 1);
    }
    Main_Sheet().Tree_State = 0;
    Dispatch_Main_Event(EVENT_EDIT_SELECTED);
    EXPECT_EQ(Main_Sheet().Tree_State, 6);
    Set_Script_Text("");
    EXPECT_TRUE(Dispatch_Main_Event(EVENT_VIEW));
    EXPECT_TRUE(exists("VIEW.html"));
    Set_Script_Text("press 8");
    EXPECT_TRUE(Dispatch_Main_Event(EVENT_PRINT));
    EXPECT_TRUE(exists("VIEW.pdf"));
}

// A code of the tree's own controls (row 0, its check box) reaches the tree
// view: the first row's item changes its check mark.
TEST_F(MainSheetTest, TreeCodesGoToTheTreeView) {
    if (!Einw_Action_List()) Einw_Action_List() = Create_LoadModel();
    ASSERT_TRUE(Run("", 0));
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    Activate_Main_Tree(0, 40, 200, 600);
    TreeView* tree = Object_Tree_State().Object_Tree;
    ASSERT_NE(tree, nullptr);
    TreeElement* first = nullptr;
    applyToTreeViewElements(
        tree, 0, nullptr,
        [](TreeElement* e, void* data, int) {
            auto** out = static_cast<TreeElement**>(data);
            if (!*out) *out = e;
            return 1;
        },
        &first);
    ASSERT_NE(first, nullptr);
    const int checked = first->item.state & TREE_CHECKED;
    EXPECT_TRUE(Dispatch_Main_Event(Main_Tree_Layout().words[9] + 1));
    EXPECT_NE(first->item.state & TREE_CHECKED, checked);
}

TEST_F(MainSheetTest, StartHookSkipsTheSheetWhileItAnswersNonZero) {
    static int calls;
    calls = 0;
    Main_Sheet().Start_Hook = [] {
        ++calls;
        if (calls == 2) Main_Sheet().Start_Hook = nullptr;
        return 1;
    };
    ASSERT_TRUE(Run("press 10", 3));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(View_Settings().Auto_Calc, 0);  // the third pass edited the sheet
}

// ---- button bars ----

TEST_F(MainSheetTest, SaveIconFollowsTheSnapshot) {
    ASSERT_TRUE(Run("press 10\npress 10", 2));
    // No snapshot before: the data count as modified, the icon is active.
    EXPECT_EQ(App_State().Data_Modified, 1);
    EXPECT_EQ(Start_Bar().buttons[5].activity, 1);
    Set_Script_Text("press 16\npress 10\npress 10");
    ASSERT_TRUE(Main_Sheet_Pass());  // the save
    EXPECT_TRUE(exists("-.INP"));
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_EQ(App_State().Data_Modified, 0);
    EXPECT_EQ(Start_Bar().buttons[5].activity, -1);
    EXPECT_EQ(file(".BAK"), file(".cmp"));
}

TEST_F(MainSheetTest, CancelledSheetAndDeselectChangeNothing) {
    ASSERT_TRUE(Run("", 0));
    const int tree = Main_Sheet().Tree_State;
    // Global settings (start bar button 1), cancelled by the close box.
    M_XPOS = M_YPOS = 20;
    Set_Script_Text("move 20 20\nclick 20 20\nclose");
    EXPECT_EQ(Start_Bar_Event(), 0);
    EXPECT_EQ(file(".BAK"), file(".cmp"));
    EXPECT_EQ(Main_Sheet().Tree_State, tree);
    EXPECT_EQ(App_State().Data_Modified, 0);
}

TEST_F(MainSheetTest, FailedSnapshotWriteLeavesTheOldFile) {
    ASSERT_TRUE(Run("", 0));
    ASSERT_EQ(Write_Backup_File(), 0);
    const std::string before = file(".BAK");
    // A write cut short (file size limit): the old snapshot stays whole.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{}, small{};
    getrlimit(RLIMIT_FSIZE, &old);
    small = old;
    small.rlim_cur = 500;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = Write_Backup_File();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(file(".BAK"), before);
}

}  // namespace

namespace {

TEST_F(MainSheetTest, SystemGraphicOfAComponentWithoutLoads) {
    // The template's beam: the system band only; no loads give scale 1.
    EXPECT_DOUBLE_EQ(Load_Drawing_Scale(), 1.0);
    const int height = Measure_System_Graphic();
    const double total = Bar_List_State().Beam_Bar_List.empty() ? 0 : Bar_List_State().Beam_Bar_List.back()->start_x;
    if (total > 0) {
        EXPECT_GE(height, 60);
        // The beam line one item gap (6) and its left margin inside the
        // area from 100 to 700, the right margin 30 and the gap before its
        // end: the left margin 30 grows by 16 with headings and titles
        // written as lines, by 8 with them written upwards; the diagrams
        // take the same margin.
        struct Style {
            int heading, title, left;
        };
        for (const Style st : {Style{0, 0, 46}, Style{0x1000, 0x2000, 38}, Style{0, 0x2000, 38}}) {
            SCOPED_TRACE(st.left);
            Main_Sheet().Label_Placement_Flags[0] = st.heading;
            Main_Sheet().Label_Placement_Flags[1] = st.title;
            Draw_System_Graphic(100, 100, 700, 100 + height);
            const int width = 600 - 12 - st.left - 30;
            EXPECT_EQ(X_To_Pixel(0), 100 + 6 + st.left);
            EXPECT_EQ(X_To_Pixel(total), 100 + 6 + st.left + width);
            EXPECT_EQ(Length_To_Pixels(total / 2), width / 2);
            EXPECT_EQ(Diagram_Frame_State().Diagram_Left_Margin, st.left);
        }
    } else {
        EXPECT_EQ(height, 0);  // a beam of length 0 draws nothing
    }
}

TEST(SystemGraphic, BeamOfLengthZeroNeedsNoHeight) {
    Reset_Bar_List();
    EXPECT_EQ(Measure_System_Graphic(), 0);
}

}  // namespace

namespace {

TEST_F(MainSheetTest, EditSelectedButtonsFollowTheirOwnKind) {
    ASSERT_TRUE(Run("", 0));
    ASSERT_NE(Bar_At_Index(1), nullptr);
    // Only a support is selected: of the editing buttons only "Lagerpunkte"
    // is offered; deselecting and deleting always are.
    Select_Bar_Support(Bar_At_Index(1), true);
    Set_Script_Text("");
    EXPECT_EQ(Start_Bar_Event(), 0);
    ASSERT_NE(Start_Bar().buttons[2].sub_bar, nullptr);
    const IconBar& sub = *Start_Bar().buttons[2].sub_bar;
    std::map<int, int> activity;
    for (const IconButton& k : sub.buttons) activity[k.value] = k.activity;
    const std::map<int, int> expected{{-7, -1}, {-8, 1}, {-9, -1}, {-10, -1}, {-11, -1}};
    for (const auto& [value, active] : expected) EXPECT_EQ(activity[value], active) << value;
    // A section as well: "Abschnitte" joins.
    Select_Bar_Span(Bar_At_Index(0), true);
    EXPECT_EQ(Start_Bar_Event(), 0);
    EXPECT_EQ(sub.buttons[0].activity, 1);
    EXPECT_EQ(sub.buttons[2].activity, -1);
    Deselect_All_Objects();
}

TEST_F(MainSheetTest, DeselectAllThroughTheStartBarChangesNoData) {
    ASSERT_TRUE(Run("", 0));
    ASSERT_NE(Bar_At_Index(0), nullptr);
    Select_Bar_Span(Bar_At_Index(0), true);
    Update_Edit_Selected_Button(0);
    Update_Button_Bars(Main_Sheet().edit_selected_activity);
    ASSERT_EQ(Start_Bar().buttons[2].activity, 1);
    const int tree = Main_Sheet().Tree_State;
    // Button 3 opens the edit-selected sub-bar; its sixth button deselects.
    M_XPOS = 90;
    M_YPOS = 20;
    Set_Script_Text("move 90 20\nmove 90 60\nmove 260 60\nclick 260 60");
    EXPECT_EQ(Start_Bar_Event(), 0);
    EXPECT_EQ(Selection_Total(), 0);
    EXPECT_EQ(Main_Sheet().Tree_State, tree);  // no data changed: no tree bits
    EXPECT_EQ(App_State().Data_Modified, 0);
    EXPECT_EQ(file(".BAK"), file(".cmp"));
}

}  // namespace

namespace {

TEST_F(MainSheetTest, TreeSplitterClickKeepsTheWidthAndNarrowDragsCollapse) {
    View_Settings().Tree_Width = 200;
    ASSERT_TRUE(Run("", 0));
    struct Case {
        const char* script;
        int width;
    };
    // The splitter's marker starts at the panel's edge, x 205.
    const Case cases[] = {{"up 205 300", 200}, {"move 40 300\nup 40 300", 0}, {"move 304 300\nup 304 300", 300},
                          {"move 150 300\nup 150 300", 146}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        M_LEFT = 1;
        M_XPOS = 205;
        M_YPOS = 300;
        Set_Script_Text(c.script);
        EXPECT_EQ(Drag_Tree_Splitter(), c.width);
    }
}

}  // namespace
}  // namespace main_sheet_tests
