// The generation dialog and its panes: item tables, their moves and the
// mode commit by tables of cases; the dialog scripted and judged by the
// check's collectives and rules it leaves.

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "calc/lkom_gen.h"
#include "calc/lkom_table_rows.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "checkset/xnchw_block.h"
#include "combination/selection_lists.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "sheets/comb_list_view.h"
#include "sheets/lkom_adoption.h"
#include "sheets/lkom_gen_dialog.h"
#include "sheets/lkom_gen_panes.h"
#include "ui/view_area.h"

namespace {

// A test sets up the actions, load cases and imperfections with Lists, puts a check into the model
// with Check, queues a script and runs the dialog. The outcome is read from the check's
// collectives (lkoms), its rules (gens) and the generator state. All of this except the type is
// global, so reset runs before and after each test. The check points to the member type, and the
// reset in TearDown clears the model while that member still exists.
class GenerationDialog : public ::testing::Test {
protected:
    NchwType type;
    void SetUp() override {
        reset();
        type.name = "Biegung";
        type.id = 221;
        // Bit 0 stands for calculation mode 0; a type without it is not offered there, as the
        // notice test shows.
        type.lkomMask = 1;
        // These fields are bit masks, with bit n allowing entry n of a list: 1 | 2 | 4 | 8 allows
        // the rules 0 to 3, and combination 7 allows three entries.
        type.rule = 1 | 2 | 4 | 8;
        type.checkKind = 3;
        type.combination = 7;
        // The standards are single bits as well: 2 is bit 1, so the standard rule is entry 1,
        // while stdCheckKind 1 is entry 0.
        type.stdRule = 2;
        type.stdCheckKind = 1;
        type.stdCombination = 2;
    }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Lkom_Generation();
        Reset_Comb_List_State();
        Reset_Comb_List_View();
        Reset_Gen_Panes();
        Reset_Lkom_Gen_Dialog();
        Reset_Lkom_Adoption();
        Reset_Lkom_Table_State();
        Reset_Nchw_Model_State();
        Nchw_Generator_State() = NchwGeneratorState{};
        Set_Lkom_Limits(5000, 5000, 2000, 2000);
        Release_All_View_Areas();
        Reset_Script();
        Reset_Input();
        Set_Script_Text("");
        Platform_Log_Clear();
    }
    // Actions (number, category); load cases (number, action index).
    static void Lists(const std::vector<std::array<int, 2>>& actions, const std::vector<std::array<int, 2>>& lcs,
                      int imperfections = 0) {
        // The clearing calls get the number of entries that will follow, so they come before the
        // additions. A load case names its action by position from 0: {2, 1} is load case 2 of the
        // second action.
        Clear_Comb_Einw_List(static_cast<int>(actions.size()));
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(static_cast<int>(lcs.size()));
        Clear_Comb_Imperf_List(imperfections);
        for (const auto& a : actions) Add_Comb_Einw(a[0], "E", a[1], 0, 0, 0, 0);
        for (const auto& l : lcs) Add_Comb_Lf(l[0], "LF", l[1], 0);
        for (int k = 1; k <= imperfections; ++k) Add_Comb_Imperf(k, "Imp");
        Finish_Comb_Lists();
        // The generator state has entries per load case and per action, so it is loaded after the
        // lists are finished. The null pointer means that no stored rule is applied.
        Load_Generation_Rule(nullptr);
    }
    Nchw* Check() {
        Nchw* c = New_Nchw();
        c->number = 1;
        c->name = "Nachweis 1";
        c->type = &type;
        return c;
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : Platform_Log_Entries())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Gives the top left corner of the dialog, 516 by 403 pixels and centred on the screen, after
    // the platform has had the chance to shift the frame. The mouse scripts work in screen
    // coordinates and add their offsets to this corner.
    static std::array<int, 2> Origin() {
        int x1 = NPIXEL_X / 2 - 258, y1 = NPIXEL_Y / 2 - 201, x2 = x1 + 516, y2 = y1 + 403;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        return {x1, y1};
    }
    // A window without a table gives an empty list, just like a window with an empty table. A test
    // that has to tell them apart asks Item_Window_Table itself.
    static std::vector<std::string> Texts(int window) {
        std::vector<std::string> out;
        if (const auto* t = Item_Window_Table(window))
            for (const CombItem& i : *t) out.push_back(Comb_Item_Text(i));
        return out;
    }
};

// A fixed text width keeps the hit tests independent of the font.
int Width_40(const std::string&) { return 40; }

