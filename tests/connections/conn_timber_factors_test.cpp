/*
 * Checks small timber design formulas one call at a time against hand values, with no design code
 * set up first. Many cases sit on a limit or just past it, to fix which side the limit belongs to.
 * Invalid input mostly shows up as a -1 result, but some functions answer with a neutral 1 or 0
 * instead, so callers cannot test for -1 alone.
 */
#include "connections/conn_timber_factors.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// DIN EN 1995-1-1 eq. (6.62) with k_n = 5 (solid timber), h = 200,
// alpha = 0.5, x = 100, i = 0: k_v = 5/(sqrt(200)(0.5 + 0.8 * 0.5 *
// sqrt(2 - 0.25))); capped at 1 for a shallow notch.
TEST(TimberFactors, NotchShearFactor) {
    const double expected = 5.0 / (std::sqrt(200.0) * (0.5 + 0.8 * 0.5 * std::sqrt(2.0 - 0.25)));
    EXPECT_NEAR(Calc_Notch_Shear_Factor(5.0, 0.0, 200.0, 0.5, 100.0), expected, 1e-12);
    // Uncapped, this notch would give about 1.63: the slope raises the numerator to 5.39, and the
    // denominator is only 3.30. The cap returns exactly 1.
    EXPECT_EQ(Calc_Notch_Shear_Factor(5.0, 1.0, 200.0, 0.95, 10.0), 1.0);
    const double with_slope = 5.0 * (1 + 1.1 * 1.0 / std::sqrt(200.0)) /
                              (std::sqrt(200.0) * (0.5 + 0.8 * 0.5 * std::sqrt(2.0 - 0.25)));
    EXPECT_NEAR(Calc_Notch_Shear_Factor(5.0, 1.0, 200.0, 0.5, 100.0), with_slope, 1e-12);
}

TEST(TimberFactors, GuardedFormulasAndTheirSentinels) {
    struct Case {
        double value, expected;
    };
    // The stepped factor falls by 0.005 per unit from 250 to 500 (4 - 250 * 0.005 = 2.75), then by
    // 0.0015 up to 1000, and stays at 2. The hole clearance grows from 1 to 2 to 3, with 24 itself
    // still in the middle step. A zero divisor gives -1 in Calc_Ratio_0008, but a zero second
    // argument gives 1 in Calc_Power_Ratio_Factor.
    const Case cases[] = {
        {Calc_Stepped_Linear_Factor(250), 4},       {Calc_Stepped_Linear_Factor(250.1), 3.9995},
        {Calc_Stepped_Linear_Factor(500), 2.75},    {Calc_Stepped_Linear_Factor(750), 2.375},
        {Calc_Stepped_Linear_Factor(1000), 2.0},    {Calc_Stepped_Linear_Factor(1000.1), 2.0},
        {Calc_Mean_Or_Weighted(0, 2, 4), 3},        {Calc_Mean_Or_Weighted(1, 2, 4), 2.706},
        {Calc_Mean_Or_Weighted(2, 2, 4), -1},       {Calc_Min_Plus_Share(0, 3, 5, 10), 3},
        {Calc_Min_Plus_Share(1, 3, 5, 10), 4.5},    {Calc_Min_Plus_Share(-1, 3, 5, 10), -1},
        {Calc_Size_Factor_450(300), 1},             {Calc_Size_Factor_450(900), std::sqrt(0.5)},
        {Calc_Size_Factor_450(0), -1},              {Calc_Cubic_Moment_Term(2, 1, 2), (3 - 0.25) * 2 / 8},
        {Calc_Cubic_Moment_Term(2, 1, 0), -1},      {Calc_Ratio_0008(5, 2), 0.02},
        {Calc_Ratio_0008(5, 0), -1},                {Calc_Half_Product(1, 2, 3, 4), 12},
        {Calc_Half_Product(1, 2, 0, 4), -1},        {Calc_Power_Ratio_Factor(1, 2, 2), 1.5 * 1.84},
        {Calc_Power_Ratio_Factor(1, 0, 2), 1},      {Calc_Hole_Clearance_Diameter(12), 13},
        {Calc_Hole_Clearance_Diameter(16), 18},     {Calc_Hole_Clearance_Diameter(24), 26},
        {Calc_Hole_Clearance_Diameter(24.001), 27.001}, {Calc_Max_Min_Ratio_Factor(0, 2, 4), 1.3},
        {Calc_Max_Min_Ratio_Factor(0, 1, 20), 2},   {Calc_Max_Min_Ratio_Factor(1, 1, 20), 1.2},
        {Calc_Length_Ratio_Factor(10, 5, 2), (1 - 2.0 * 5 / 50) * 2}, {Calc_Length_Ratio_Factor(10, 2, 5), 1},
        {Calc_Angle_Stiffness_Factor(1, 0, 1, 0.5), 1e-7}, {Calc_Angle_Strength(0.5, 0, 1, 1), 0},
        {Calc_Angle_Stiffness_Factor(3, 1, 1, 0), 1},
    };
    // The calls have already run while the table was built, so the index is the one pointer to the
    // failing function.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(cases[i].value, cases[i].expected, 1e-12) << "case " << i;
}

