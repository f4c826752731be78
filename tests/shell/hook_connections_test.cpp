// Connections the program's set-up makes between libraries, seen through
// what they do for a component read from its input file.

#include <string>

#include "checks/check_sync.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "sheetdata/fastener_view.h"
#include "shell_fixture.h"
#include "ui/view_area.h"

namespace hook_connections_tests {
namespace {

class HookConnections : public ShellTest {
protected:
    // The two-span roof beam: actions 1 (self weight and roofing), 2 (snow)
    // and 3 (wind), with its load-bearing and fire checks.
    void open_two_span() {
        Open_Component(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP", "171");
    }
};

// Before the checks run, the checks editor's model is made equal to the
// calculation's check set: the round trip through the editor fills the
// combination lists with the component's actions again.
TEST_F(HookConnections, SynchronisingTheChecksBringsTheEditorModelInLine) {
    open_two_span();
    ASSERT_TRUE(Nchw_Check_Set());
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 3);
    Reset_Comb_List_State();
    ASSERT_EQ(Comb_List_State().Comb_Einw_List.count(), 0);
    EXPECT_EQ(Sync_Nchw_With_Settings(), 1);
    ASSERT_EQ(Comb_List_State().Comb_Einw_List.count(), 3);
    EXPECT_TRUE(Nchw_Check_Set());
}

// A value list of the fastener sheets becomes a list choice of the view area,
// bound to the caller's index, its entries the caller's texts in the rows'
// colours; a second lay-out of the same list keeps one entry per row.
TEST_F(HookConnections, AValueListIsAListChoiceOfTheViewArea) {
    Init_App_State();
    Reset_View_Areas();
    const int area = Define_View_Area(0, 0, 400, 200, 0, 0);
    ASSERT_GE(area, 0);
    const ValueListRow rows[] = {{3, 0, 100}, {5, 0, 200}};
    ChoiceItem items[] = {{0, "erste"}, {0, "zweite"}};
    int index = 1;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Add_Value_List_Choice(area, 20, 30, rows, items, 0, 12, &index, nullptr), 200);
        const ViewArea* va = View_Area_Record(area);
        ASSERT_NE(va, nullptr);
        ASSERT_EQ(va->items.size(), static_cast<std::size_t>(pass + 1));
        const ViewAreaItem& choice = *va->items.back();
        EXPECT_EQ(choice.variable, &index);
        ASSERT_EQ(choice.aux2, 2);
        ASSERT_NE(choice.entries, nullptr);
        EXPECT_STREQ(choice.entries[0].text, "erste");
        EXPECT_EQ(choice.entries[0].colour, 3);
        EXPECT_STREQ(choice.entries[1].text, "zweite");
        EXPECT_EQ(choice.entries[1].colour, 5);
    }
    Reset_View_Areas();
}

}  // namespace
}  // namespace hook_connections_tests
