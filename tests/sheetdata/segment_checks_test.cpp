// The segment sheet's checks page: the section and G_0,05 of the
// lateral-torsional factor (the factor itself: tests/checks
// lateral_buckling_test.cpp) and the flange buckling factor against DIN EN
// 1995-1-1 eq. (6.25) to (6.29), worked out in the test.

#include "sheetdata/segment_checks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "materials/material_catalogue.h"
#include "model/settings.h"

namespace {

constexpr double PI = 3.14159265358979323846;

class SegmentChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Component_Settings();
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.material_type[0] = 0;  // softwood C24 (EN 338)
        c.grade[0] = 5;
        PartMaterial& p = c.part[0];
        p.fm_k = 24;
        p.e0_mean = 11000;
        p.e0_05 = 7400;
        p.g_mean = 690;
    }
    void TearDown() override { Reset_Component_Settings(); }
};

// G_0,05 of a part: a part holding its class's table moduli takes the
// class's own G_0,05, the tabled G_g,05 = 540 N/mm² of GL24h (EN 14080:2013
// Table 5: E_0,g,mean 11500, E_0,g,05 9600, G_g,mean 650 N/mm²), not the
// ratio 650 x 9600 / 11500 = 542.6; C24 of the DIN 1052 rule 2/3 G_mean =
// 460 N/mm². Moduli given by hand keep the ratio of the given values. The
// checks of both codes take the same value.
TEST_F(SegmentChecksTest, ShearModulusFifthPercentileOfTheTableWhereThePartHoldsIt) {
    ComponentSettings& c = Component_Settings();
    struct Case {
        int type, grade;
        double e_mean, e05, g_mean, g05;  // N/mm²
    };
    for (const Case k : {Case{2, 2, 11500, 9600, 650, 540}, Case{0, 5, 11000, 11000 * 2.0 / 3, 690, 460},
                         Case{2, 2, 11500, 9000, 650, 650 * 9000 / 11500.0},
                         Case{0, 5, 11000, 7400, 690, 690 * 7400 / 11000.0}}) {
        SCOPED_TRACE(testing::Message() << k.type << " " << k.e05);
        c.material_type[0] = k.type;
        c.grade[0] = k.grade;
        PartMaterial& p = c.part[0];
        p.e0_mean = 1000 * k.e_mean;  // kN/m²
        p.e0_05 = 1000 * k.e05;
        p.g_mean = 1000 * k.g_mean;
        EXPECT_NEAR(Part_G005(c, 0), 1000 * k.g05, 1e-6);
    }
}

// In fire the factor is formed on the residual section: the exposure case
// decides which sides char, with the depth β t + 7 mm or the depth entered.
TEST_F(SegmentChecksTest, FireSectionByExposureCaseAndCharringDepth) {
    ComponentSettings& c = Component_Settings();
    c.section_width = 20;
    c.fire_duration = 60;
    c.charring_auto = 0;
    Entered_Charring_Depth(c) = 3;
    struct Case {
        int exposure;
        double width, height;
    };
    for (const Case k : {Case{0, 14, 34}, Case{1, 14, 37}, Case{3, 14, 37}, Case{2, 17, 34}, Case{4, 17, 34}}) {
        Set_Beam_Fire_Exposure_Case(c, k.exposure);
        EXPECT_EQ(Beam_Fire_Exposure_Case(c), k.exposure);
        const KcritSection s = Kcrit_Section(c, 40, true);
        EXPECT_DOUBLE_EQ(s.width, k.width) << "case " << k.exposure;
        EXPECT_DOUBLE_EQ(s.height, k.height) << "case " << k.exposure;
    }
    // Automatic: softwood chars at 0.8 mm/min (DIN EN 1995-1-2 Table 3.1),
    // 60 minutes give 4.8 + 0.7 = 5.5 cm.
    c.charring_auto = 1;
    Set_Beam_Fire_Exposure_Case(c, 0);
    EXPECT_NEAR(Component_Charring_Depth(c), 5.5, 1e-9);
    const KcritSection s = Kcrit_Section(c, 40, true);
    EXPECT_NEAR(s.width, 9, 1e-9);
    // A floor loses the effective charring depth of each side (mm).
    c.Component_Variant = VARIANT_FLOOR;
    c.fire_group4_values = {10, 20, 5, 15};
    const KcritSection f = Kcrit_Section(c, 40, true);
    EXPECT_DOUBLE_EQ(f.width, 18);
    EXPECT_DOUBLE_EQ(f.height, 37);
}

