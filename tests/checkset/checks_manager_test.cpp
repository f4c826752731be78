// The checks manager driven by scripts: new checks, collectives and rules,
// deletion, the selection across rebuilds and the result.

#include "checkset/check_panels.h"
#include "checkset/checks_manager.h"
#include "checkset/checks_manager_sheet.h"
#include "checkset/checks_tree.h"
#include "checkset/type_dialog.h"
#include "checkset/xnchw_block.h"
#include "ck_fixture.h"
#include "loads/loadmodel.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "ui/view_area.h"

namespace {

class Manager : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        use_folder(BRTH_DATA_DIR);
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Set_Nchw_Def_Filename("NACH1171.DEF");
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Nchw_Type_Dialog();
        Nchw_Manager_Hooks() = {};
        // The manager works on a component with actions and load cases.
        auto actions = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(actions.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        Einw_Action_List() = std::move(actions);
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        Set_Script_Text("");
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Reset_Script();
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Nchw_Type_Dialog();
        Nchw_Manager_Hooks() = {};
        Einw_Action_List().reset();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Set_Process_Exit_Handler({});
        CheckLib::TearDown();
    }
    // The type tree's row of a type id as a click of the type dialog.
    static std::string click_type(int row_y) {
        const int x1 = NPIXEL_X / 2 - 295, y1 = NPIXEL_Y / 2 - 193;
        return "click " + std::to_string(x1 + 60) + " " + std::to_string(y1 + 39 + row_y - 4) + "\n";
    }
};

TEST_F(Manager, EmptyModelNewCheckCollectiveAndEnd) {
    ASSERT_EQ(Load_Nchw_Definitions(), 1);
    // The groups start closed: open the first, then its first type (row 2).
    const auto rows = Nchw_Type_Tree_Rows();
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[0].node->typeId, 0);
    // A snow value not yet set stays so when the settings sheet is
    // cancelled: it is read as above 1000 m.
    Snow_Above_1000m() = -1;
    NchwEditArgs args;
    Set_Script_Text("press 2\n"  // cancels the settings sheet
                    "press 1\n" + click_type(rows[0].y) + click_type(rows[0].y + 14) + "press 1\n" +  // a check of type 221
                    "press 3\npress 1\n"                                  // a collective for it
                    "screenshot /tmp/ck/manager_lkom.png\n"
                    "press 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    EXPECT_EQ(Snow_Above_1000m(), -1);  // no check yet: the settings first, cancelled
    ASSERT_EQ(Nchw_List().size(), 1u);
    const Nchw& c = *Nchw_List()[0];
    EXPECT_EQ(c.number, 1);
    ASSERT_NE(c.type, nullptr);
    EXPECT_EQ(c.type->id, 221);
    EXPECT_EQ(c.name, c.type->name);  // blank name: the type's
    ASSERT_EQ(c.extrCount(), 1);
    EXPECT_EQ(c.extrs[0]->name, "Standardkombination" + std::string(11, ' '));
    EXPECT_EQ(c.extrs[0]->kind, NCHW_EXTR_STANDARD);
    ASSERT_EQ(c.lkomCount(), 1);
    EXPECT_EQ(c.lkoms[0]->number, 1);
    EXPECT_EQ(c.lkoms[0]->name, "Lastkollektiv 1" + std::string(15, ' '));
    // The collective was selected last.
    EXPECT_EQ(args.open[0], 1);
    EXPECT_EQ(args.open[1], -1);
    EXPECT_EQ(args.open[2], 1);
    // Everything is closed again.
    EXPECT_EQ(Nchw_Tree_State().Nchw_Tree, nullptr);
    EXPECT_EQ(Nchw_Model_State().Cur_Nchw_Lkom, nullptr);
}