// ---------------------------------------------------------------- item tables

TEST_F(GenerationDialog, InitialTablesListEveryItemIndependentAndBoth) {
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}, {3, 1}}, 1);
    // The tables are built from the lists, so Lists has to run first.
    Init_Comb_Item_Tables();
    const std::vector<std::string> all = {"1: LF", "2: LF", "3: LF", "-1: Imp"};
    EXPECT_EQ(Texts(31), all);
    EXPECT_EQ(Texts(21), all);
    for (int w : {22, 23, 32, 33}) EXPECT_TRUE(Texts(w).empty()) << w;
    Free_Comb_Item_Tables();
    // After freeing there is no table at all, which Texts could not show.
    EXPECT_EQ(Item_Window_Table(21), nullptr);
}

TEST_F(GenerationDialog, GroupingTakesTheMembersPlaceAndGivesThemItsMode) {
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}, {3, 1}}, 1);
    Init_Comb_Item_Tables();
    // Load case 2 into the grouping of window 32 (pair 0: grouping 1).
    ASSERT_TRUE(Move_Comb_Item(31, 1, 32));
    // A move on the grouping page reaches the effect windows 21 to 23 through this call, so it
    // stands between each move and the reading of those windows.
    Sync_Mode_Items();
    EXPECT_EQ(Texts(21), (std::vector<std::string>{"Gruppierung 1", "1: LF", "3: LF", "-1: Imp"}));
    // lf counts from 0 and groupings from 1, so lf[1] is load case 2.
    EXPECT_EQ(Lkom_Gen_State().lf[1].grouping, 1);
    // The grouping to "... immer günstig": every member takes mode 1.
    ASSERT_TRUE(Move_Comb_Item(31, 0, 32));  // load case 1 joins
    Sync_Mode_Items();
    // The next move takes item 0 of window 21, so the grouping has to stand first there.
    ASSERT_EQ(Texts(21).front(), "Gruppierung 1");
    ASSERT_TRUE(Move_Comb_Item(21, 0, 23));
    Sync_Mode_Items();
    EXPECT_EQ(Texts(23), (std::vector<std::string>{"Gruppierung 1"}));
    EXPECT_EQ(Lkom_Gen_State().lf[0].mode, 1);
    EXPECT_EQ(Lkom_Gen_State().lf[1].mode, 1);
    // Load case 3 belongs to no grouping and keeps the mode it started with.
    EXPECT_EQ(Lkom_Gen_State().lf[2].mode, 3);
    // grouping_mode counts from 0, so grouping 1 is entry 0.
    EXPECT_EQ(Lkom_Gen_State().grouping_mode[0], 1);
    // Groupings never leave the effect windows for the grouping page.
    EXPECT_FALSE(Move_Comb_Item(23, 0, 31));
}

TEST_F(GenerationDialog, MovedLoadCaseStandsBeforeTheImperfection) {
    Lists({{1, 1}}, {{1, 0}, {2, 0}}, 1);
    Init_Comb_Item_Tables();
    // The imperfection goes in first on purpose. Merely appending the load case afterwards would
    // leave it behind the imperfection.
    ASSERT_TRUE(Move_Comb_Item(31, 2, 33));  // the imperfection into grouping 2
    ASSERT_TRUE(Move_Comb_Item(31, 1, 33));  // then load case 2
    EXPECT_EQ(Texts(33), (std::vector<std::string>{"2: LF", "-1: Imp"}));
    // A move onto the item's own window is refused, and so is the next one, whose index 5 is past
    // the two items there.
    EXPECT_FALSE(Move_Comb_Item(33, 0, 33));
    EXPECT_FALSE(Move_Comb_Item(33, 5, 31));
}

TEST_F(GenerationDialog, EmptyListsGiveEmptyWindows) {
    Lists({}, {});
    Init_Comb_Item_Tables();
    Sync_Mode_Items();
    for (int w : {21, 22, 23, 31, 32, 33}) EXPECT_TRUE(Texts(w).empty());
    // -1 is the answer for no hit, here because the window holds no items.
    EXPECT_EQ(Item_At(31, 100, 100, Width_40), -1);
}

