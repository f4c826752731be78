// The output scope of the screen: menu items follow the shipped screen list
// and the available results.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/component_files.h"
#include "diagrams/output_catalogue.h"
#include "diagrams/output_scope.h"
#include "diagrams/result_menus.h"
#include "diagrams/selection_files.h"
#include "diagrams/selection_query.h"
#include "checks/check_runs.h"
#include "model/norm.h"
#include "model/settings.h"
#include "platform/environment.h"
#include "support/test_folder.h"

namespace {

class OutputScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VUR_PROGRAM_PATH", BRTH_SOURCE_DIR "/data", 1);
        ::setenv("VUR_APPLICATION", "171", 1);
        Reset_CurOb();
        Set_Component_Identification((component / "beam").c_str());
        Reset_Psl_Lists();
        ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
        Psl_Reset_Output_Lists();
    }
    void TearDown() override {
        Reset_Psl_Lists();
        Reset_Component_Files();
        ::unsetenv("VUR_PROGRAM_PATH");
        ::unsetenv("VUR_APPLICATION");
        Reset_CurOb();
    }
    TestFolder component;
};

ResultMenu Menu_Of(std::initializer_list<int> keys) {
    ResultMenu m;
    for (int key : keys) {
        ResultMenuItem item;
        item.state = 1;
        item.key = key;
        m.items.push_back(item);
    }
    return m;
}

TEST_F(OutputScopeTest, ItemsFollowTheScreenListAndTheAvailableResults) {
    // Deflection of load cases (2701) is on the screen list and selected by
    // default; 99999 is no object of it and counts as selected.
    ResultMenu menu = Menu_Of({2701, 2011, 99999, -1, 2701, 2701, 2701});
    const std::vector<OutputScopeEntry> table = {
        {2701, -1, 0, 0},      {2011, -1, 0, 0},      {99999, -1, 0, 0}, {-1, -1, 0, 0},
        {2701, -1, -1, 0},     {2701, -1, 0, 0x1000},  // switched off; needs results not there
    };
    Apply_Scope_Table(&menu, table, 0x100);
    const int expected[] = {1, 1, 1, 0, 0, 0, 1};  // the last item lies beyond the table
    for (std::size_t i = 0; i < menu.items.size(); ++i) EXPECT_EQ(menu.items[i].state, expected[i]) << i;

    // Taken off the screen list, the deflection goes; with the results there
    // the entry that needs them follows the list as well.
    ASSERT_NE(Psl_Set_Selected(1, 2701, 0), nullptr);
    for (auto& item : menu.items) item.state = 1;
    Apply_Scope_Table(&menu, table, 0x1100);
    EXPECT_EQ(menu.items[0].state, 0);
    EXPECT_EQ(menu.items[1].state, 1);
    EXPECT_EQ(menu.items[5].state, 0);
    Apply_Scope_Table(nullptr, table, 0);
}

TEST_F(OutputScopeTest, TablesTakeTheMenusKeysUpToTheirLength) {
    const ResultMenu menu = Menu_Of({5201, 5011, -1});
    const int required[] = {16384, 16388};
    const std::vector<OutputScopeEntry> table = Output_Scope_Table(menu, required);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].key, 5011);
    EXPECT_EQ(table[1].mode, 0);
    EXPECT_EQ(table[1].required, 16388);
    const int longer[38] = {};
    EXPECT_EQ(Output_Scope_Table(menu, longer).size(), 3u);
    // The shipped menus have as many items as the scope tables of their places.
    EXPECT_EQ(Result_Menu(MENU_LOAD_CASE).items.size(), 13u);
    EXPECT_EQ(Result_Menu(MENU_ACTION).items.size(), 13u);
    EXPECT_EQ(Result_Menu(MENU_CAPACITY_EC5).items.size(), 38u);
    EXPECT_EQ(Result_Menu(MENU_FIRE_EC5).items.size(), 16u);
    EXPECT_EQ(Result_Menu(MENU_DEFLECTION_EC5).items.size(), 8u);
}

// The whole scope after a check run: each item needs the results its place
// names (load-bearing results of a beam without reinforcements: 0x100 and
// 0x4000; a left timber reinforcement adds 0x1, 0x4 and 0x10).
TEST_F(OutputScopeTest, ResultViewScopeNeedsTheResultsOfEachItem) {
    Reset_Component_Settings();
    Reset_Check_Run_State();
    Reset_Result_Menus();
    Result_Availability() = ResultAvailability{};
    Result_Availability().uls = 1;
    Setup_Result_Menus();
    Check_Run_State().Check_Result_Views[1] = &Check_Views_EN1995()[1];
    ResultMenu& system = *Result_Menu_State().System_Result_Menu;
    ResultMenu& capacity = Capacity_Menu_EN1995();
    ResultMenu& load_case = Load_Case_Menu();
    // The menus are tables for the whole run: their states come back at the end.
    auto states = [](const ResultMenu& m) {
        std::vector<int> v;
        for (const ResultMenuItem& i : m.items) v.push_back(i.state);
        return v;
    };
    const std::vector<int> kept[] = {states(system), states(capacity), states(load_case), states(Action_Menu())};
    struct Item {
        ResultMenu* menu;
        std::size_t index;
        int without, with_left_timber;
    } items[] = {
        {&system, 0, 1, 1},      // 5201 needs any check
        {&system, 1, 0, 1},      // 5011 needs a reinforcement besides
        {&capacity, 1, 1, 1},    // 15702 the main beam's moment
        {&capacity, 0, 0, 1},    // 15722 the left side's moment
        {&capacity, 6, 0, 1},    // 15727 the left timber's bending stress
        {&capacity, 7, 0, 0},    // 15730 a left steel reinforcement
        {&capacity, 37, 0, 0},   // 15013 a built-up section
        {&load_case, 3, 0, 1},   // 2712 the left side's moment of a load case
        {&load_case, 5, 0, 0},   // 2722 the right side's
    };
    Apply_Result_View_Scope();
    EXPECT_EQ(Availability_Mask, 0x4100);
    for (const Item& i : items) EXPECT_EQ(i.menu->items[i.index].state, i.without) << i.menu->items[i.index].key;
    Result_Availability().left_present = 1;
    Result_Availability().left_timber = 1;
    Apply_Result_View_Scope();
    EXPECT_TRUE(Is_Available(0x4100 | 0x15));
    EXPECT_FALSE(Is_Available(0x2));
    for (const Item& i : items)
        EXPECT_EQ(i.menu->items[i.index].state, i.with_left_timber) << i.menu->items[i.index].key;
    ResultMenu* menus[] = {&system, &capacity, &load_case, &Action_Menu()};
    for (std::size_t m = 0; m < 4; ++m)
        for (std::size_t i = 0; i < kept[m].size(); ++i) menus[m]->items[i].state = kept[m][i];
    Result_Availability() = ResultAvailability{};
    Reset_Check_Run_State();
    Reset_Component_Settings();
    Reset_Result_Menus();
}

}  // namespace
