// Closed-form section values against Saint-Venant's torsion table, Bredt's
// formula and a fibre integration of the shapes done here.
#include "sections/simple_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using std::numbers::pi;

TEST(RectangleTorsion, SaintVenantTable) {
    // It = beta h t^3, Wt = alpha h t^2 (h >= t): square 0.1406/0.208, h/t = 2 0.229/0.246.
    double It = 0;
    double Wt = Calc_Rectangle_Torsion(10, 10, &It);
    EXPECT_NEAR(It, 0.1406 * 1e4, 0.0005 * 1e4);
    EXPECT_NEAR(Wt, 0.208 * 1e3, 0.0005 * 1e3);
    Wt = Calc_Rectangle_Torsion(20, 10, &It);
    EXPECT_NEAR(It, 0.229 * 20 * 1000, 0.0005 * 20 * 1000);
    EXPECT_NEAR(Wt, 0.246 * 20 * 100, 0.0005 * 20 * 100);
    // Thin strip: It -> h t^3 / 3 (1 - 0.63 t/h).
    Calc_Rectangle_Torsion(1, 50, &It);
    EXPECT_NEAR(It, 50.0 / 3 * (1 - 0.63 / 50), 0.01);
    EXPECT_EQ(Calc_Rectangle_Torsion(0, 5, &It), 0);
    EXPECT_EQ(It, 0);
}

// Fibre integration of a shape given by its width b(z) over 0 <= z <= H:
// area, centroid, Iy and the largest shear stress from Vz (at the centroid).
struct Fibres {
    double A = 0, zc = 0, Iy = 0, Av = 0;
};
Fibres Integrate(const std::function<double(double)>& width, double H) {
    const int n = 200000;
    const double dz = H / n;
    Fibres f;
    double S = 0;
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) * dz;
        f.A += width(z) * dz;
        S += width(z) * z * dz;
    }
    f.zc = S / f.A;
    double Sbelow = 0;
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) * dz;
        f.Iy += width(z) * (z - f.zc) * (z - f.zc) * dz;
        if (z > f.zc) Sbelow += width(z) * (z - f.zc) * dz;
    }
    f.Av = f.Iy * width(f.zc) / Sbelow;   // tau = V S / (I b)
    return f;
}

TEST(SimpleShapes, RectangleAndCount) {
    const float d[2] = {12, 24};
    double v[17];
    for (double& x : v) x = -7;
    Calc_Simple_Shape_Values(SIMPLE_SHAPE_RECTANGLE, d, v, 4);
    EXPECT_EQ(v[SSV_A], 288);
    EXPECT_NEAR(v[SSV_WY_POS], 12 * 24 * 24 / 6.0, 1e-9);
    EXPECT_NEAR(v[SSV_WY_NEG], -12 * 24 * 24 / 6.0, 1e-9);
    EXPECT_EQ(v[4], -7);   // only four values requested
    Calc_Simple_Shape_Values(SIMPLE_SHAPE_RECTANGLE, d, v, 17);
    EXPECT_NEAR(v[SSV_WZ_POS], 24 * 12 * 12 / 6.0, 1e-9);
    EXPECT_NEAR(v[SSV_AV_Z], 192, 1e-9);
    EXPECT_NEAR(v[SSV_IT], 0.229 * 24 * 12 * 12 * 12, 0.001 * 24 * 1728);
    EXPECT_EQ(v[SSV_ZC], 12);
    EXPECT_EQ(v[SSV_Z_MAX], 24);
    // Unknown shape: given A and moduli, the rest 0.
    const float g[4] = {0.01f, 0, 2e-4f, 3e-4f};
    Calc_Simple_Shape_Values(7, g, v, 6);
    EXPECT_NEAR(v[SSV_A], 100, 1e-3);
    EXPECT_NEAR(v[SSV_WY_POS], 200, 1e-3);
    EXPECT_NEAR(v[SSV_WY_NEG], -300, 1e-3);
    EXPECT_EQ(v[4], 0);
    EXPECT_EQ(v[5], 0);
}

