/*
 * Checks the factors that modify strengths in a joint or member design: size and depth factors,
 * partial factors, the buckling factor, and the fire factors with the charring depth. Most
 * expectations repeat the formula of the standard beside the call, with inputs placed on both
 * sides of caps and limits. Size and partial factors depend on the design code, so those tests
 * open a ScopedDesignCode first, and the partial factor test also writes into its block before
 * calling. One test differs in kind: it builds up a cross-section by repeated calls on the same
 * four running sums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_factors.h"
#include "materials/fire_factors.h"
#include "nad/nad_set.h"

TEST(ConnFactors, GlulamSizeFactorUsesTheExponentOfEachCode) {
    struct Case {
        double h, ec5, din;
    };
    // DIN EN 1995-1-1 3.3(3): min((600/h)^0.1, 1.1); DIN 1052: exponent 0.14.
    const Case cases[] = {{300, std::pow(2.0, 0.1), 1.1},
                          {500, std::pow(1.2, 0.1), std::pow(1.2, 0.14)},
                          {100, 1.1, 1.1},
                          {600, 1.0, 1.0},
                          {700, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        {
            ScopedDesignCode code(ScopedDesignCode::EC5);
            EXPECT_NEAR(Get_Glulam_Size_Factor(c.h), c.ec5, 1e-12);
            // Type 2 is glulam, so the general function must agree with the special one.
            EXPECT_NEAR(Get_Material_Depth_Factor(2, 0, c.h), c.ec5, 1e-12);
        }
        ScopedDesignCode code(ScopedDesignCode::DIN1052);
        EXPECT_NEAR(Get_Glulam_Size_Factor(c.h), c.din, 1e-12);
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // A plain number, so that an error shared by the table expression and the library would still
    // show.
    EXPECT_NEAR(Get_Glulam_Size_Factor(500), 1.0259, 5e-5);
}

TEST(ConnFactors, DepthFactorOfSolidTimberAndLvl) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // DIN EN 1995-1-1 3.2(3): min((150/h)^0.2, 1.3) for rho_k <= 700.
    EXPECT_NEAR(Get_Material_Depth_Factor(0, 5, 100), std::pow(1.5, 0.2), 1e-12);
    EXPECT_NEAR(Get_Material_Depth_Factor(0, 5, 100), 1.0845, 5e-5);
    // (150 / 20)^0.2 is about 1.50, so the cap of 1.3 applies.
    EXPECT_NEAR(Get_Material_Depth_Factor(0, 5, 20), 1.3, 1e-12);
    EXPECT_DOUBLE_EQ(Get_Material_Depth_Factor(0, 5, 200), 1.0);
    EXPECT_DOUBLE_EQ(Get_Material_Depth_Factor(1, 7, 100), 1.0);  // D70, rho_k 800 kg/m3
    EXPECT_NEAR(Get_Material_Depth_Factor(10, 0, 200), std::pow(1.5, 0.12), 1e-12);
    EXPECT_NEAR(Get_Material_Depth_Factor(19, 0, 200), std::pow(1.5, 0.15), 1e-12);
    EXPECT_DOUBLE_EQ(Get_Material_Depth_Factor(18, 0, 200), 1.0);
    // This type has no lower limit of 1: beyond the 300 mm reference depth the factor drops to
    // about 0.966, and clamping it would overstate the strength.
    EXPECT_NEAR(Get_Material_Depth_Factor(18, 0, 400), std::pow(0.75, 0.12), 1e-12);
    EXPECT_DOUBLE_EQ(Get_Material_Depth_Factor(6, 0, 100), 1.0);
}

TEST(ConnFactors, PartialFactors) {
    {
        ScopedDesignCode code(ScopedDesignCode::EC5);
        // Both values differ from the usual 1.3, so a factor read from the wrong place shows up.
        // They must be set while this scope is alive.
        code.block().gamma_M_lvl_plywood_osb = 1.25;
        code.block().gamma_M_connections = 1.35;
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(0, 0, false), 1.3);
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(6, 0, false), 1.25);
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(13, 0, false), 1.25);  // LVL: "LVL, plywood, OSB" (Table 2.3)
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(2, 0, false), 1.3);    // glulam
        EXPECT_DOUBLE_EQ(Get_Material_GammaM(0, 0, true), 1.0);
        EXPECT_DOUBLE_EQ(Get_Connection_GammaM(), 1.35);
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_DOUBLE_EQ(Get_Material_GammaM(13, 0, false), 1.3);
    EXPECT_DOUBLE_EQ(Get_Connection_GammaM(), 1.3);
    const struct {
        int mode;
        double gamma;
    } modes[] = {{1, 1.3}, {8, 1.3}, {27, 1.3}, {4, 1.2}, {28, 1.2}, {6, 1.1}, {29, 1.1}, {0, -1}, {30, -1}};
    for (const auto& m : modes) EXPECT_DOUBLE_EQ(Get_Failure_Mode_GammaM_1052(m.mode), m.gamma) << m.mode;
}

TEST(ConnFactors, KcOfColumnBuckling) {
    // DIN EN 1995-1-1 (6.25)-(6.29): C24, h = 100, l_ef = 2000.
    const double e05 = 7400, fc = 21, h = 100, l = 2000, beta = 0.2;
    const double lambda = l / (0.289 * h);
    const double rel = lambda / std::numbers::pi * std::sqrt(fc / e05);
    const double k = 0.5 * (1 + beta * (rel - 0.3) + rel * rel);
    const double expected = 1.0 / (k + std::sqrt(k * k - rel * rel));
    double rel_out = 0;
    EXPECT_NEAR(Calc_Kc_Generic(e05, fc, beta, l, h, nullptr, nullptr, &rel_out, nullptr), expected, 1e-12);
    EXPECT_NEAR(rel_out, rel, 1e-12);
    // A relative slenderness of 0.06 would give about 1.05 from the formula, so the result is
    // limited to 1.
    EXPECT_DOUBLE_EQ(Calc_Kc_Generic(e05, fc, beta, 100, h, nullptr, nullptr, nullptr, nullptr), 1.0);
}

TEST(ConnFactors, StripAccumulationGivesTheRectangleValues) {
    // Two strips 0..10 and 10..20 of area 50 each (c (n - 1) with n = 2): a
    // rectangle 5 x 20 about its own centroid.
    double i = 0, z = 0, s = 0, a = 0;
    // The sums must start at zero and pass through both calls. Each strip adds 5 * 10^3 / 12 =
    // 416.7 about its own axis and 50 * 5^2 = 1250 for its distance from the common centroid at
    // 10, in total 3333.3.
    Accumulate_Strip_Section(&i, &z, &s, &a, 0, 10, 50, 2);
    Accumulate_Strip_Section(&i, &z, &s, &a, 10, 20, 50, 2);
    // Null outputs are accepted, and the sums checked below stay unchanged.
    Accumulate_Strip_Section(nullptr, nullptr, nullptr, nullptr, 10, 20, 50, 2);
    EXPECT_DOUBLE_EQ(a, 100.0);
    EXPECT_DOUBLE_EQ(z, 10.0);
    EXPECT_NEAR(i, 5.0 * 20 * 20 * 20 / 12.0, 1e-9);
}

TEST(ConnFireFactors, KfiK0AndKmodFire) {
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(0), 1.25);
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(2), 1.15);
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(-12), 1.1);
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(12), 1.0);
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(20), 1.0);
    EXPECT_DOUBLE_EQ(Get_Material_Kfi(-14), 1.0);

    EXPECT_DOUBLE_EQ(Calc_K0_Fire(0, 10, 0), 0.5);
    EXPECT_DOUBLE_EQ(Calc_K0_Fire(0, 25, 0), 1.0);
    EXPECT_DOUBLE_EQ(Calc_K0_Fire(1, 10, 30), 1.0 / 3.0);
    // The build-up time is at least 20 min, so 15 gives 10 / 20 and not 10 / 15.
    EXPECT_DOUBLE_EQ(Calc_K0_Fire(1, 10, 15), 0.5);

    // Case 0 chars all four sides: 2 mm each leaves 96 x 196 with a perimeter of 584. Case 1
    // leaves one side of the depth unburnt, hence 96 x 198 and a perimeter of 96 + 2 * 198.
    EXPECT_DOUBLE_EQ(Calc_Kmod_Fire(0, 2, 100, 200), 1.0 - 584.0 / (225.0 * 18816.0));
    EXPECT_DOUBLE_EQ(Calc_Kmod_Fire(1, 2, 100, 200), 1.0 - (96.0 + 2 * 198.0) / (225.0 * 96 * 198));
    EXPECT_DOUBLE_EQ(Calc_Kmod_Fire(5, 2, 100, 200), 1.0);
    EXPECT_DOUBLE_EQ(Calc_Kmod_Fire(0, 60, 100, 200), 0.001);
    // Both residual sides are negative here (-140 and -40), so their product is positive; testing
    // the area alone would miss that nothing is left.
    EXPECT_DOUBLE_EQ(Calc_Kmod_Fire(0, 120, 100, 200), 0.001);  // both sides burnt through
}

TEST(ConnFireFactors, EffectiveCharringDepth) {
    const double beta = 0.65;
    // Unprotected: d_ef = beta t + k0 d0 (DIN EN 1995-1-2 (4.1)).
    EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, 10, 0, 0, 0, 0), 10.0, 1e-12);
    EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, 30, 0, 0, 0, 0), 26.5, 1e-12);

    // Charring starts with the failure of the protection at 30 min:
    // 2 beta until t_a = min(2 t_f, t_f + 25/(2 beta)), beta beyond
    // (DIN EN 1995-1-2 3.4.3.2, (3.8)).
    const double t_a = std::min(60.0, 30.0 + 25.0 / (2 * beta));
    const struct {
        double t, expected;
    } failing[] = {
        {10, 7.0 * 10 / 30},                  // before charring: the zero-strength layer only
        {40, 2 * beta * 10 + 7},
        {t_a, 25.0 + 7},
        {60, 25.0 + beta * (60 - t_a) + 7},  // keeps growing after t_a
        {90, 25.0 + beta * (90 - t_a) + 7},
    };
    for (const auto& c : failing)
        EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, c.t, 30, 30, 1, 2), c.expected, 1e-9) << c.t;

    // Charring from 20 min behind the protection at k2 beta, failure at
    // 30 min, then 2 beta until 25 mm ((3.9)), then beta.
    const double k2 = 0.8;
    // 0.8 * 0.65 * 10 = 5.2 mm are already charred when the protection fails, so the fast phase
    // has 19.8 mm left and ends at about 45.2 min.
    const double at_failure = k2 * beta * 10;
    const double t_a2 = 30 + (25 - at_failure) / (2 * beta);
    EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, 25, 30, 20, k2, 2), k2 * beta * 5 + 7, 1e-9);
    EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, 35, 30, 20, k2, 2), at_failure + 2 * beta * 5 + 7, 1e-9);
    EXPECT_NEAR(Calc_Effective_Charring_Depth(beta, 70, 30, 20, k2, 2), 25 + beta * (70 - t_a2) + 7, 1e-9);
    EXPECT_GT(Calc_Effective_Charring_Depth(beta, 120, 30, 20, k2, 2),
              Calc_Effective_Charring_Depth(beta, 90, 30, 20, k2, 2));
}
