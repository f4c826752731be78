// Withdrawal and head pull-through of dowel-type fasteners against
// DIN EN 1995-1-1 8.3.2 and 8.7.2 (German annex) and DIN 1052 12.8; the
// expected values are the standards' formulas evaluated here.

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_axial_params.h"
#include "connections/conn_modes.h"
#include "nad/nad_ec3.h"

namespace axial_tests {

namespace {

constexpr int kC20 = 3;  // solid softwood, rho_k 330
constexpr int kC24 = 5;  // solid softwood, rho_k 350

ConnectionInput Fastener(int kind, double d, double dk) {
    ConnectionInput in;
    in.fastener_kind = kind;
    in.d = d;
    in.dk = dk;
    in.material_type_1 = 0;
    in.grade_1 = kC20;
    in.material_type_2 = 0;
    in.grade_2 = kC24;
    in.t1 = 40;
    in.t2 = 120;
    in.screw_angle = 90;
    in.crown_angle_1 = in.crown_angle_2 = 90;
    in.shear_planes = 1;
    in.gamma_M_1 = in.gamma_M_2 = 1.3;
    return in;
}

ConnectionResult Result(double rho_1 = 330, double rho_2 = 350) {
    ConnectionResult out;
    out.rho_k_1 = rho_1;
    out.rho_k_2 = rho_2;
    out.kmod_1 = out.kmod_2 = 0.8;
    return out;
}

double Sq(double x) { return x * x; }

// --- DIN EN 1995-1-1 ----------------------------------------------------------

// Smooth nails, eq. (8.23) with f_ax,k = 20e-6 rho^2 and f_head,k = 70e-6
// rho^2 (8.3.2(7)), reduced by t_pen/(4d) - 2 between 8d and 12d.
TEST(AxialEc5, SmoothNails) {
    DesignCodeScope scope(Code::kEc5);
    struct Case {
        double t, Rax;
        int code;
    };
    const double f_ax = 20e-6 * Sq(350), f_head = 70e-6 * Sq(330);
    const Case cases[] = {{40, std::min(f_ax * 4 * 40, f_head * 81) * 0.5, 0},
                          {60, std::min(f_ax * 4 * 60, f_head * 81), 0},
                          {44, std::min(f_ax * 4 * 44, f_head * 81) * (44.0 / 16 - 2), 0},
                          {31, 0, 149}};
    for (const Case& c : cases) {
        ConnectionResult out = Result();
        EXPECT_NEAR(Calc_Axial_Resistance_EC5(Fastener(0, 4, 9), c.t, 2.5, &out), c.Rax, 1e-9) << "t " << c.t;
        EXPECT_EQ(out.note_code, c.code);
    }
    EXPECT_NEAR(20e-6 * Sq(350) * 4 * 40 * 0.5, 196.0, 1e-9);

    // Design value sqrt(kmod1 kmod2) Rax/max(gamma_M).
    ConnectionInput in = Fastener(0, 4, 9);
    in.gamma_M_1 = 1.3;
    in.gamma_M_2 = 1.2;
    ConnectionResult out = Result();
    out.kmod_1 = 0.8;
    out.kmod_2 = 0.6;
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 60, 2.5, &out), 588.0, 1e-9);
    EXPECT_NEAR(out.Rax_d, std::sqrt(0.48) * 588 / 1.3, 1e-9);
    EXPECT_NEAR(out.Rax_d, 313.4, 0.05);
    EXPECT_DOUBLE_EQ(out.rho_k_1, 330);
    EXPECT_DOUBLE_EQ(out.F_head_side, 70e-6 * Sq(330) * 81);

    // A predrilled smooth nail carries no withdrawal under the German annex.
    in.predrilled = 1;
    ConnectionResult refused = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(in, 60, 2.5, &refused), 0.0);
    EXPECT_EQ(refused.note_code, 148);

    // With a steel plate as member 1 only the point side counts.
    in.predrilled = 0;
    in.material_type_1 = 12;
    ConnectionResult plate = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 40, 2.5, &plate), f_ax * 4 * 40 * 0.5, 1e-9);
}

