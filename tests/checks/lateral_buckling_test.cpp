// Lateral-torsional buckling factor k_crit of the member checks against
// DIN EN 1995-1-1 (6.30)-(6.34), worked out in the test: the factor of a
// rectangle over the relative slenderness, glulam's raised stiffness product,
// and a segment's factor on its section, cold and on the residual section in
// fire.

#include "checks/lateral_buckling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/settings.h"
#include "nad/nad_set.h"
#include "sheetdata/segment_checks.h"

namespace {

TEST(LateralBuckling, KcritFollowsTheLateralTorsionalBucklingCurve) {
    // Section 10 x 40 cm, l_ef 5 m: g/s = 4 gives beta 0.281 (interpolation
    // table of the torsion constant); sigma_m,crit by DIN EN 1995-1-1 (6.31).
    const double g = 0.40, s = 0.10, e = 9.4e6, gm = 0.58e6, l = 5.0;
    const double w = s * g * g / 6.0;
    const double sigma = std::numbers::pi * std::sqrt(e * g * s * s * s / 12.0 * gm * 0.281 * g * s * s * s) / (l * w);
    const struct {
        double lambda, kcrit;
    } cases[] = {{0.5, 1.0}, {0.75, 1.0}, {1.0, 0.81}, {1.4, 0.51}, {2.0, 0.25}};
    for (const auto& c : cases) {
        const double fm = c.lambda * c.lambda * sigma;
        EXPECT_NEAR(Calc_Kcrit(0, 40, 10, l, fm, e, gm), c.kcrit, 1e-9) << c.lambda;
    }
    EXPECT_DOUBLE_EQ(Calc_Kcrit(0, 0, 10, l, 1, e, gm), 0.0);

    // Glulam: E G raised by the active set's factor, sigma_crit by its root.
    Nad_Reset_Set_State();
    Active_Nad_Set.number = 0;
    Active_Nad_Set.ec5.ltb_slenderness_factor = 1.4;
    const double fm = 1.0 * sigma * std::sqrt(1.4);  // lambda_rel,m = 1 with the raised product
    EXPECT_NEAR(Calc_Kcrit(1, 40, 10, l, fm, e, gm), 0.81, 1e-9);
    EXPECT_NEAR(Calc_Kcrit(0, 40, 10, l, fm, e, gm), 1.56 - 0.75 * std::pow(1.4, 0.25), 1e-9);
    Nad_Reset_Set_State();
}

class SegmentKcritTest : public ::testing::Test {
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

// k_crit of a rectangle b × h over l_ef, by (6.31) with the torsion constant
// of the rectangle from the series β = 1/3 − 0.21 (b/h) (1 − (b/h)⁴/12).
double Expected_Kcrit(double b, double h, double lef, double fm, double e005, double g005) {
    const double iz = h * b * b * b / 12, wy = b * h * h / 6;
    const double r = b / h;
    const double itor = (1.0 / 3 - 0.21 * r * (1 - r * r * r * r / 12)) * h * b * b * b;
    const double sigma = std::numbers::pi * std::sqrt(e005 * iz * g005 * itor) / (lef * wy);
    const double lambda = std::sqrt(fm / sigma);
    if (lambda <= 0.75) return 1;
    if (lambda <= 1.4) return 1.56 - 0.75 * lambda;
    return 1 / (lambda * lambda);
}

TEST_F(SegmentKcritTest, KcritOfSlenderBeamsFollowsTheCodeFormula) {
    ComponentSettings& c = Component_Settings();
    const double g005 = 690 * 7400.0 / 11000;
    EXPECT_NEAR(Part_G005(c.part[0]), g005, 1e-9);
    struct Case {
        double b_cm, h_cm, lef;
    };
    // Stocky (k_crit 1), middle branch, and the 1/λ² branch.
    for (const Case k : {Case{20, 30, 3}, Case{8, 40, 4}, Case{8, 40, 9}, Case{6, 60, 12}}) {
        c.section_width = k.b_cm;
        const double expected = Expected_Kcrit(k.b_cm / 100, k.h_cm / 100, k.lef, 24e3, 7400e3, g005 * 1e3);
        EXPECT_NEAR(Segment_Kcrit(c, k.h_cm, k.lef, false), expected, 0.005 * expected)
            << k.b_cm << " x " << k.h_cm << " over " << k.lef << " m";
    }
    c.section_width = 8;
    EXPECT_LT(Segment_Kcrit(c, 40, 9, false), 0.75);
}

// In fire the factor is formed on the residual section: softwood chars at
// 0.8 mm/min (DIN EN 1995-1-2 Table 3.1), 60 minutes on four sides give
// 4.8 + 0.7 = 5.5 cm, so 20 x 40 leaves 9 x 29.
TEST_F(SegmentKcritTest, FireKcritOnTheResidualSection) {
    ComponentSettings& c = Component_Settings();
    c.section_width = 20;
    c.fire_duration = 60;
    c.charring_auto = 1;
    Set_Beam_Fire_Exposure_Case(c, 0);
    EXPECT_NEAR(Segment_Kcrit(c, 40, 5, true),
                Expected_Kcrit(0.09, 0.29, 5, 24e3, 7400e3, 690 * 7400.0 / 11000 * 1e3), 0.005);
}

}  // namespace
