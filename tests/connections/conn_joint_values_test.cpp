/*
 * Checks slip moduli, washer and bearing factors, hole areas, effective fastener numbers, support
 * forces and the compression capacity of screws against formulas written out in place or against
 * worked numbers. The functions take no design code as an argument; a guard object selects it, and
 * the same call is expected to give different values under EC5 and DIN 1052. Where a test covers
 * both, the EC5 guard lives in an inner block that ends before the DIN 1052 guard is made. The
 * screw test passes an input record and a result record, and the modification factors must already
 * be in the result record before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_joint_values.h"
#include "connections/conn_records.h"
#include "nad/nad_ec3.h"

TEST(ConnSlipModulus, KserOfDowelTypeFastenersAndConnectors) {
    // Softwood C24 (350 kg/m3) and C40 (420 kg/m3 under DIN 1052, 400 under
    // DIN EN 338:2016): DIN EN 1995-1-1 Table 7.1 with the mean densities of
    // EN 338:2016 Table 1, C24 420 and C40 480 (= 1.2 rho_k of both).
    {
        ScopedDesignCode code(ScopedDesignCode::EC5);
        const double rho = 1.2 * std::sqrt(350.0 * 400.0);
        EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 0, 5, 40, 0, 9, 40, nullptr), std::pow(rho, 1.5) * std::pow(10, 0.8) / 30,
                    1e-9);
        EXPECT_NEAR(Calc_Slip_Modulus(30, 0, 12, 0, 5, 40, 0, 9, 40, nullptr), std::pow(rho, 1.5) * 12 / 23, 1e-9);
        // A staple counts with both legs, hence the trailing factor 2 on the value for one leg of
        // 2 mm.
        EXPECT_NEAR(Calc_Slip_Modulus(1, 0, 2, 0, 5, 40, 0, 9, 40, nullptr), std::pow(rho, 1.5) * std::pow(2, 0.8) / 80 * 2,
                    1e-9);
        EXPECT_NEAR(Calc_Slip_Modulus(25, 0, 65, 0, 5, 40, 0, 9, 40, nullptr), 0.5 * rho * 65, 1e-9);
        EXPECT_NEAR(Calc_Slip_Modulus(26, 0, 62, 0, 5, 40, 0, 9, 40, nullptr), 0.375 * rho * 62, 1e-9);
        // Steel plate: twice the value with the timber's density (7.1(3)).
        EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 12, 0, 5, 0, 5, 40, nullptr),
                    2 * std::pow(1.2 * 350, 1.5) * std::pow(10, 0.8) / 30, 1e-9);
        // A fastener kind of -1 gives a stiffness of zero, so a caller that divides by the result
        // has to handle this case.
        EXPECT_DOUBLE_EQ(Calc_Slip_Modulus(-1, 0, 10, 0, 5, 40, 0, 5, 40, nullptr), 0.0);

        // The worked example with 350 and 420 kg/m3 (a user material of 420).
        User_Material user;
        // Type 14 with grade -999 takes its density from this record. With no tabled mean, the
        // mean is 1.2 x 420 = 504; with 420 for C24, sqrt(420 x 504) = 460.1, and 460.1^1.5 x
        // 10^0.8 / 30 = 2075.6.
        user.rho_k = 420;
        EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 0, 5, 40, 14, -999, 40, &user), 2075.6, 0.05);
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    const double rho = std::sqrt(350.0 * 420.0);  // C40 is 420 kg/m3 in DIN 1052
    EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 0, 5, 40, 0, 9, 40, nullptr), std::pow(rho, 1.5) * std::pow(10, 0.8) / 25,
                1e-9);
    EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 0, 5, 40, 0, 9, 40, nullptr), 1894.7, 0.05);
    // Setting the second argument to 1 changes both the exponent and the divisor: d / 20 replaces
    // d^0.8 / 25, which lifts the value for d = 10 from 1894.7 to about 3754.
    EXPECT_NEAR(Calc_Slip_Modulus(0, 1, 10, 0, 5, 40, 0, 9, 40, nullptr), std::pow(rho, 1.5) * 10 / 20, 1e-9);
    EXPECT_NEAR(Calc_Slip_Modulus(25, 0, 65, 0, 5, 40, 0, 9, 40, nullptr), 0.6 * rho * 65, 1e-9);
}

// DIN EN 1995-1-1, 7.1(2): K_ser takes the mean densities of the members,
// rho_m = sqrt(rho_m,1 rho_m,2), each its class's tabled mean where its
// table gives one: GL24h 420 (EN 14080:2013 Table 5, not 1.2 x 385 = 462,
// which made K_ser 15 % high), GL28h 460, GL24c 400 (Table 4), C24 420, D30
// 640 (EN 338:2016 Table 1); OSB (no tabled mean) 1.2 rho_k = 1.2 x 550.
// DIN 1052 takes the characteristic densities (GL24h 385). Nails d = 10 mm
// not predrilled: rho^1.5 d^0.8 / 30 (EN), / 25 (DIN 1052).
TEST(ConnSlipModulus, MeanDensityOfEachMemberFromItsTable) {
    struct Case {
        const char* name;
        int type_1, grade_1, type_2, grade_2;
        // Expected mean density of the pair, the geometric mean of the two members; for two equal
        // means, such as GL24h with C24, it is simply 420.
        double rho;
    };
    const Case cases[] = {
        {"GL24h GL24h", 2, 2, 2, 2, 420},
        {"GL24h C24", 2, 2, 0, 5, 420},
        {"GL28h GL24c", 2, 4, 2, 9, std::sqrt(460.0 * 400)},
        {"D30 C24", 1, 2, 0, 5, std::sqrt(640.0 * 420)},
        {"OSB C24", 4, 0, 0, 5, std::sqrt(1.2 * 550 * 420)},
    };
    {
        ScopedDesignCode code(ScopedDesignCode::EC5);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, c.type_1, c.grade_1, 20, c.type_2, c.grade_2, 20, nullptr),
                        std::pow(c.rho, 1.5) * std::pow(10, 0.8) / 30, 1e-9);
        }
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_NEAR(Calc_Slip_Modulus(0, 0, 10, 2, 2, 20, 2, 2, 20, nullptr), std::pow(385.0, 1.5) * std::pow(10, 0.8) / 25,
                1e-9);
}

TEST(ConnJointValues, WashersAndKc90) {
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(4.5, 0), -1);
    // The size step includes its upper bound: 13.0 still gets 44, and anything just above it moves
    // on to 50. A result of -1 means that there is no washer for the diameter and the second
    // argument given, so it must not be used as a size.
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(13.01, 0), 50);
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(13.0, 0), 44);
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(12, 2), -1);
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(12, 3), 40);
    EXPECT_DOUBLE_EQ(Get_Washer_Diameter(8, 7), -1);
    EXPECT_DOUBLE_EQ(Get_Kc90(0, 199, 100, 0), 1.0);
    // The increase starts exactly at 200 for a third argument of 100; 199 still gives 1.0.
    EXPECT_DOUBLE_EQ(Get_Kc90(0, 200, 100, 0), 1.25);
    EXPECT_DOUBLE_EQ(Get_Kc90(2, 200, 100, 0), 1.5);
    EXPECT_DOUBLE_EQ(Get_Kc90(10, 50, 45, 0), 1.0);
    // For type 10 the step lies between 45 and 44 in the third argument, and setting the last
    // argument to 1 cancels the increase again.
    EXPECT_DOUBLE_EQ(Get_Kc90(10, 50, 44, 0), 1.4);
    EXPECT_DOUBLE_EQ(Get_Kc90(10, 50, 44, 1), 1.0);
    EXPECT_DOUBLE_EQ(Calc_Bearing_Product(1, 2, 3), 180);
}

TEST(ConnScrewCompression, WorkedExamples) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    ConnectionInput in;
    Init_Fastener_Record(in);
    in.fastener_kind = 13;
    in.d = 8;
    in.d1 = 5.3;
    in.l_ef = 200;
    in.material_type_1 = 14;
    in.grade_1 = -999;
    in.user_material.values.rho_k = 420;
    struct Case {
        const char* what;
        double x, angle;
        int stainless;
        // A negative kappa or flag in a row means that the value is not compared.
        double kappa, fax_k;
        int flag_k, flag_d;
    };
    // This is 1.2 cos^2 + sin^2 at 45 degrees, so 1.1. At 90 degrees it is 1, which is why the
    // other rows use the withdrawal value undivided.
    const double den45 = 0.5 + 1.2 * 0.5;
    // Withdrawal over the 200 mm thread, with density factor (420 / 350)^0.8, gives about 22215.
    // The row with x = 100 expects half of it, as the shorter length then limits the thread.
    const double fax = 12 * 8 * 200 * std::pow(1.2, 0.8);
    const Case cases[] = {
        {"buckling governs", 1000, 90, 0, 0.6370, fax, 1, 1},
        {"short thread: withdrawal governs", 100, 90, 0, 0.6370, fax / 2, 0, 0},
        {"45 degrees", 1000, 45, 0, -1, fax / den45, -1, -1},
        {"stainless", 1000, 90, 1, 0.7889, fax, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in.screw_angle = c.angle;
        in.stainless = c.stainless;
        ConnectionResult out;
        out.kmod_1 = out.kmod_2 = 0.9;
        const int governs = Calc_Screw_Compression_Capacity(in, c.x, &out);
        const ScrewCompressionValues& v = out.compression;
        if (c.kappa > 0) {
            EXPECT_NEAR(v.kappa_c, c.kappa, 5e-5);
        }
        EXPECT_NEAR(v.Fc_ax_k, c.fax_k, 1e-6);
        if (c.flag_k >= 0) {
            EXPECT_EQ(v.Fc_buckling_k, c.flag_k);
            EXPECT_EQ(v.Fc_buckling_d, c.flag_d);
            // The return value follows the design comparison, not the characteristic one.
            EXPECT_EQ(governs, c.flag_d);
        }
    }
    // Intermediate values of the first case, written out.
    in.screw_angle = 90;
    // The record is shared with the loop, whose last row left this at 1; without the reset the
    // steel values below would not match.
    in.stainless = 0;
    ConnectionResult out;
    out.kmod_1 = out.kmod_2 = 0.9;
    Calc_Screw_Compression_Capacity(in, 1000, &out);
    const ScrewCompressionValues& v = out.compression;
    // The factor 1000 is not the length passed to the call: kappa_c stays 0.6370 in the row with x
    // = 100.
    const double n_pl = 1000 * std::numbers::pi * 5.3 * 5.3 / 4;
    const double c_h = (0.19 + 0.012 * 8) * 420;
    const double n_ki = std::sqrt(c_h * 210000 * std::numbers::pi * std::pow(5.3, 4) / 64);
    EXPECT_NEAR(v.c_h, 120.12, 1e-9);
    EXPECT_NEAR(v.N_pl_k, n_pl, 1e-3);
    EXPECT_NEAR(v.N_ki_k, n_ki, 1e-3);
    EXPECT_NEAR(v.N_pl_k, 22061.8, 0.05);
    EXPECT_NEAR(v.N_ki_k, 31257.5, 0.5);
    EXPECT_NEAR(v.lambda_k, std::sqrt(n_pl / n_ki), 1e-9);
    // The slenderness is sqrt(22061.8 / 31257.5) = 0.840, which leads to kappa_c = 0.6370, and
    // 0.6370 x 22061.8 gives this value.
    EXPECT_NEAR(v.Nc_k, 14053.2, 0.5);
    EXPECT_NEAR(v.Fc_ax_k, 22215.0, 0.5);
    // 0.9 x 22215.0 / 1.3 = 15379.6, with the modification factor preset in the result record.
    EXPECT_NEAR(v.Fc_ax_d, 15379.6, 0.5);
    EXPECT_DOUBLE_EQ(v.gamma_M1, 1.1);
    // The capacity is the smaller of buckling (14053) and withdrawal (22215).
    EXPECT_NEAR(v.Fc_Rk, v.Nc_k, 1e-9);

    // gamma_M1 of the EC3 block.
    NadEC3Params ec3;
    ec3.part1.gamma_M_persistent[1] = 1.0;
    Design_EC3_Nad_Params = &ec3;
    Calc_Screw_Compression_Capacity(in, 1000, &out);
    // The global points to a local object, so it must be cleared before the test ends, or later
    // calls would read a destroyed record.
    Design_EC3_Nad_Params = nullptr;
    // With a partial factor of 1.0 the design and characteristic values coincide, which shows that
    // the block replaced the 1.1 seen before.
    EXPECT_DOUBLE_EQ(out.compression.N_pl_d, out.compression.N_pl_k);
}

TEST(ConnJointValues, HoleAreasAndLabels) {
    {
        ScopedDesignCode code(ScopedDesignCode::EC5);
        EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(0, 4, 0, 0, 0, 0, 40), 0);
        EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(0, 4, 0, 0, 1, 0, 40), 160);
        // A bolt that is not fitted loses a hole 1 mm wider than itself, 13 x 40 = 520; the fitted
        // one loses 12 x 40 = 480.
        EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(30, 12, 0, 0, 0, 0, 40), 520);
        EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(30, 12, 0, 0, 0, 1, 40), 480);
        // Both staple legs are deducted: 2 x 7 x 10 = 140.
        EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(1, 7, 0, 0, 0, 0, 10), 140);
        EXPECT_EQ(Get_Connection_Equation_Label(9), "Gl.(j)");
        EXPECT_EQ(Get_Connection_Equation_Label(1), "Gl.(a)");
        // Modes 1 and 11 share a label, so the text alone does not identify the mode.
        EXPECT_EQ(Get_Connection_Equation_Label(11), "Gl.(a)");
        EXPECT_EQ(Get_Connection_Equation_Label(30), "Alu-Lochleibungsspannung");
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // DIN 1052 deducts only 0.9 d for the predrilled nail, 3.6 x 40 = 144, against 160 under EC5.
    EXPECT_DOUBLE_EQ(Calc_Fastener_Hole_Area(0, 4, 0, 0, 1, 0, 40), 144);
    EXPECT_EQ(Get_Connection_Equation_Label(9), "Gl.(9)");
    EXPECT_EQ(Get_Method_Text(0, 1), "Vereinfachter Nachweis nach NAD 8.2.1");
    EXPECT_EQ(Get_Method_Text(1, 0), "Genauer Nachweis");
    EXPECT_EQ(Get_Method_Text(2, 0), "Bemessungswerte-Verfahren");
    EXPECT_EQ(Get_Method_Text(5, 0), "");
    double hole = -1;
    EXPECT_DOUBLE_EQ(Calc_Plate_Hole_Area(1, 0, 0, 0, 0, 3, &hole), 0);
}

TEST(ConnEffectiveNumber, RowsOfBoltsNailsAndConnectors) {
    {
        ScopedDesignCode code(ScopedDesignCode::EC5);
        // DIN EN 1995-1-1 (8.34): n_ef = min(n, n^0.9 (a1/(13 d))^0.25).
        const double n0 = std::min(4.0, std::pow(4, 0.9) * std::pow(60.0 / 156, 0.25));
        EXPECT_NEAR(n0, 2.742, 5e-4);
        EXPECT_NEAR(Calc_Effective_Number(30, 12, 0, 4, 60, 0), n0, 1e-12);
        EXPECT_NEAR(Calc_Effective_Number(30, 12, 0, 4, 60, 90), 4.0, 1e-12);
        // The angle is folded to the acute 45 degrees, halfway between the reduced number along
        // the grain and the full 4, so about 3.37.
        EXPECT_NEAR(Calc_Effective_Number(30, 12, 0, 4, 60, -135), (4 + n0) / 2, 1e-12);
        // Screws: nail rule up to 6 mm, bolt rule above.
        EXPECT_NEAR(Calc_Effective_Number(2, 6.5, 0, 4, 60, 0), std::min(4.0, std::pow(4, 0.9) * std::pow(60 / 84.5, 0.25)),
                    1e-12);
        EXPECT_NEAR(Calc_Effective_Number(2, 6, 0, 5, 84, 0), 5.0, 1e-12);
        // Nails, Table 8.1: kef 1.0 at 14d, 0.85 at 10d; 0.925 at 12d.
        EXPECT_NEAR(Calc_Nef_Nail_Row(4, 0, 5, 56, 0), 5.0, 1e-12);
        EXPECT_NEAR(Calc_Nef_Nail_Row(4, 0, 5, 48, 0), std::pow(5, 0.925), 1e-12);
        // 28 mm is 7d, with exponent 0.7; the predrilled nail in the next check stands at 4d, with
        // exponent 0.5.
        EXPECT_NEAR(Calc_Nef_Nail_Row(4, 0, 5, 28, 0), std::pow(5, 0.7), 1e-12);
        EXPECT_NEAR(Calc_Nef_Nail_Row(4, 1, 5, 16, 0), std::pow(5, 0.5), 1e-12);
        // 2 + (1 - 12 / 20)(12 - 2) = 6; the same call gives 10 under DIN 1052.
        EXPECT_NEAR(Calc_Nef_Connector_Row(12, 90), 6.0, 1e-12);
        EXPECT_EQ(Calc_Effective_Number(-1, 12, 0, 7, 60, 0), 7);
        EXPECT_NEAR(Calc_Nef_Withdrawal_Group(4), std::pow(4, 0.9), 1e-12);
        // A single fastener must never be reduced. For a bolt the row formula alone would give (60
        // / 156)^0.25 = 0.79.
        for (int kind : {0, 2, 25, 29, 30}) EXPECT_DOUBLE_EQ(Calc_Effective_Number(kind, 12, 0, 1, 60, 0), 1.0);
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // DIN 1052 refers the spacing to 10d instead of 13d, so 60 / 120 = 0.5 and the reduction is
    // milder.
    EXPECT_NEAR(Calc_Nef_Bolt_Row(12, 4, 60, 0), std::pow(4, 0.9) * std::pow(0.5, 0.25), 1e-12);
    EXPECT_NEAR(Calc_Nef_Bolt_Row(12, 4, 60, 0), 2.928, 5e-4);
    EXPECT_NEAR(Calc_Nef_Connector_Row(12, 90), 10.0, 1e-12);
    EXPECT_NEAR(Calc_Nef_Connector_Row(1, 0), 1.0, 1e-12);
}

TEST(ConnJointValues, SupportForcesAndContactBearing) {
    // The load of -4 enters the end support force by its magnitude, and the division uses the full
    // 3.7 although the coefficients are those for 3.
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // r = 3 whole spans: A 0.4, W 0.3663.
    EXPECT_NEAR(Calc_End_Support_Force(2, 3.7, 1, 1.5, 10, -4, 0.5, 2, 3),
                4 * 2 * 1.5 / 3.7 + 0.5 + 0.4 * 1 * 2 * 10 / 1000 + 0.3663 * 1 * 10 * 1 / 1000, 1e-12);
    // r = 0 takes the last column.
    EXPECT_NEAR(Calc_Interior_Support_Force(2, 0.5, 1, 1, 10, 4, 0, 2, 2), 16 + 1.141 * 20 / 1000, 1e-12);
    // The three areas add up to 28800, and 2 x 1.25 makes that 72000.
    EXPECT_NEAR(Calc_Contact_Bearing_Capacity(0, 2, 300, 100, 10, 50, 100, 80, 3),
                2 * 1.25 * (80 * 140 + 80 * 160 + 60 * 80), 1e-9);
    EXPECT_DOUBLE_EQ(Get_Half_Length_Factor(3, 4, 1), 0.67);
    EXPECT_DOUBLE_EQ(Get_Half_Length_Factor(3, 4, 0), 0.75);
    EXPECT_DOUBLE_EQ(Get_Half_Length_Factor(2, 4, 0), 1.0);
}
