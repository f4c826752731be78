// Material factors of LVL and kcr against the standards' tables, under both
// design codes and with the shipped "Deutschland" set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/textfile.h"
#include "conn_test_util.h"
#include "connections/conn_factors.h"
#include "materials/fire_factors.h"
#include "materials/material_accessors.h"
#include "nad/nad_set.h"

namespace {

// The EC5 block of a shipped national-annex set.
NadEC5Params Shipped_EC5(const char* name) {
    NadSet set;
    Nad_Init_Set_Blocks(set);
    FilePtr f = Open_File(std::string(BRTH_DATA_DIR) + "/NAD/" + name + ".NAD", "r");
    EXPECT_TRUE(f) << name;
    if (f) {
        EXPECT_EQ(Nad_Read_Set(f.get(), &set), 1) << name;
    }
    return set.ec5;
}

}  // namespace

TEST(LvlFireFactors, KfiFollowsEn1995_1_2Table2_1) {
    struct Case {
        int type;
        double kfi;
        const char* row;
    };
    // DIN EN 1995-1-2 Table 2.1: solid timber 1.25, glued-laminated timber
    // 1.15, wood-based panels 1.15, LVL 1.1.
    const Case cases[] = {
        {0, 1.25, "solid softwood"},       {1, 1.25, "solid hardwood"},
        {2, 1.15, "glulam"},               {3, 1.15, "glulam DIN 1052"},
        {4, 1.15, "OSB (panel)"},          {6, 1.15, "plywood (panel)"},
        {10, 1.1, "Kerto-S (LVL)"},        {11, 1.1, "Kerto-Q (LVL)"},
        {13, 1.1, "Furnierschichtholz"},   {17, 1.1, "beech LVL GL75"},
        {19, 1.1, "LVL"},                  {-11, 1.1, "LVL of an I-joist"},
        {12, 1.0, "steel plate: none"},
    };
    for (const Case& c : cases) {
        // kfi is a value of the fire part, the same under both codes.
        for (auto code : {ScopedDesignCode::EC5, ScopedDesignCode::DIN1052}) {
            ScopedDesignCode scope(code);
            EXPECT_DOUBLE_EQ(Get_Material_Kfi(c.type), c.kfi) << c.row;
        }
    }
}

TEST(LvlFireFactors, LvlTakesThePartialFactorOfTheAnnexSet) {
    // Every LVL type takes the set's field of "LVL, plywood, OSB" (EN
    // 1995-1-1 Table 2.3: 1.2, the built-in set), which the German annex
    // sets to 1.3 (NDP 2.4.1 Table NA.2: 1.3 for all timber and wood-based
    // materials).
    for (const char* name : {"Deutschland", "Standard"}) {
        const NadEC5Params ec5 = Shipped_EC5(name);
        NadEC5Params block = ec5;
        ScopedDesignCode code(ScopedDesignCode::EC5);
        Design_EC5_Nad_Params = &block;
        for (int type : {10, 11, 13, 18, 19, -11}) {
            EXPECT_DOUBLE_EQ(Get_Material_GammaM(type, 0, false), ec5.gamma_M_lvl_plywood_osb)
                << name << " type " << type;
            EXPECT_DOUBLE_EQ(Get_Material_GammaM(type, 0, true), ec5.gamma_M_accidental) << name;
        }
        const bool german = std::string(name) == "Deutschland";
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(13, 0, false), german ? 1.3 : 1.2) << name;
        Design_EC5_Nad_Params = nullptr;
    }
    // DIN 1052 (no annex block): 1.3 for every timber material.
    ScopedDesignCode din(ScopedDesignCode::DIN1052);
    EXPECT_DOUBLE_EQ(Get_Material_GammaM(13, 0, false), 1.3);
}

TEST(LvlFireFactors, KcrOfConnectionsAgreesWithTheMaterials) {
    struct Case {
        int type, grade;
        double kcr;
        const char* row;
    };
    // German annex NDP 6.1.7(2): kcr = 2.0 / fv,k of solid softwood,
    // 2.5 / fv,k of glulam; hardwood 0.67; other materials 1.0.
    const Case annex_rule[] = {
        {0, 5, 2.0 / 4.0, "C24, fv,k 4.0"},
        {2, 2, 2.5 / 3.5, "GL24h, fv,k 3.5"},
        {1, 0, 0.67, "hardwood"},
        {6, 0, 1.0, "plywood"},
    };
    const NadEC5Params germany = Shipped_EC5("Deutschland");
    ASSERT_EQ(germany.kcr_rule, 2);
    NadEC5Params block = germany;
    auto code = std::make_unique<ScopedDesignCode>(ScopedDesignCode::EC5);
    Design_EC5_Nad_Params = &block;
    for (const Case& c : annex_rule) {
        EXPECT_NEAR(Get_Kcr(c.type, c.grade), c.kcr, 1e-12) << c.row;
        EXPECT_DOUBLE_EQ(Get_Kcr(c.type, c.grade), Get_Kcr_Factor(c.type, c.grade, 100, 200)) << c.row;
    }
    // Any other rule: the set's two values (DIN EN 1995-1-1 6.1.7(2): 0.67).
    block.kcr_rule = 1;
    EXPECT_DOUBLE_EQ(Get_Kcr(0, 5), block.kcr_solid_glulam);
    EXPECT_DOUBLE_EQ(Get_Kcr(2, 2), block.kcr_solid_glulam);
    EXPECT_DOUBLE_EQ(Get_Kcr(6, 0), block.kcr_other);
    code.reset();
    // DIN 1052 has no kcr: 1.
    ScopedDesignCode din(ScopedDesignCode::DIN1052);
    EXPECT_DOUBLE_EQ(Get_Kcr(0, 5), 1.0);
}
