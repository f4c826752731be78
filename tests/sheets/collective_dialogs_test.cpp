// The collective-table dialog, the collectives grid, the user-defined
// extremisation sheet and the selection list they share: their state logic
// by tables, the sheets scripted and judged by the records they write.

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/lkom_gen.h"
#include "calc/lkom_table_rows.h"
#include "checkset/checks_manager.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "checkset/xnchw_block.h"
#include "combination/factor_rows.h"
#include "combination/factors.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "model/load_editing.h"
#include "platform/environment.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "sheets/checks_manager_hooks.h"
#include "sheets/comb_list_view.h"
#include "sheets/lkom_adoption.h"
#include "sheets/lkom_overview.h"
#include "sheets/lkom_table_dialog.h"
#include "sheets/user_extr_sheet.h"

namespace {

// Base of the sheet tests: a check type open to several rules, empty global lists and an empty
// script. The dialogs take their input from the script text and their lists from global state, so
// a test fills both before it opens a sheet.
class CollectiveDialogs : public ::testing::Test {
protected:
    NchwType type;
    void SetUp() override {
        reset();
        type.name = "Testnachweis";
        type.name.resize(50, ' ');
        type.id = 221;
        type.lkomMask = 1;
        type.extrMask = 1;
        // Bit 1 << n allows the rule with list index n, so indices 0 to 3 are open here. Tests
        // that want a refusal narrow the mask to 2, which leaves index 1, Eurocode.
        type.rule = 1 | 2 | 4 | 8;
        type.checkKind = 3;
        type.combination = 7;
        type.stdRule = 2;
        type.stdCheckKind = 1;
        type.stdCombination = 1;
        type.charFactor = 1.0;
    }
    void TearDown() override { reset(); }
    // Runs before and after each test, since lists, view, dialogs, script and log are all global
    // and a leftover mark or script line would change the next sheet.
    static void reset() {
        Reset_Comb_List_State();
        Reset_Comb_List_View();
        Reset_Lkom_Table_State();
        Reset_Lkom_Generation();
        Reset_Lkom_Table_Dialog();
        Reset_User_Extr_Sheet();
        Reset_Lkom_Overview();
        Reset_Nachweis_Val_Tables();
        Reset_Comb_Rule_Flags();
        Reset_Nchw_Model_State();
        Reset_Script();
        Reset_Input();
        Set_Script_Text("");
        Platform_Log_Clear();
    }
    // Actions (number, category, psi column); load cases (number, action index).
    static void Lists(const std::vector<std::array<int, 3>>& actions, const std::vector<std::array<int, 2>>& lcs,
                      int imperfections = 0) {
        // The lists are cleared first, then filled, and closed by Finish_Comb_Lists at the end.
        // Actions go in before the load cases that refer to them.
        Clear_Comb_Einw_List(static_cast<int>(actions.size()));
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(static_cast<int>(lcs.size()));
        Clear_Comb_Imperf_List(imperfections);
        for (const auto& a : actions) Add_Comb_Einw(a[0], "E", a[1], a[2], 0, 0, 0);
        // A load case names its action by zero-based position, not by number: {3, 1} is load case
        // 3 under the second action.
        for (const auto& l : lcs) Add_Comb_Lf(l[0], "Lastfall", l[1], 0);
        for (int k = 1; k <= imperfections; ++k) Add_Comb_Imperf(k, "Imp");
        Finish_Comb_Lists();
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : Platform_Log_Entries())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Top left corner of a 592 × 344 sheet centred on the screen.
    static std::array<int, 2> Sheet_Origin() {
        // 296 and 172 are half of 592 and 344. The frame check takes pointers and may move the
        // corner, so the result is read only after it.
        int x1 = NPIXEL_X / 2 - 296, y1 = NPIXEL_Y / 2 - 172, x2 = x1 + 592, y2 = y1 + 344;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        return {x1, y1};
    }
    // Screen point on the text of selection-list entry i (first column).
    static std::array<int, 2> Entry_Point(int i) {
        const auto o = Sheet_Origin();
        // 30, 21 and 16 per line are the list positions that ColumnsOfFourteen checks; 3 to the
        // right and 4 up lands on the text. Entry 2 thus lies 68 + 21 + 32 - 4 = 117 pixels below
        // the top of the sheet. If the list layout changes, the scripted clicks miss.
        return {o[0] + 193 + 30 + 3, o[1] + 68 + 21 + 16 * i - 4};
    }
    static int Selected_Lfs() {
        int n = 0;
        // Adding the marks counts the selected load cases as long as a mark is 0 or 1.
        for (const CombLf& l : Comb_List_State().Comb_Lf_List.entries) n += l.selected;
        return n;
    }
};

// Stands in for measuring text, so the expected positions do not depend on a font.
int Fixed_Width(const std::string&) { return 60; }

// ---------------------------------------------------------------- selection list

struct ColumnCase {
    const char* name;
    int load_cases, imperfections;
    // Expected lines in each column, the imperfection heading included: 9 load cases, the heading
    // and 2 imperfections make 12, while 10 load cases push the heading and its 2 entries into a
    // second column of 3.
    std::vector<int> per_column;
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
class SelectionColumns : public CollectiveDialogs, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SelectionColumns, ColumnsOfFourteen) {
    const ColumnCase& c = GetParam();
    std::vector<std::array<int, 2>> lcs;
    for (int i = 1; i <= c.load_cases; ++i) lcs.push_back({i, 0});
    Lists({{1, 2, 0}}, lcs, c.imperfections);
    CombListViewState& v = Comb_List_View();
    // Basis 1 lists load cases, basis 0 lists actions.
    v.Comb_List_Basis = 1;
    v.imperfections = c.imperfections > 0;
    const CombListLayout l = Comb_List_Layout(Fixed_Width);
    EXPECT_EQ(l.per_column, c.per_column);
    // 16 pixels per line from 21 below the origin; a column is the widest
    // text plus 30 (40 with imperfections) wide.
    const int width = 60 + (c.imperfections ? 40 : 30);
    EXPECT_EQ(l.column_width, width);
    EXPECT_EQ(l.entries[1].y - l.entries[0].y, 16);
    EXPECT_EQ(l.entries[0].x, 30);
    EXPECT_EQ(l.entries[0].y, 21);
    // Entry 14 is the fifteenth load case and opens the second column; with a width of 90 it
    // starts at x 120. The cases with a heading stay at 14 load cases or fewer and skip this.
    if (c.load_cases > 14) {
        EXPECT_EQ(l.entries[14].x, 30 + width);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, SelectionColumns,
                         ::testing::Values(ColumnCase{"thirty_load_cases", 30, 0, {14, 14, 2}},
                                           ColumnCase{"fourteen_fill_one", 14, 0, {14}},
                                           // 9 lines used, 5 left: the heading stays in the column
                                           ColumnCase{"heading_stays", 9, 2, {12}},
                                           // 10 lines used, 4 left: the heading opens a column
                                           ColumnCase{"heading_moves", 10, 2, {10, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectiveDialogs, BandTogglesWhatItMeetsAPointOnTheSymbolTheEffect) {
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0}, {2, 1}, {3, 1}});
    CombListViewState& v = Comb_List_View();
    v.Comb_List_Basis = 1;
    v.symbols = 1;
    v.Comb_List_Rule = 1;
    const CombListLayout l = Comb_List_Layout(Fixed_Width);
    ASSERT_EQ(l.entries.size(), 3u);
    EXPECT_EQ(l.entries[0].symbol, 1);  // permanent action
    EXPECT_EQ(l.entries[1].symbol, 0);
    EXPECT_TRUE(l.legend);
    auto& lf = Comb_List_State().Comb_Lf_List.entries;
    // A band over the first two entries.
    EXPECT_EQ(Toggle_Comb_List_Band(l, 20, 10, 40, 40), 2);
    // The lines stand at y 21, 37 and 53, so the band from 10 to 40 meets the first two and leaves
    // the third.
    EXPECT_EQ(lf[0].selected + lf[1].selected + lf[2].selected, 2);
    // A point 10 pixels behind the text of the permanent load case.
    const int unfav = lf[0].unfavourable;
    // A click is a band whose corners coincide. x 100 lies behind the text, which starts at 30 and
    // is 60 wide, so the hit flips the effect and leaves the selection from the band alone.
    EXPECT_EQ(Toggle_Comb_List_Band(l, 30 + 60 + 10, 16, 30 + 60 + 10, 16), 1);
    EXPECT_EQ(lf[0].unfavourable, 1 - unfav);
    EXPECT_EQ(lf[0].selected, 1);
    // Rule DIN 18800 (index 3 is characteristic: no symbols).
    v.Comb_List_Rule = 3;
    EXPECT_FALSE(Comb_List_Layout(Fixed_Width).legend);
}

TEST_F(CollectiveDialogs, ActionListFilterAndBoundMarks) {
    Lists({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}, {4, 4, 0}}, {{1, 0}});
    CombListViewState& v = Comb_List_View();
    v.Comb_List_Basis = 0;
    // The filter drops the permanent action (category 1) and the one of category 99; the entries
    // that stay keep their index in the full list, here 1 and 3.
    v.Comb_List_Leading_Only = 1;
    std::vector<int> lead(4, 0);
    // With a mark function set, the selection calls write to lead instead of the marks in the
    // action list. The lambda refers to local variables, so it must not be called once the test
    // body has ended.
    v.action_mark = [&](int i) { return &lead[static_cast<std::size_t>(i)]; };
    const CombListLayout l = Comb_List_Layout(Fixed_Width);
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0].index, 1);
    EXPECT_EQ(l.entries[1].index, 3);
    Select_All_Comb_Entries();
    // All four marks are set although only two entries are shown: the filter limits what is
    // listed, not what these calls change.
    EXPECT_EQ(lead, (std::vector<int>{1, 1, 1, 1}));
    Invert_Comb_Selection();
    EXPECT_EQ(lead, (std::vector<int>{0, 0, 0, 0}));
    lead = {1, 0, 1, 0};
    Clear_Comb_Selection();
    EXPECT_EQ(lead, (std::vector<int>{0, 0, 0, 0}));
    // The list's own mark stayed 0 throughout, as the marks went to lead.
    EXPECT_EQ(Comb_List_State().Comb_Einw_List.entries[1].selected, 0);
}