// Without a type tree the new check's number is typed: a number below 1 is
// told and becomes 1, unless 1 is taken, when nothing is created.
TEST_F(Manager, ANewCheckNumberBelowOneBecomesOne) {
    use_folder(folder.path());
    ASSERT_EQ(load_def("«»\n221 4 1 1 1 1 0 0 2 2 1\n«Typ 221» «B» «XK»\n0 0 0\n\n-1\n0\n1.0\n"), 1);
    ASSERT_EQ(Nchw_Type_State().Nchw_Has_Type_Structure, 0);
    for (const int taken : {0, 1}) {
        SCOPED_TRACE(taken);
        Free_All_Nchw();
        if (taken) New_Nchw_Of_Type(Find_Nchw_Type(221), 1, "Erster");
        Platform_Log_Clear();
        NchwEditArgs args;
        // Without checks the settings sheet comes first: cancelled.
        Set_Script_Text(std::string(taken ? "" : "press 2\n") + "press 1\nset #2 -4\npress 11\npress 11\n");
        Nchw_Main_Sheet(&args);
        bool told = false;
        for (const auto& e : Platform_Log_Entries())
            if (e.find("Nachweisnummer muß") != std::string::npos && e.find("größer als 0 sein!") != std::string::npos)
                told = true;
        EXPECT_TRUE(told);
        ASSERT_EQ(Nchw_List().size(), 1u);
        EXPECT_EQ(Nchw_List()[0]->number, 1);
        EXPECT_EQ(Nchw_List()[0]->name.substr(0, 7), taken ? "Erster " : "Typ 221");
    }
}

class ManagerWithChecks : public Manager {
protected:
    void SetUp() override {
        Manager::SetUp();
        ASSERT_EQ(Load_Nchw_Definitions(), 1);
        Nchw* a = New_Nchw_Of_Type(Find_Nchw_Type(221), 3, "Biegung");
        for (int n : {7, 12}) {
            NchwLkom* l = New_Nchw_Lkom(a);
            l->number = n;
            l->name = Lkom_Duplicate_Name(n);
            l->rows = {{1, 1, 1.0, 1.35, 1.35}, {2, 1, 0.7, 1.5, 1.05}};
        }
        Nchw* b = New_Nchw_Of_Type(Find_Nchw_Type(222), 5, "Durchbiegung");
        New_Nchw_Lkom(b)->number = 2;
    }
};

