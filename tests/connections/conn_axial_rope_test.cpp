#include <cmath>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_modes.h"

namespace axial_rope_tests {

namespace {

ConnectionInput Nail(int kind) {
    ConnectionInput in;
    in.fastener_kind = kind;
    in.d = 4;
    in.dk = 9;
    in.l_ef = 100;
    in.material_type_1 = in.material_type_2 = 0;
    in.grade_1 = 3;
    in.grade_2 = 5;
    in.t1 = 40;
    in.t2 = 120;
    in.screw_angle = 90;
    in.crown_angle_1 = in.crown_angle_2 = 90;
    in.gamma_M_1 = in.gamma_M_2 = 1.3;
    in.shear_planes = 1;
    return in;
}

ConnectionResult Result() {
    ConnectionResult out;
    out.rho_k_1 = 330;
    out.rho_k_2 = 350;
    out.kmod_1 = out.kmod_2 = 0.8;
    return out;
}

// DIN EN 1995-1-1 8.2.2(2): the rope effect adds at most Fax,Rk/4 and at
// most 15 % of the Johansen part for smooth nails, 100 % for screws.
TEST(RopeEffect, ShareLimitsByKindAndCode) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionResult out = Result();
    const double Rax = Calc_Axial_Resistance_EC5(Nail(0), 60, 2.5, &out);
    ASSERT_GT(Rax, 0.0);
    for (double R : {1000.0, 20000.0}) {
        out = Result();
        EXPECT_NEAR(Calc_Rope_Effect(Nail(0), R, 60, 2.5, &out), std::min(Rax / 4, 0.15 * R), 1e-9);
        EXPECT_DOUBLE_EQ(out.delta_Rk, std::min(Rax / 4, 0.15 * R));
    }
    // A predrilled nail gets none; a member 1 of gypsum board none for any kind.
    ConnectionInput pre = Nail(0);
    pre.predrilled = 1;
    out = Result();
    EXPECT_EQ(Calc_Rope_Effect(pre, 1000, 60, 2.5, &out), 0.0);
    EXPECT_EQ(Rope_Effect_Applies(0, 0, 1, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(2, 0, 1, 0, 0, 0, 1, 1), 1);
    EXPECT_EQ(Rope_Effect_Applies(30, 0, 0, 0, 5, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(29, 0, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(1, 0, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(1, 1, 0, 0, 0, 0, 1, 1), 1);
    EXPECT_EQ(Rope_Effect_Applies(0, 0, 0, 0, 13, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(30, 0, 0, 0, 10, 12, 1, 1), 0);

    // CNA nail on a steel plate: 0.6 of its axial resistance.
    ConnectionInput cna = Nail(45);
    cna.material_type_1 = 12;
    cna.l_ef = 50;
    out = Result();
    const double Rax_cna = Calc_Axial_Resistance_EC5(cna, 60, 2.5, &out);
    out = Result();
    EXPECT_NEAR(Calc_Rope_Effect(cna, 100, 60, 2.5, &out), 0.6 * Rax_cna, 1e-9);
}

TEST(RopeEffect, Din1052OnlyWithBoardsOrClassThreeSpecialNails) {
    DesignCodeScope scope(Code::kDin1052);
    EXPECT_EQ(Rope_Effect_Applies(0, 0, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(0, 0, 0, 0, 9, 0, 1, 1), 1);
    for (int type : {4, 6, 12})
        EXPECT_EQ(Rope_Effect_Applies(23, 0, 0, 0, type, 0, 1, 1), 1) << type;
    EXPECT_EQ(Rope_Effect_Applies(23, 0, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(40, 0, 0, 0, 4, 0, 1, 1), 0);
    EXPECT_EQ(Rope_Effect_Applies(40, 0, 0, 0, 9, 0, 1, 1), 1);

    // Nail through a gypsum fibre board: min(Rax/4, 0.5 R).
    ConnectionInput in = Nail(0);
    in.material_type_1 = 9;
    ConnectionResult out = Result();
    const double Rax = Calc_Axial_Resistance_1052(in, 60, 2.5, &out);
    ASSERT_GT(Rax, 0.0);
    for (double R : {200.0, 5000.0}) {
        out = Result();
        EXPECT_NEAR(Calc_Rope_Effect(in, R, 60, 2.5, &out), std::min(Rax / 4, 0.5 * R), 1e-9);
    }
    // Simpson nails carry no axial load under DIN 1052.
    in.fastener_kind = 45;
    out = Result();
    EXPECT_EQ(Calc_Rope_Effect(in, 1000, 60, 2.5, &out), 0.0);
}

TEST(AxialConnection, WithdrawalAloneFromMaterialsAndPenetration) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Nail(0);
    in.length = 100;
    in.t1 = 40;
    in.t2 = 120;
    in.kmod_from_materials = 1;
    in.service_class_1 = in.service_class_2 = 1;
    in.load_duration_class = 2;
    in.result_in_kN = 1;
    ConnectionResult out;
    out.Rk = 5;
    EXPECT_EQ(Calc_Axial_Connection(in, &out), 0);
    // The nail ends 60 mm deep in member 2: min(20e-6 rho2^2 d t, 70e-6
    // rho1^2 dk^2) with C20 over C24, in kN.
    const double Rax = std::min(20e-6 * 350 * 350 * 4 * 60, 70e-6 * 330 * 330 * 81);
    EXPECT_NEAR(out.Rax, Rax / 1000, 1e-12);
    EXPECT_NEAR(out.penetration, 60, 1e-12);
    EXPECT_EQ(out.Rk, 0.0);
    EXPECT_EQ(out.Rd, 0.0);
    EXPECT_EQ(out.gamma_M, 1.0);
    EXPECT_DOUBLE_EQ(out.kmod_1, 0.8);
    EXPECT_NEAR(out.Rax_d, 0.8 * Rax / 1.3 / 1000, 1e-12);

    // A bolt skips the length rules and bears with its washer on fc90 of
    // both members (the smaller in single shear): C20 2.3 N/mm2.
    ConnectionInput bolt = Nail(30);
    bolt.d = 16;
    bolt.washer_d = 58;
    bolt.steel_grade = -1;
    bolt.f_uk = 640;
    bolt.kmod_given = 0.9;
    EXPECT_EQ(Calc_Axial_Connection(bolt, &out), 0);
    EXPECT_NEAR(out.Rax, 3 * 2.3 * (58 * 58 - 17 * 17) * M_PI / 4, 1e-3);
    EXPECT_DOUBLE_EQ(out.kmod_2, 0.9);
}

}  // namespace

}  // namespace axial_rope_tests