// ---------------------------------------------------------------- collective table

struct TableActivityCase {
    const char* name;
    int rule, kind;
    LkomTableActivity expected;
};
void PrintTo(const TableActivityCase& c, std::ostream* os) { *os << c.name; }
class TableActivity : public ::testing::TestWithParam<TableActivityCase> {};

TEST_P(TableActivity, OnlyTheListInUseShows) {
    const TableActivityCase& c = GetParam();
    // The lists for combination, gamma and main action share one place on the sheet, so at most
    // one of the three may be active for a rule and kind.
    const LkomTableActivity a = Lkom_Table_Activity(c.rule, c.kind);
    EXPECT_EQ(a.lead, c.expected.lead);
    EXPECT_EQ(a.kind, c.expected.kind);
    EXPECT_EQ(a.comb, c.expected.comb);
    EXPECT_EQ(a.gamma, c.expected.gamma);
    EXPECT_EQ(a.main, c.expected.main);
    EXPECT_LE(a.comb + a.gamma + a.main, 1);  // one list at (17, 213)
}

// Rules 0 and 1 are listed with both kinds, because there the kind decides which list shows;
// Eurocode in the ultimate kind shows none of the three.
INSTANTIATE_TEST_SUITE_P(
    Rules, TableActivity,
    ::testing::Values(TableActivityCase{"din1055_ultimate", 0, 0, {1, 1, 1, 0, 1, 0}},
                      TableActivityCase{"din1055_service", 0, 1, {1, 1, 1, 1, 0, 0}},
                      TableActivityCase{"eurocode_ultimate", 1, 0, {1, 1, 1, 0, 0, 0}},
                      TableActivityCase{"eurocode_service", 1, 1, {1, 1, 1, 1, 0, 0}},
                      TableActivityCase{"din18800", 2, 0, {1, 0, 0, 0, 0, 1}},
                      TableActivityCase{"characteristic", 3, 1, {1, 0, 0, 0, 0, 0}},
                      TableActivityCase{"din1072", 4, 0, {1, 1, 0, 0, 0, 0}},
                      TableActivityCase{"bridges", 5, 1, {1, 1, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectiveDialogs, LeadingActionIsFoundAmongTheListedOnes) {
    Lists({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 0}, {5, 2, 0}}, {{1, 0}});
    NchwLkom l;
    l.rule = LKOM_RULE_EUROCODE;
    // basis is a position in the full action list, whereas lead counts only the listed variable
    // actions. Three permanent actions come first, so position 3 becomes entry 0.
    l.basis = 3;  // the first variable action: the first listed entry
    EXPECT_EQ(Lkom_Table_Open_Choice(l).lead, 0);
    l.basis = 0;  // a permanent action is not listed: nothing selected
    EXPECT_EQ(Lkom_Table_Open_Choice(l).lead, -1);
    l.rule = LKOM_RULE_DIN18800;
    // Under DIN 18800 the same field holds the main or secondary choice instead of an action.
    l.basis = 1;
    EXPECT_EQ(Lkom_Table_Open_Choice(l).main, 1);
    l.rule = 0;  // no bit: DIN 1055-100
    l.checkKind = 2;
    l.combination = 4;
    l.extra[0] = 2;
    // checkKind and combination are stored as single bits and opened as list indices: 2 becomes
    // kind 1 and 4 becomes comb 2. extra[0] is taken over as it stands.
    const LkomTableChoice c = Lkom_Table_Open_Choice(l);
    EXPECT_EQ(c.rule, 0);
    EXPECT_EQ(c.kind, 1);
    EXPECT_EQ(c.comb, 2);
    EXPECT_EQ(c.gamma, 2);
}

TEST_F(CollectiveDialogs, StoreWritesTheSettingsAndRebuildsTheRows) {
    // Eurocode, load-bearing: γG 1.35, γQ 1.5, ψ0 of category A 0.7 (DIN EN 1990 Tables A.1.1, A.1.2(B)).
    Lists({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}}, {{1, 0}, {2, 1}, {3, 2}});
    Nchw owner;
    NchwLkom l;
    l.owner = &owner;
    // Load case 9 is not in the lists, so this row can only vanish if the rows are built anew from
    // the marked load cases.
    l.rows = {{9, 1, 1, 1, 1}};
    for (CombLf& lf : Comb_List_State().Comb_Lf_List.entries) lf.selected = 1;
    LkomTableChoice c;
    c.rule = 1;
    c.lead = 1;  // second listed action: action index 2
    Lkom_Table_Store(&type, l, c);
    EXPECT_EQ(l.rule, LKOM_RULE_EUROCODE);
    EXPECT_EQ(l.basis, 2);
    EXPECT_EQ(l.checkKind, 1);
    EXPECT_EQ(l.combination, 1);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_NEAR(l.rows[0].factor, 1.35, 1e-12);
    // Load case 2 belongs to the variable action that does not lead and gets 1.5 * 0.7 = 1.05;
    // load case 3 belongs to the leading one and gets the full 1.5.
    EXPECT_NEAR(l.rows[1].factor, 1.5 * 0.7, 1e-12);
    EXPECT_NEAR(l.rows[2].factor, 1.5, 1e-12);
    // Storing must leave no owner behind in the global table state.
    EXPECT_EQ(Lkom_Table_State().Lkom_Table_Owner, nullptr);
    // DIN 18800 stores the main/secondary index as the lead.
    c.rule = 2;
    // lead is still 1, which was stored as 2 above, so the 1 expected below can only come from
    // main.
    c.main = 1;
    Lkom_Table_Store(&type, l, c);
    EXPECT_EQ(l.rule, LKOM_RULE_DIN18800);
    EXPECT_EQ(l.basis, 1);
    // No leading action selected stores 0.
    c.rule = 1;
    c.lead = -1;
    Lkom_Table_Store(&type, l, c);
    // Position 0 is the permanent action here, which is never listed, so opening this collective
    // again would select no leading action.
    EXPECT_EQ(l.basis, 0);
}

TEST_F(CollectiveDialogs, TableDialogRefusesARedRuleAndGenerates) {
    type.rule = 2;  // Eurocode only
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0}, {2, 1}});
    Nchw owner;
    NchwLkom l;
    l.owner = &owner;
    l.rule = LKOM_RULE_EUROCODE;
    l.basis = 1;
    l.checkKind = 1;
    l.combination = 1;
    l.rows = {{1, 1, 1.0, 1.35, 1.35}};
    // Control 1 is the rule list: index 2 asks for DIN 18800, which the mask 2 does not allow.
    // Button 32 then generates the table with whatever rule the sheet has gone back to.
    Set_Script_Text("set 1 2\npress 32\n");
    Lkom_Table_Dialog(&type, &l);
    EXPECT_TRUE(Logged("Rot dargestellte Listenelemente"));
    EXPECT_TRUE(Logged("Testnachweis"));
    // The refused DIN 18800 came back to Eurocode; the marks of the rows
    // were the load cases taking part.
    EXPECT_EQ(l.rule, LKOM_RULE_EUROCODE);
    // Only load case 1 had a row when the dialog opened, so only it is marked and written again,
    // although load case 2 is in the list too.
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0].number, 1);
    EXPECT_NEAR(l.rows[0].factor, 1.35, 1e-12);
}

