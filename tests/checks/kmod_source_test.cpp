// k_mod has one derivation: the split of the load collectives under DIN EN
// 1995, the point checks and the annex set's printed table take the same
// value, compared here with DIN EN 1995-1-1:2010-12 Table 3.1.

#include <gtest/gtest.h>

#include <array>

#include "checks/check_factors.h"
#include "checks/check_sync.h"
#include "materials/material_keys.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

namespace {

using Row = std::array<double, 5>;  // permanent, long, medium, short, instantaneous

// DIN EN 1995-1-1 Table 3.1.
constexpr Row TIMBER_SC12{0.60, 0.70, 0.80, 0.90, 1.10};  // solid timber, glulam, LVL, plywood
constexpr Row TIMBER_SC3{0.50, 0.55, 0.65, 0.70, 0.90};
constexpr Row OSB3_SC1{0.40, 0.50, 0.70, 0.90, 1.10};     // OSB/3, OSB/4
constexpr Row OSB3_SC2{0.30, 0.40, 0.55, 0.70, 0.90};

struct KmodSourceTest : ::testing::Test {
    void SetUp() override {
        Reset_Check_Factor_State();
        Reset_Component_Settings();
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Check_Factor_State();
        Reset_Component_Settings();
    }
    // The split's table of a DIN EN 1995 run in service class `sc`.
    PassFactors Split(int sc) {
        CheckParamValues p;
        p.service_class_index = sc - 1;
        Sync_Check_Factors(p, &annex, NORM_EC5, VARIANT_REINFORCED_BEAM);
        return EC5_Pass_Factors();
    }
    NadEC5Params annex;
};

TEST_F(KmodSourceTest, SplitAndChecksTakeTheValuesOfTable31) {
    struct Case {
        const char* what;
        int type, grade, sc;
        Row expected;
        bool timber;  // of the row the split groups by
    };
    const Case cases[] = {
        {"glulam GL24h, service class 1", MT_GLULAM_EC, 2, 1, TIMBER_SC12, true},
        {"glulam GL24h, service class 3", MT_GLULAM_EC, 2, 3, TIMBER_SC3, true},
        {"solid C24, service class 2", MT_SOFTWOOD, 5, 2, TIMBER_SC12, true},
        {"LVL, service class 3", MT_LVL_SOFTWOOD, 5, 3, TIMBER_SC3, true},
        {"plywood, service class 3", MT_PLYWOOD, 0, 3, TIMBER_SC3, true},
        {"OSB/3, service class 1", MT_OSB, 1, 1, OSB3_SC1, false},
        {"OSB/3, service class 2", MT_OSB, 1, 2, OSB3_SC2, false},
    };
    for (const Case& c : cases) {
        const PassFactors split = Split(c.sc);
        for (int d = 0; d < 5; ++d) {
            const std::size_t i = static_cast<std::size_t>(d);
            EXPECT_DOUBLE_EQ(Check_Kmod(c.type, c.grade, c.sc, d), c.expected[i]) << c.what << ", class " << d;
            if (c.timber) {
                EXPECT_DOUBLE_EQ(split.kmod[i], c.expected[i]) << c.what << ", split class " << d;
            }
        }
        // Short or very short (wind): the mean of short-term and
        // instantaneous where the set asks for it, else short-term.
        annex.na1_wind_mean = 1;
        const double mean = (c.expected[3] + c.expected[4]) / 2;
        EXPECT_DOUBLE_EQ(Check_Kmod(c.type, c.grade, c.sc, 5), mean) << c.what;
        if (c.timber) {
            EXPECT_DOUBLE_EQ(Split(c.sc).kmod[5], mean) << c.what;
        }
        annex.na1_wind_mean = 0;
        EXPECT_DOUBLE_EQ(Check_Kmod(c.type, c.grade, c.sc, 5), c.expected[3]) << c.what;
        if (c.timber) {
            EXPECT_DOUBLE_EQ(Split(c.sc).kmod[5], c.expected[3]) << c.what;
        }
    }
}

// A set whose table differs (as a user may edit it): the checks of timber
// follow the set, as its printed table and the split do; a panel keeps its
// own row.
TEST_F(KmodSourceTest, TimberFollowsTheAnnexSetsTable) {
    annex.kmod[0] = {0.55, 0.55, 0.45};
    annex.kmod[3] = {0.85, 0.85, 0.65};
    for (int sc = 1; sc <= 3; ++sc) {
        const PassFactors split = Split(sc);
        const std::size_t s = static_cast<std::size_t>(sc - 1);
        for (int d = 0; d < 5; ++d) {
            const double set = annex.kmod[static_cast<std::size_t>(d)][s];
            EXPECT_DOUBLE_EQ(split.kmod[static_cast<std::size_t>(d)], set) << sc << " " << d;
            for (int type : {MT_SOFTWOOD, MT_GLULAM_EC, MT_LVL_SOFTWOOD})
                EXPECT_DOUBLE_EQ(Check_Kmod(type, 2, sc, d), set) << "type " << type << ", " << sc << " " << d;
        }
    }
    EXPECT_DOUBLE_EQ(Check_Kmod(MT_OSB, 1, 1, 0), OSB3_SC1[0]);
}

}  // namespace
