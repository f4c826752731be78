// Section values of the single section and of the built-up parts, checked
// against the rectangle formulas worked out in the test.

#include "sheetdata/section_values.h"

#include <gtest/gtest.h>

#include <array>

#include "combination/timber_params.h"
#include "materials/ijoist.h"
#include "materials/material_keys.h"
#include "model/settings.h"
#include "sheetdata/section_rules.h"

namespace {

class SectionValuesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_Component_Settings(); }
    void TearDown() override { Reset_Component_Settings(); }
};

TEST_F(SectionValuesTest, RectangleOfTwentyByThirty) {
    ComponentSettings& c = Component_Settings();
    c.section_width = 20;
    c.section_height = 30;
    c.alpha_t_timber = 4e-6;
    Calc_Section_Values();
    EXPECT_NEAR(c.section_area, 0.2 * 0.3, 1e-12);
    EXPECT_NEAR(c.section_inertia, 0.2 * 0.3 * 0.3 * 0.3 / 12, 1e-15);
    EXPECT_NEAR(c.section_inertia, 4.5e-4, 1e-15);
    EXPECT_NEAR(c.section_torsion_constant, 0.196 * 0.3 * 0.2 * 0.2 * 0.2, 1e-15);
    EXPECT_NEAR(c.section_torsion_constant, 4.704e-4, 1e-15);
    EXPECT_DOUBLE_EQ(c.thermal_expansion_current, 4e-6);

    // The long side is taken as a whatever the orientation.
    c.section_width = 30;
    c.section_height = 20;
    Calc_Section_Values();
    EXPECT_NEAR(c.section_torsion_constant, 4.704e-4, 1e-15);
    EXPECT_NEAR(c.section_inertia, 0.3 * 0.2 * 0.2 * 0.2 / 12, 1e-15);
}

TEST_F(SectionValuesTest, SaintVenantCoefficientInterpolatesTheTable) {
    struct Case {
        double r, eta;
    };
    const Case cases[] = {
        {0.5, 0.140},  {1, 0.140},    {1.5, 0.196},  {2.5, 0.246},       {3, 0.263},
        {5, 0.290},    {8, 0.306},    {505, 0.323}, {1000, 0.333}, {5000, 0.333},
    };
    for (const Case& k : cases) EXPECT_NEAR(Saint_Venant_Coefficient(k.r), k.eta, 1e-12) << "r = " << k.r;

    ComponentSettings& c = Component_Settings();
    c.section_width = c.section_height = 24;
    Calc_Section_Values();
    EXPECT_NEAR(c.section_torsion_constant, 0.140 * 0.24 * 0.24 * 0.24 * 0.24, 1e-15);
    c.section_width = 0;
    Calc_Section_Values();
    EXPECT_EQ(c.section_torsion_constant, 0);
    EXPECT_EQ(c.section_area, 0);
}

// Areas: [0..2] with the effective widths (part 0 with its width), [3..5]
// with the widths; second moments b h³ / 12; twin parts count twice.
TEST_F(SectionValuesTest, PartValuesWithTwinPartsDoubled) {
    const std::array<double, 3> w{10, 24, 16}, h{30, 6, 8}, o{9, 20, 14};
    const std::array<double, 6> single{h[0] * w[0], h[1] * o[1], h[2] * o[2], h[0] * w[0], h[1] * w[1], h[2] * w[2]};
    const std::array<double, 3> inertia{10 * 27000 / 12.0, 24 * 216 / 12.0, 16 * 512 / 12.0};
    struct Case {
        int kind;
        std::array<int, 3> twin;  // factor per part
    };
    const Case cases[] = {{0, {1, 1, 1}}, {1, {1, 1, 1}}, {2, {1, 1, 1}}, {3, {1, 1, 1}}, {4, {1, 2, 1}},
                          {5, {1, 1, 1}}, {6, {1, 2, 2}}, {7, {2, 1, 1}}, {8, {2, 1, 1}}};
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.part_width = w;
    c.part_height = h;
    c.part_effective_width = o;
    for (const Case& k : cases) {
        c.section_kind = k.kind;
        Calc_Section_Values();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.part_area[i], single[i] * k.twin[i], 1e-9) << "kind " << k.kind << " area " << i;
            EXPECT_NEAR(c.part_area[i + 3], single[i + 3] * k.twin[i], 1e-9) << "kind " << k.kind << " area " << i + 3;
            EXPECT_NEAR(c.part_inertia[i], inertia[i] * k.twin[i], 1e-9) << "kind " << k.kind << " inertia " << i;
        }
    }
}

}  // namespace

namespace {

// Parts with automatic values get k_m of the section and the library's
// values; every part gets k_def of the service class in force (the check
// parameters'), beside the settings: solid timber in class 3 takes 2.0
// (DIN EN 1995-1-1 Table 3.2).
TEST(SheetMaterialValuesTest, AutomaticPartsAndKdef) {
    Reset_Component_Settings();
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_REINFORCED_BEAM;
    c.material_type = {0, 0, 0};
    c.grade = {2, 2, 2};
    Check_Lib_Timber_Params().service_class = 2;  // service class 3
    c.section_width = 6;
    c.section_height = 30;
    c.part[0].auto_values = 1;
    c.part[0].fm_k = 0;
    Calc_Section_Values();
    EXPECT_EQ(c.part[0].factor, 1.0);  // h = 300 mm > 4 · 60 mm
    EXPECT_GT(c.part[0].fm_k, 0);
    EXPECT_EQ(Derived_Material_Values().part_kdef, (std::array<double, 3>{2.0, 2.0, 2.0}));
    Check_Lib_Timber_Params().service_class = 0;
    c.section_width = 10;
    c.part[0].auto_values = 0;
    c.part[0].factor = 0.5;
    Calc_Section_Values();
    EXPECT_EQ(c.part[0].factor, 0.5);  // entered values stay
    c.part[0].auto_values = 1;
    Calc_Section_Values();
    EXPECT_EQ(c.part[0].factor, 0.7);
    Reset_Component_Settings();
}

// Automatic values of I-joists are the maker's M_k and V_k of the product
// (held ×1000 where the strengths are); beech LVL panels get the panel
// values instead of keeping stale ones.
TEST_F(SectionValuesTest, AutomaticValuesOfJoistsAndBeechPanels) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 2;
    c.material_type[0] = MT_STEICO_JOIST;
    c.grade[0] = 0;
    c.part[0].auto_values = 1;
    Calc_Sheet_Material_Values();
    const I_Joist_Product* p = Find_I_Joist_Key(MT_STEICO_JOIST, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(c.part[0].fm_k, p->value35 * 1000);
    EXPECT_DOUBLE_EQ(c.part[0].fv_k, p->value36 * 1000);

    c.material_type[0] = MT_STEICO_LVL_PART;
    c.loading_mode[0] = 4;
    c.part[0] = PartMaterial{};
    Calc_Sheet_Material_Values();
    EXPECT_GT(c.part[0].fm_k, 0);
    EXPECT_GT(c.part[0].e0_mean, 0);
}

}  // namespace