TEST_F(CollectiveDialogs, TableDialogCancelKeepsTheCollective) {
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0}, {2, 1}});
    Nchw owner;
    NchwLkom l;
    l.owner = &owner;
    l.rule = LKOM_RULE_EUROCODE;
    l.rows = {{2, 1, 0.7, 1.5, 1.05}};
    // The dialog works on the collective through a pointer, so the state to compare with has to be
    // copied first.
    const NchwLkom before = l;
    const auto p = Entry_Point(0);
    Set_Script_Text("set 1 0\ndown " + std::to_string(p[0]) + " " + std::to_string(p[1]) + "\nup " +
                    std::to_string(p[0]) + " " + std::to_string(p[1]) + "\npress 30\n");
    Lkom_Table_Dialog(&type, &l);
    // The row of load case 2 marked it on opening and the click added load case 1. Cancel keeps
    // the collective but does not take back marks in the shared list.
    EXPECT_EQ(Selected_Lfs(), 2);  // the click marked load case 1 as well
    EXPECT_EQ(l.rule, before.rule);
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0].number, 2);
    EXPECT_EQ(l.rows[0].factor, 1.05);
}

// Both sheets with the standard button: the label beside it does not run
// under the button (or any other control).
TEST_F(CollectiveDialogs, StandardButtonLabelStaysBesideTheButton) {
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0}, {2, 1}});
    Nchw owner;
    // The extremisation sheet is not handed a type of its own as the table dialog is; it gets only
    // the owner, which therefore has to carry it.
    owner.type = &type;
    NchwLkom l;
    l.owner = &owner;
    l.rule = LKOM_RULE_EUROCODE;
    l.rows = {{2, 1, 0.7, 1.5, 1.05}};
    NchwExtr r;
    r.owner = &owner;
    r.rule = COMB_RULE_EUROCODE;
    r.checkKind = 1;
    r.combination = 1;
    r.rows = {{1, 1, 1, 1.35, 1.0}};
    const std::string faults = ::testing::TempDir() + "standard_label_faults.txt";
    // A file left by an earlier run would otherwise be read below as the result of this one.
    std::remove(faults.c_str());
    setenv("VUR_TEXT_FAULTS", faults.c_str(), 1);
    Set_Script_Text("screenshot /dev/null\npress 30\n");
    Lkom_Table_Dialog(&type, &l);
    Set_Script_Text("screenshot /dev/null\npress 30\n");
    Edit_User_Extr_Rule_Sheet(&owner, &r);
    unsetenv("VUR_TEXT_FAULTS");
    // If the file does not exist, the stream fails to open, the loop ends at once and the list
    // stays empty, which counts as no collision.
    std::ifstream in(faults);
    std::vector<std::string> into_controls;
    for (std::string line; std::getline(in, line);)
        if (line.find("runs into a control") != std::string::npos) into_controls.push_back(line);
    EXPECT_TRUE(into_controls.empty()) << ::testing::PrintToString(into_controls);
}

