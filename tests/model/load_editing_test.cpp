/*
 * Runs the creating, editing and deleting of loads, load cases and actions without any dialog on
 * screen. Two functions stand in for the load sheets, and the globals below steer what they answer
 * and choose. The model's edit hooks write into other globals, so a test can see which results
 * were marked stale and how often a redraw was asked for. SetUp puts all of this back to a known
 * start and builds a beam of two spans. Each test then calls an editing function and checks its
 * return value, the owners of the loads and the record counts.
 */
#include <vector>

#include "model/app_hooks.h"
#include "model/load_editing.h"
#include "model_fixture.h"

namespace {

// The hook ORs its bits in here, so a check sees the union of all marks since SetUp and not just
// those of the last call.
int stale_bits = 0;
int redraws = 0;
int tree_bits = 0;
// The answer of both sheets: 1 accepts and fills in values, 0 cancels, and -1 makes Edit_Line_Load
// delete the load.
int sheet_answer = 1;
// Null leaves the load case of the load as it is, which for a new load means that it has none.
Lastfall* sheet_choice = nullptr;
std::vector<LineLoad*> selected_lines;
std::vector<PointLoad*> selected_points;

// The load sheet: sets the values of a new load and the chosen load case.
int line_sheet(LineLoad* l, int mode) {
    if (sheet_answer == 1) {
        if (mode == 1) {
            l->kind = SHAPE_PARTIAL_UNIFORM;
            l->anchor_a = 0;
            l->anchor_e = 1;
            l->dist_a = 0.5;
        }
        // Mode -1 is the edit of a whole selection; the multi-edit test looks for exactly these
        // two values in the other selected load.
        if (mode == -1) {
            l->qa = l->qe = 7.0;
            l->dist_a = 0.25;
        }
        if (sheet_choice) l->load_case = sheet_choice;
    }
    return sheet_answer;
}
int point_sheet(PointLoad* p, int) {
    if (sheet_answer == 1) {
        p->value_1 = 3.0;
        // The category of a load sits above the low byte of kind, hence the shift by 8.
        p->kind = POINT_SUPPORT_DEFORMATION << 8;
        if (sheet_choice) p->load_case = sheet_choice;
    }
    return sheet_answer;
}

class LoadEditingTest : public ModelTest {
protected:
    // The load types must be installed before a test adds pictures, because the line or point load
    // behind a picture comes from its type. The hooks are assigned afresh so that one set by an
    // earlier test, such as new_action, does not stay active.
    void SetUp() override {
        ModelTest::SetUp();
        Reset_Loads_State();
        Install_Beam_Load_Types();
        Einw_Action_List() = Create_LoadModel();
        stale_bits = redraws = tree_bits = 0;
        sheet_answer = 1;
        sheet_choice = nullptr;
        selected_lines.clear();
        selected_points.clear();
        auto& h = Model_Edit_Hooks();
        h = ModelEditHooks{};
        h.mark_stale = [](int bits) { stale_bits |= bits; };
        h.request_redraw = [](int) { ++redraws; };
        h.set_tree_state = [](int bits) { tree_bits |= bits; };
        h.selected_line_loads = [] { return selected_lines; };
        h.selected_point_loads = [] { return selected_points; };
        Solver_Definition_Hooks().line_load_sheet = line_sheet;
        Solver_Definition_Hooks().point_load_sheet = point_sheet;
        // Nodes at 0, 4 and 10 m; the expected extents below follow from these.
        Make_Beam({4.0, 6.0});
    }
    void TearDown() override {
        Model_Edit_Hooks() = ModelEditHooks{};
        Solver_Definition_Hooks() = SolverDefinitionHooks{};
        Reset_Loads_State();
        ModelTest::TearDown();
    }
    static Lastfall* add_load_case(int number, bool imperfection = false) {
        Einwirkung* a = Add_Einw_To_List(Einw_Action_List().get(), 1, 0, 0, number, number, "E", 0, nullptr);
        // An imperfection load case is told apart by its id and number alone, which are shifted up
        // by the base.
        const int n = imperfection ? IMPERFECTION_ID_BASE + number : number;
        return Add_Lf_To_Einw(a, LF_ADDITIVE, n, n, "L", 0, nullptr, nullptr);
    }
    static LineLoad* add_line(Lastfall* lc, int kind, int a, int e, double da) {
        // Adding the picture creates the load as well. The load belongs to the picture, so the
        // returned pointer ends with it.
        LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
        l->kind = kind;
        l->anchor_a = a;
        l->anchor_e = e;
        l->dist_a = da;
        l->qa = l->qe = 1;
        Update_Line_Load_Position(*l);
        return l;
    }
};

TEST_F(LoadEditingTest, CreatingALoadPutsItIntoTheChosenLoadCase) {
    Lastfall* lc = add_load_case(1);
    sheet_answer = 0;
    sheet_choice = lc;
    // Create_Line_Load returns 0 on success and 1 when nothing was created. After a cancel,
    // neither a load nor a picture may remain.
    EXPECT_EQ(Create_Line_Load(), 1);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 0);
    EXPECT_EQ(Count_Lastbild(lc), 0);

