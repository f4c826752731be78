/*
 * Tests how check parameters, annex values and component settings are carried into the factors and
 * the check list that the design checks work with. The first tests hand their inputs straight to
 * the synchronisation, the next reconciles the current check set with one read from a file, and
 * the last goes through the parameters currently in force. Factors, check set, settings and hooks
 * are process-wide, so the fixture resets the first three around its tests, and a test that
 * changes other shared state puts it back itself.
 */
#include "checks/check_sync.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/component_files.h"
#include "base/textfile.h"
#include "model/input_file.h"
#include "platform/environment.h"
#include "checks/check_factors.h"
#include "combination/checkset.h"
#include "sheetdata/check_params.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "shipped_definitions.h"
#include "support/test_folder.h"

namespace {

// The resets run both before and after a test, so leftovers of other tests in the same binary do
// not reach it and its own changes do not reach them. The annex is filled anew each time, so a
// test may alter it freely.
struct CheckSyncTest : ::testing::Test {
    void SetUp() override {
        Reset_Check_Factor_State();
        Reset_Combination_State();
        Reset_Component_Settings();
        Nad_Init_EC5_Block(&annex);
        Use_Shipped_Check_Definitions(NORM_EC5);
        // The checks editor's exchange file goes beside the component.
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        Reset_Component_Files();
        Forget_Check_Definitions();
        Reset_Check_Factor_State();
        Reset_Combination_State();
        Reset_Component_Settings();
    }
    TestFolder folder;
    NadEC5Params annex;
};

TEST_F(CheckSyncTest, FactorsByDesignCode) {
    CheckParamValues p;
    p.service_class_index = 2;
    // Under EC5 the 1.25 and 1.05 given here must give way to 1.3 and 1.0, while the kdef of 0.8
    // below is taken; under DIN 1052 these gamma_m values are the ones expected.
    p.gamma_m = {1.25, 1.2, 1.05};
    p.kmod = {0.5, 0.6, 0.7, 0.9, 1.1};
    p.kdef = 0.8;
    annex.na1_wind_mean = 1;
    annex.gamma_M_connections = 1.3;
    Sync_Check_Factors(p, &annex, NORM_EC5, VARIANT_REINFORCED_BEAM);
    const CheckFactorState& s = Check_Factor_State();
    EXPECT_EQ(s.Nchw_GammaM_Ordinary, 1.3);
    EXPECT_EQ(s.Nchw_GammaM_No_Split, 1.2);
    EXPECT_EQ(s.Nchw_GammaM_Accidental, 1.0);
    EXPECT_EQ(s.Nchw_Kdef, 0.8);
    // annex kmod of service class 3, class 5 the mean of its short-term and
    // instantaneous kmod (0.7 + 0.9) / 2, as the checks take it; the check
    // parameters' own table (0.9, 1.1) does not enter the split
    EXPECT_EQ(s.Nchw_Kmod_Annex_Table[0], 0.5);
    EXPECT_EQ(s.Nchw_Kmod_Annex_Table[3], 0.7);
    EXPECT_EQ(s.Nchw_Kmod_Annex_Table[4], 0.9);
    // The mean is computed, so it may differ from 0.8 in the last bit; the entries above are
    // compared exactly.
    EXPECT_DOUBLE_EQ(s.Nchw_Kmod_Annex_Table[5], 0.8);

    // Back to the reset values 0.6 and 1.3, which the 0.8 and 1.25 in p would visibly replace if
    // the call without an annex wrote them.
    Reset_Check_Factor_State();
    Sync_Check_Factors(p, nullptr, NORM_EC5, VARIANT_REINFORCED_BEAM);  // no annex block: nothing moves
    EXPECT_EQ(Check_Factor_State().Nchw_Kdef, 0.6);
    EXPECT_EQ(Check_Factor_State().Nchw_GammaM_Ordinary, 1.3);
    // DIN 1052 needs no annex: the factors come from p even with a null pointer.
    Sync_Check_Factors(p, nullptr, NORM_DIN1052, VARIANT_BUILT_UP);
    EXPECT_EQ(Check_Factor_State().Nchw_GammaM_Ordinary, 1.25);
    EXPECT_EQ(Check_Factor_State().Nchw_GammaM_Accidental, 1.05);
    EXPECT_EQ(Check_Factor_State().Nchw_Kdef, 0.6);  // kdef only for beams with reinforcements
    EXPECT_EQ(Check_Factor_State().Nchw_Kmod_Check_Table[0], 0.5);
}

TEST_F(CheckSyncTest, EmptyChecksGetOneDefaultCollectiveAndTheirActiveState) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    Add_New_CalcNchw(set.get(), 0, 1, 1, "uls", 221, nullptr);
    Add_New_CalcNchw(set.get(), 0, 2, 2, "defl", 222, nullptr);
    Add_New_CalcNchw(set.get(), 0, 3, 3, "fire", 224, nullptr);
    Add_New_CalcNchw(set.get(), 0, 4, 4, "other", 300, nullptr);
    ComponentSettings c;
    c.uls_check = 1;
    c.wfin_check = 1;
    c.fire_check = 0;
    c.checks_user_defined = 0;
    testing::internal::CaptureStdout();
    Sync_Check_List(*set, c, true);
    // The second call finds the collective the first one added, so it adds and prints nothing:
    // four messages of 28 characters, 112 in all, not 224.
    Sync_Check_List(*set, c, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.size(), 4 * std::string("Nachweis ohne Extremierung!\n").size());
    for (int i = 0; i < 4; ++i) {
        CalcNchw* check = Get_CalcNchw_At(set.get(), i);
        ASSERT_EQ(Count_CalcNchw_Lkom(check), 1);
        EXPECT_EQ(Get_CalcNchw_Lkom(check, 0)->owner_check, check);
        // Bit 0x20000 follows the third argument: set here after true, gone after the call with
        // false below, which changes the collective already there.
        EXPECT_EQ(Get_CalcNchw_Lkom(check, 0)->head.type_word, 0x20001);
    }
    EXPECT_EQ(Get_CalcNchw_Lkom(Get_CalcNchw_At(set.get(), 3), 0)->head.value, 4);
    EXPECT_TRUE(Is_CalcNchw_Active(Get_CalcNchw_At(set.get(), 0)));
    EXPECT_TRUE(Is_CalcNchw_Active(Get_CalcNchw_At(set.get(), 1)));
    EXPECT_FALSE(Is_CalcNchw_Active(Get_CalcNchw_At(set.get(), 2)));
    EXPECT_FALSE(Is_CalcNchw_Active(Get_CalcNchw_At(set.get(), 3)));
    c.checks_user_defined = 1;
    Sync_Check_List(*set, c, false);
    EXPECT_EQ(Get_CalcNchw_Lkom(Get_CalcNchw_At(set.get(), 0), 0)->head.type_word, 0x1);
    EXPECT_FALSE(Is_CalcNchw_Active(Get_CalcNchw_At(set.get(), 0)));
}