TEST(SimpleShapes, TAndDoubleTByFibres) {
    {
        const float d[4] = {20, 18, 1.5f, 2};   // flange 20 x 2, web 18 x 1.5
        const auto v = Simple_Shape_Values(SIMPLE_SHAPE_T, d);
        const Fibres f = Integrate([](double z) { return z < 2 ? 20.0 : 1.5; }, 20);
        EXPECT_NEAR(v[SSV_A], f.A, 1e-6 * f.A);
        EXPECT_NEAR(v[SSV_ZC], f.zc, 1e-4);
        EXPECT_NEAR(v[SSV_IY], f.Iy, 1e-5 * f.Iy);
        EXPECT_NEAR(v[SSV_AV_Z], f.Av, 1e-4 * f.Av);
        // +My compresses the upper edge: its modulus is negative.
        EXPECT_NEAR(v[SSV_WY_NEG], -f.Iy / f.zc, 1e-4 * f.Iy);
        EXPECT_NEAR(v[SSV_WY_POS], f.Iy / (20 - f.zc), 1e-4 * f.Iy);
        EXPECT_NEAR(v[SSV_IZ], (8000 * 2 + 1.5 * 1.5 * 1.5 * 18) / 12, 1e-9);
    }
    {
        const float d[6] = {2, 16, 26, 1.2f, 3, 24};   // top 16 x 2, web 26 x 1.2, bottom 24 x 3
        const auto v = Simple_Shape_Values(SIMPLE_SHAPE_DOUBLE_T, d);
        const Fibres f = Integrate([](double z) { return z < 2 ? 16.0 : z < 28 ? 1.2 : 24.0; }, 31);
        EXPECT_NEAR(v[SSV_A], f.A, 1e-6 * f.A);
        EXPECT_NEAR(v[SSV_ZC], f.zc, 1e-3);
        EXPECT_NEAR(v[SSV_IY], f.Iy, 1e-5 * f.Iy);
        EXPECT_NEAR(v[SSV_AV_Z], f.Av, 1e-4 * f.Av);
        EXPECT_EQ(v[SSV_Y_MAX], 12);
    }
}

TEST(SimpleShapes, CircleRingAndGivenValues) {
    const float ring[2] = {10, 8};
    auto v = Simple_Shape_Values(SIMPLE_SHAPE_CIRCLE, ring);
    const double I = pi / 64 * (1e4 - 4096);
    EXPECT_NEAR(v[SSV_A], pi / 4 * (100 - 64), 1e-9);
    EXPECT_NEAR(v[SSV_IY], I, 1e-9);
    EXPECT_NEAR(v[SSV_IT], 2 * I, 1e-9);
    EXPECT_NEAR(v[SSV_WT], 2 * I / 5, 1e-9);
    EXPECT_NEAR(v[SSV_WZ_NEG], -I / 5, 1e-9);
    EXPECT_NEAR(v[SSV_AV_Z], 0.5 * v[SSV_A], 1e-9);
    const float solid[2] = {10, 0};
    v = Simple_Shape_Values(SIMPLE_SHAPE_CIRCLE, solid);
    EXPECT_NEAR(v[SSV_AV_Y], 0.75 * pi * 25, 1e-9);   // tau_max = 4/3 V/A
    // Given values in metres: a 0.1 x 0.2 rectangle, W given only at the top.
    const float g[13] = {0.02f, 6.6666667e-5f, 1.6666667e-5f, 0, 0.1f, 0.2f, 0, 0, 0, 5e-4f, 0, 0, 0};
    v = Simple_Shape_Values(SIMPLE_SHAPE_GIVEN, g);
    EXPECT_NEAR(v[SSV_A], 200, 1e-3);
    EXPECT_NEAR(v[SSV_WY_NEG], -500, 0.01);       // the top's given modulus
    EXPECT_NEAR(v[SSV_WY_POS], 6666.6667 / 10, 0.01);   // half height
    EXPECT_NEAR(v[SSV_WZ_POS], 1666.6667 / 5, 0.01);
    EXPECT_NEAR(v[SSV_ZC], 10, 1e-5);
}

TEST(ShapeCodes, IAgreesWithStackedRectanglesAndRolledTorsion) {
    // IPE 300 without fillets: h 30, b 15, s 0.71, t 1.07.
    const float d[4] = {30, 15, 0.71f, 1.07f};
    ShapeCodeValues out;
    ASSERT_EQ(Calc_Shape_Code_Values(1, d, SHAPE_CODE_GROUP_VALUES | SHAPE_CODE_GROUP_IT, &out), 1);
    const float dt[6] = {1.07f, 15, 30 - 2 * 1.07f, 0.71f, 1.07f, 15};
    const auto v = Simple_Shape_Values(SIMPLE_SHAPE_DOUBLE_T, dt);
    EXPECT_NEAR(out.A, v[SSV_A], 1e-4);
    EXPECT_NEAR(out.I1, v[SSV_IY], 1e-2);
    EXPECT_NEAR(out.I2, v[SSV_IZ], 1e-3);
    EXPECT_NEAR(out.W1_pos, v[SSV_WY_POS], 1e-3);
    EXPECT_EQ(out.flags, 6);
    // Rolled-section torsion without root radius, by hand: plates
    // 2 (15 - 0.63 t) t^3/3 + (h - 2t) s^3/3 = 15.02, junctions 2 a D^4 with
    // a = 0.145 s/t, D = (s^2/4 + t^2)/t: 0.383. (The table's 20.1 cm4 of
    // IPE 300 includes the 15 mm root fillets.)
    EXPECT_NEAR(out.It, 15.41, 0.01);
}