// Pairs an offset of the strip with the two neighbouring groupings that should then be on view.
struct StripCase {
    int offset;
    const char* shown;
};
// Gives GoogleTest a readable value to print; without it the struct would be printed as raw bytes.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.offset; }
class PairStrip : public ::testing::TestWithParam<StripCase> {};
TEST_P(PairStrip, OffsetChoosesThePair) {
    const int pair = Pair_Of_Strip_Offset(GetParam().offset);
    // Pairs count from 0 and overlap by one: pair 0 shows groupings 1 and 2, pair 1 shows 2 and 3.
    EXPECT_EQ(std::to_string(pair + 1) + "-" + std::to_string(pair + 2), GetParam().shown);
}
// The offsets lie on both sides of two edges, 349/350 and 3349/3350. The last one shows that a
// larger offset stays at the final pair, 8-9.
INSTANTIATE_TEST_SUITE_P(Offsets, PairStrip,
                         ::testing::Values(StripCase{0, "1-2"}, StripCase{349, "1-2"}, StripCase{350, "2-3"},
                                           StripCase{3349, "7-8"}, StripCase{3350, "8-9"}, StripCase{4000, "8-9"}),
                         [](const auto& info) { return "offset_" + std::to_string(info.param.offset); });

TEST_F(GenerationDialog, ItemHitByItsBaseLineAndScroll) {
    Lists({{1, 1}}, {{1, 0}, {2, 0}, {3, 0}});
    Init_Comb_Item_Tables();
    GenPaneState& p = Gen_Pane_State();
    // Window 31 takes its corner from window[0] but its scroll from scroll[3] further down, so the
    // two arrays are not indexed alike.
    p.window[0] = {100, 200};
    // Base lines 217, 233, 249; an item from x 106 to 143 + 40.
    EXPECT_EQ(Item_At(31, 120, 215, Width_40), 0);
    // An item is hit on and a little above its base line: item 1 has its line at 200 + 17 + 16 =
    // 233, and y = 231 belongs to it.
    EXPECT_EQ(Item_At(31, 120, 231, Width_40), 1);
    EXPECT_EQ(Item_At(31, 183, 249, Width_40), 2);
    EXPECT_EQ(Item_At(31, 184, 249, Width_40), -1);
    EXPECT_EQ(Item_At(31, 105, 249, Width_40), -1);
    p.scroll[3] = 16;  // scrolled by one line: the first item is above the window
    EXPECT_EQ(Item_At(31, 120, 215, Width_40), 1);
}

// ---------------------------------------------------------------- page 1