// Matching goes by object kind, not by id or name. The file holds 221 and 224, the set 221 and
// 121: 221 stays with its own id, name and collective, 121 has no partner and goes, 224 is brought
// in with its collective.
TEST_F(CheckSyncTest, ReconcileKeepsRemovesAndAddsByType) {
    TestFolder dir;
    {
        // The block ends before the reconcile so that f is closed and its buffered text is written
        // out when the file is read.
        auto file_set = Create_NchwCheckSet();
        CalcNchw* a = Add_New_CalcNchw(file_set.get(), 0, 5, 5, "file uls", 221, nullptr);
        Add_New_CalcLkom(a, 0, 1, 1, "file lkom");
        CalcNchw* b = Add_New_CalcNchw(file_set.get(), 0, 2, 2, "file fire", 224, nullptr);
        Add_New_CalcLkom(b, 0, 7, 7, "fire lkom");
        FilePtr f = Open_File(dir / "NACH1171.INI", "w");
        std::fputs("1\n", f.get());
        ASSERT_TRUE(Write_NchwCheckSet(f.get(), file_set.get()));
    }
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    CalcNchw* keep = Add_New_CalcNchw(set.get(), 0, 9, 9, "own uls", 221, nullptr);
    Add_New_CalcLkom(keep, 0, 3, 3, "own lkom");
    Add_New_CalcNchw(set.get(), 0, 1, 1, "din uls", 121, nullptr);
    // The design code's check-settings file in the private data path.
    ::setenv("VUR_PRIVATE_DATA", dir.path().c_str(), 1);
    Reset_CurOb();
    Input_File_State().Nchw_Ini_Filename = "nach1171.ini";  // found whatever the case
    Mark_Nchw_Set_For_Reconcile(0);
    Reconcile_Nchw_Set_If_Marked();
    EXPECT_EQ(Check_Factor_State().Nchw_Reconcile_Pending, 0);
    ASSERT_EQ(Count_CalcNchw(set.get()), 2);
    // sorted by id: the added fire check (id 2) before the kept one (id 9)
    EXPECT_EQ(Get_CalcNchw_At(set.get(), 0)->object_kind, 224);
    EXPECT_EQ(Get_CalcNchw_Lkom(Get_CalcNchw_At(set.get(), 0), 0)->head.name, "fire lkom");
    EXPECT_EQ(Get_CalcNchw_At(set.get(), 1)->head.name, "own uls");
    EXPECT_EQ(Get_CalcNchw_Lkom(Get_CalcNchw_At(set.get(), 1), 0)->head.name, "own lkom");

    // a missing file leaves the set and clears the mark
    Input_File_State().Nchw_Ini_Filename = "NACH0171.INI";
    Mark_Nchw_Set_For_Reconcile(0);
    // The mark is cleared even though no file could be read, so a later call of the marked variant
    // has nothing left to do.
    Reconcile_Nchw_Set();
    EXPECT_EQ(Count_CalcNchw(set.get()), 2);
    EXPECT_EQ(Check_Factor_State().Nchw_Reconcile_Pending, 0);
    ::unsetenv("VUR_PRIVATE_DATA");
    Reset_CurOb();
    Input_File_State().Nchw_Ini_Filename.clear();
}

}  // namespace

