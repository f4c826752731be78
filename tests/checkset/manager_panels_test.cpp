// The check's option sheet, the type description block, the basis of new
// collectives under DIN 18800 and the arrow-key walk through the tree.

#include "checkset/checks_manager.h"
#include "checkset/nchw_options_sheet.h"
#include "checkset/type_description.h"
#include "ck_fixture.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

namespace {

// Drives the option sheet by script and calls the description rows, the basis of a new collective
// and the tree walk directly. Sheets, tree views, script and log are shared platform state, which
// the fixture resets so that no test sees the leftovers of another. The sheet test sets a script
// first and then opens the sheet, which plays it; results are read from the return value, the
// value array and the log.
class ManagerPanels : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        Set_Script_Text("");
        // Logged() searches the whole log, so entries of earlier tests must be gone.
        Platform_Log_Clear();
    }
    void TearDown() override {
        Reset_Script();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        CheckLib::TearDown();
    }
    // Three levels: A controls B, B controls C; a radio group D/E follows.
    static NchwType Options() {
        NchwType t;
        t.optionCount = 5;
        t.optionsWidth = 300;
        t.optionsHeight = 200;
        t.option[0] = {1, NCHW_OPTION_LOGICAL, 0, 0, 1, 0, 0, 0, 0, "A"};
        // The sixth value is the level: A has 0, B has 1 and hangs on A, C has 2 and hangs on B.
        t.option[1] = {2, NCHW_OPTION_LOGICAL, 0, 0, 1, 1, 0, 20, 0, "B"};
        t.option[2] = {3, NCHW_OPTION_LOGICAL, 0, 0, 1, 2, 0, 40, 0, "C"};
        t.option[3] = {4, NCHW_OPTION_ALTERNATIVE, 7, 1, 1, 0, 0, 0, 4, "D"};
        t.option[4] = {5, NCHW_OPTION_ALTERNATIVE, 7, 2, 0, 0, 0, 0, 0, "E"};
        return t;
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : Platform_Log_Entries())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ManagerPanels, OptionsSheetCascadesAndStoresOnOkOnly) {
    const NchwType t = Options();
    std::array<int, NCHW_MAX_OPTIONS> values{1, 1, 1, 1, 0};
    // A off: B and, through it, C become inactive and refuse input; the
    // radio group takes E (its choice held by D, the first member).
    Set_Script_Text("set 2 0\nset 4 0\nset 6 2\npress 999\n");
    // The script numbers the controls from 2 in the order of the options: 2 is A, 4 is C, 6 is E.
    // 999 is OK and 1000 is Cancel.
    EXPECT_EQ(Nchw_Options_Sheet(t, values), 1);
    EXPECT_TRUE(Logged("no active control 4"));
    // B and C keep their 1 although they are inactive. The choice 2 of the radio group goes into
    // D's slot, and E's own slot stays 0.
    EXPECT_EQ((std::vector<int>(values.begin(), values.begin() + 5)), (std::vector<int>{0, 1, 1, 2, 0}));
    // Cancel keeps the values.
    Set_Script_Text("set 2 1\npress 1000\n");
    EXPECT_EQ(Nchw_Options_Sheet(t, values), 0);
    EXPECT_EQ(values[0], 0);
    // No options: a notice only.
    NchwType none;
    Set_Script_Text("press 999\n");
    // A type without options returns the same 0 as Cancel; the notice in the log tells the two
    // cases apart.
    EXPECT_EQ(Nchw_Options_Sheet(none, values), 0);
    EXPECT_TRUE(Logged("Nachweis sind keine optionalen"));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(ManagerPanels, TypeDescriptionRowsAndCodesOutsideTheTables) {
    NchwType t;
    t.name = "Biegung";
    t.id = 221;
    t.material = 99;
    t.checkKind = 2;
    t.combination = 0;
    t.rule = 2;
    t.extrMask = 1;
    auto rows = Nchw_Type_Description_Rows(t);
    // The lambda holds rows by reference, so it also searches the result of the second call
    // further down. A text that is not found gives x and y of -1.
    auto find = [&](const std::string& text) {
        for (const auto& r : rows)
            if (r.text == Cp850(text)) return r;
        return NchwDescriptionRow{-1, -1, {}, 0};
    };
    EXPECT_EQ(find("interne Nummer = 221").y, 39);
    EXPECT_EQ(find("alle Materialien").x, 75);
    // The call writes into the type: a code outside the tables is replaced, here 99 by 63, and
    // below combination 0 by 7 and check kind 7 by 0.
    EXPECT_EQ(t.material, 63);
    EXPECT_EQ(find("KOMBINATION:").y, 121);
    EXPECT_EQ(find("frei wählbar").y, 121);  // combination 0
    EXPECT_EQ(t.combination, 7);
    // The combination row moves this one down by 14, to 139. Without that row, as in the second
    // call, it stands at 125.
    EXPECT_EQ(find("KOMBI-REGEL:").y, 125 + 14);
    EXPECT_EQ(find("Eurocode").y, 125 + 14);
    EXPECT_EQ(find("Extremierungen erforderlich").y, 75);
    EXPECT_EQ(find("Lastkollektive nicht möglich").y, 89);
    // A load-bearing type has no combination row.
    t.checkKind = 7;
    rows = Nchw_Type_Description_Rows(t);
    EXPECT_EQ(find("irelevant").y, 107);
    EXPECT_EQ(t.checkKind, 0);
    EXPECT_EQ(find("KOMBI-REGEL:").y, 125);
    EXPECT_EQ(find("keine").y, 143);
}

TEST_F(ManagerPanels, NewCollectiveUnderDin18800TakesTheSecondaryBasisWithOneLeadingAction) {
    NchwType t;
    t.stdRule = 4;
    Clear_Comb_Einw_List(3);
    Add_Comb_Einw(1, "G", 1, 0, 0, 0, 0);
    Add_Comb_Einw(2, "Q", 2, 0, 0, 0, 0);
    // With rule 4, Q is the one action of kind 2 and the basis is 1. W adds a second one, and the
    // basis becomes 0.
    EXPECT_EQ(Nchw_New_Lkom_Basis(t), 1);
    Add_Comb_Einw(3, "W", 2, 7, 0, 0, 0);
    EXPECT_EQ(Nchw_New_Lkom_Basis(t), 0);
    t.stdRule = 2;
    EXPECT_EQ(Nchw_New_Lkom_Basis(t), 0);
}

TEST_F(ManagerPanels, ArrowKeysWalkTheShownRows) {
    TreeView* tree = newTreeView();
    TreeItem root_item;
    root_item.text = "Nachweise";
    root_item.state = TREE_EXPANDED;
    TreeElement* root = addTreeViewItem(tree, nullptr, root_item);
    TreeItem a;
    a.text = "A";
    a.state = TREE_EXPANDED;
    TreeElement* check_a = addTreeViewItem(tree, root, a);
    TreeElement* rule_a = addTreeViewItem(tree, check_a, TreeItem{"A1"});
    TreeElement* check_b = addTreeViewItem(tree, root, TreeItem{"B"});  // closed
    addTreeViewItem(tree, check_b, TreeItem{"B1"});
    // Parents come before their children, and B is shown but closed, so B1 is missing from the
    // rows.
    EXPECT_EQ(Nchw_Tree_Rows(root), (std::vector<TreeElement*>{root, check_a, rule_a, check_b}));
    // The neighbour comes from the shown rows and not from the siblings: down from A1 leads to B,
    // one level higher.
    EXPECT_EQ(Nchw_Tree_Neighbour(root, rule_a, 1), check_b);
    EXPECT_EQ(Nchw_Tree_Neighbour(root, rule_a, -1), check_a);
    EXPECT_EQ(Nchw_Tree_Neighbour(root, check_b, 1), nullptr);
    // The walk stops at both ends without wrapping around; with no current element it starts at
    // the root.
    EXPECT_EQ(Nchw_Tree_Neighbour(root, root, -1), nullptr);
    EXPECT_EQ(Nchw_Tree_Neighbour(root, nullptr, 1), root);
    deleteTreeView(tree);
}

}  // namespace