struct ActivityCase {
    // The expected states are filled by position, so they follow the member order of
    // LkomGenActivity; a member inserted there would shift them.
    const char* name;
    int rule, imperfections;
    bool editing;
    LkomGenActivity expected;
};
void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }
class GenActivity : public ::testing::TestWithParam<ActivityCase> {};
TEST_P(GenActivity, PageOneStates) {
    const ActivityCase& c = GetParam();
    LkomGenChoice ch;
    // The rule is the only thing set here; the rest of the choice stays at its defaults, so the
    // states depend on rule, editing and imperfections alone.
    ch.rule = c.rule;
    const LkomGenActivity a = Lkom_Gen_Activity(ch, c.editing, c.imperfections);
    const LkomGenActivity& e = c.expected;
    EXPECT_EQ(a.check, e.check);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.variant, e.variant);
    EXPECT_EQ(a.without_imperf, e.without_imperf);
    EXPECT_EQ(a.imperf_both_signs, e.imperf_both_signs);
    EXPECT_EQ(a.several_imperf, e.several_imperf);
    EXPECT_EQ(a.lead_unfav, e.lead_unfav);
    EXPECT_EQ(a.main_combs, e.main_combs);
    EXPECT_EQ(a.lead_area, e.lead_area);
}
// Between them the cases cover all four rules. Editing a stored rule changes the state of the
// check list from 1 to -1, and the imperfection items become active as their number goes from 0 to
// 2. Only rule 2 offers the main combinations, and only rule 3 switches the leading area off.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenActivity,
    ::testing::Values(ActivityCase{"no_imperfection", 1, 0, false, {1, 1, 1, -3, -1, -1, -1, 1, 0, 1}},
                      ActivityCase{"one_imperfection", 0, 1, false, {1, 1, 1, 1, 1, 1, -1, 1, 0, 1}},
                      ActivityCase{"two_imperfections_editing", 0, 2, true, {-1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
                      ActivityCase{"din18800_main_combinations", 2, 0, false, {1, 1, -3, -3, -1, -1, -1, 0, 1, 1}},
                      ActivityCase{"characteristic_hides_leading", 3, 0, false, {1, 1, -3, -3, -1, -1, -1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerationDialog, VariantListByRuleAndType) {
    // The standard combination decides the length of the list: with 1 a single entry is left, with
    // 2 there are three.
    type.stdCombination = 1;
    const auto single = Lkom_Gen_Variant_Entries(&type, 0, 0);
    ASSERT_EQ(single.utf8.size(), 1u);
    EXPECT_STREQ(single.utf8[0], "(G) = 1.00 / 1.00");
    EXPECT_TRUE(single.gamma_entry[0]);
    type.stdCombination = 2;
    EXPECT_EQ(Lkom_Gen_Variant_Entries(&type, 0, 0).utf8.size(), 3u);
    type.combination = 5;  // selten and quasiständig
    const auto kinds = Lkom_Gen_Variant_Entries(&type, 1, 1);
    // 5 is 1 + 4, so bits 0 and 2 are set and the middle entry is barred. It stays in the list,
    // which keeps the positions fixed.
    EXPECT_EQ(kinds.allowed, (std::vector<bool>{true, false, true}));
    // Presets: Eurocode, load-bearing, häufig from the type.
    const LkomGenChoice p = Lkom_Gen_Type_Presets(&type, {}, true);
    // The presets turn the standard bits into list positions: stdRule 2 gives 1, stdCheckKind 1
    // gives 0, and stdCombination, set back to 2 above, gives 1.
    EXPECT_EQ(p.rule, 1);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.variant, 1);
}

// ---------------------------------------------------------------- the dialog

TEST_F(GenerationDialog, WithoutUsableCheckOnlyANotice) {
    type.lkomMask = 2;  // not in calculation mode 0
    Check();
    Lists({{1, 1}}, {{1, 0}});
    Set_Script_Text("press 2\n");
    Lkom_Generation_Dialog(nullptr);
    EXPECT_TRUE(Logged("Es existiert zur Zeit kein Nachweis,"));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(GenerationDialog, OkGeneratesAndTheAdoptionSheetTakesTheCollectivesOver) {
    Nchw* c = Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}});
    // Every page once, then OK; in "Übernahmemodus" "Generierung jetzt
    // durchführen" and OK.
    Set_Script_Text("press 1002\npress 1003\npress 1004\npress 1001\npress 2\nset 1 0\npress 10\n");
    // The dialog's OK, "press 2", opens the adoption sheet, so the last two script lines are
    // already answered by that sheet.
    Lkom_Generation_Dialog(nullptr);
    ASSERT_FALSE(c->lkoms.empty());
    // Generating at once leaves collectives only; the settings are not kept as a rule.
    EXPECT_TRUE(c->gens.empty());
    // 1.35 G + 1.5 Q and 1.0 G + 1.5 Q, Q leading (DIN EN 1990 (6.10)).
    std::set<std::pair<long, long>> found;
    for (const auto& l : c->lkoms) {
        // -1 marks a load case that does not appear in the collective.
        long g = -1, q = -1;
        // Factors are compared as whole hundredths, 1.35 as 135, because doubles would be
        // unreliable keys in the set. With two load cases, every row that is not number 1 belongs
        // to Q.
        for (const NchwLkomRow& r : l->rows) (r.number == 1 ? g : q) = std::lround(r.factor * 100);
        found.insert({g, q});
        EXPECT_EQ(l->owner, c);
    }
    // Only these two have to be among the collectives; further combinations are allowed.
    EXPECT_TRUE(found.count({135, 150}));
    EXPECT_TRUE(found.count({100, 150}));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(GenerationDialog, OkCanStoreTheSettingsAsARule) {
    Nchw* c = Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}});
    // "set 1 1" chooses storing a rule, where the test before used "set 1 0" to generate at once.
    Set_Script_Text("press 2\nset 1 1\npress 10\n");
    Lkom_Generation_Dialog(nullptr);
    ASSERT_EQ(c->gens.size(), 1u);
    EXPECT_TRUE(c->lkoms.empty());
    EXPECT_EQ(c->gens[0]->superpos_rule, 1);  // Eurocode, the type's standard
    // The collectives are counted for the rule even though none of them is stored in the check.
    EXPECT_GT(c->gens[0]->n_collectives, 0);
}