    sheet_answer = 1;
    EXPECT_EQ(Create_Line_Load(), 0);
    ASSERT_EQ(Count_Lastbild(lc), 1);
    LineLoad* l = Line_Load_Of(Get_Lastbild_At(lc, 0));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->picture, Get_Lastbild_At(lc, 0));
    EXPECT_EQ(l->action, lc->action);
    EXPECT_EQ(stale_bits, RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
    // One redraw over both calls together, the cancelled one included.
    EXPECT_EQ(redraws, 1);

    // Without a load case nothing can hold the load.
    sheet_choice = nullptr;
    EXPECT_EQ(Create_Point_Load(), 1);
    EXPECT_EQ(Load_Counts().Point_Load_Count, 0);
    sheet_choice = lc;
    EXPECT_EQ(Create_Point_Load(), 0);
    EXPECT_EQ(Load_Counts().Point_Load_Count, 1);
}

TEST_F(LoadEditingTest, EditingMovesOrRemovesTheLoad) {
    Lastfall* first = add_load_case(1);
    Lastfall* second = add_load_case(2);
    LineLoad* l = add_line(first, SHAPE_UNIFORM, 0, 1, 0);
    sheet_choice = second;
    // The picture changes its owner but the load record stays the same, so l remains valid after
    // the move.
    EXPECT_EQ(Edit_Line_Load(l, 0), 1);
    EXPECT_EQ(Count_Lastbild(first), 0);
    ASSERT_EQ(Count_Lastbild(second), 1);
    EXPECT_EQ(l->picture->owner, second);
    EXPECT_EQ(l->action, second->action);

    // A display copy edits its model record.
    LineLoad copy = Copy_Line_Load_For_Display(l);
    EXPECT_EQ(copy.model, l);
    EXPECT_EQ(copy.body_pick, nullptr);
    // An answer of 0 leaves the model untouched, and the edit function hands the sheet's answer
    // on.
    sheet_answer = 0;
    EXPECT_EQ(Edit_Line_Load(&copy, 0), 0);
    EXPECT_EQ(Count_Lastbild(second), 1);
    // The deletion goes through copy.model to the model record; l and copy.model dangle from here
    // on.
    sheet_answer = -1;
    EXPECT_EQ(Edit_Line_Load(&copy, 0), -1);
    EXPECT_EQ(Count_Lastbild(second), 0);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 0);
}

