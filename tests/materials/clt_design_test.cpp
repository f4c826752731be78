#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "material_test_util.h"
#include "materials/clt.h"

namespace {

CltProduct Three_Layers(int manufacturer) {
    CltProduct p;
    p.manufacturer = manufacturer;
    p.fr_k = 1.0;
    p.layer_count = 3;
    const double t[3] = {40, 20, 40};
    for (int i = 0; i < 3; ++i) {
        p.layers[i].thickness = t[i];
        p.layers[i].direction = i == 1 ? 1 : 0;
        p.layers[i].grade = 5;  // C24
    }
    Refresh_Clt_Layers(&p);
    return p;
}

// Closed forms of a symmetric 40/20/40 strip, 1 m wide, cross layer not
// carrying: I = 2 (40^3/12 + 40 * 30^2) mm4/mm; sigma = M z / I;
// tau = V S / I with S the first moment of the area beyond the cut.
TEST(CltDesign, StressesAndUtilisationsAgainstBeamTheory) {
    DesignCode code(true);
    const CltProduct p = Three_Layers(4);
    CltDesignValues r;
    const double M = 0.010, V = 0.020;  // MNm, MN per metre width
    ASSERT_EQ(Calc_Clt_Design_Values(&p, 1.0, 0, 1, 2, 1.0, 0, 1.3, M, 0, V, &r), 1);
    const double I = 2 * (40.0 * 40 * 40 / 12 + 40 * 30.0 * 30) * 1e-9;  // m4/m
    const double sigma_face = M * 0.050 / I;                               // MN/m2 = N/mm2
    const double fm_d = 0.8 * 24 / 1.3;
    EXPECT_NEAR(r.layers[0].sigma_top, sigma_face, 1e-9);
    EXPECT_NEAR(r.layers[2].sigma_bottom, -sigma_face, 1e-9);
    EXPECT_EQ(r.layers[1].sigma_top, 0);
    EXPECT_NEAR(r.eta_bending, sigma_face / fm_d, 1e-9);
    EXPECT_EQ(r.governing_bending_layer, 0);  // the symmetric layer 2 only equals it
    EXPECT_NEAR(r.sigma_max, sigma_face, 1e-9);
    const double tau_centre = V * (0.040 * 0.030) / I;
    EXPECT_NEAR(r.layers[1].tau_centre, tau_centre, 1e-9);
    EXPECT_NEAR(r.tau_max, tau_centre, 1e-9);
    // Cross layer: rolling shear strength fr_k = 1.0 of this maker.
    EXPECT_NEAR(r.layers[1].fv_d, 0.8 * 1.0 / 1.3, 1e-12);
    EXPECT_NEAR(r.eta_shear, tau_centre / (0.8 / 1.3), 1e-9);
    EXPECT_EQ(r.governing_shear_layer, 1);
    EXPECT_NEAR(r.layers[0].fv_d, 0.8 * 4.0 / 1.3, 1e-12);  // C24 fv,k 4.0
    EXPECT_EQ(r.eta_max, std::max(r.eta_bending, r.eta_shear));
    EXPECT_EQ(r.mean_modulus, 11000e3);
    // Load-duration class 8 takes the given kmod.
    ASSERT_EQ(Calc_Clt_Design_Values(&p, 1.0, 0, 1, 8, 1.0, 1.0, 1.3, M, 0, V, &r), 1);
    EXPECT_EQ(r.layers[1].kmod, 1.0);
}

TEST(CltDesign, ChecksThatCannotBeMade) {
    DesignCode code(true);
    CltProduct p = Three_Layers(4);
    CltDesignValues r;
    EXPECT_EQ(Calc_Clt_Design_Values(&p, 1.0, 2, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, &r), 0);
    EXPECT_EQ(r.eta_max, 99.9);
    EXPECT_EQ(r.mean_modulus, -1);
    EXPECT_EQ(Calc_Clt_Design_Values(nullptr, 1.0, 0, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, &r), 0);
    EXPECT_EQ(Calc_Clt_Design_Values(&p, 1.0, 0, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, nullptr), 0);
    // Beech LVL has no kmod in service class 3: no design strength.
    p.layers[0].material_type = 17;
    p.layers[0].grade = 0;
    EXPECT_EQ(Calc_Clt_Design_Values(&p, 1.0, 0, 3, 2, 1.0, 0, 1.3, 0.01, 0, 0.02, &r), 0);
    EXPECT_EQ(r.eta_max, 99.9);
}

TEST(CltDesign, RollingShearRulesOfTheMakers) {
    EXPECT_EQ(Calc_Clt_Rolling_Shear_Strength_Stepped(30), 0.85);
    EXPECT_EQ(Calc_Clt_Rolling_Shear_Strength_Stepped(120), 0.7);
    EXPECT_NEAR(Calc_Clt_Rolling_Shear_Strength_Graded(30), 1.05, 1e-12);
    EXPECT_EQ(Calc_Clt_Rolling_Shear_Strength_Graded(19), 1.1);
    EXPECT_EQ(Calc_Clt_Rolling_Shear_Strength_Graded(41), 1.0);
    CltProduct p = Three_Layers(10);
    p.layers[1].thickness = 30;
    EXPECT_NEAR(Calc_Clt_Rolling_Shear_Factor(&p, 0), 1.15, 1e-12);
    p.layers[1].thickness = 10;
    EXPECT_EQ(Calc_Clt_Rolling_Shear_Factor(&p, 0), 1.25);
    EXPECT_EQ(Get_Clt_Direction_Factor(nullptr, 0), 0.8);
    EXPECT_EQ(Get_Clt_Direction_Factor(nullptr, 5), 0.8);
    EXPECT_EQ(Get_Clt_Direction_Factor(nullptr, 1), 0.6);
}

// A kmod, strength factor or partial factor that leaves no positive design
// strength makes the check impossible instead of dividing by zero.
TEST(CltDesign, NoDesignStrengthNoCheck) {
    DesignCode code(true);
    const CltProduct p = Three_Layers(4);
    struct Case {
        double b, kmod_given, gamma_m;
    };
    for (const Case& c : {Case{1.0, 0.0, 1.3}, Case{0.0, 1.0, 1.3}, Case{1.0, 1.0, 0.0}, Case{1.0, -0.5, 1.3}}) {
        CltDesignValues r;
        EXPECT_EQ(Calc_Clt_Design_Values(&p, 1.0, 0, 1, 8, c.b, c.kmod_given, c.gamma_m, 0.01, 0, 0.02, &r), 0);
        EXPECT_EQ(r.eta_max, 99.9);
        EXPECT_EQ(r.eta_bending, 99.9);
        EXPECT_EQ(r.eta_shear, 99.9);
        CltStressValues s;
        EXPECT_EQ(Calc_Clt_Stresses_Basic(&p, 1.0, 0, 1, 8, c.b, c.kmod_given, c.gamma_m, 0.01, &s), 0);
        EXPECT_EQ(s.eta_bending, 99.9);
    }
    // A cross layer without rolling-shear strength (fr_k 0) as well.
    CltProduct no_fr = p;
    no_fr.fr_k = 0;
    CltDesignValues r;
    EXPECT_EQ(Calc_Clt_Design_Values(&no_fr, 1.0, 0, 1, 2, 1.0, 0, 1.3, 0.01, 0, 0, &r), 0);
    EXPECT_EQ(r.eta_max, 99.9);
}

// The per-layer design strengths with the makers' rolling-shear rules for
// the cross layers, kmod 0.8 (C24, service class 1, medium term), gamma 1.3.
TEST(CltDesign, LayerDesignStrengths) {
    DesignCode code(true);
    struct Case {
        int manufacturer;
        double cross, rolling_shear;
    };
    for (const Case& c : {Case{0, 30, 0.85}, Case{0, 120, 0.7}, Case{2, 30, 1.05}, Case{10, 30, 1.15}, Case{4, 30, 1.0}}) {
        CltProduct p = Three_Layers(c.manufacturer);
        p.layers[1].thickness = c.cross;
        Refresh_Clt_Layers(&p);
        std::array<CltLayerDesign, CLT_MAX_LAYERS> e{};
        ASSERT_EQ(Calc_Clt_Layer_Design_Strengths(&p, e, 0, 1, 2, 1.0, 0, 1.3), 1);
        EXPECT_NEAR(e[1].fv_d, 0.8 * c.rolling_shear / 1.3, 1e-12) << c.manufacturer << " " << c.cross;
        EXPECT_NEAR(e[0].fm_d, 0.8 * 24 / 1.3, 1e-12);
        EXPECT_NEAR(e[0].ft_d, 0.8 * p.layers[0].ft_k / 1000 / 1.3, 1e-12);
        EXPECT_NEAR(e[0].fc_d, 0.8 * 21 / 1.3, 1e-12);
        EXPECT_EQ(e[1].z_top, c.cross / 2);
        EXPECT_EQ(e[0].z_bottom, c.cross / 2);
    }
}

// sigma = M z / I for the 40/20/40 strip; the reduced forms divide by the
// reduced stiffness, the shorter one at the layer faces only.
TEST(CltDesign, StressFunctions) {
    DesignCode code(true);
    const CltProduct p = Three_Layers(4);
    const double M = 0.010;
    const double I = 2 * (40.0 * 40 * 40 / 12 + 40 * 30.0 * 30) * 1e-9;
    CltStressValues s;
    ASSERT_EQ(Calc_Clt_Stresses_Basic(&p, 1.0, 0, 1, 2, 1.0, 0, 1.3, M, &s), 1);
    EXPECT_NEAR(s.layers[0].sigma_top, M * 0.050 / I, 1e-9);
    EXPECT_NEAR(s.layers[0].sigma_centre, M * 0.030 / I, 1e-9);
    EXPECT_NEAR(s.eta_bending, M * 0.050 / I / (0.8 * 24 / 1.3), 1e-9);
    EXPECT_EQ(s.layers[1].sigma_top, 0);
    EXPECT_EQ(s.governing_bending_layer, 0);

    const double reduced = Calc_Clt_Reduced_Bending_Stiffness(&p, 4000, nullptr, nullptr) / 1000;
    ASSERT_EQ(Calc_Clt_Stresses_Reduced(&p, 1.0, 0, 1, 2, 1.0, 0, 1.3, M, 4000, &s), 1);
    EXPECT_NEAR(s.bending_stiffness, reduced, 1e-9);
    EXPECT_NEAR(s.layers[2].sigma_bottom, -11000 * M * 50 / reduced / 1000, 1e-12);
    EXPECT_EQ(s.layers[0].sigma_centre, 0);
    ASSERT_EQ(Calc_Clt_Stresses_Reduced_Full(&p, 1.0, 0, 1, 2, 1.0, 0, 1.3, M, 4000, &s), 1);
    EXPECT_NEAR(s.layers[0].sigma_centre, 11000 * M * 30 / reduced / 1000, 1e-12);

    EXPECT_EQ(Calc_Clt_Stresses_Basic(&p, 1.0, 2, 1, 2, 1.0, 0, 1.3, M, &s), 0);  // no layer of direction 2
    EXPECT_EQ(s.eta_bending, 99.9);
    EXPECT_EQ(Calc_Clt_Stresses_Reduced(nullptr, 1.0, 0, 1, 2, 1.0, 0, 1.3, M, 4000, &s), 0);
}

TEST(CltDesign, FactorFormulas) {
    struct Case {
        double value, expected;
    };
    const Case cases[] = {
        {Calc_Clt_System_Factor_Rising(4), 1.075},
        {Calc_Clt_System_Factor_Rising(10), 1.2},
        {Calc_Clt_System_Factor_Falling(2), 1.05},
        {Calc_Clt_System_Factor_Falling(8), 1.0},
        {Calc_Clt_Thickness_Factor(50, 0), 1.1},
        {Calc_Clt_Thickness_Factor(20, 1), 1.3},
        {Calc_Clt_Thickness_Factor(35, 1), 1.25},
        {Calc_Clt_Thickness_Factor(50, 1), 1.2},
        {Calc_Clt_Panel_Shear_Strength_Capped(40, 100, 100, 1), 3.2},
        {Calc_Clt_Panel_Shear_Strength_Capped(40, 100, 100, 0), 500.0 / 1200},
        {Calc_Clt_Panel_Shear_Strength_Capped(60, 100, 1e6, 0), 4.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12);
    DesignCode code(true);
    // 40/20/40: m = 20, h = 100, three groups; 5 g w / (6 h) with w = 30.
    const CltProduct p = Three_Layers(8);
    EXPECT_NEAR(Calc_Clt_Product_Panel_Shear_Strength_Capped(p, 30, 0), 0.75, 1e-12);
    EXPECT_NEAR(Calc_Clt_Product_Panel_Shear_Strength_Capped(p, 30, 1), 1.6, 1e-12);
    EXPECT_EQ(Calc_Clt_Manufacturer_Panel_Shear_Strength(p, 30, 0), Calc_Clt_Product_Panel_Shear_Strength_Capped(p, 30, 0));
    CltProduct two = p;
    two.layer_count = 2;
    EXPECT_EQ(Calc_Clt_Product_Panel_Shear_Strength_Capped(two, 30, 0), 0);
}

}  // namespace
