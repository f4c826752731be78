/*
 * Checks how a steel check's norm steers material lookup, how the norm words are built from an
 * owner kind and its item list, and how a partial section's coefficients turn internal forces into
 * stresses and a utilisation. Material codes made here go straight into the steel grade lookup, so
 * both must agree on the table number in the high half. The stress test reuses one output record
 * across calls, so its order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "steel/steel_check_records.h"
#include "steel/steel_grades.h"

TEST(SteelCheckRecords, MaterialCodeAndValuesByNorm) {
    EXPECT_EQ(Make_Section_Material_Code(nullptr, 7), 0x10007);
    EXPECT_EQ(Get_Steel_Grade_Name(Make_Section_Material_Code(nullptr, 7)), "S355");
    const SteelCheckNorm din{0, 0};
    const SteelCheckNorm en{1, 0};
    EXPECT_EQ(Make_Section_Material_Code(&din, 7), 7);
    EXPECT_DOUBLE_EQ(Get_Section_Material_Fy(&din, 7, 20), 360);
    EXPECT_DOUBLE_EQ(Get_Section_Material_Fy(&en, Make_Section_Material_Code(&en, 7), 20), 355);
    EXPECT_DOUBLE_EQ(Get_Section_Material_Fy(nullptr, 7, 20), 235);
    EXPECT_EQ(Get_Section_Material_Name(&din, 7), "S355 (St52)");
    EXPECT_EQ(Get_Section_Material_Name(nullptr, 7), "?????");
    double g = 0;
    EXPECT_DOUBLE_EQ(Get_Section_Material_Moduli(nullptr, 7, &g), 210000);
    EXPECT_DOUBLE_EQ(g, 81000);
    EXPECT_EQ(Make_Material_Code(2, 0x10005), 5);
}

TEST(SteelCheckRecords, NormOfACheck) {
    // The lists stand for a check's integer items; an empty list must still give the kind's base
    // word, and kind 100 gives zero even with items present.
    const int one[] = {1};
    const int three[] = {0, 1, 1};
    EXPECT_EQ(Get_Steel_Check_Norm(211, one).word0, 0x10001u);
    EXPECT_EQ(Get_Steel_Check_Norm(211, {}).word0, 1u);
    EXPECT_EQ(Get_Steel_Check_Norm(214, {}).word1, 0x10000u);
    EXPECT_EQ(Get_Steel_Check_Norm(262, three).word0, 0x70002u);
    EXPECT_EQ(Get_Steel_Check_Norm(100, three).word0, 0u);
}

TEST(SteelCheckRecords, PartialSectionStresses) {
    SteelForces forces{0, 2, 3, 4, 0, 0, 5, 0};
    PartialSectionCoefficients section;
    section.code = 9;
    for (int i = 0; i < 13; ++i) section.c[static_cast<std::size_t>(i)] = i + 1;
    PartialSectionStresses out;
    // A marker value, which shows that a call without forces returns 0 and leaves the output
    // untouched.
    out.v = -1;
    EXPECT_EQ(Calc_Partial_Section_Stresses(nullptr, &section, 100, &out), 0);
    EXPECT_DOUBLE_EQ(out.v, -1);
    ASSERT_EQ(Calc_Partial_Section_Stresses(&forces, &section, 100, &out), 1);
    const double s1 = 2 * 1 + 3 * 2 + 5 * 5 + 4 * 8;
    const double s2 = 2 * 3 + 3 * 4 + 5 * 6 + 4 * 9;
    const double d = 0.5 * 13 * 4 * 7;
    // With these inputs s1 = 65, s2 = 84 and d = 182, so v = 182 + sqrt(715^2 + 1008^2 + 182^2),
    // about 1431.2, and the utilisation against 100 is about 24.79.
    const double v = d + std::sqrt(std::pow(s1 * 11, 2) + std::pow(s2 * 12, 2) + d * d);
    EXPECT_DOUBLE_EQ(out.s1, s1);
    EXPECT_DOUBLE_EQ(out.s2, s2);
    EXPECT_DOUBLE_EQ(out.t, 28);
    EXPECT_NEAR(out.v, v, 1e-9);
    EXPECT_NEAR(out.utilisation, v * std::sqrt(3.0) / 100, 1e-12);
    // A zero strength gives utilisation 0 instead of a division by zero.
    Calc_Partial_Section_Stresses(&forces, &section, 0, &out);
    EXPECT_DOUBLE_EQ(out.utilisation, 0);
    EXPECT_EQ(out.code, 9);
    Scale_Internal_Forces(&forces, 2);
    EXPECT_DOUBLE_EQ(forces[6], 10);
    EXPECT_EQ(Scale_Internal_Forces(nullptr, 2), nullptr);
}
