#include "connections/conn_vibration.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vibration_tests {

namespace {

struct Case {
    double x;
    double expected;
};

// b over a follows the straight pieces of the velocity criterion through
// (0.5, 150), (1, 120), (2, 80) and (4, 50); outside its range -1.
TEST(VibrationLimitB, FollowsTheCurveAndRejectsOutOfRange) {
    const Case cases[] = {{0.499, 150.06}, {0.5, 150.0},  {0.75, 135.0},  {1.0, 120.0}, {1.5, 100.0},
                          {2.0, 80.0},     {3.0, 65.0},   {4.0, 50.0},    {4.0009, 49.9865},
                          {4.001, -1.0},   {0.4989, -1.0}, {-3.0, -1.0},  {100.0, -1.0}};
    for (const Case& c : cases) EXPECT_NEAR(Calc_Vibration_Limit_B(c.x), c.expected, 1e-9) << "a = " << c.x;
    EXPECT_EQ(Calc_Vibration_Limit_B(std::numeric_limits<double>::quiet_NaN()), -1.0);
    EXPECT_EQ(Calc_Vibration_Limit_B(std::numeric_limits<double>::infinity()), -1.0);
}

TEST(VibrationSpanRatio, PiecewiseFactorAndPolynomial) {
    const Case cases[] = {{0.0, 0.912}, {0.05, 0.915}, {0.65, 1.025}, {0.89, 1.375}, {0.9, 2.0},
                          {1.5, 2.0},   {-0.1, 0.906}, {0.35, 0.9425}};
    for (const Case& c : cases) EXPECT_NEAR(Calc_Span_Ratio_Factor(c.x), c.expected, 1e-12) << "r = " << c.x;
    // The fitted curve is close to 1 at equal spans (the sum of its
    // coefficients, 0.999285) and 1.55743 for a single span.
    EXPECT_NEAR(Calc_Span_Ratio_Poly(5.0, 5.0), 0.999285, 1e-12);
    EXPECT_NEAR(Calc_Span_Ratio_Poly(0.0, 5.0), 1.55743, 1e-12);
    const double r = 0.5;
    EXPECT_NEAR(Calc_Span_Ratio_Poly(2.0, 4.0),
                1.55743 - 1.763639 * r + 5.954181 * r * r - 11.35562 * r * r * r + 10.29283 * std::pow(r, 4) -
                    3.685897 * std::pow(r, 5),
                1e-12);
    EXPECT_EQ(Calc_Span_Ratio_Poly(2.0, 0.0), -1.0);
}

// f1 = pi/(2 l^2) sqrt(EI/m) (DIN EN 1995-1-1 eq. (7.5)).
TEST(VibrationFrequency, NaturalAndTwoWayFrequencies) {
    const double l = 4.5, EI = 2.5e6, m = 80.0, b = 6.0, EIq = 1.0e5;
    const double f1 = M_PI / (2 * l * l) * std::sqrt(EI / m);
    EXPECT_NEAR(Calc_Natural_Frequency(l, EI, m), f1, 1e-9 * f1);
    EXPECT_NEAR(Calc_Two_Way_Frequency(l, b, EI, EIq, m),
                f1 * std::sqrt(1 + std::pow(l / b, 4) * EIq / EI), 1e-9 * f1);
    EXPECT_NEAR(Calc_Plate_Frequency_Factor(1.0), std::sqrt(2.0), 1e-15);
    // A floor with transverse stiffness equal to the longitudinal one.
    EXPECT_NEAR(Calc_Two_Way_Frequency(l, l, EI, EI, m), f1 * std::sqrt(2.0), 1e-9 * f1);
}

// Stiffness values that would give a root of a negative number or a
// division by zero are rejected with -1 instead of a NaN.
TEST(VibrationFrequency, InvalidStiffnessGivesSentinelNotNaN) {
    EXPECT_EQ(Calc_Natural_Frequency(4.0, -1.0, 80.0), -1.0);
    EXPECT_EQ(Calc_Natural_Frequency(4.0, 1e6, 0.0), -1.0);
    EXPECT_EQ(Calc_Natural_Frequency(0.0, 1e6, 80.0), -1.0);
    EXPECT_EQ(Calc_Two_Way_Frequency(4.0, 5.0, 1e6, -1.0, 80.0), -1.0);
    EXPECT_EQ(Calc_Two_Way_Frequency(4.0, 0.0, 1e6, 1e5, 80.0), -1.0);
    EXPECT_EQ(Calc_Stiffness_Ratio_Term(4.0, 5.0, -10.0, 2.0), -1.0);
    EXPECT_EQ(Calc_Stiffness_Ratio_Term(4.0, 0.0, 10.0, 2.0), -1.0);
    EXPECT_EQ(Calc_Plate_Frequency_Factor(0.0), -1.0);
}

TEST(VibrationStiffnessRatio, FourthRootOfTheRatio) {
    EXPECT_NEAR(Calc_Stiffness_Ratio_Term(4.0, 5.0, 10.0, 0.0), 0.8 * std::pow(1000.0, 0.25), 1e-12);
    EXPECT_NEAR(Calc_Stiffness_Ratio_Term(4.0, 5.0, 10.0, -5.0), 0.8 * std::pow(1000.0, 0.25), 1e-12);
    EXPECT_NEAR(Calc_Stiffness_Ratio_Term(4.0, 5.0, 1e-5, 1e-6), 0.8 * std::pow(10.0, 0.25), 1e-12);
    EXPECT_NEAR(Calc_Stiffness_Ratio_Term(3.0, 6.0, 16.0, 1.0), 1.0, 1e-12);
}

// DIN EN 1995-1-2 eq. (3.8): t_a = min(2 t_f, t_f + 25/(k3 beta)).
TEST(FireTimeTa, BothFormsAgreeWhenCharringStartsAtFailure) {
    EXPECT_NEAR(Calc_Fire_Time_Ta(1, 30, 30, 25, 0.65, 1, 2), 30 + 25 / 1.3, 1e-12);
    EXPECT_NEAR(Calc_Fire_Time_Ta(0, 30, 30, 25, 0.65, 1, 2), 30 + 25 / 1.3, 1e-12);
    EXPECT_NEAR(Calc_Fire_Time_Ta(1, 10, 10, 25, 0.65, 1, 2), 20.0, 1e-12);
    // eq. (3.9): t_a = (25 - (t_f - t_ch) k2 beta)/(k3 beta) + t_f.
    EXPECT_NEAR(Calc_Fire_Time_Ta(0, 40, 20, 25, 0.65, 0.8, 2), (25 - 20 * 0.8 * 0.65) / 1.3 + 40, 1e-12);
}

}  // namespace

}  // namespace vibration_tests