TEST(AxialEc5, StaplesSpecialNailsAndSimpsonNails) {
    DesignCodeScope scope(Code::kEc5);
    // Staple, two legs: min(2 f_ax d l, 2 f_head b d).
    ConnectionInput staple = Fastener(1, 1.5, 11);
    ConnectionResult out = Result();
    const double plain = std::min(2 * 20e-6 * Sq(350) * 1.5 * 18, 2 * 70e-6 * Sq(330) * 11 * 1.5);
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(staple, 18, 2.5, &out), plain, 1e-9);
    EXPECT_NEAR(plain, 132.3, 1e-9);
    staple.crown_angle_1 = 20;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(staple, 18, 2.5, &out), 0.7 * plain, 1e-9);
    staple.moisture_content = 25;
    out = Result();
    Calc_Axial_Resistance_EC5(staple, 18, 2.5, &out);
    EXPECT_EQ(out.note_code, 1009);
    // Without the annex's rules a staple has no withdrawal capacity.
    DesignCodeScope no_annex(Code::kEc5, 0);
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(Fastener(1, 1.5, 11), 18, 2.5, &out), 0.0);
}

TEST(AxialEc5, SpecialAndSimpsonNails) {
    DesignCodeScope scope(Code::kEc5);
    // Class-1 special nail, head class A: f_ax 30e-6 rho^2, f_head 60e-6 rho^2.
    ConnectionInput in = Fastener(16, 4, 8);
    in.l_ef = 200;
    struct Case {
        double t, factor;
        int code;
    };
    const Case cases[] = {{20, 0.0, 150}, {28, 0.5, 0}, {40, 1.0, 0}};
    for (const Case& c : cases) {
        ConnectionResult out = Result();
        const double F_ax = 30e-6 * Sq(350) * 4 * c.t * c.factor;
        const double F_head = 60e-6 * Sq(330) * 64;
        EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, c.t, 2.5, &out), std::min(F_ax, F_head), 1e-9) << c.t;
        EXPECT_EQ(out.note_code, c.code);
    }
    // CNA nail: a long nail gives a negative second term and no capacity;
    // on a timber member 1 it has no head side at all.
    ConnectionInput cna = Fastener(45, 4, 8);
    cna.material_type_1 = 12;
    cna.l_ef = 120;
    ConnectionResult out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(cna, 120, 2.5, &out), 0.0);
    cna.l_ef = 50;
    out = Result();
    const double f = std::min((1.5 * 4 / 50 + 1) * 6.125, (10.92 - 0.0158 * 4 - 0.0968 * 50) * Sq(350.0 / 320));
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(cna, 60, 2.5, &out), 4 * f * 50, 1e-9);
    cna.material_type_1 = 0;
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(cna, 60, 2.5, &out), 0.0);
}

// Bolts: washer bearing 3 fc90 A (8.5.2(2)), limited by the bolt's tensile
// capacity.
TEST(AxialEc5, BoltWasherBearing) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput bolt = Fastener(30, 16, 0);
    bolt.washer_d = 58;
    bolt.steel_grade = -1;
    bolt.f_uk = 640;
    ConnectionResult out = Result();
    const double expected = 3 * 2.5 * (Sq(58) - Sq(17)) * M_PI / 4;
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(bolt, 120, 2.5, &out), expected, 1e-3);
    EXPECT_NEAR(expected, 18113, 1);
    bolt.f_uk = 50;  // tensile capacity pi 16^2/4 * 50 governs
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(bolt, 120, 2.5, &out), M_PI * 64 * 50, 1e-3);
}

