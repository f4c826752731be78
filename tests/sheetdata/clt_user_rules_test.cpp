// The user-defined CLT product: its working copy, what OK stores, and the
// materials and section values recomputed from the layers, against a hand
// calculation of a 30/40/30 mm product of C24.

#include "sheetdata/clt_user_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// C24 after EN 338: E0,mean 11 000 N/mm², Gmean 690 N/mm², fm,k 24 N/mm²,
// fc,0,k 21 N/mm², fc,90,k 2.5 N/mm²; type 0 (softwood), grade 5.
constexpr double E = 11000, G = 690;

CltProduct Three_Layers() {
    CltProduct p;
    p.layer_count = 3;
    const double t[3] = {30, 40, 30};
    for (int i = 0; i < 3; ++i) {
        CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        l.material_type = 0;
        l.grade = 5;
        l.direction = i == 1 ? 1 : 0;
        l.thickness = t[i];
    }
    return p;
}

// Shear correction of bending in x by numerical integration of the shear
// flow over the depth (N, mm, per mm of width): κ = EI² / (GA · ∫ S²/G dz).
// The static moment is taken with the carrying layers' own modulus on both
// sides of the axis; cross layers carry no normal stress and shear with G/10.
double Shear_Correction_By_Integration() {
    const double top = 50, axis = 0, bottom = -50;
    auto carrying = [](double z) { return z > 20 || z < -20; };
    auto shear_modulus = [&](double z) { return carrying(z) ? G : G / 10; };
    const int n = 200000;
    double j = 0;
    for (const auto& [from, modulus] : {std::pair{top, E}, std::pair{bottom, E}}) {
        const double h = (axis - from) / n;  // signed step towards the axis
        double s = 0;
        for (int k = 0; k < n; ++k) {
            const double z = from + (k + 0.5) * h;
            const double ds = (carrying(z) ? modulus : 0) * z * std::fabs(h);
            const double s_mid = s + ds / 2;
            j += s_mid * s_mid / shear_modulus(z) * std::fabs(h);
            s += ds;
        }
    }
    const double ei = 2 * E * (30 * 35 * 35 + 30.0 * 30 * 30 / 12);
    const double ga = 2 * G * 30 + G / 10 * 40;
    return ei * ei / (ga * j);
}

TEST(CltUserRules, ThreeLayersOfC24AsWorkedOutByHand) {
    CltProduct p = Three_Layers();
    p.total_thickness = 12;  // a stale total is summed afresh
    Recompute_User_Clt_Product(p, 1);
    const CltLayer& first = p.layers[0];
    EXPECT_DOUBLE_EQ(first.e0_mean, E * 1000);
    EXPECT_DOUBLE_EQ(first.g_mean, G * 1000);
    EXPECT_DOUBLE_EQ(first.fm_k, 24000);
    EXPECT_DOUBLE_EQ(first.fc_k, 21000);
    EXPECT_DOUBLE_EQ(first.fc90_k, 2500);
    // Thicknesses and positions: the carrying layers' centroid at 50 mm.
    EXPECT_DOUBLE_EQ(p.thickness_x, 60);
    EXPECT_DOUBLE_EQ(p.thickness_y, 40);
    EXPECT_DOUBLE_EQ(p.total_thickness, 100);
    EXPECT_DOUBLE_EQ(p.centroid_x, 50);
    EXPECT_DOUBLE_EQ(p.centroid_y, 50);
    EXPECT_DOUBLE_EQ(p.layers[0].z, 35);
    EXPECT_DOUBLE_EQ(p.layers[1].z, 0);
    EXPECT_DOUBLE_EQ(p.layers[2].z, -35);
    // EI per metre: E · Σ (t³/12 + t z²) of the outer layers, kNm²/m;
    // the cross layer alone in y.
    EXPECT_NEAR(Calc_Clt_Bending_Stiffness(&p, 0), 11e6 * 2 * (0.03 * 0.03 * 0.03 / 12 + 0.03 * 0.035 * 0.035), 1e-9);
    EXPECT_NEAR(Calc_Clt_Bending_Stiffness(&p, 0), 858.0, 1e-9);
    EXPECT_NEAR(Calc_Clt_Bending_Stiffness(&p, 1), 11e6 * 0.04 * 0.04 * 0.04 / 12, 1e-9);
    // Static moment E·A·z at the lower face of the top layer (N/mm² · m²),
    // back to zero at the lower face of the plate.
    EXPECT_NEAR(p.layers[0].s_x_bottom, -E * 0.03 * 0.035, 1e-12);
    EXPECT_NEAR(p.layers[2].s_x_bottom, 0, 1e-12);
    // Narrow faces not glued: a quarter of Σ G·t (N/mm² · mm).
    EXPECT_DOUBLE_EQ(p.shear_stiffness_sum, 0.25 * G * 100);
    EXPECT_NEAR(p.shear_correction_x, Shear_Correction_By_Integration(), 1e-6);
    EXPECT_GT(p.shear_correction_y, 0);
}

