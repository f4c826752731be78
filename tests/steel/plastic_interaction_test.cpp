// Plastic interaction against DIN 18800-1 Table 16 and DIN EN 1993-1-1 6.2.9.1.
#include "steel/plastic_interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// IPE 300 in kN and cm: A, web height h - 2t, web thickness, Wpl; fy = 23.5 kN/cm2.
constexpr double kA = 53.81, kHw = 27.86, kS = 0.71, kWpl = 628.4, kFy = 23.5;
const std::array<double, 6> kI{kA, kHw, kS, kWpl, kFy, 0};
const double kNpl = kA * kFy, kVpl = kHw * kS * kFy / std::sqrt(3.0), kMpl = kWpl * kFy;

TEST(PlasticInteraction, Din18800Table16) {
    PlasticInteractionResult r;
    // N = V = 0: limit = Mpl.
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 5000, 0, kI, 1, &r), 0);
    EXPECT_NEAR(r.limit_moment, kMpl, 1e-9);
    EXPECT_NEAR(r.utilisation, 5000 / kMpl, 1e-12);
    EXPECT_EQ(r.code, 0);
    // n <= 0.1, 0.33 < V/Vpl <= 0.9: 0.88 M/Mpl + 0.37 V/Vpl = 1 at the limit.
    Calc_Plastic_Interaction(0, 0.05 * kNpl, -5000, 0.6 * kVpl, kI, 1, &r);
    EXPECT_NEAR(0.88 * -r.limit_moment / kMpl + 0.37 * 0.6, 1.0, 1e-9);
    EXPECT_LT(r.limit_moment, 0);
    // n > 0.1, V/Vpl <= 0.33: 0.9 M/Mpl + N/Npl = 1.
    Calc_Plastic_Interaction(0, -0.4 * kNpl, 3000, 0.2 * kVpl, kI, 1, &r);
    EXPECT_NEAR(0.9 * r.limit_moment / kMpl + 0.4, 1.0, 1e-9);
    EXPECT_NEAR(r.utilisation, std::max(3000 / r.limit_moment, 0.4), 1e-9);
    // n > 0.1, 0.33 < V/Vpl <= 0.9: 0.8 M/Mpl + 0.89 N/Npl + 0.33 V/Vpl = 1.
    Calc_Plastic_Interaction(0, 0.3 * kNpl, 3000, 0.5 * kVpl, kI, 1, &r);
    EXPECT_NEAR(0.8 * r.limit_moment / kMpl + 0.89 * 0.3 + 0.33 * 0.5, 1.0, 1e-9);
    // V/Vpl = 1.2: shear governs with V/(0.9 Vpl).
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 100, 1.2 * kVpl, kI, 1, &r), PLASTIC_SHEAR);
    EXPECT_NEAR(r.utilisation, 1.2 / 0.9, 1e-9);
    // 0.9 < V/Vpl <= 1 lies outside the table: it fails, never passes.
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 100, 0.95 * kVpl, kI, 1, &r), PLASTIC_SHEAR);
    EXPECT_GT(r.utilisation, 1.0);
    // V/Vpl = 0.85 passes with the shear utilisation 0.85/0.9.
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 1, 0.85 * kVpl, kI, 1, &r), 0);
    EXPECT_NEAR(r.utilisation, 0.85 / 0.9, 1e-9);
    // N above Npl.
    EXPECT_EQ(Calc_Plastic_Interaction(0, 1.1 * kNpl, 0, 0, kI, 1, &r), PLASTIC_N_OR_M);
    EXPECT_NEAR(r.utilisation, 1.1, 1e-12);
}

TEST(PlasticInteraction, En1993NeutralAxisAndTube) {
    PlasticInteractionResult r;
    // Kind 3, idealised I: Mpl = fy (A - Aw)/2 h + fy Aw h/4; EN 6.2.9.1(5):
    // M_N = Mpl (1 - n)/(1 - 0.5 a) for n > a.
    const double A = 53.81, Aw = 19.78, h = 28.93;
    const std::array<double, 6> P{A, Aw, h, 0, kFy, 0};
    const double Mpl = kFy * ((A - Aw) / 2 * h + Aw * h / 4), a = Aw / A;
    Calc_Plastic_Interaction(0, 0.6 * A * kFy, 1000, 0, P, 3, &r);
    EXPECT_NEAR(r.limit_moment, Mpl * (1 - 0.6) / (1 - 0.5 * a), 1e-6);
    Calc_Plastic_Interaction(0, 0, 1000, 0, P, 3, &r);
    EXPECT_NEAR(r.limit_moment, Mpl, 1e-6);
    // Kind 5, tube: M_N = Mpl cos(pi n/2), Mpl = D Npl/pi = D^2 t fy.
    const double D = 20, t = 0.8;
    const std::array<double, 6> T{D, t, 0, 0, kFy, 1e9};
    const double Npl = std::numbers::pi * D * t * kFy, MplT = D * D * t * kFy;
    for (double n : {0.0, 0.3, 0.7}) {
        Calc_Plastic_Interaction(0, n * Npl, 100, 0, T, 5, &r);
        EXPECT_NEAR(r.limit_moment, MplT * std::cos(std::numbers::pi * n / 2), 1e-6 * MplT) << n;
    }
    // The cap 1.25 fy W.
    const std::array<double, 6> Tc{D, t, 0, 0, kFy, 100e6 / kFy};
    Calc_Plastic_Interaction(0, 0, 100, 0, Tc, 5, &r);
    EXPECT_NEAR(r.limit_moment, 125, 1e-9);
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 2 * MplT, 0, T, 5, &r), PLASTIC_TUBE_M);
    // Unknown kind.
    EXPECT_EQ(Calc_Plastic_Interaction(0, 0, 1, 0, T, 6, &r), -1);
    EXPECT_EQ(r.utilisation, 0);
}

TEST(PlasticInteraction, UnequalFlangesAndShearPlates) {
    PlasticInteractionResult pos, neg;
    // Flanges 20 and 10 cm2, web 12 cm2, flange centres 40 cm apart: a negative
    // M exchanges the flanges and gives the same magnitude as the mirrored section.
    const std::array<double, 6> P{20, 10, 12, 40, kFy, 0};
    const std::array<double, 6> Q{10, 20, 12, 40, kFy, 0};
    Calc_Plastic_Interaction(0, -100, 2000, 0, P, 2, &pos);
    Calc_Plastic_Interaction(0, -100, -2000, 0, Q, 2, &neg);
    EXPECT_NEAR(pos.limit_moment, -neg.limit_moment, 1e-9);
    // Without N: the plastic moment of the unequal I about its equal-area axis,
    // by hand: the axis lies x below the larger flange with 20 + 12 x/40 = 21
    // (half of 42); M = fy (20 x + 10 (40 - x) + the two web parts).
    Calc_Plastic_Interaction(0, 0, 1, 0, P, 2, &pos);
    const double x = 40.0 / 12.0;
    const double M = kFy * (20 * x + 10 * (40 - x) + 12 * x / 40 * x / 2 + 12 * (40 - x) / 40 * (40 - x) / 2);
    EXPECT_NEAR(pos.limit_moment, M, 1e-6 * M);
    // Kind 4, a solid rectangle b x h (P1 = 0): Mpl = fy b h^2/4.
    const std::array<double, 6> R{12.0 * 20 / 2, 0, 20, 0, kFy, 1e12};
    Calc_Plastic_Interaction(0, 0, 1, 0, R, 4, &pos);
    EXPECT_NEAR(pos.limit_moment, kFy * 12 * 20 * 20 / 4, 1e-9);
}

}  // namespace