// Wood screws, eq. (8.38)-(8.40): f_ax,k = 0.52 d^-0.5 l_ef^-0.1 rho^0.8,
// k_d = min(d/8, 1), over 1.2 cos^2 + sin^2.
TEST(AxialEc5, WoodScrews) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionInput in = Fastener(2, 8, 14);
    in.d1 = 5.4;
    in.l_ef = 70;
    in.material_type_2 = 0;
    in.grade_2 = kC20;
    in.t2 = 70;
    const double f_ax = 0.52 * std::pow(8, -0.5) * std::pow(70, -0.1) * std::pow(330, 0.8);
    EXPECT_NEAR(f_ax, 12.438, 5e-4);
    const double F_ax = f_ax * 8 * 70;
    const double F_head = 60e-6 * Sq(330) * 196;
    ConnectionResult out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 70, 2.5, &out), F_head, 1e-9);
    EXPECT_NEAR(out.F_ax_point, F_ax, 1e-9);
    EXPECT_NEAR(out.F_ax_point, 6965.4, 0.1);
    EXPECT_DOUBLE_EQ(out.k_d, 1.0);
    // A washer of 30 mm bears on fc90.
    in.washer_d = 30;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 70, 2.5, &out), 3 * 2.5 * (900 - 81) * M_PI / 4, 1e-3);
    EXPECT_NEAR(out.Rax, 4824.3, 0.1);
    // At 45 degrees the point side is divided by 1.2 cos^2 + sin^2 = 1.1.
    in.washer_d = 0;
    in.screw_angle = 45;
    in.material_type_1 = 12;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 70 * std::sin(M_PI / 4), 2.5, &out), F_ax / 1.1, 1e-6);
    // n screws in a group act with n^0.9.
    in.withdrawal_group = 1;
    in.withdrawal_count = 4;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 70 * std::sin(M_PI / 4), 2.5, &out), F_ax / 1.1 * std::pow(4, 0.9) / 4,
                1e-6);
    EXPECT_NEAR(out.k_group, 0.8706, 1e-4);
    // A group of no screws counts as one screw instead of a division by zero.
    in.withdrawal_count = 0;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 70 * std::sin(M_PI / 4), 2.5, &out), F_ax / 1.1, 1e-6);
    // Too short a penetration.
    in = Fastener(2, 8, 14);
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(in, 47, 2.5, &out), 0.0);
    EXPECT_EQ(out.note_code, 152);
}

ConnectionInput Approved_Screw(int kind, double d, double dk, double l_ef) {
    ConnectionInput in = Fastener(kind, d, dk);
    in.grade_1 = in.grade_2 = kC20;
    in.t1 = 50;
    in.t2 = 200;
    in.l_ef = l_ef;
    in.d1 = 0.6 * d;
    return in;
}

TEST(AxialEc5, SpaxScrews) {
    DesignCodeScope scope(Code::kEc5);
    const double k_rho = std::pow(330.0 / 350, 0.8);
    ConnectionResult out = Result();
    ConnectionInput in = Approved_Screw(11, 8, 15, 70);
    Calc_Axial_Resistance_EC5(in, 70, 2.5, &out);
    EXPECT_NEAR(out.F_ax_point, 12 * 8 * 70 * k_rho, 1e-9);
    EXPECT_NEAR(out.F_head_side, 12 * 1.3 * 225 * k_rho, 1e-9);
    EXPECT_NEAR(out.Rax, 3348.6, 0.1);
    in.fastener_kind = 12;
    out = Result();
    Calc_Axial_Resistance_EC5(in, 70, 2.5, &out);
    EXPECT_NEAR(out.F_head_side, 14 * 1.3 * 225 * k_rho, 1e-9);

    // A long thread is limited by the tensile capacity, and the design value
    // then takes gamma_M2 = 1.25 of steel.
    in = Approved_Screw(11, 8, 15, 300);
    in.material_type_1 = 12;
    in.t1 = 10;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_EC5(in, 300, 2.5, &out), 17000, 1e-9);
    EXPECT_EQ(out.steel_governs, 1);
    EXPECT_NEAR(out.Rax_d, 17000 / 1.25, 1e-9);

    // Full thread: the part beyond member 2 holds in member 1.
    in = Approved_Screw(13, 8, 15, 200);
    out = Result();
    Calc_Axial_Resistance_EC5(in, 70, 2.5, &out);
    EXPECT_NEAR(out.F_ax_head_thread, 12 * 8 * 130 * k_rho, 1e-9);
    EXPECT_NEAR(out.F_ax_head_thread, 11906, 1);
    EXPECT_NEAR(out.Rax, 12 * 8 * 70 * k_rho, 1e-9);

    struct Check {
        double angle;
        int type_1;
        int code;
    };
    const Check checks[] = {{20, 0, 1013}, {10, 0, 1014}, {10, 12, 1014}, {10, 16, 1013}};
    for (const Check& c : checks) {
        in = Approved_Screw(11, 8, 15, 70);
        in.screw_angle = c.angle;
        in.material_type_1 = c.type_1;
        in.material_type_2 = c.type_1 == 16 ? 4 : 0;
        in.t2 = 20;
        out = Result();
        EXPECT_EQ(Calc_Axial_Resistance_EC5(in, 60, 2.5, &out), 0.0);
        EXPECT_EQ(out.note_code, c.code) << c.angle << " " << c.type_1;
    }
}

