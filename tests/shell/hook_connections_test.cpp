// Connections the program's set-up makes between libraries, seen through
// what they do for a component read from its input file.

#include <string>

#include "checks/check_sync.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "shell_fixture.h"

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

}  // namespace