// The check chosen again in the list is the current one: the rule the
// user set on page 1 stays (the type's standard would be Eurocode).
TEST_F(GenerationDialog, ChoosingTheCurrentCheckAgainKeepsPageOne) {
    Nchw* c = Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}});
    // The order matters: the rule is set first, so a reload of the presets on choosing check 0
    // again would overwrite the 3 with 1. Storing the settings as a rule makes page 1 readable
    // afterwards.
    Set_Script_Text("set 102 3\nset 101 0\npress 2\nset 1 1\npress 10\n");
    Lkom_Generation_Dialog(nullptr);
    ASSERT_EQ(c->gens.size(), 1u);
    EXPECT_EQ(c->gens[0]->superpos_rule, 3);  // "charakteristisch"
}

// Every page and every superposition rule: no text runs into a control or
// past the sheet, and no button lies past the sheet's frame (the platform's
// buttons are 48 × 30 pixels).
TEST_F(GenerationDialog, TextsAndButtonsFitTheSheet) {
    Check();
    Lists({{1, 1}, {2, 2}, {3, 3}}, {{1, 0}, {2, 1}, {3, 2}}, 2);
    const std::string faults = ::testing::TempDir() + "generation_faults.txt";
    // A file left by an earlier run would be read as faults of this one.
    std::remove(faults.c_str());
    setenv("VUR_TEXT_FAULTS", faults.c_str(), 1);
    std::string script;
    // Rules and pages are each followed by a screenshot, so every state is captured; /dev/null
    // discards the pictures.
    for (int rule : {1, 2, 3, 0}) script += "set 102 " + std::to_string(rule) + "\nscreenshot /dev/null\n";
    for (int page : {1002, 1003, 1004}) script += "press " + std::to_string(page) + "\nscreenshot /dev/null\n";
    Set_Script_Text(script + "press 3\n");
    Lkom_Generation_Dialog(nullptr);
    // The variable holds for the whole process, so it is removed before other tests run.
    unsetenv("VUR_TEXT_FAULTS");
    std::ifstream in(faults);
    // A file that was never written reads as an empty text, which is the result wanted here.
    std::string noted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(noted, "");
}

TEST_F(GenerationDialog, CancelLeavesTheCheckAsItWas) {
    Nchw* c = Check();
    // The check already holds a collective, so cancelling can be seen to neither replace it nor
    // add to it.
    NchwLkom* old = New_Nchw_Lkom(c);
    old->owner = c;
    old->number = 4;
    old->rows = {{1, 1, 1.0, 1.35, 1.35}};
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}, {3, 1}});
    // Load case 2 dragged from "unabhängig, einzeln" into grouping 1, page 3
    // shown, then cancel — also after cancelling the adoption sheet.
    const auto o = Origin();
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    // Aims at the second item of the left window, which starts at (28, 133) in the sheet: the
    // first base line is 17 down, the next 16 further, and 4 pixels above it lies within the text.
    const int x = o[0] + 28 + 40, y = o[1] + 133 + 17 + 16 - 4;
    Set_Script_Text("press 1002\ndown " + at(x, y) + "\nmove " + at(o[0] + 240, o[1] + 200) + "\nup " +
                    at(o[0] + 240, o[1] + 200) + "\npress 1003\npress 2\npress 11\npress 3\n");
    // The script cancels twice: "press 2" opens the adoption sheet, "press 11" leaves it for the
    // dialog, and "press 3" closes the dialog.
    Lkom_Generation_Dialog(nullptr);
    // The drag stays in the generator state after cancelling; what cancelling protects is the
    // check.
    EXPECT_EQ(Lkom_Gen_State().lf[1].grouping, 1);
    ASSERT_EQ(c->lkoms.size(), 1u);
    // Comparing the pointers shows that the collective is the same object and not an equal copy.
    EXPECT_EQ(c->lkoms[0].get(), old);
    EXPECT_EQ(old->rows.size(), 1u);
    EXPECT_TRUE(c->gens.empty());
    // The collectives generated for the adoption sheet are held in a separate check, which has to
    // be empty again after the cancel.
    EXPECT_TRUE(Generated_Lkom_Nchw().lkoms.empty());
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(GenerationDialog, DragAndDropFollowsAMovedSheetAndTheSheetReopensThere) {
    Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}, {3, 1}});
    const auto o = Origin();
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    const int mx = 40, my = 30;
    // Once the sheet has moved, every point in it moves by (mx, my) too. Load case 3 is item 2, so
    // its base line lies two steps of 16 below the first.
    const int x = o[0] + mx + 28 + 40, y = o[1] + my + 133 + 17 + 2 * 16 - 4;  // load case 3
    // The drag takes hold 5 pixels above the sheet's upper edge and has to come first, since the
    // later points assume the new place.
    Set_Script_Text("drag " + at(o[0] + 100, o[1] - 5) + " " + at(o[0] + 100 + mx, o[1] - 5 + my) +
                    "\npress 1002\ndown " + at(x, y) + "\nup " + at(o[0] + mx + 400, o[1] + my + 200) + "\npress 1003\npress 3\n");
    Lkom_Generation_Dialog(nullptr);
    EXPECT_EQ(Lkom_Gen_State().lf[2].grouping, 2);  // the right window: grouping 2
    EXPECT_EQ(Lkom_Gen_Dialog_State().centre_x, NPIXEL_X / 2 + mx);
    // The vertical centre is taken from Origin, half the height of 403 below the upper edge, so it
    // includes any shift the frame check made.
    EXPECT_EQ(Lkom_Gen_Dialog_State().centre_y, o[1] + 201 + my);
}