TEST(AxialEc5, AssyScrews) {
    DesignCodeScope scope(Code::kEc5);
    const double k_rho = std::pow(330.0 / 350, 0.8);
    ConnectionInput in = Approved_Screw(14, 8, 20, 100);
    in.length = 100;
    in.d1 = 5.4;
    ConnectionResult out = Result();
    Calc_Axial_Resistance_EC5(in, 80, 2.5, &out);
    EXPECT_NEAR(out.F_ax_point, 11 * 8 * 80 * k_rho, 1e-9);
    // At 40 degrees to the grain f_ax is reduced to 0.3 + 0.7 * 40/45.
    in.screw_angle = 40;
    out = Result();
    Calc_Axial_Resistance_EC5(in, 80 * std::sin(40 * M_PI / 180), 2.5, &out);
    EXPECT_NEAR(out.F_ax_point, 11 * (0.3 + 0.7 * 40 / 45.0) * 8 * 80 * k_rho, 1e-6);
    // A head smaller than 1.8 d1 carries no head pull-through.
    in = Approved_Screw(15, 8, 9, 100);
    in.length = 100;
    in.d1 = 5.4;
    out = Result();
    Calc_Axial_Resistance_EC5(in, 80, 2.5, &out);
    EXPECT_NEAR(out.F_head_side, out.F_ax_head_thread, 1e-12);
    // Fully threaded: compression capacity with kappa_c of the buckling curve.
    const ScrewCompressionValues& c = out.compression;
    const double N_pl = M_PI * Sq(5.4) / 4 * 1000;
    const double c_h = (0.19 + 0.012 * 8) * 330 * (90 + 90) / 180.0;
    const double N_ki = std::sqrt(c_h * 210000 * M_PI * std::pow(5.4, 4) / 64);
    const double lambda = std::sqrt(N_pl / N_ki);
    const double k = 0.5 * (1 + 0.49 * (lambda - 0.2) + lambda * lambda);
    const double kappa = 1 / (k + std::sqrt(k * k - lambda * lambda));
    EXPECT_NEAR(c.N_pl_k, N_pl, 1e-3);
    EXPECT_NEAR(c.lambda_k, lambda, 1e-9);
    EXPECT_NEAR(c.kappa_c, kappa, 1e-9);
    EXPECT_NEAR(c.Fc_Rk, std::min(kappa * N_pl, 11.0 * 8 * 80), 1e-6);
    // gamma_M1 of the buckling check: 1.1 without an EC3 block, else the block's.
    EXPECT_NEAR(c.N_pl_d, N_pl / 1.1, 1e-6);
    NadEC3Params ec3;
    ec3.part1.gamma_M_persistent[1] = 1.0;
    Design_EC3_Nad_Params = &ec3;
    out = Result();
    Calc_Axial_Resistance_EC5(in, 80, 2.5, &out);
    Design_EC3_Nad_Params = nullptr;
    EXPECT_NEAR(out.compression.N_pl_d, N_pl, 1e-6);
    // Angle below 30 degrees.
    in.screw_angle = 20;
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_EC5(in, 80, 2.5, &out), 0.0);
    EXPECT_EQ(out.note_code, 1015);
}

// --- DIN 1052 ----------------------------------------------------------------------

