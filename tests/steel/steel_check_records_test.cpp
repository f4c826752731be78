#include <gtest/gtest.h>

#include <cmath>

#include "combination/nchw_payloads.h"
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
    const int one[] = {1};
    const int three[] = {0, 1, 1};
    EXPECT_EQ(Get_Steel_Check_Norm(211, one).word0, 0x10001u);
    EXPECT_EQ(Get_Steel_Check_Norm(211, {}).word0, 1u);
    EXPECT_EQ(Get_Steel_Check_Norm(214, {}).word1, 0x10000u);
    EXPECT_EQ(Get_Steel_Check_Norm(262, three).word0, 0x70002u);
    EXPECT_EQ(Get_Steel_Check_Norm(100, three).word0, 0u);
}

// The norm read from a check's settings table: its kind and its integers
// as the flags, directly or through the check.
TEST(SteelCheckRecords, NormOfACheckRecord) {
    CalcNchw check;
    check.object_kind = 214;
    auto table = Create_NchwItemTable(&check);
    table->ints = {0, 1, 0};
    NchwItemTable* data = table.get();
    check.data = std::move(table);
    EXPECT_EQ(Get_Steel_Check_Norm(data).word0, 0x30001u);
    EXPECT_EQ(Get_Steel_Check_Norm(data).word1, 0x10000u);
    EXPECT_EQ(Get_Steel_Check_Norm_Word0(data), 0x30001u);
    EXPECT_EQ(Get_Steel_Check_Norm(&check).word0, 0x30001u);
    EXPECT_EQ(Get_Steel_Check_Norm(&check).word1, 0x10000u);
    EXPECT_EQ(Get_Steel_Check_Norm_Word0(&check), 0x30001u);
    data->owner_kind = 261;
    data->ints = {1};
    EXPECT_EQ(Get_Steel_Check_Norm_Word0(&check), 0x10002u);
    EXPECT_EQ(Get_Steel_Check_Norm(&check).word1, 0u);

    const CalcNchw* none = nullptr;
    EXPECT_EQ(Get_Steel_Check_Norm(none).word0, 0u);
    EXPECT_EQ(Get_Steel_Check_Norm_Word0(none), 0u);
    CalcNchw empty;  // a check without settings table
    EXPECT_EQ(Get_Steel_Check_Norm_Word0(&empty), 0u);
}

TEST(SteelCheckRecords, SectionRequestShapeWordAndExtension) {
    SteelSectionRequest request;
    Set_Section_Values_Word(request, 0x1234);
    EXPECT_EQ(Get_Section_Values_Word(request), 0x1234);
    const auto extension = Get_Section_Values_Extension(request);
    EXPECT_EQ(extension.size(), 18u);  // fields 42 to 59
    extension[0] = 2.5f;
    EXPECT_EQ(request.extension[0], 2.5f);
    EXPECT_EQ(sizeof(SteelSectionRequest), 60 * 4u);
}

TEST(SteelCheckRecords, PartialSectionStresses) {
    SteelForces forces{0, 2, 3, 4, 0, 0, 5, 0};
    PartialSectionCoefficients section;
    section.code = 9;
    for (int i = 0; i < 13; ++i) section.c[static_cast<std::size_t>(i)] = i + 1;
    PartialSectionStresses out;
    out.v = -1;
    EXPECT_EQ(Calc_Partial_Section_Stresses(nullptr, &section, 100, &out), 0);
    EXPECT_DOUBLE_EQ(out.v, -1);
    ASSERT_EQ(Calc_Partial_Section_Stresses(&forces, &section, 100, &out), 1);
    const double s1 = 2 * 1 + 3 * 2 + 5 * 5 + 4 * 8;
    const double s2 = 2 * 3 + 3 * 4 + 5 * 6 + 4 * 9;
    const double d = 0.5 * 13 * 4 * 7;
    const double v = d + std::sqrt(std::pow(s1 * 11, 2) + std::pow(s2 * 12, 2) + d * d);
    EXPECT_DOUBLE_EQ(out.s1, s1);
    EXPECT_DOUBLE_EQ(out.s2, s2);
    EXPECT_DOUBLE_EQ(out.t, 28);
    EXPECT_NEAR(out.v, v, 1e-9);
    EXPECT_NEAR(out.utilisation, v * std::sqrt(3.0) / 100, 1e-12);
    Calc_Partial_Section_Stresses(&forces, &section, 0, &out);
    EXPECT_DOUBLE_EQ(out.utilisation, 0);
    EXPECT_EQ(out.code, 9);
    Scale_Internal_Forces(&forces, 2);
    EXPECT_DOUBLE_EQ(forces[6], 10);
    EXPECT_EQ(Scale_Internal_Forces(nullptr, 2), nullptr);
}