TEST(TimberFactors, InteractionAndRatioFactors) {
    // e = a d = 2; 1/sqrt((2/(0.75 * 4))^2 + 1 + (1 * 2/4)^2)
    EXPECT_NEAR(Calc_Interaction_Factor_075(2, 4, 4, 1), 1 / std::sqrt(4.0 / 9 + 1 + 0.25), 1e-12);
    EXPECT_NEAR(Calc_Interaction_Factor_15(2, 4, 4, 1), 1 / std::sqrt(1.0 / 9 + 1 + 0.25), 1e-12);
    double e = 0, d = 0;
    // The outputs are e = (2 + 4) / 10 and d = 4 / (2 + 4); d is overwritten by the next call.
    EXPECT_NEAR(Calc_Two_Ratio_Factor(10, 2, 4, &e, &d), (4.0 / 6) * (2 * (1.0 / 9) + 1) * (2 - 0.6), 1e-12);
    EXPECT_NEAR(e, 0.6, 1e-15);
    EXPECT_NEAR(d, 4.0 / 6, 1e-15);
    EXPECT_NEAR(Calc_Cubic_Ratio_Factor(4, 1, 2, &d), (1 - 3 * 0.0625 + 2 * 0.015625) * 2, 1e-12);
    EXPECT_NEAR(d, 0.25, 1e-15);
    // Uses 1 - 0.25 = 0.75 in 3 x^2 - 2 x^3, which equals the 0.84375 of the line above, then adds
    // the factor 1.3.
    EXPECT_NEAR(Calc_Cubic_Ratio_Factor_Complement(4, 1, 2), (3 * 0.5625 - 2 * 0.421875) * 1.3 * 2, 1e-12);
    // Along the grain the angle strength is f itself; across it f2-governed.
    EXPECT_NEAR(Calc_Angle_Strength(0.0, 10, 2, 3), 10.0, 1e-12);
    EXPECT_NEAR(Calc_Angle_Strength(M_PI / 2, 10, 2, 3), 4.0, 1e-9);
    EXPECT_EQ(Is_Four_Times_Rule_A(1, 3, 1, 6), 1);
    EXPECT_EQ(Is_Four_Times_Rule_A(1.1, 3, 1, 6), 0);
    // The limit itself passes: 9 = 4 * 2 + 1.
    EXPECT_EQ(Is_Four_Times_Rule_B(9, 2, 1), 1);
    EXPECT_EQ(Is_Four_Times_Rule_B(8.9, 2, 1), 0);
}

