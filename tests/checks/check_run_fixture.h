#pragma once
// A calculation test whose checks run with the shipped check definitions of
// one design code and collectives of the test's own; the check state is
// reset around each test.
#include "calc/calc_fixture.h"
#include "checks/check_factors.h"
#include "checks/check_install.h"
#include "checks/check_runs.h"
#include "checks/check_sync.h"
#include "checks/utilisation_rows.h"
#include "combination/checkset.h"
#include "nad/nad_set.h"
#include "shipped_definitions.h"

class CheckRunCalcTest : public CalcTest {
protected:
    // The design code whose shipped definitions the checks take.
    virtual int Shipped_Norm() const { return NORM_EC5; }
    void SetUp() override {
        CalcTest::SetUp();
        Use_Shipped_Check_Definitions(Shipped_Norm());
        // The collectives of the tests are the engineer's own.
        Component_Settings().checks_user_defined = 1;
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Reset_Utilisation_Rows();
        Install_Design_Check_Hooks();
        Check_Factor_State().Nchw_Reconcile_Pending = 0;
    }
    void TearDown() override {
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Forget_Check_Definitions();
        Reset_Utilisation_Rows();
        Nad_Set_Design_Pointers(NORM_DIN1052);
        CalcTest::TearDown();
    }
    // A new check set whose one ultimate check of `check_type` has the
    // collective 1.35 G + 1.5 Q; the set, for checks of the test's own.
    static NchwCheckSet* Uls_Check_Set(int check_type, Einwirkung* G, Einwirkung* Q) {
        auto& set = Nchw_Check_Set();
        set = Create_NchwCheckSet();
        CalcNchw* uls = Add_New_CalcNchw(set.get(), 0, 1, 1, "T", check_type, nullptr);
        CalcLkom* l = Add_New_CalcLkom(uls, 0, 1, 1, "G+Q");
        Add_CalcLkom_Entry(l, TERM_ACTION, G, 1.35, 1.0, 1.0, 1.0);
        Add_CalcLkom_Entry(l, TERM_ACTION, Q, 1.5, 0.0, 1.0, 1.0);
        l->owner_check = uls;
        return set.get();
    }
};
