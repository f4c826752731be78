#pragma once
// Module state of the combination rules reset around each test, and a
// small load structure builder for the selection lists.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combination/factor_rows.h"
#include "combination/factors.h"
#include "combination/selection_lists.h"
#include "combination/timber_params.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_common.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/log.h"

// An action of the selection list: number, combination category, ψ type
// (from 0), load-duration class.
struct TestAction {
    int number;
    int category;
    int psi_type;
    int duration = 0;
    int fatigue = 0;
    int auto_duration = 0;
};

class CombFixture : public ::testing::Test {
public:
    void SetUp() override { Reset_All(); }
    void TearDown() override { Reset_All(); }

    static void Reset_All() {
        Reset_Nachweis_Val_Tables();
        Reset_Comb_List_State();
        Reset_Comb_Rule_Flags();
        Reset_Timber_Rule_State();
        Comb_Bridge_Hooks() = CombBridgeHooks{};
        Nad_Reset_Set_State();
        Nad_Reset_Common_State();
        Nad_Reset_EC0_Hooks();
        Design_EC5_Nad_Params = nullptr;
        Nad_Fill_Builtin_Defaults();
        Platform_Log_Clear();
    }

    // Fills the action list; every action gets load case 100·number + 1 of
    // its own (no folders).
    static void Actions(std::initializer_list<TestAction> actions) {
        Clear_Comb_Einw_List(static_cast<int>(actions.size()));
        for (const TestAction& a : actions)
            Add_Comb_Einw(a.number, "E" + std::to_string(a.number), a.category, a.psi_type, a.fatigue, a.duration,
                          a.auto_duration);
        Clear_Comb_LfOrdner_List(0);
        Clear_Comb_Lf_List(static_cast<int>(actions.size()) * 4);
        int i = 0;
        for (const TestAction& a : actions) Add_Comb_Lf(100 * a.number + 1, "LF", i++, 0);
        Clear_Comb_Imperf_List(0);
        Finish_Comb_Lists();
    }

    // Adds a further load case of the action with the given list position.
    static void More_Load_Case(int number, int action_index) { Add_Comb_Lf(number, "LF", action_index, 0); }

    static void Select_All_Actions() {
        for (CombEinw& e : Comb_List_State().Comb_Einw_List.entries) e.selected = 1;
    }
    static void Select_All_Load_Cases() {
        for (CombLf& lf : Comb_List_State().Comb_Lf_List.entries) lf.selected = 1;
    }

    // The message boxes shown since the last clear, one string each (UTF-8).
    static int Boxes_Containing(const std::string& text) {
        int n = 0;
        for (const std::string& e : Platform_Log_Entries()) n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static int Box_Count() { return static_cast<int>(Platform_Log_Entries().size()); }
};

inline void Expect_Row(const ExtrFactorRow& r, int number, double dom, double sub, double sup, double inf,
                       const std::string& where = "") {
    EXPECT_EQ(r.number, number) << where;
    EXPECT_NEAR(r.psi_dom, dom, 1e-12) << where << " row " << number;
    EXPECT_NEAR(r.psi_sub, sub, 1e-12) << where << " row " << number;
    EXPECT_NEAR(r.gamma_sup, sup, 1e-12) << where << " row " << number;
    EXPECT_NEAR(r.gamma_inf, inf, 1e-12) << where << " row " << number;
}