TEST_F(GenerationDialog, EditedRuleOpensWithItsSettingsAndGroupings) {
    Nchw* c = Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}, {3, 1}});
    NchwLkomGenRule* r = New_Lkom_Gen_Rule(c);
    r->owner = c;
    r->number = 1;
    r->superpos_rule = 2;
    r->main_combs = 1;
    // The second value is the load case, the third its mode and the fourth its grouping, 0 meaning
    // none. Load cases 2 and 3 therefore share grouping 4 with mode 1.
    r->entries = {{2, 1, 3, 0}, {2, 2, 1, 4}, {2, 3, 1, 4}};
    // The dialog works with the rule itself, so a copy is needed for comparison after the cancel.
    const auto before = r->entries;
    Set_Script_Text("press 1003\npress 3\n");
    Lkom_Generation_Dialog(r);
    // Page 3 showed grouping 4 "... immer günstig" (its members' mode 1).
    EXPECT_EQ(Lkom_Gen_State().lf[1].grouping, 4);
    // Grouping 4 is entry 3. Its mode does not stand in the rule on its own but comes from the
    // members.
    EXPECT_EQ(Lkom_Gen_State().grouping_mode[3], 1);
    EXPECT_EQ(c->gens.size(), 1u);
    EXPECT_EQ(r->entries.size(), before.size());
}

TEST_F(GenerationDialog, EveryLeadingMarkSurvivesTheRun) {
    std::vector<std::array<int, 2>> actions;
    for (int i = 1; i <= 130; ++i) actions.push_back({i, 2});
    Lists(actions, {{1, 0}});
    Set_Standard_Generation();
    auto& einw = Lkom_Gen_State().einw;
    ASSERT_EQ(einw.size(), 130u);
    // One mark near the start and one at the very end are cleared, so a run that keeps only the
    // first part of a long list would be noticed.
    einw[129].lead = 0;
    einw[3].lead = 0;
    Generate_Lkoms_Keep_Leads();
    EXPECT_EQ(einw[129].lead, 0);
    EXPECT_EQ(einw[3].lead, 0);
    // A neighbour that was not cleared still leads, so the run has not simply cleared every mark.
    EXPECT_EQ(einw[128].lead, 1);
}

TEST_F(GenerationDialog, NewCheckGetsItsStandardRuleWithoutTheDialog) {
    Nchw* c = Check();
    Lists({{1, 1}, {2, 2}}, {{1, 0}, {2, 1}});
    Lkom_Generation_For(c, nullptr, 0x10000);
    ASSERT_EQ(c->gens.size(), 1u);
    // The comparison covers the 30 letters of the word, leaving room for whatever the name carries
    // after it.
    EXPECT_EQ(c->gens[0]->name.substr(0, 30), "Standardgenerierungsvorschrift");
    // G unfavourable or favourable with Q leading: at least the two
    // collectives 1.35 G + 1.5 Q and 1.0 G + 1.5 Q were counted.
    EXPECT_GE(c->gens[0]->n_collectives, 2);
    EXPECT_EQ(c->gens[0]->owner, c);
    // The collectives served only for counting, and none are left behind in the generator's own
    // check.
    EXPECT_TRUE(Generated_Lkom_Nchw().lkoms.empty());
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    // Without generation rules nothing is stored.
    Lkom_Generation_For(c, nullptr, 0x10000 | 0x800);
    // The count is still 1 because of the rule from the first call; a second one would make it 2.
    EXPECT_EQ(c->gens.size(), 1u);
}

}  // namespace
