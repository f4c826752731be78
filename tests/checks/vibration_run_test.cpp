// The floor vibration check inside the DIN EN 1995 run of a solved joist
// floor: U in the last of the eight values of the EN buffer, the flag and
// the view of the check, and U in the total utilisation.
#include <gtest/gtest.h>

#include "calc/calc_fixture.h"
#include "checks/check_factors.h"
#include "checks/check_install.h"
#include "checks/check_runs.h"
#include "checks/check_sync.h"
#include "checks/utilisation_rows.h"
#include "checks/vibration_check.h"
#include "base/message_sink.h"
#include "shipped_definitions.h"

namespace {

// Compares a full design check run with a direct call of the floor vibration check on the same
// solved beam. SetUp clears the shared check states before it installs the hooks, so no result of
// an earlier test can be taken for one of this run. Each test calls Build, which fills the global
// settings and the check set, then Run_Calculation, then Run_Design_Checks, and reads the outcome
// from Check_Run_State. The calculation has to come first and return 1, since the checks work on
// the solved beam.
class VibrationRunTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        Use_Shipped_Check_Definitions(NORM_EC5);
        // The collectives below are the engineer's own.
        Component_Settings().checks_user_defined = 1;
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Reset_Utilisation_Rows();
        Reset_Floor_Vibration_State();
        Install_Design_Check_Hooks();
        Check_Factor_State().Nchw_Reconcile_Pending = 0;
        Set_Message_Mode(3);
    }
    void TearDown() override {
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Reset_Floor_Vibration_State();
        Reset_Message_Sink();
        Forget_Check_Definitions();
        CalcTest::TearDown();
    }

    void Build(int vibration_check) {
        Make_Beam({4.5});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = NORM_EC5;
        s.Component_Variant = VARIANT_FLOOR;
        s.floor_kind = 2;
        s.material_type = {0, 0, 0};
        s.grade = {5, 5, 5};
        s.section_width = 10;
        s.section_height = 20;
        s.joist_spacing = 0.625;
        s.room_width = 3125;
        s.uls_check = 1;
        s.ltb_check = 0;
        s.vibration_check = vibration_check;
        s.vibration_method = 0;
        s.vibration_solution = 1;
        s.value_a = 1.5;
        s.damping_ratio = 0.01;
        Lastfall* lg = Add_Case(0, 1);
        // The shift binds tighter than the bitwise or, so the load kind lies above the low byte
        // and the shape inside it.
        Line(lg, LOAD_AREA << 8 | SHAPE_UNIFORM, 0, 1, 0, 0, 1.5, 1.5);
        // Held by reference, so the assignment below replaces the shared check set itself and not
        // a local copy.
        auto& set = Nchw_Check_Set();
        set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "Tragfaehigkeit", 221, nullptr);
        CalcLkom* l = Add_New_CalcLkom(c, 0, 1, 1, "G");
        Add_CalcLkom_Entry(l, TERM_ACTION, lg->action, 1.35, 1.0, 1.0, 1.0);
        l->owner_check = c;
    }
};

TEST_F(VibrationRunTest, TheRunStoresTheUtilisationOfTheFloor) {
    Build(1);
    ASSERT_EQ(Run_Calculation(), 1);
    Run_Design_Checks(1);
    const CheckRunState& st = Check_Run_State();
    std::array<double, 8> direct{};
    ASSERT_TRUE(Nchw_Floor_Vibration_Check(direct));
    // A zero here would let the comparison below pass even if the run had stored nothing.
    ASSERT_GT(direct[7], 0.0);
    EXPECT_DOUBLE_EQ(st.EC5_Results.vibration[7], direct[7]);
    EXPECT_TRUE(st.Check_Result_Flags & RESULT_FLAG_EC5_VIBRATION);
    EXPECT_TRUE(st.Check_Result_Views[4]);
}

TEST_F(VibrationRunTest, NoCheckWithoutTheSwitch) {
    Build(0);
    ASSERT_EQ(Run_Calculation(), 1);
    Run_Design_Checks(1);
    const CheckRunState& st = Check_Run_State();
    // Build leaves uls_check at 1, so the run still has a check to do and only the vibration slot
    // must stay at zero.
    EXPECT_EQ(st.EC5_Results.vibration[7], 0.0);
    EXPECT_EQ(st.Check_Result_Flags & RESULT_FLAG_EC5_VIBRATION, 0);
}

}  // namespace
