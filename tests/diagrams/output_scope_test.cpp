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
    Apply_Output_Scope_To_Menu(&menu, table, 0x100);
    const int expected[] = {1, 1, 1, 0, 0, 0, 1};  // the last item lies beyond the table
    for (std::size_t i = 0; i < menu.items.size(); ++i) EXPECT_EQ(menu.items[i].state, expected[i]) << i;

    // Taken off the screen list, the deflection goes; with the results there
    // the entry that needs them follows the list as well.
    ASSERT_NE(Psl_Set_Selected(1, 2701, 0), nullptr);
    for (auto& item : menu.items) item.state = 1;
    Apply_Output_Scope_To_Menu(&menu, table, 0x1100);
    EXPECT_EQ(menu.items[0].state, 0);
    EXPECT_EQ(menu.items[1].state, 1);
    EXPECT_EQ(menu.items[5].state, 0);
    Apply_Output_Scope_To_Menu(nullptr, table, 0);
}

TEST_F(OutputScopeTest, TablesTakeTheMenusKeysUpToTheirLength) {
    const ResultMenu menu = Menu_Of({5201, 5011, -1});
    const std::vector<OutputScopeEntry> table = Output_Scope_Table(menu, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].key, 5011);
    EXPECT_EQ(table[1].mode, 0);
    EXPECT_EQ(table[1].required, 0);
    EXPECT_EQ(Output_Scope_Table(menu, 38).size(), 3u);
    // The shipped menus have as many items as the scope tables of their places.
    EXPECT_EQ(Result_Menu(MENU_LOAD_CASE).items.size(), 13u);
    EXPECT_EQ(Result_Menu(MENU_ACTION).items.size(), 13u);
    EXPECT_EQ(Result_Menu(MENU_CAPACITY_EC5).items.size(), 38u);
    EXPECT_EQ(Result_Menu(MENU_FIRE_EC5).items.size(), 16u);
    EXPECT_EQ(Result_Menu(MENU_DEFLECTION_EC5).items.size(), 8u);
}

}  // namespace