// A type with more options than its area shows: every row of the type
// information stands in the area, and the wheel scrolls the area until its
// last option is in view.
TEST_F(ManagerWithChecks, TypeInformationScrollsToItsLastOption) {
    NchwType& t = const_cast<NchwType&>(*Find_Nchw_Type(221));
    t.optionCount = 14;
    for (int k = 0; k < 14; ++k)
        t.option[static_cast<std::size_t>(k)] = {k + 1, NCHW_OPTION_LOGICAL, 0, 0, 1, 0, 0, 0, 0,
                                                 "Option " + std::to_string(k + 1)};
    const std::string last = "Option 14";
    const std::size_t rows = Nchw_Type_Info_Rows(*Nchw_List()[0]).size();
    struct Seen {
        std::size_t items = 0;
        int last_y = -1, scroll_y = 0, height = 0;
    };
    static Seen seen;
    seen = {};
    Nchw_Manager_Hooks().generation_dialog = [](Nchw*, NchwLkomGenRule*, int) {
        const int slot = nchw_manager::Sh().it.c_info;
        const ViewArea* a = View_Area_Record(slot);
        if (!a) return;
        seen.items = a->items.size();
        for (const auto& i : a->items)
            if (i->text == "Option 14") seen.last_y = i->y1;
        int x = 0, w = 0;
        Inquire_View_Area_Scroll(slot, &x, &seen.scroll_y);
        Inquire_View_Area_Size(slot, &w, &seen.height);
    };
    NchwEditArgs args;
    args.open = {3, -1, -1, -1};
    // The area's top left corner: the property area's origin is 80 pixels
    // right of the sheet's left edge.
    const int x1 = NPIXEL_X / 2 - 346, y1 = NPIXEL_Y / 2 - 220;
    const std::string wheel = "wheel " + std::to_string(x1 + 80 + 400) + " " + std::to_string(y1 + 240) + " -30\n";
    Set_Script_Text("screenshot /tmp/ck/type-info-top.png\n" + wheel + "screenshot /tmp/ck/type-info-end.png\npress 5\npress 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    EXPECT_EQ(seen.items, rows);
    ASSERT_GT(seen.last_y, seen.height);  // below the first view
    EXPECT_GT(seen.scroll_y, 0);
    EXPECT_LE(seen.last_y, seen.scroll_y + seen.height);
}

TEST_F(ManagerWithChecks, NewCollectivePreselectsTheCurrentCheckAndProposesItsNextNumber) {
    NchwEditArgs args;
    args.open = {3, -1, 7, -1};  // collective 7 of check 3
    Set_Script_Text("press 3\nscreenshot /tmp/ck/new_lkom.png\npress 1\npress 11\n");
    Snow_Above_1000m() = -1;
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    EXPECT_EQ(Snow_Above_1000m(), -1);  // checks exist: no settings sheet
    const Nchw& a = *Nchw_List()[0];
    ASSERT_EQ(a.lkomCount(), 3);
    EXPECT_EQ(a.lkoms[2]->number, 13);
    EXPECT_EQ(Nchw_List()[1]->lkomCount(), 1);
    EXPECT_EQ(args.open[2], 13);
}

TEST_F(ManagerWithChecks, DuplicateModesAndTableReadBack) {
    NchwEditArgs args;
    args.open = {3, -1, 7, -1};
    // Duplicate collective 7 (→ 13), then mode 2: factor edited, ψ follows.
    Set_Script_Text("press 35\npress 40\nscreenshot /tmp/ck/lkom_mode2.png\npress 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    const Nchw& a = *Nchw_List()[0];
    ASSERT_EQ(a.lkomCount(), 3);
    const NchwLkom& copy = *a.lkoms[2];
    EXPECT_EQ(copy.number, 13);
    EXPECT_EQ(copy.name, Lkom_Duplicate_Name(13));
    ASSERT_EQ(copy.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(copy.rows[1].factor, 1.05);
    EXPECT_EQ(Nchw_Manager_State().Lkom_Table_Mode, 2);
    EXPECT_EQ(args.open[2], 13);
}

TEST_F(ManagerWithChecks, DeletionAsksAndShowsTheNeighbour) {
    NchwEditArgs args;
    args.open = {3, -1, 7, -1};
    Set_Script_Text("press 6\nanswer no\npress 6\nanswer yes\npress 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    const Nchw& a = *Nchw_List()[0];
    ASSERT_EQ(a.lkomCount(), 1);
    EXPECT_EQ(a.lkoms[0]->number, 12);
    EXPECT_EQ(args.open[2], 12);  // the successor became current
    // Deleting the last collective shows the check; deleting the check the
    // next check.
    args.open = {5, -1, 2, -1};
    Set_Script_Text("press 6\nanswer yes\npress 6\nanswer yes\npress 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    ASSERT_EQ(Nchw_List().size(), 1u);
    EXPECT_EQ(args.open[0], 3);
}

TEST_F(ManagerWithChecks, TakenAndNonPositiveNumbersAreRefused) {
    NchwEditArgs args;
    args.open = {3, -1, -1, -1};
    Set_Script_Text("set 13 5\nset 13 0\nset 13 8.7\npress 11\n");
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    EXPECT_EQ(Find_Nchw_By_Number(8)->name.substr(0, 7), "Biegung");
    EXPECT_EQ(Nchw_List().size(), 2u);
    EXPECT_EQ(args.open[0], 8);
}

TEST_F(ManagerWithChecks, CancelReturnsZeroAndNoActionsLeavesAtOnce) {
    Set_Script_Text("press 8\n");
    EXPECT_EQ(Nchw_Main_Sheet(nullptr), 0);
    // Without actions, or without load cases, the manager says so and
    // leaves before it takes any input.
    struct Case {
        const char* what;
        int actions;  // -1: no action list at all
        bool load_case;
        const char* told;
    };
    for (const Case& c : {Case{"no list", -1, false, "Einwirkungen"}, Case{"no action", 0, false, "Einwirkungen"},
                          Case{"no load case", 1, false, "Lastfälle"}, Case{"load case", 1, true, nullptr}}) {
        SCOPED_TRACE(c.what);
        Einw_Action_List().reset();
        if (c.actions >= 0) {
            Einw_Action_List() = Create_LoadModel();
            if (c.actions > 0) {
                Einwirkung* q = Add_Einw_To_List(Einw_Action_List().get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
                if (c.load_case) Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
            }
        }
        Platform_Log_Clear();
        Set_Script_Text("press 11\n");
        EXPECT_EQ(Nchw_Main_Sheet(nullptr), c.told ? 0 : 1);
        EXPECT_EQ(Script_Exhausted(), c.told == nullptr);
        bool told = false;
        for (const auto& e : Platform_Log_Entries())
            if (c.told && e.find("keine") != std::string::npos && e.find(c.told) != std::string::npos) told = true;
        EXPECT_EQ(told, c.told != nullptr);
    }
}

}  // namespace