// Nails: f1,k = 18e-6 rho^2, f2,k = 60e-6 rho^2, minimum 12 d, at most 20 d
// counted (DIN 1052 12.8.2).
// User-defined screws: which thread lengths hold in member 2 (l) and in
// member 1 (l1) for each thread layout. Geometry: t1 = 50, t = 70 in
// member 2, 90 degrees, rho 350 on both sides (so (rho/350)^0.8 = 1); head
// thread 60 (10 mm of it reach past member 1), point thread 80 (10 mm of it
// stick out of member 2 towards member 1). SPAX: f_ax 12 (ETA-12/0114,
// d = 8); ASSY: f_ax 11 (ETA-11/0190, d = 8), no division by the angle term.
TEST(AxialEc5, UserScrewThreadLayouts) {
    DesignCodeScope scope(Code::kEc5);
    struct Case {
        int kind, layout;
        double l, l1;
    };
    const Case cases[] = {
        {44, 0, 70, 10}, {44, 2, 70, 10}, {44, 1, 80, 60}, {44, 3, 80, 0},
        {43, 0, 70, 10}, {43, 2, 70, 10}, {43, 1, 80, 60}, {43, 3, 80, 60},
    };
    for (const Case& c : cases) {
        ConnectionInput in = Fastener(c.kind, 8, 15);
        in.grade_1 = kC24;
        in.t1 = 50;
        in.d1 = 5;
        in.l_ef = 80;
        in.length = 150;
        in.species_restricted = 1;
        UserScrewValues& u = c.kind == 44 ? in.user_spax : in.user_assy;
        u.thread_layout = c.layout;
        u.thread_length_head = 60;
        ConnectionResult out = Result(350, 350);
        Calc_Axial_Resistance_EC5(in, 70, 2.5, &out);
        const double f_ax = c.kind == 44 ? 12.0 : 11.0;
        EXPECT_NEAR(out.l_ef_point, c.l, 1e-9) << c.kind << " layout " << c.layout;
        EXPECT_NEAR(out.l_ef_head, c.l1, 1e-9) << c.kind << " layout " << c.layout;
        EXPECT_NEAR(out.F_ax_point, f_ax * 8 * c.l, 1e-6) << c.kind << " layout " << c.layout;
        EXPECT_NEAR(out.F_ax_head_thread, f_ax * 8 * c.l1, 1e-6) << c.kind << " layout " << c.layout;
        EXPECT_GE(out.F_head_side, out.F_ax_head_thread);
    }
}

// The ASSY tensile capacity of a user screw: the fully threaded value only
// for layout 2 (22000 N against 21500 N at d = 8).
TEST(AxialEc5, UserAssyFullThreadTensileCapacity) {
    DesignCodeScope scope(Code::kEc5);
    for (const auto& [layout, F_t] : {std::pair{2, 22000.0}, std::pair{0, 21500.0}}) {
        ConnectionInput in = Fastener(43, 8, 15);
        in.d1 = 5;
        in.l_ef = 400;
        in.length = 450;
        in.t2 = 400;
        in.user_assy.thread_layout = layout;
        ConnectionResult out = Result(350, 350);
        Calc_Axial_Resistance_EC5(in, 400, 2.5, &out);
        EXPECT_EQ(out.steel_governs, 1);
        EXPECT_NEAR(out.F_ax_point, F_t, 1e-9) << layout;
    }
}