// ---------------------------------------------------------------- overview

TEST_F(CollectiveDialogs, OverviewWidthByLoadCases) {
    // 35 pixels per load case + 150, at least 450 else 550; imperfection
    // columns only when combined; cut to the screen.
    EXPECT_EQ(Lkom_Overview_Size(8, 0, false, 3, 80, 1280, 1024).width, 550);
    // 8 load cases need 35 * 8 + 150 = 430, which is below 450, and get 550; 9 need 465 and keep
    // it. The sheet therefore becomes narrower with one more load case.
    EXPECT_EQ(Lkom_Overview_Size(9, 0, false, 3, 80, 1280, 1024).width, 35 * 9 + 150);
    EXPECT_EQ(Lkom_Overview_Size(9, 2, true, 3, 80, 1280, 1024).width, 35 * 11 + 150);
    EXPECT_EQ(Lkom_Overview_Size(9, 2, false, 3, 80, 1280, 1024).width, 35 * 9 + 150);
    // 40 load cases would need 1550 and are cut to 1265, which is 15 less than the screen; below,
    // 60 rows would need 1295 in height and are cut to 1009, again 15 less.
    EXPECT_EQ(Lkom_Overview_Size(40, 0, false, 3, 80, 1280, 1024).width, 1265);
    EXPECT_EQ(Lkom_Overview_Size(9, 0, false, 3, 80, 1280, 1024).height, 18 * 3 + 80 + 135);
    EXPECT_EQ(Lkom_Overview_Size(9, 0, false, 60, 80, 1280, 1024).height, 1009);
}

