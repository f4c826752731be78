#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_connection.h"

namespace {

ConnectionInput Bolt_Joint() {
    ConnectionInput in;
    Init_Fastener_Record(in);
    in.fastener_kind = 30;
    in.d = 12;
    in.material_type_1 = 0;
    in.material_type_2 = 0;
    in.service_class_1 = in.service_class_2 = 1;
    in.t1 = 60;
    in.t2 = 100;
    return in;
}

}  // namespace

TEST(ConnSteps, SpacingsOfPlateMembersFollowTheHole) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    ConnectionInput in = Bolt_Joint();
    in.material_type_1 = 12;
    ConnectionResult out;
    out.rho_k_2 = 350;
    Conn_Set_Spacings(in, out);
    const std::array<double, 6> plate{31.2, 31.2, 15.6, 15.6, 15.6, 15.6};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(out.a_min_1[i], plate[i], 1e-9);
    // Member 2 is spaced as the timber next to a steel plate (bolt rules).
    EXPECT_NEAR(out.a_min_2[0], 60, 1e-9);
    EXPECT_EQ(out.spacing_rule_2, 4);

    in.fitted_bolt = 1;
    Conn_Set_Spacings(in, out);
    EXPECT_NEAR(out.a_min_1[0], 28.8, 1e-9);
}

TEST(ConnSteps, KmodFromTheMaterialsOrGiven) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    ConnectionInput in = Bolt_Joint();
    in.load_duration_class = 2;
    ConnectionResult out;
    Conn_Set_Kmod(in, out);
    EXPECT_DOUBLE_EQ(out.kmod_1, 0.8);  // DIN EN 1995-1-1 Table 3.1: medium-term, service class 1
    EXPECT_DOUBLE_EQ(out.kmod_2, 0.8);
    in.material_type_1 = 12;
    in.load_duration_class = 3;
    Conn_Set_Kmod(in, out);
    EXPECT_DOUBLE_EQ(out.kmod_1, 0.9);  // the plate takes the timber's value
    in.kmod_from_materials = 0;
    in.kmod_given = 0.55;
    Conn_Set_Kmod(in, out);
    EXPECT_DOUBLE_EQ(out.kmod_1, 0.55);
    EXPECT_DOUBLE_EQ(out.kmod_2, 0.55);
}

TEST(ConnSteps, LengthRulesOfNails) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    ConnectionInput in = Bolt_Joint();
    in.fastener_kind = 0;
    in.d = 4;
    in.f_uk = 600;
    in.t1 = 40;
    in.t2 = 40;
    ConnectionResult out;
    out.rho_k_1 = out.rho_k_2 = 350;
    // Point inside member 1 with a penetration of 3 d.
    in.length = 12;
    EXPECT_EQ(Conn_Apply_Length_Rules(in, out), 8);
    // Longer than both members: shortened to t1 + t2.
    in.length = 100;
    in.l_ef = 90;
    EXPECT_EQ(Conn_Apply_Length_Rules(in, out), 0);
    EXPECT_DOUBLE_EQ(in.length, 80);
    EXPECT_DOUBLE_EQ(in.l_ef, 80);
    EXPECT_DOUBLE_EQ(in.dk, 6);
    EXPECT_DOUBLE_EQ(in.d_ef, 4);
    // Double shear that ends in the middle member.
    in.shear_planes = 2;
    in.length = 70;
    EXPECT_EQ(Conn_Apply_Length_Rules(in, out), 7);
    // No diameter: no kernel.
    in.d = 0;
    EXPECT_EQ(Conn_Apply_Length_Rules(in, out), -1);
    // Staples are at least 800 N/mm2.
    in.fastener_kind = 1;
    in.f_uk = 600;
    Conn_Apply_Length_Rules(in, out);
    EXPECT_DOUBLE_EQ(in.f_uk, 800);
}

TEST(ConnSteps, WithdrawalFc90AndAluminiumBearing) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    ConnectionInput in = Bolt_Joint();
    in.shear_planes = 1;
    in.material_type_2 = 2;  // glulam GL24h (fc,90,k 2.5) beside C24 (fc,90,k 2.5)
    EXPECT_NEAR(Conn_Withdrawal_Fc90(in), 2.5, 1e-9);
    in.material_type_1 = 12;
    EXPECT_NEAR(Conn_Withdrawal_Fc90(in), 2.5, 1e-9);
    in.material_type_1 = 14;
    in.grade_1 = -999;
    in.user_material.fc90_k = 1.7;
    in.shear_planes = 2;
    EXPECT_NEAR(Conn_Withdrawal_Fc90(in), 1.7, 1e-9);

    // Aluminium side plate 6 mm, bolt 12 mm not fitted: DIN EN 1993-1-8
    // Table 3.4 at the minimum spacings, k1 alpha_b = 1.66 * 0.4.
    ConnectionInput alu = Bolt_Joint();
    alu.material_type_1 = 16;
    alu.grade_1 = 0;
    alu.t1 = 6;
    ConnectionResult out;
    out.Rk = 1e9;
    out.Rd = 1e9;
    Conn_Check_Alu_Plate_Bearing(alu, 1, out);
    EXPECT_GT(out.f_u_plate, 0.0);
    EXPECT_NEAR(out.k1_plate, 1.66, 1e-12);
    EXPECT_NEAR(out.alpha_b_plate, 0.4, 1e-12);
    EXPECT_NEAR(out.Fb_Rk_plate, 1.66 * 0.4 * out.f_u_plate * 12 * 6, 1e-6);
    EXPECT_EQ(out.rule_Rk, 30);
    EXPECT_EQ(out.rule_Rd, 30);
    // gamma_M2 of DIN EN 1999-1-1 for bearing.
    EXPECT_DOUBLE_EQ(out.gamma_M, 1.25);
    EXPECT_DOUBLE_EQ(out.Rd, out.Fb_Rk_plate / 1.25);
}
