// The result-view list after a calculation of a reference component offers
// the views the design checks published, labelled with their names, before
// the views of the actions and load cases.

#include <cstdio>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "platform/codepage.h"
#include "shell_fixture.h"

namespace check_views_tests {
namespace {

class CheckViews : public ShellTest {
protected:
    void TearDown() override {
        Reset_Result_Views();
        Reset_Check_Run_State();
        ShellTest::TearDown();
    }
};

TEST_F(CheckViews, PublishedChecksComeFirstWithTheirNames) {
    Init_App_State();
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP";
    std::FILE* f = std::fopen(input.c_str(), "rb");
    ASSERT_TRUE(f);
    ASSERT_EQ(Read_Input_File(f), 0);
    std::fclose(f);
    ASSERT_EQ(Run_Calculation(), 1);

    std::vector<std::string> checks;
    int first_other = -1;
    for (int i = 0; i < Count_Result_Views(); ++i) {
        if (Get_Result_View_Kind(i) == VIEW_CHECK) {
            EXPECT_EQ(first_other, -1) << "check views come before the others";
            std::string label;
            ASSERT_EQ(Copy_Result_View_Title(label, 100, i), 1);
            checks.push_back(Result_View_State().Result_Views[static_cast<std::size_t>(i)].short_label);
        } else if (first_other < 0 && Get_Result_View_Kind(i) != VIEW_SYSTEM) {
            first_other = i;
        }
    }
    // The utilisation over all checks, then the load-bearing checks.
    ASSERT_GE(checks.size(), 2u);
    EXPECT_EQ(checks[0], "Ausnutzung");
    EXPECT_EQ(checks[1], Cp1252("Tragfähigkeit"));
    EXPECT_GT(first_other, 0) << "the actions and load cases follow";
}

}  // namespace
}  // namespace check_views_tests