TEST_F(CollectiveDialogs, OverviewShowsNothingWithoutACurrentCollective) {
    // The script is empty, so a sheet that opened here would get no input to close it; the call
    // has to return by itself.
    Set_Script_Text("");
    Lkom_Overview_Dialog();
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    Nchw c;
    c.number = 1;
    c.name = "N";
    NchwLkom* l = New_Nchw_Lkom(&c);
    l->owner = &c;
    l->name = "LK";
    Nchw_Model_State().Cur_Nchw_Lkom = l;
    Lists({{1, 1, 0}}, {{1, 0}, {2, 0}, {3, 0}});
    Set_Script_Text("close\n");
    Lkom_Overview_Dialog();  // ends by its close box
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    // c ends with the test body, before TearDown resets the model, so the global pointer to its
    // collective is cleared here.
    Nchw_Model_State().Cur_Nchw_Lkom = nullptr;
}

// ---------------------------------------------------------------- user-defined extremisation

struct ExtrActivityCase {
    const char* name;
    int rule_mask;
    UserExtrChoice choice;
    UserExtrActivity expected;
};
void PrintTo(const ExtrActivityCase& c, std::ostream* os) { *os << c.name; }
class ExtrActivity : public ::testing::TestWithParam<ExtrActivityCase> {};