TEST_F(LoadEditingTest, MultiEditCopiesValuesButNeverAnchorsOrLoadCases) {
    Lastfall* a = add_load_case(1);
    Lastfall* b = add_load_case(2);
    Lastfall* imp = add_load_case(3, true);
    LineLoad* leader = add_line(a, SHAPE_PARTIAL_UNIFORM, 0, 1, 0.5);
    LineLoad* other = add_line(b, SHAPE_PARTIAL_UNIFORM, 1, 2, 0.5);
    LineLoad* imperfection = add_line(imp, SHAPE_UNIFORM, 0, 2, 0);
    // All three loads lie in different load cases, so an owner copied by mistake would show.
    selected_lines = {leader, other, imperfection};
    EXPECT_EQ(Edit_Selected_Line_Loads(), 1);
    EXPECT_EQ(other->qa, 7.0);
    EXPECT_EQ(other->dist_a, 0.25);
    EXPECT_EQ(other->anchor_a, 1);
    EXPECT_EQ(other->picture->owner, b);
    // Its extent follows from its own anchors: 4.25 .. 10 m.
    EXPECT_DOUBLE_EQ(other->x_start, 4.25);
    EXPECT_DOUBLE_EQ(other->length, 5.75);
    EXPECT_EQ(imperfection->qa, 1.0);  // edited apart from the others

    PointLoad* p1 = Point_Load_Of(Add_Lastbild_To_Lf(a, POINT_LOAD_TYPE_ID, nullptr));
    PointLoad* p2 = Point_Load_Of(Add_Lastbild_To_Lf(b, POINT_LOAD_TYPE_ID, nullptr));
    // Its own anchor and offset must survive, while the value and the kind are taken from the
    // sheet.
    p2->anchor = 1;
    p2->offset = 2.0;
    selected_points = {p1, p2};
    EXPECT_EQ(Edit_Selected_Point_Loads(), 1);
    EXPECT_EQ(p2->value_1, 3.0);
    EXPECT_EQ(p2->kind, POINT_SUPPORT_DEFORMATION << 8);
    EXPECT_EQ(p2->anchor, 1);
    EXPECT_EQ(p2->offset, 2.0);
    EXPECT_EQ(p2->picture->owner, b);

    selected_lines.clear();
    EXPECT_EQ(Edit_Selected_Line_Loads(), 0);
}

TEST_F(LoadEditingTest, DeletingActionsAndLoadCasesFreesTheirRecords) {
    Lastfall* lc = add_load_case(1);
    add_line(lc, SHAPE_UNIFORM, 0, 1, 0);
    // A second load case in the same action, so that deleting one leaves the action and the other
    // load case standing.
    Lastfall* second = Add_Lf_To_Einw(lc->action, LF_ADDITIVE, 9, 9, "L", 0, nullptr, nullptr);
    EXPECT_EQ(Graphic_Counts().Load_Case_Graphic_Count, 2);
    EXPECT_EQ(Delete_Load_Case_Graphic(Get_Load_Case_Graphic(second)), 1);
    EXPECT_EQ(Graphic_Counts().Load_Case_Graphic_Count, 1);
    // Deleting the action takes its remaining load case, the line load in it and both graphics
    // along; lc is invalid afterwards.
    EXPECT_EQ(Delete_Action_Graphic(Get_Action_Graphic(lc->action)), 1);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 0);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 0);
    EXPECT_EQ(Graphic_Counts().Action_Graphic_Count, 0);
    EXPECT_EQ(Delete_Action_Graphic(nullptr), 0);

    EXPECT_EQ(Delete_Check_Item(ITEM_EXTREMISATION, nullptr), 0);
    // Only a non-null address is needed here; every one of these calls must return 0 and leave the
    // tree bits alone.
    int dummy = 0;
    EXPECT_EQ(Delete_Check_Item(ITEM_CHECK, &dummy), 0);
    EXPECT_EQ(Edit_Check_Item(10, &dummy), 0);
    EXPECT_EQ(tree_bits, 0);
}

TEST_F(LoadEditingTest, NewActionComesWithItsFirstLoadCase) {
    EXPECT_EQ(New_Action(), nullptr);  // no editor
    // The editor hook fills in the new action in place, and its return value of 1 accepts it.
    Model_Edit_Hooks().new_action = [](Einwirkung& a) {
        a.head.name = "Schnee";
        return 1;
    };
    Model_Edit_Hooks().new_load_case = [](Lastfall&) { return 1; };
    ActionGraphic* g = New_Action();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action->head.name, "Schnee");
    EXPECT_EQ(Count_Lf(g->action), 1);
    EXPECT_EQ(Get_Lf_At_Index(g->action, 0)->action, g->action);
    EXPECT_EQ(stale_bits, RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);

    // A rejected first load case takes the action with it.
    Model_Edit_Hooks().new_load_case = [](Lastfall&) { return 0; };
    EXPECT_EQ(New_Action(), nullptr);
    // The one action left is "Schnee" from the first call.
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 1);
}

}  // namespace
