// The generation adapter: kind-100 rules of a check set get their
// collectives from the generator on the first count, without an exchange
// file, and again after the loads changed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "actions/xeinw.h"
#include "base/component_files.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_gen_adapter.h"
#include "checkset/checks_body.h"
#include "checkset/checkset_state.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_types.h"
#include "checkset/xnchw_block.h"
#include "combination/checkset.h"
#include "combination/factor_rows.h"
#include "combination/factors.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "model/norm.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "support/test_folder.h"

namespace {

// Drives the rule type's count and item callbacks on a small load model and checks when they
// generate collectives and when they reuse stored ones. SetUp clears the global state, registers a
// definition file, installs the hooks and publishes the actions; Make_Set, called by each test,
// then publishes one check with three rules. A count that finds no current collectives generates
// for all three rules, and the tests follow this through the adapter's generation counter and the
// state and count kept in each rule's data. Since all of this is global, the reset runs before and
// after each test.
class LkomAdapter : public ::testing::Test {
protected:
    TestFolder folder;
    void SetUp() override {
        reset();
        ::setenv("VUR_PRIVATE_DATA", folder.path().c_str(), 1);
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_CurOb();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its name is registered.
        std::ofstream(folder / "NACH1171.DEF", std::ios::binary)
            << Cp850("«»\n221 4 1 1 1 1 0 0 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n-1\n0\n1.0\n");
        Set_Nchw_Def_Filename("NACH1171.DEF");
        Set_Component_Identification((folder / "balken").c_str());
        Install_Check_Data_Types();
        Install_Checkset_Hooks();
        Install_LkomGen_Type();
        Install_Lkom_Generation_Hooks();
        Set_Lkom_Limits(5000, 5000, 2000, 2000);
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
        Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
        Add_Lf_To_Einw(q, 1, 3, 3, "q2", 0, nullptr, nullptr);
        // Moving the owning pointer leaves the model where it is; the tests later edit this same
        // model through the global list.
        Einw_Action_List() = std::move(m);
    }
    void TearDown() override {
        reset();
        ::unsetenv("VUR_PRIVATE_DATA");
        ::unsetenv("DATA");
        Reset_CurOb();
    }
    // Also empties the check types and generation hooks, so SetUp has to call this before its
    // Install functions, not after them.
    static void reset() {
        Reset_Checkset_State();
        Reset_Combination_State();
        Reset_Comb_List_State();
        Reset_Nachweis_Val_Tables();
        Reset_Comb_Rule_Flags();
        Reset_Loads_State();
        Reset_XEinw_Globals();
        Reset_Component_Files();
        Reset_Lkom_Generation();
        Reset_Lkom_Adapter();
        Nad_Reset_Set_State();
        Nad_Fill_Builtin_Defaults();
        Component_Check_Types() = ComponentCheckTypes{};
        LkomGen_Hooks() = LkomGenHooks{};
    }

    // One check of type 221 with three kind-100 rules: Eurocode, user
    // factors per action (G 1.35 / 1.0; Q psi 1 / 0.5, 1.5 / 0), every load
    // case favourable and unfavourable, Q may lead.
    static void Make_Set() {
        auto set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "LT", 221, nullptr);
        for (int r = 0; r < 3; ++r) {
            // Sized for five entries and two factor rows; the rows are written by index below, so
            // the size must cover both.
            auto data = New_LkomGen_Rule_Data_Sized(5, 0, 2, 0);
            data->settings = {1, 0, 0, 0, 0, 0, 0, 0};
            // The first number tells actions (1) from load cases (2), the second is the number of
            // the action or load case.
            data->entries = {{1, 1, 0, 0}, {1, 2, 1, 0}, {2, 1, 3, 0}, {2, 2, 3, 0}, {2, 3, 3, 0}};
            data->setting9 = 2;   // user-defined factors
            data->setting10 = 1;  // per action
            data->rows[0] = LkomGenRow{1, 1, {1, 1, 1.35, 1.0}};
            // With 0 as the favourable factor, a favourable Q load case has the product 0 and
            // drops out of the collective.
            data->rows[1] = LkomGenRow{2, 1, {1, 0.5, 1.5, 0}};
            // The rule takes over the data, so each pass builds its own block.
            Add_New_CalcLkomGen(c, 0, 10 + r, 1000001 + r, "Gen", 100, std::move(data));
        }
        Nchw_Check_Set() = std::move(set);
    }
    // The pointer belongs to the global set and is valid only until the next reset or Make_Set.
    static CalcLkomGen* Rule(int i) { return Nchw_Check_Set()->checks[0]->gens[static_cast<std::size_t>(i)].get(); }
    static int Count(int i) { return LkomGen_Rule_Type.count(*Rule(i), LkomGen_Rule_Type); }
};

// Counts the middle rule first, which shows that a request for one rule serves its neighbours too.
TEST_F(LkomAdapter, FirstCountGeneratesAllRulesWithoutExchangeFile) {
    Make_Set();
    // G 1.35 or 1.0, each Q load case 1.5 or absent: 2 * 2 * 2 collectives.
    EXPECT_EQ(Count(1), 8);
    EXPECT_EQ(Lkom_Adapter_State().generations, 3);
    for (int i = 0; i < 3; ++i) {
        // Bit 0 of the state marks the stored collectives as current.
        EXPECT_EQ(Get_LkomGen_Rule_Data(Rule(i))->state & 1, 1) << i;
        EXPECT_EQ(Get_LkomGen_Rule_Data(Rule(i))->generated, 8) << i;
    }
    // Items are indexed from 0, so 7 is the last of the eight.
    ASSERT_NE(LkomGen_Rule_Type.item(*Rule(0), 7, LkomGen_Rule_Type), nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "NACH1171.DEF") << "left behind: " << entry.path();
    // Later counts read the stored numbers.
    EXPECT_EQ(Count(0), 8);
    // Still 3, one per rule: the second count generated nothing.
    EXPECT_EQ(Lkom_Adapter_State().generations, 3);
    EXPECT_EQ(Invalidate_Generated_Lkoms_If_Changed(), 0);
}

TEST_F(LkomAdapter, ALoadEditMakesTheCollectivesNotCurrent) {
    Make_Set();
    EXPECT_EQ(Count(0), 8);
    // Index 1 is Q, added after G in SetUp.
    Add_Lf_To_Einw(Einw_Action_List()->actions[1].get(), 1, 4, 4, "q3", 0, nullptr, nullptr);
    EXPECT_EQ(Invalidate_Generated_Lkoms_If_Changed(), 1);
    // Rule 2 was never counted itself, yet it loses its mark as well.
    EXPECT_EQ(Get_LkomGen_Rule_Data(Rule(2))->state & 1, 0);
    // The new load case takes part (its rule entries default to both states).
    EXPECT_EQ(Count(2), 16);
    // G has two states and three Q load cases two each, 2 * 2^3 = 16; three more generations bring
    // the counter from 3 to 6.
    EXPECT_EQ(Lkom_Adapter_State().generations, 6);
}

TEST_F(LkomAdapter, RuleWithoutOwnerCountsNothing) {
    Make_Set();
    // Without its check the rule must yield an empty result, a count of 0 and a null item, instead
    // of failing.
    Rule(0)->owner_check = nullptr;
    EXPECT_EQ(Count(0), 0);
    EXPECT_EQ(LkomGen_Rule_Type.item(*Rule(0), 0, LkomGen_Rule_Type), nullptr);
}

}  // namespace
