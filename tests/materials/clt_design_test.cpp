#include <gtest/gtest.h>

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

}  // namespace