// k_c of a flange by (6.25) to (6.29): λ = l_ef / (b / √12), β_c 0.2 for
// solid timber; C24 with E_0,05 7400 and f_c,0,k 21 N/mm² (EN 338).
// The depth of a floor's side without protection: none where not exposed,
// the entered one where set by hand, else beta_n t + k_0 d_0 (k_0 = 1 from
// t = 20 min, d_0 = 7 mm) of C24's beta_n = 0.8 mm/min or the user's rate,
// whatever the component holds for the side.
TEST_F(SegmentChecksTest, FloorSideDepthIsDerivedWhileAutomatic) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.fire_duration = 30;
    c.fire_exposure[0] = {0, 1, 1, 1};
    c.fire_exposure[3] = {1, 1, 0, 1};
    c.fire_group4_values = {2.0, 2.0, 12.5, 2.0};
    EXPECT_DOUBLE_EQ(Floor_Side_Unprotected_Depth(c, 0), 0.0);
    EXPECT_NEAR(Floor_Side_Unprotected_Depth(c, 1), 0.8 * 30 + 7, 1e-9);
    EXPECT_DOUBLE_EQ(Floor_Side_Unprotected_Depth(c, 2), 12.5);
    c.user_charring = 1;
    c.charring_rate = 0.65;
    EXPECT_NEAR(Floor_Side_Unprotected_Depth(c, 3), 0.65 * 30 + 7, 1e-9);
    // The section k_crit is formed on in fire: b - d_left - d_right, h - d_bottom.
    const KcritSection s = Kcrit_Section(c, 24, true);
    EXPECT_NEAR(s.width, c.section_width - (12.5 + 0.65 * 30 + 7) / 10, 1e-9);
    EXPECT_NEAR(s.height, 24 - (0.65 * 30 + 7) / 10, 1e-9);
}

TEST_F(SegmentChecksTest, FlangeKcBucklesAboutTheFlangeWidth) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.material_type = {0, 0, 0};
    c.grade = {5, 5, 5};
    c.part_width = {4, 10, 10};
    c.part_height = {30, 4, 4};
    auto expected = [](double b_mm, double lef_mm) {
        const double lambda = lef_mm / (b_mm / std::sqrt(12.0));
        const double rel = lambda / PI * std::sqrt(21.0 / 7400);
        const double k = 0.5 * (1 + 0.2 * (rel - 0.3) + rel * rel);
        return 1 / (k + std::sqrt(k * k - rel * rel));
    };
    // Within 1 %: the radius of gyration is taken as 0.289 b in practice.
    EXPECT_NEAR(Segment_Flange_Kc(c, 3, 1, 2.0), expected(100, 2000), 0.01 * expected(100, 2000));
    EXPECT_NEAR(Segment_Flange_Kc(c, 5, 2, 3.0), expected(100, 3000), 0.01 * expected(100, 3000));
    // Kinds 4 and 6 hold a flange on either side of the web: twice as wide.
    EXPECT_NEAR(Segment_Flange_Kc(c, 4, 1, 3.0), expected(200, 3000), 0.01 * expected(200, 3000));
    EXPECT_DOUBLE_EQ(Segment_Flange_Kc(c, 3, 0, 3.0), 1.0);
}

TEST(SegmentCheckInputs, TypedValuesAreClamped) {
    EXPECT_DOUBLE_EQ(Clamp_Factor_Input(0), 0.001);
    EXPECT_DOUBLE_EQ(Clamp_Factor_Input(0.8), 0.8);
    EXPECT_DOUBLE_EQ(Clamp_Length_Input(0.05), 0.1);
    EXPECT_DOUBLE_EQ(Clamp_Reference_Length(-1), 0.001);
}

}  // namespace
