#include "steel/plate_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlateStresses, WorkedExample) {
    // n = (1, 2, 3) kN/m, m = (6, 7, 8) kNm/m, t = 10 cm: n/t and 6 m/t^2 in N/mm2.
    PlateStresses s;
    ASSERT_EQ(Calc_Plate_Stresses({1, 2, 3, 0, 0, 6, 7, 8}, 10, &s), 1);
    EXPECT_NEAR(s[7], 3.61, 1e-12);
    EXPECT_NEAR(s[8], 4.22, 1e-12);
    EXPECT_NEAR(s[9], 4.83, 1e-12);
    EXPECT_NEAR(s[12], 4.8396, 5e-5);
    EXPECT_NEAR(s[0], 0.01 - 3.6, 1e-12);
    // principal stresses of the upper face: mean +- R
    EXPECT_NEAR(s[10], (3.61 + 4.22) / 2 + s[12], 1e-12);
}

TEST(PlateStresses, PureBendingShearAndZeroThickness) {
    PlateStresses s;
    Calc_Plate_Stresses({0, 0, 0, 0, 0, 5, 0, 0}, 2, &s);
    const double sm = 6 * 5 / (0.02 * 0.02) / 1000;   // 6 m/t^2 in N/mm2 (kNm/m, t in m)
    EXPECT_NEAR(s[7], sm, 1e-9);
    EXPECT_NEAR(s[0], -sm, 1e-9);
    EXPECT_NEAR(s[19], sm, 1e-9);
    EXPECT_EQ(std::fabs(s[25]), 1);
    // Transverse shear: 1.5 q/t at the middle plane, comparison sqrt(3) times that.
    Calc_Plate_Stresses({0, 0, 0, 40, 0, 0, 0, 0}, 2, &s);
    const double tq = 1.5 * 40 / 0.02 / 1000;
    EXPECT_NEAR(s[18], tq, 1e-12);
    EXPECT_EQ(s[24], 0);
    EXPECT_NEAR(s[19], std::sqrt(3.0) * tq, 1e-9);
    EXPECT_NEAR(s[25], 0, 1e-12);
    Calc_Plate_Stresses({1, 2, 3, 4, 5, 6, 7, 8}, 0, &s);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(s[i], 0) << i;   // positions keep their rules
    PlateUtilisations u;
    const double fd[4] = {213.6, 213.6, 123.3, 213.6};
    Calc_Plate_Utilisations(PLATE_CHECK_COMPRESSION | PLATE_CHECK_TENSION | PLATE_CHECK_SHEAR | PLATE_CHECK_COMPARISON,
                            fd, &s, &u);
    EXPECT_EQ(u[4], 0);
}

TEST(PlateStresses, UtilisationsOfAGrade) {
    SteelPlate plate{2.0, PLATE_CHECK_COMPRESSION | PLATE_CHECK_TENSION | PLATE_CHECK_COMPARISON, 0, 1.1};
    PlateForces f{0, 0, 0, 0, 0, 5, 0, 0};
    PlateStresses s;
    PlateUtilisations u;
    ASSERT_EQ(Check_Steel_Plate(&plate, &f, &s, &u), 1);
    EXPECT_GT(u[0], 0);
    EXPECT_NEAR(u[0], u[1], 1e-12);
    EXPECT_EQ(u[5], u[0]);
    EXPECT_EQ(Check_Steel_Plate(nullptr, &f, &s, &u), 0);
}

}  // namespace