TEST(Axial1052, NailsStaplesAndSpecialNails) {
    DesignCodeScope scope(Code::kDin1052);
    struct Case {
        double t, Rax;
        int code;
    };
    const double f1 = 18e-6 * Sq(350), F_head = 60e-6 * Sq(330) * 81;
    const Case cases[] = {{40, 0, 154}, {50, f1 * 4 * 50, 0}, {100, std::min(f1 * 4 * 80, F_head), 156}};
    for (const Case& c : cases) {
        ConnectionResult out = Result();
        EXPECT_NEAR(Calc_Axial_Resistance_1052(Fastener(0, 4, 9), c.t, 2.5, &out), c.Rax, 1e-9) << c.t;
        EXPECT_EQ(out.note_code, c.code);
    }
    EXPECT_NEAR(F_head, 529.254, 1e-3);
    ConnectionInput pre = Fastener(0, 4, 9);
    pre.predrilled = 1;
    ConnectionResult out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_1052(pre, 60, 2.5, &out), 0.0);
    EXPECT_EQ(out.note_code, 1007);

    // Resin-coated staple.
    ConnectionInput staple = Fastener(1, 1.5, 11);
    staple.resin_coated = 1;
    staple.l_ef = 30;
    out = Result();
    const double Rs = std::min(2 * f1 * 1.5 * 25, 60e-6 * Sq(330) * 1.5 * 11);
    EXPECT_NEAR(Calc_Axial_Resistance_1052(staple, 25, 2.5, &out), Rs, 1e-9);
    staple.crown_angle_2 = 20;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(staple, 25, 2.5, &out), 0.7 * Rs, 1e-9);
    EXPECT_EQ(out.note_code, 1010);
    staple.resin_coated = 0;
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_1052(staple, 25, 2.5, &out), 0.0);
    EXPECT_EQ(out.note_code, 153);

    // Special nails: class 1 of the first family need 12 d, the second
    // family no minimum.
    ConnectionInput sn = Fastener(34, 4, 8);
    sn.l_ef = 100;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(sn, 20, 2.5, &out), std::min(30e-6 * Sq(350) * 4 * 20, 120e-6 * Sq(330) * 64),
                1e-9);
    sn.fastener_kind = 16;
    out = Result();
    EXPECT_EQ(Calc_Axial_Resistance_1052(sn, 44, 2.5, &out), 0.0);
    EXPECT_EQ(out.note_code, 154);

    // OSB of 25 mm under the head: f2 with rho at most 380.
    ConnectionInput osb = Fastener(0, 4, 9);
    osb.material_type_1 = 4;
    osb.t1 = 25;
    out = Result(550, 350);
    Calc_Axial_Resistance_1052(osb, 60, 2.5, &out);
    EXPECT_NEAR(out.f_head_k, 60e-6 * Sq(380), 1e-12);
    EXPECT_DOUBLE_EQ(out.rho_k_1, 380);
}

TEST(Axial1052, ScrewsAndBolts) {
    DesignCodeScope scope(Code::kDin1052);
    // Wood screw class 1 head A: f1 = 60e-6 rho^2, f2 = 60e-6 rho^2, and the
    // angle factor sin^2 + 4/3 cos^2.
    ConnectionInput ws = Fastener(2, 6, 12);
    ws.l_ef = 60;
    ConnectionResult out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(ws, 60, 2.5, &out),
                std::min(60e-6 * Sq(350) * 6 * 60, 60e-6 * Sq(330) * 144), 1e-9);
    ws.screw_angle = 20;
    ws.material_type_1 = 12;
    out = Result();
    const double s = std::sin(20 * M_PI / 180), c = std::cos(20 * M_PI / 180);
    EXPECT_NEAR(Calc_Axial_Resistance_1052(ws, 10, 2.5, &out), 60e-6 * Sq(350) * 6 * (10 / s) / (s * s + 4.0 / 3 * c * c),
                1e-9);

    // Screw systems at 20 degrees.
    for (auto [kind, code] : {std::pair{11, 1013}, std::pair{14, 1015}}) {
        ConnectionInput in = Approved_Screw(kind, 8, 15, 70);
        in.screw_angle = 20;
        out = Result();
        EXPECT_EQ(Calc_Axial_Resistance_1052(in, 70, 2.5, &out), 0.0);
        EXPECT_EQ(out.note_code, code);
    }

    // ASSY without washer: the head side is the thread in member 1.
    ConnectionInput assy = Approved_Screw(14, 8, 20, 100);
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(assy, 80, 2.5, &out),
                std::min(80e-6 * Sq(350) * 8 * 80, 80e-6 * Sq(330) * 8 * 50), 1e-9);

    // Bolt M16 with a 56 mm washer: the tabled area 2670 mm2 on fc90.
    ConnectionInput bolt = Fastener(30, 16, 0);
    bolt.washer_d = 56;
    bolt.steel_grade = -1;
    bolt.f_uk = 640;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(bolt, 100, 2.5, &out), 6675, 1e-9);
    bolt.material_type_1 = 12;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(bolt, 100, 2.5, &out), M_PI * 64 * 640, 1e-6);
    bolt.withdrawal_option = 1;
    out = Result();
    EXPECT_NEAR(Calc_Axial_Resistance_1052(bolt, 100, 2.5, &out), 6675, 1e-9);
}

// --- Parameters --------------------------------------------------------------------