#include "calc/calc_driver.h"
#include "checks/check_install.h"
#include "combination/nchw_payloads.h"
#include "checks/detail_points.h"
#include "model/input_file.h"

namespace {

TEST(CheckInstall, FillsTheDriversHooks) {
    Install_Design_Check_Hooks();
    const DesignCheckHooks& h = Design_Check_Hooks();
    EXPECT_TRUE(h.run_ec5 && h.run_din1052 && h.add_detail_points && h.reset_utilisation_rows && h.reset_check_runs);
    EXPECT_EQ(Checks_Body_Hooks().read_special_points, &Read_SpecialPoints_Section);
    EXPECT_EQ(Checks_Body_Hooks().write_special_points, &Write_SpecialPoints_Section);
    // The hooks are process-wide and this test has no fixture, so they are emptied again for the
    // tests that follow.
    Design_Check_Hooks() = DesignCheckHooks{};
    Checks_Body_Hooks().read_special_points = nullptr;
    Checks_Body_Hooks().write_special_points = nullptr;
}

// The check parameters the synchronisation takes: without a check set the
// check library's defaults (DIN EN 1995-1-1 Table 3.1, k_mod of solid timber
// in service class 1: 0.6 0.7 0.8 0.9 1.1; Table 3.2, k_def 0.6; Table 2.3,
// gamma_M of solid timber 1.3, accidental 1.0); with one, its general
// settings, whose service class the settings then carry.
TEST_F(CheckSyncTest, TakesTheCheckParametersOfTheSetOrTheLibrary) {
    NadEC5Params* kept_annex = Design_EC5_Nad_Params;
    // Takes the annex out of play so that the values below can be compared with the library
    // defaults; the pointer is process-wide and is put back at the end.
    Design_EC5_Nad_Params = nullptr;
    CheckParamValues v = Current_Check_Params();
    EXPECT_EQ(v.kmod, (std::array<double, 5>{0.6, 0.7, 0.8, 0.9, 1.1}));
    EXPECT_EQ(v.kdef, 0.6);
    EXPECT_EQ(v.gamma_m[0], 1.3);
    EXPECT_EQ(v.gamma_m[2], 1.0);
    EXPECT_EQ(v.service_class_index, 0);

    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    auto params = Create_NchwParam();
    params->service_class = 1;
    params->kmod = {0.5, 0.55, 0.65, 0.7, 0.9};  // class 3
    params->kdef = 2.0;
    params->gamma_m = 1.25;
    // Ownership passes to the set and params is empty afterwards, so its values have to be filled
    // in before this line.
    set->data = std::move(params);
    set->data_kind = 100;
    v = Current_Check_Params();
    EXPECT_EQ(v.service_class_index, 1);
    EXPECT_EQ(v.kmod[3], 0.7);
    EXPECT_EQ(v.kdef, 2.0);
    EXPECT_EQ(v.gamma_m[0], 1.25);
    // The settings keep the class they were given; the checks take the set's.
    EXPECT_EQ(Component_Settings().service_class, 1);
    // The set's index 1 counts from 0 and means class 2, while the 1 in the settings counts from
    // 1; the set wins.
    EXPECT_EQ(Service_Class_In_Force(), 2);
    // The synchronisation under DIN 1052 takes them as they are.
    Component_Settings().Design_Norm = NORM_DIN1052;
    Sync_Nchw_With_Settings(Component_Settings(), nullptr, true);
    EXPECT_EQ(Check_Factor_State().Nchw_GammaM_Ordinary, 1.25);
    EXPECT_EQ(Check_Factor_State().Nchw_Kmod_Check_Table[3], 0.7);
    Design_EC5_Nad_Params = kept_annex;
}

}  // namespace