TEST(CltUserRules, WorkingCopyTakesTheNameOrTheNewOne) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"", USER_CLT_NEW_NAME}, {"X", USER_CLT_NEW_NAME}, {"XY", "XY"}, {"BSP 5s", "BSP 5s"}};
    for (const auto& c : cases) {
        CltProduct p = Three_Layers();
        p.name = c.name;
        p.fr_k = 1.1;
        p.layers[0].e0_mean = 123;  // derived values stay behind
        const CltProduct copy = User_Clt_Working_Copy(p);
        EXPECT_EQ(copy.name, c.shown) << c.name;
        EXPECT_EQ(copy.layer_count, 3);
        EXPECT_DOUBLE_EQ(copy.fr_k, 1.1);
        EXPECT_DOUBLE_EQ(copy.layers[2].thickness, 30);
        EXPECT_EQ(copy.layers[0].e0_mean, 0);
    }
    CltProduct many;
    many.layer_count = 20;
    EXPECT_EQ(User_Clt_Rows(many).size(), static_cast<std::size_t>(USER_CLT_MAX_ROWS));
}

TEST(CltUserRules, OkStoresTheRowsAndStrengthsOfAtLeastOneHundredth) {
    CltProduct copy = User_Clt_Working_Copy(Three_Layers());
    copy.name = "Eigene Platte";
    copy.fv_k = 2.5;
    copy.fr_k = 0;
    copy.ftor_k = 0.01;
    copy.charring_rate = -1;
    copy.narrow_faces_glued = 1;
    std::vector<UserCltLayerRow> rows = User_Clt_Rows(copy);
    rows.push_back(UserCltLayerRow{});
    rows.push_back({1, 2, 1, 40});
    EXPECT_TRUE(User_Clt_Cover_Layer_In_X(rows));
    CltProduct product = Three_Layers();
    product.name = "alt";
    Store_User_Clt_Working_Copy(copy, rows, product);
    EXPECT_EQ(product.name, "Eigene Platte");
    EXPECT_EQ(product.narrow_faces_glued, 1);
    EXPECT_DOUBLE_EQ(product.fv_k, 2.5);
    EXPECT_DOUBLE_EQ(product.fr_k, 0.01);
    EXPECT_DOUBLE_EQ(product.ftor_k, 0.01);
    EXPECT_DOUBLE_EQ(product.charring_rate, 0.01);
    ASSERT_EQ(product.layer_count, 5);
    // A new row: softwood C24 in x, 20 mm.
    EXPECT_EQ(product.layers[3].material_type, 0);
    EXPECT_EQ(product.layers[3].grade, 5);
    EXPECT_EQ(product.layers[3].direction, 0);
    EXPECT_DOUBLE_EQ(product.layers[3].thickness, 20);
    EXPECT_EQ(product.layers[4].material_type, 1);
    EXPECT_DOUBLE_EQ(product.layers[4].thickness, 40);

    rows.front().direction = 1;
    EXPECT_FALSE(User_Clt_Cover_Layer_In_X(rows));
    EXPECT_TRUE(User_Clt_Cover_Layer_In_X({}));
}

}  // namespace
