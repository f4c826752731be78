// Where the check parameters are found: in the check set's general
// settings, or without one in the checks library's defaults; the deflection
// limits of DIN EN 1995 in the component settings.

#include "sheetdata/check_params.h"

#include <gtest/gtest.h>

#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "combination/timber_params.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace {

class CheckParamsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Design_EC5_Nad_Params = nullptr;
        Reset_Combination_State();
        Reset_Timber_Rule_State();
        Reset_Component_Settings();
        Component_Settings().Design_Norm = NORM_DIN1052;
    }
    // A check set whose general settings are a record of kind 100.
    static NchwParam& Give_Check_Set() {
        auto param = Create_NchwParam();
        NchwParam& p = *param;
        Nchw_Check_Set() = Create_NchwCheckSet_Ex(0, 1, 1, "Satz", 100, std::move(param));
        return p;
    }
    NadEC5Params annex_;
    void Use_EC5() {
        annex_.w_inst_limit = {333, 166};
        annex_.w_fin_limit = {222, 111};
        annex_.w_net_fin_limit = {444, 155};
        Design_EC5_Nad_Params = &annex_;
        Component_Settings().Design_Norm = NORM_EC5;
    }
};

TEST_F(CheckParamsTest, PointersByCheckSetAndCode) {
    struct Case {
        const char* name;
        bool check_set, ec5;
    };
    const Case cases[] = {{"DIN 1052 without set", false, false},
                          {"DIN 1052 with set", true, false},
                          {"DIN EN 1995 without set", false, true},
                          {"DIN EN 1995 with set", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        if (k.ec5) Use_EC5();
        CheckLibTimberParams& lib = Check_Lib_Timber_Params();
        NchwParam* set = k.check_set ? &Give_Check_Set() : nullptr;
        ComponentSettings& c = Component_Settings();
        const CheckParamPtrs p = Get_Check_Params();
        if (set) {
            EXPECT_EQ(p.service_class, &set->service_class);
            EXPECT_EQ(p.gamma_by_code, &set->standard_gamma_m);
            EXPECT_EQ(p.kmod_by_code, &set->standard_kmod);
            EXPECT_EQ(p.limits_by_code, &set->recommended_limits);
            EXPECT_EQ(p.gamma_m_persistent, &set->gamma_m);
            EXPECT_EQ(p.gamma_m_earthquake, &set->gamma_m_earthquake);
            EXPECT_EQ(p.gamma_m_accidental, &set->gamma_m_accidental);
            EXPECT_EQ(p.kmod, &set->kmod);
            EXPECT_EQ(p.kdef, &set->kdef);
        } else {
            EXPECT_EQ(p.service_class, &lib.service_class);
            EXPECT_EQ(p.gamma_by_code, &lib.standard_gamma_m);
            EXPECT_EQ(p.kmod_by_code, &lib.standard_kmod);
            EXPECT_EQ(p.limits_by_code, &lib.recommended_limits);
            EXPECT_EQ(p.gamma_m_persistent, &lib.gamma_m);
            EXPECT_EQ(p.gamma_m_earthquake, &lib.gamma_m_earthquake);
            EXPECT_EQ(p.gamma_m_accidental, &lib.gamma_m_accidental);
            EXPECT_EQ(p.kmod, &lib.kmod);
            EXPECT_EQ(p.kdef, &lib.kdef);
        }
        // Limits: w_Q,inst, w_fin − w_G,inst, w_fin − w_0, each span then cantilever.
        const std::array<double*, 6> component{&c.span_limits[0], &c.cantilever_limits[0], &c.span_limits[1],
                                               &c.cantilever_limits[1], &c.span_limits[2], &c.cantilever_limits[2]};
        for (std::size_t i = 0; i < 6; ++i) {
            double* expected = k.ec5 ? component[i] : set ? &set->limits[i] : &lib.limits[i];
            double* got = i % 2 == 0 ? p.limits.span[i / 2] : p.limits.cantilever[i / 2];
            EXPECT_EQ(got, expected) << "limit " << i + 1;
        }
    }
}

// The annex limits are copied into the component only without a check set,
// and only while the recommended limits are kept; the getter copies nothing.
TEST_F(CheckParamsTest, AnnexLimitsCopiedOnlyWithoutCheckSet) {
    Use_EC5();
    ComponentSettings& c = Component_Settings();
    c.span_limits = {250, 250, 250};
    c.cantilever_limits = {125, 125, 125};
    c.recommended_limits = 1;
    Give_Check_Set();
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));

    Reset_Combination_State();
    c.recommended_limits = 0;
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));

    c.recommended_limits = 1;
    const CheckParamPtrs p = Get_Check_Params();
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));
    // The limits in force are the annex's already before they are copied.
    const DeflectionLimits in_force = Deflection_Limits_In_Force();
    EXPECT_EQ(in_force.span, (std::array<double, 3>{333, 222, 444}));
    EXPECT_EQ(in_force.cantilever, (std::array<double, 3>{166, 111, 155}));
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{333, 222, 444}));
    EXPECT_EQ(c.cantilever_limits, (std::array<double, 3>{166, 111, 155}));
    EXPECT_EQ(*p.limits.cantilever[1], 111);

    // Under DIN 1052 nothing is copied.
    Design_EC5_Nad_Params = nullptr;
    c.Design_Norm = NORM_DIN1052;
    c.span_limits = {250, 250, 250};
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(c.span_limits, (std::array<double, 3>{250, 250, 250}));
}

// Getting the service class changes nothing; applying the parameters stores
// it in the settings (index 0..2 as class 1..3).
TEST_F(CheckParamsTest, ApplyingStoresTheServiceClassGettingDoesNot) {
    NchwParam& set = Give_Check_Set();
    set.service_class = 2;
    Component_Settings().service_class = 1;
    EXPECT_EQ(Get_Check_Params().service_class, &set.service_class);
    EXPECT_EQ(Get_Check_Params().kdef, &set.kdef);
    EXPECT_EQ(Component_Settings().service_class, 1);
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(Component_Settings().service_class, 3);

    // A check set with another record kind counts as none.
    Nchw_Check_Set()->data_kind = 7;
    Check_Lib_Timber_Params().service_class = 1;
    EXPECT_EQ(Get_Check_Params().service_class, &Check_Lib_Timber_Params().service_class);
    EXPECT_EQ(Component_Settings().service_class, 3);
    Apply_Check_Params_To_Settings();
    EXPECT_EQ(Component_Settings().service_class, 2);
}

}  // namespace