TEST(TimberFactors, NailOrScrewKindAndUserScrewDefaults) {
    const int yes[] = {0, 1, 10, 24, 34, 43, 46};
    // 25, 29 and 30, the gap between the accepted kinds, are used for a connector, a dowel and a
    // bolt in the neighbouring tests.
    const int no[] = {-2, -1, 25, 29, 30, 33, 47, 100};
    for (int k : yes) EXPECT_TRUE(Is_Nail_Or_Screw_Kind(k)) << k;
    for (int k : no) EXPECT_FALSE(Is_Nail_Or_Screw_Kind(k)) << k;

    UserScrewDefaults r;
    ASSERT_TRUE(Init_User_Screw_Defaults(43, r));
    // The name is padded with blanks to 26 characters, so a comparison with the bare word would
    // fail.
    EXPECT_EQ(r.system_name, "Assy" + std::string(22, ' '));
    EXPECT_EQ(r.flag, 1);
    EXPECT_EQ(r.ints, (std::array<int, 7>{1, 6, 2, 0, 0, 0, 1}));
    EXPECT_EQ(r.values, (std::array<double, 8>{8.0, 10.0, 5.0, 100.0, 20.0, 20.0, 28.0, 90.0}));
    ASSERT_TRUE(Init_User_Screw_Defaults(44, r));
    EXPECT_EQ(r.system_name.substr(0, 5), "Spax ");
    EXPECT_EQ(r.system_name.size(), 26u);
    EXPECT_EQ(r.ints, (std::array<int, 7>{1, 1, 2, 0, 0, 0, 3}));
    UserScrewDefaults untouched;
    untouched.flag = 7;
    // Kind 14 has no defaults: the call returns false and must leave the record as it was.
    EXPECT_FALSE(Init_User_Screw_Defaults(14, untouched));
    EXPECT_EQ(untouched.flag, 7);
    EXPECT_TRUE(untouched.system_name.empty());
}

// DIN EN 1995-1-1 6.3.2 and 8.3.1.2.
TEST(TimberFactors, BucklingAndMinimumThickness) {
    EXPECT_EQ(Get_Straightness_Factor(0), 0.2);
    EXPECT_EQ(Get_Straightness_Factor(1), 0.2);
    EXPECT_EQ(Get_Straightness_Factor(2), 0.1);
    EXPECT_EQ(Get_Straightness_Factor(-10), 0.1);
    EXPECT_NEAR(Calc_Instability_Factor_K(0.2, 0.2), 0.51, 1e-15);
    // The formula alone gives 1 / (0.51 + sqrt(0.2601 - 0.04)) = 1.02, so the cap at 1 decides.
    EXPECT_EQ(Calc_Buckling_Factor_Kc(0.51, 0.2), 1.0);
    // lambda_rel = 1.2, beta_c = 0.1: k = 0.5 (1 + 0.09 + 1.44) = 1.265.
    const double k = Calc_Instability_Factor_K(0.1, 1.2);
    EXPECT_NEAR(k, 1.265, 1e-15);
    EXPECT_NEAR(Calc_Buckling_Factor_Kc(k, 1.2), 1 / (1.265 + std::sqrt(1.265 * 1.265 - 1.44)), 1e-12);
    // A zero divisor yields 0 here, not -1.
    EXPECT_EQ(Calc_Relative_Slenderness(21, 0), 0.0);
    EXPECT_NEAR(Calc_Relative_Slenderness(21, 14.583), std::sqrt(21 / 14.583), 1e-12);
    EXPECT_NEAR(Calc_Root_Ratio_Over_Pi(3000, 21, 11000), 3000 / 3.14159265359 * std::sqrt(21.0 / 11000), 1e-9);
    EXPECT_NEAR(Calc_Root_Product_Ratio(2, 3, 12, 4), 3.0, 1e-15);
    // The larger of two terms governs: 7 d = 28 beats (52 - 30) * 350 / 400 = 19.25, while for d =
    // 6 and density 420 the second term, 50.4, beats 42.
    EXPECT_EQ(Calc_Min_Thickness_Nailed(4, 350), 28.0);
    EXPECT_NEAR(Calc_Min_Thickness_Nailed(6, 420), (78 - 30) * 420 / 400.0, 1e-12);
    EXPECT_EQ(Calc_Min_Thickness_Splitting(4, 350), 56.0);
    EXPECT_NEAR(Calc_Min_Thickness_Splitting(6, 420), (78 - 30) * 420 / 200.0, 1e-12);
}

}  // namespace