TEST(AxialParams, WithdrawalAndHeadParameters) {
    {
        DesignCodeScope scope(Code::kEc5);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Nail(0, 12, 0, 0, 600), 5.0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Nail(1, 21, 0, 0, 350), 20e-6 * Sq(350) * 2 / 3);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Nail(16, 12, 1, 0, 350), 0.0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Nail(19, 12, 1, 0, 350), 0.0);
        EXPECT_NEAR(Get_Withdrawal_Param_Nail(22, 12, 1, 0, 350), 50e-6 * Sq(350), 1e-12);
        EXPECT_NEAR(Get_Withdrawal_Param_Nail(22, 12, 0, 1, 350), 0.7 * 50e-6 * Sq(350), 1e-12);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(11, 350, 8.0005), 12.0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(11, 350, 8.002), 11.5);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(14, 350, 6.5), 11.5);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(14, 350, 5.5), 10.0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(14, 350, 10), 10.0);
        EXPECT_NEAR(Get_Head_Param_Nail(0, 1, 350), 70e-6 * Sq(350) * 2 / 3, 1e-12);
        EXPECT_NEAR(Get_Head_Param_Nail(41, 0, 350), 140e-6 * Sq(350), 1e-12);
        EXPECT_NEAR(Calc_Washer_Bearing_Area(16, 58), 3 * (M_PI * Sq(58) / 4 - M_PI * Sq(18) / 4), 1e-6);
    }
    {
        DesignCodeScope scope(Code::kEc5, 0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Nail(22, 12, 0, 0, 350), 0.0);
        EXPECT_DOUBLE_EQ(Get_Withdrawal_Param_Screw(2, 350, 6), 0.0);
        EXPECT_DOUBLE_EQ(Get_Head_Param_Nail(16, 0, 350), 0.0);
    }
    DesignCodeScope scope(Code::kDin1052);
    EXPECT_NEAR(Get_Withdrawal_Param_Nail(1, 21, 0, 0, 350), 18e-6 * Sq(350) * 0.3333333, 1e-12);
    EXPECT_NEAR(Get_Withdrawal_Param_Screw(14, 600, 8), 80e-6 * Sq(500), 1e-12);
    // SPAX head curves.
    EXPECT_NEAR(Get_Head_Param_Spax(12, 0, 16.0, 5, 0, 40, 0), 13.0, 1e-12);
    EXPECT_NEAR(Get_Head_Param_Screw(12, 0, 350, 40, 16.1, 0), 12.9, 1e-12);
    EXPECT_NEAR(Get_Head_Param_Screw(12, 0, 350, 40, 16.2, 0), 13.0, 1e-12);
    EXPECT_NEAR(Get_Head_Param_Screw(12, 0, 350, 40, 32, 0), 8.0, 1e-12);
    EXPECT_NEAR(Get_Head_Param_Screw(11, 0, 350, 40, 32, 0), 7.8, 1e-12);
    // Thin OSB under a head of 15 mm: 10 mm carry nothing, 15 mm the panel value.
    EXPECT_EQ(Get_Head_Param_Assy(15, 0, 5, 10, 4), 0.0);
    EXPECT_EQ(Get_Head_Param_Assy(15, 0, 5, 15, 4), 8.0);
    EXPECT_EQ(Calc_Washer_Bearing_Area(16, 56), 2670.0);
    EXPECT_NEAR(Calc_Washer_Bearing_Area(16, 58), 3.14159265359 * Sq(58) / 4 + 58 * 6 - 3.14159265359 * Sq(18) / 4,
                1e-9);
    // k_ef of nails in a row (DIN EN 1995-1-1 Table 8.1).
    EXPECT_DOUBLE_EQ(Calc_Nail_Row_Kef(4, 60, 0), 1.0);
    EXPECT_DOUBLE_EQ(Calc_Nail_Row_Kef(4, 40, 0), 0.85);
    EXPECT_DOUBLE_EQ(Calc_Nail_Row_Kef(4, 28, 0), 0.7);
    EXPECT_DOUBLE_EQ(Calc_Nail_Row_Kef(4, 16, 1), 0.5);
    EXPECT_DOUBLE_EQ(Calc_Nail_Row_Kef(4, 16, 0), 0.4);
}

}  // namespace

}  // namespace axial_tests