TEST(ShapeCodes, HollowSectionBredt) {
    const double h = 20, b = 10, s = 0.5, t = 0.8;
    const float d[4] = {20, 10, 0.5f, 0.8f};
    ShapeCodeValues out;
    Calc_Shape_Code_Values(4, d, SHAPE_CODE_GROUP_VALUES | SHAPE_CODE_GROUP_IT, &out);
    // Bredt: It = 4 Am^2 / (sum of ds/t) along the mid-line.
    const double Am = (h - t) * (b - s);
    const double ds_t = 2 * (h - t) / s + 2 * (b - s) / t;
    EXPECT_NEAR(out.It, 4 * Am * Am / ds_t, 1e-3);
    EXPECT_NEAR(out.A, h * b - (h - 2 * t) * (b - 2 * s), 1e-4);
    const float zero[4] = {20, 10, 0, 0};
    Calc_Shape_Code_Values(4, zero, SHAPE_CODE_GROUP_IT, &out);
    EXPECT_EQ(out.It, 0);
    // Round tube: It = 2 I.
    const float tube[3] = {10, 0, 0.5f};
    Calc_Shape_Code_Values(7, tube, SHAPE_CODE_GROUP_VALUES | SHAPE_CODE_GROUP_IT, &out);
    EXPECT_NEAR(out.It, 2 * out.I1, 1e-3);
    EXPECT_NEAR(out.I1, pi / 64 * (1e4 - std::pow(9.0, 4)), 1e-3);
}

TEST(ShapeCodes, EqualAngleHasPrincipalAxesAtFortyFiveDegrees) {
    const double a = 10, t = 1;
    const float d[4] = {10, 10, 1, 1};
    ShapeCodeValues out;
    Calc_Shape_Code_Values(5, d, SHAPE_CODE_GROUP_VALUES, &out);
    EXPECT_NEAR(std::fabs(out.alpha), pi / 4, 1e-9);
    // By hand: legs a x t and (a - t) x t; about the centroid.
    const double A = a * t + (a - t) * t;
    const double c = (a * t * t / 2 + (a - t) * t * (t + (a - t) / 2)) / A;   // from the outer face
    const double I = t * a * a * a / 3 + (a - t) * t * t * t / 3 - A * c * c; // Iy = Iz about the centroid
    const double Iyz = -(a * t * (t / 2 - c) * (a / 2 - c) + (a - t) * t * (t + (a - t) / 2 - c) * (t / 2 - c));
    EXPECT_NEAR(out.A, A, 1e-9);
    EXPECT_NEAR(std::max(out.I1, out.I2), I + std::fabs(Iyz), 1e-6);
    EXPECT_NEAR(std::min(out.I1, out.I2), I - std::fabs(Iyz), 1e-6);
    // The unequal I with equal flanges is the I.
    const float q[6] = {30, 1.07f, 1.07f, 0.71f, 15, 15};
    ShapeCodeValues u, i;
    Calc_Shape_Code_Values(13, q, SHAPE_CODE_GROUP_VALUES | SHAPE_CODE_GROUP_IT, &u);
    const float di[4] = {30, 15, 0.71f, 1.07f};
    Calc_Shape_Code_Values(1, di, SHAPE_CODE_GROUP_VALUES | SHAPE_CODE_GROUP_IT, &i);
    EXPECT_NEAR(u.I1, i.I1, 1e-3);
    EXPECT_NEAR(u.It, i.It, 1e-3);
    EXPECT_EQ(Calc_Shape_Code_Values(9, q, 6, &u), 0);
}

// The small helpers: sign copy, the record comparators, the text hook that
// nothing installs.
TEST(ShapeHelpers, SignComparatorsAndHook) {
    EXPECT_EQ(Copy_Sign(-3, 0), 3);
    EXPECT_EQ(Copy_Sign(3, -1e-300), -3);
    const int record[3] = {7, 42, 9};
    const int key = 42, other = 9;
    EXPECT_EQ(Match_Second_Word(record, &key), 1);
    EXPECT_EQ(Match_Second_Word(record, &other), 0);
    EXPECT_EQ(Match_Third_Word(record, &other), 1);
    EXPECT_EQ(Match_Third_Word(std::span<const int>(record, 2), &other), 0);
    EXPECT_EQ(Match_Second_Word(record, nullptr), 0);
    int out = 5;
    Reset_Section_Hooks();
    EXPECT_EQ(Call_Section_Text_Hook(1, &out, nullptr, nullptr), 0);
    EXPECT_EQ(out, 5);
    Section_Text_Hook = [](int k, void* o, void*, void*) {
        *static_cast<int*>(o) = k;
        return 3;
    };
    EXPECT_EQ(Call_Section_Text_Hook(8, &out, nullptr, nullptr), 3);
    EXPECT_EQ(out, 8);
    Reset_Section_Hooks();
    EXPECT_EQ(Section_Text_Hook, nullptr);
}

}  // namespace