TEST_P(ExtrActivity, DependentListsFollow) {
    const ExtrActivityCase& c = GetParam();
    // Only the rule mask of the type is set, so the result rests on it and the choice.
    NchwType t;
    t.rule = c.rule_mask;
    const UserExtrActivity a = User_Extr_Activity(&t, c.choice);
    EXPECT_EQ(a.basis, c.expected.basis);
    EXPECT_EQ(a.kind, c.expected.kind);
    EXPECT_EQ(a.comb, c.expected.comb);
    EXPECT_EQ(a.gamma, c.expected.gamma);
}

// The last two cases make the same choice and differ only in the mask, 7 against 34: with bit 32
// present the basis changes from 1 to -2 and the other values stay.
INSTANTIATE_TEST_SUITE_P(
    Rules, ExtrActivity,
    ::testing::Values(ExtrActivityCase{"din18800_switches_off", 7, {2, 0, 0, 0, 0}, {1, 1, -3, -3, -3}},
                      ExtrActivityCase{"din1055_service", 7, {0, 0, 1, 0, 0}, {1, 1, 1, 1, -3}},
                      ExtrActivityCase{"din1055_ultimate", 7, {0, 0, 0, 0, 0}, {1, 1, 1, -3, 1}},
                      ExtrActivityCase{"eurocode_ultimate", 7, {1, 1, 0, 0, 0}, {1, 1, 1, -3, -3}},
                      ExtrActivityCase{"bridges_fix_the_basis", 32 | 2, {1, 1, 0, 0, 0}, {1, -2, 1, -3, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectiveDialogs, ExtrRuleOfLoadCasesMarksItsLoadCasesAndTheirActions) {
    Lists({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}}, {{3, 1}, {5, 0}, {7, 2}, {8, 2}});
    NchwExtr r;
    r.basis = 1;
    // With basis 1 the rows carry load case numbers. 3 and 7 sit at positions 0 and 2 and lead to
    // the actions at positions 1 and 2; load case 8 shares the action of 7 but stays unmarked.
    r.rows = {{3, 1, 1, 1, 1}, {7, 1, 1, 1, 1}};
    User_Extr_Marks_From_Rows(r);
    const auto& lf = Comb_List_State().Comb_Lf_List.entries;
    EXPECT_EQ((std::vector<int>{lf[0].selected, lf[1].selected, lf[2].selected, lf[3].selected}),
              (std::vector<int>{1, 0, 1, 0}));
    const auto& e = Comb_List_State().Comb_Einw_List.entries;
    EXPECT_EQ((std::vector<int>{e[0].selected, e[1].selected, e[2].selected}), (std::vector<int>{0, 1, 1}));
    // Basis actions: an action by its number, a load case by its action's.
    r.basis = 0;
    // Now the number means an action. Action 1 is at position 0, and the one load case that refers
    // to it is number 5 at position 1. The marks of the first call must be gone.
    r.rows = {{1, 1, 1, 1, 1}};
    User_Extr_Marks_From_Rows(r);
    EXPECT_EQ((std::vector<int>{lf[0].selected, lf[1].selected, lf[2].selected, lf[3].selected}),
              (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(CollectiveDialogs, ExtrSheetRefusesAForbiddenRuleAndStoresOnGenerate) {
    type.rule = 2;  // Eurocode only
    Lists({{1, 1, 0}, {2, 2, 0}}, {{1, 0}, {2, 1}});
    Nchw c;
    c.type = &type;
    NchwExtr r;
    r.owner = &c;
    r.rule = COMB_RULE_EUROCODE;
    r.basis = 0;
    r.checkKind = 1;
    r.combination = 1;
    r.rows = {{1, 1, 1, 1.35, 1.0}, {2, 1, 0.7, 1.5, 0}};
    // Index 2 is refused because the mask allows only Eurocode. The sheet reports this and returns
    // to the old rule, so button 32 works with Eurocode values.
    Set_Script_Text("set 1 2\npress 32\n");
    EXPECT_EQ(Edit_User_Extr_Rule_Sheet(&c, &r), 0);
    EXPECT_TRUE(Logged("nicht erlaubt!"));
    EXPECT_EQ(r.rule, COMB_RULE_EUROCODE);
    EXPECT_EQ(r.checkKind, 1);
    // Actions 1 and 2 marked from the rows: permanent γ 1.35/1.0,
    // variable γ 1.5/0 (DIN EN 1990 Table A.1.2(B)).
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].number, 1);
    EXPECT_NEAR(r.rows[0].gammaSup, 1.35, 1e-12);
    EXPECT_NEAR(r.rows[0].gammaInf, 1.0, 1e-12);
    EXPECT_NEAR(r.rows[1].gammaSup, 1.5, 1e-12);
}

TEST_F(CollectiveDialogs, ExtrSheetShortDragTogglesOneEntryAndCancelKeepsTheRule) {
    Lists({{1, 2, 0}}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    Nchw c;
    c.type = &type;
    NchwExtr r;
    r.owner = &c;
    r.rule = COMB_RULE_EUROCODE;
    r.basis = 1;
    // This row marks load case 4 when the sheet opens, which is why the last mark is 1 in both
    // rounds below.
    r.rows = {{4, 1, 1, 1, 1}};
    const auto before = r.rows;
    const auto p = Entry_Point(0);
    const auto q = Entry_Point(2);
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    // 8 pixels down from entry 0 is a click on entry 0 alone; a drag from
    // entry 0 to entry 2 toggles the three entries it meets.
    Set_Script_Text("down " + at(p[0], p[1]) + "\nmove " + at(p[0], p[1] + 8) + "\nup " + at(p[0], p[1] + 8) +
                    "\npress 30\n");
    Edit_User_Extr_Rule_Sheet(&c, &r);
    const auto& lf = Comb_List_State().Comb_Lf_List.entries;
    EXPECT_EQ((std::vector<int>{lf[0].selected, lf[1].selected, lf[2].selected, lf[3].selected}),
              (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(r.rows.size(), before.size());
    EXPECT_EQ(r.rows[0].number, 4);
    // Opening again rebuilds the marks from the rows. Had the mark on entry 0 survived the
    // cancelled round, this drag would switch it off instead of on.
    Set_Script_Text("down " + at(p[0], p[1]) + "\nmove " + at(q[0], q[1]) + "\nup " + at(q[0], q[1]) + "\npress 32\n");
    Edit_User_Extr_Rule_Sheet(&c, &r);
    EXPECT_EQ((std::vector<int>{lf[0].selected, lf[1].selected, lf[2].selected, lf[3].selected}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(r.basis, 1);
    ASSERT_EQ(r.rows.size(), 4u);
    // The new rows follow the order of the list, so the third one is load case 3 although load
    // case 4 was there first.
    EXPECT_EQ(r.rows[2].number, 3);
}

// ---------------------------------------------------------------- pictures

struct PictureCase {
    const char* file;
    int width, height;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }
class ShippedPicture : public ::testing::TestWithParam<PictureCase> {};

// Each picture fills the field its sheet gives it: the manager's bar from
// (12, 40) to (440, 100), the collective column (557, 182)–(600, 430), the
// rule buttons (375, 311)–(500, 351), the lower left of the table sheets
// (16, 250)–(200, 350), nine digit cells of 48 × 73, a 32-pixel button.
TEST_P(ShippedPicture, ReadableAndOfItsFieldsSize) {
    const PictureCase& c = GetParam();
    std::ifstream in(std::string(BRTH_DATA_DIR) + "/" + c.file, std::ios::binary);
    // A picture that cannot be opened gives an empty vector, and the ASSERT on decoding it ends
    // the case before the sizes are compared.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int w = 0, h = 0;
    ASSERT_TRUE(Bitmap_From_Bytes(bytes, &w, &h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
}

// The first size is a plain difference, 428 by 60; the next three count both edge pixels, so the
// column from 557 to 600 is 44 wide. The digits give 9 * 48 = 432.
INSTANTIATE_TEST_SUITE_P(Data, ShippedPicture,
                         ::testing::Values(PictureCase{"nchwbuts.bmp", 440 - 12, 100 - 40},
                                           PictureCase{"nchwlkom.bmp", 600 - 557 + 1, 430 - 182 + 1},
                                           PictureCase{"nchwrule.bmp", 500 - 375 + 1, 351 - 311 + 1},
                                           PictureCase{"nchwexud.bmp", 200 - 16 + 1, 350 - 250 + 1},
                                           PictureCase{"bigdigit.bmp", 9 * 48, 73},
                                           PictureCase{"dtlnchwb.bmp", 32, 32}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off with its dot.
                             return n.substr(0, n.find('.'));
                         });

}  // namespace

// ---------------------------------------------------------------- from the manager

namespace {

// Adds what the manager's main sheet needs to the base fixture: the shipped definitions, the
// manager's hooks and a load model with one action and one load case.
class ManagerButtons : public CollectiveDialogs {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the manager's state is set up on
        // cleared lists and is gone before they are cleared again.
        CollectiveDialogs::SetUp();
        ::setenv("VUR_PRIVATE_DATA", BRTH_DATA_DIR, 1);
        Reset_CurOb();
        Free_Nchw_Types();
        Set_Nchw_Def_Filename("NACH1171.DEF");
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Install_Nchw_Manager_Hooks();
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        // The model moves into the global list only after it is filled; from then on that list
        // owns it, and TearDown has to release it.
        Einw_Action_List() = std::move(m);
    }
    void TearDown() override {
        Einw_Action_List().reset();
        Nchw_Manager_Hooks() = {};
        Model_Edit_Hooks() = {};
        Reset_Lkom_Adoption();
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Free_Nchw_Types();
        Set_Nchw_Def_Filename(nullptr);
        ::unsetenv("VUR_PRIVATE_DATA");
        Reset_CurOb();
        CollectiveDialogs::TearDown();
    }
};

TEST_F(ManagerButtons, TableButtonRebuildsTheCurrentCollective) {
    ASSERT_EQ(Load_Nchw_Definitions(), 1);
    const NchwType* t = nullptr;
    // Takes the first shipped type that allows both collectives and Eurocode, so the test does not
    // depend on the order or names of the definitions.
    for (const NchwType* x : Nchw_Type_List())
        if ((x->lkomMask & 1) && (x->rule & 2)) {
            t = x;
            break;
        }
    ASSERT_NE(t, nullptr);
    Lists({{1, 1, 0}}, {{1, 0}});
    Nchw* c = New_Nchw_Of_Type(t, 1, "N");
    NchwLkom* l = New_Nchw_Lkom(c);
    l->owner = c;
    l->number = 3;
    l->name = "LK 3";
    l->rule = LKOM_RULE_EUROCODE;
    l->checkKind = 1;
    l->combination = 1;
    l->rows = {{1, 1, 1.0, 9.0, 9.0}};  // a factor the table recomputes
    NchwEditArgs args;
    // 1 and 3 are the numbers given to the check and the collective above, so the manager opens on
    // that collective and the button on its panel can be pressed.
    args.open = {1, -1, 3, -1};
    // "Tabelleninhalt (neu) erzeugen" on the collective's panel, generate,
    // then the overview (closed by its box) and "Ende Nachweise".
    Set_Script_Text("press 38\npress 32\npress 36\nclose\npress 11\n");
    // The script lines are used up in order across nested sheets: 38 opens the table dialog, 32
    // generates and ends it, 36 opens the overview, and 11 ends the manager itself.
    EXPECT_EQ(Nchw_Main_Sheet(&args), 1);
    ASSERT_EQ(c->lkoms.size(), 1u);
    ASSERT_EQ(c->lkoms[0]->rows.size(), 1u);
    // Eurocode, load-bearing, permanent and unfavourable: γG 1.35 (DIN EN 1990 Table A.1.2(B)).
    EXPECT_NEAR(c->lkoms[0]->rows[0].factor, 1.35, 1e-12);
    // Both values stood at 9.0 before, so 1.35 here shows that the row was computed anew and not
    // merely kept.
    EXPECT_NEAR(c->lkoms[0]->rows[0].gamma, 1.35, 1e-12);
}

}  // namespace
