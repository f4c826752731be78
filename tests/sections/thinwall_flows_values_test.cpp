// Values along wall lines: the six-point interpolation against polynomials,
// the Gauss rule against closed-form integrals, the centre-line point, and
// the stress of a load vector at a point from its unit factors.
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_line_values.h"
#include "sections/thinwall_unit_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

double Poly(const std::array<double, 6>& c, double x) {
    double v = 0;
    for (int k = 5; k >= 0; --k) v = v * x + c[static_cast<std::size_t>(k)];
    return v;
}

// Any polynomial of degree 5 is reproduced from its end values and its
// deviations from the chord at the four interior points.
TEST(LineValues, InterpolationExactUpToDegreeFive) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> coef(-3, 3);
    for (int degree = 0; degree <= 5; ++degree) {
        std::array<double, 6> c{};
        for (int k = 0; k <= degree; ++k) c[static_cast<std::size_t>(k)] = coef(gen);
        const double a = Poly(c, -1), b = Poly(c, 1);
        double d[4];
        for (int i = 0; i < 4; ++i) {
            const double x = kDwqbSamplePoints[static_cast<std::size_t>(i)];
            d[i] = Poly(c, x) - ((1 - x) * a + (1 + x) * b) / 2;
        }
        for (double x = -1; x <= 1.0001; x += 0.05)
            EXPECT_NEAR(Dwqb_Interpolate_Line_Value(d, a, b, x), Poly(c, x), 1e-12) << "degree " << degree << " x " << x;
    }
    // Degree 6 is not reproduced: x^6 differs between the nodes.
    const std::array<double, 4> d6{0.6 * 0.6 * 0.6 * 0.6 * 0.6 * 0.6 - 1, std::pow(0.2, 6) - 1, std::pow(0.2, 6) - 1,
                                   std::pow(0.6, 6) - 1};
    EXPECT_GT(std::fabs(Dwqb_Interpolate_Line_Value(d6.data(), 1, 1, 0.0) - 0.0), 1e-3);
}

TEST(LineValues, InterpolationAtTheNodes) {
    const double d[4] = {0.3, -0.7, 1.1, 2.5};
    const double a = 2, b = -4;
    EXPECT_DOUBLE_EQ(Dwqb_Interpolate_Line_Value(d, a, b, -1), a);
    EXPECT_DOUBLE_EQ(Dwqb_Interpolate_Line_Value(d, a, b, 1), b);
    EXPECT_NEAR(Dwqb_Interpolate_Line_Value(d, a, b, -0.6), a + (b - a) * 0.2 + d[0], 1e-14);
    EXPECT_NEAR(Dwqb_Interpolate_Line_Value(d, a, b, 0.2), a + (b - a) * 0.6 + d[2], 1e-14);
}

// The five-point rule integrates degree 9 exactly; split in pieces it stays
// exact and converges on smooth non-polynomial integrands.
TEST(LineValues, GaussMean) {
    for (int pieces = 1; pieces <= 4; ++pieces) {
        EXPECT_NEAR(Dwqb_Gauss_Mean(pieces, [](double x) { return std::pow(x, 8) + x * x * x; }), 1.0 / 9, 1e-14);
        EXPECT_NEAR(Dwqb_Gauss_Mean(pieces, [](double x) { return std::exp(x); }), std::sinh(1.0), 1e-9);
    }
    EXPECT_EQ(Dwqb_Line_Pieces(0), 1);
    EXPECT_EQ(Dwqb_Line_Pieces(3), 3);
    EXPECT_EQ(Dwqb_Line_Pieces(12), 4);
}

// Centre-line points of a straight wall and of a half circle.
TEST(LineValues, GeometryPointAt) {
    DwqbLineGeometry g;
    Dwqb_Set_Line_Geometry(1, 2, 5, 5, 0, 1, 1, 0.001, &g);
    double y = 0, z = 0;
    Dwqb_Geometry_Point_At(&g, &y, &z, 0.5);
    EXPECT_NEAR(y, 4, 1e-12);
    EXPECT_NEAR(z, 4.25, 1e-12);
    // Half circle of radius 2 over the chord (-2, 0) -> (2, 0), rise 2.
    Dwqb_Set_Line_Geometry(-2, 0, 2, 0, 2, 1, 1, 0.001, &g);
    for (double xi : {-1.0, -0.5, 0.0, 0.3, 1.0}) {
        Dwqb_Geometry_Point_At(&g, &y, &z, xi);
        EXPECT_NEAR(std::hypot(y, z), 2, 1e-12) << xi;
    }
    Dwqb_Geometry_Point_At(&g, &y, &z, 0);
    EXPECT_NEAR(std::fabs(z), 2, 1e-12);
    Dwqb_Geometry_Point_At(&g, nullptr, &z, 0);   // one output only
    Dwqb_Geometry_Point_At(nullptr, &y, &z, 0.4);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
}

TEST(LineValues, Thickness) {
    DwqbLine line;
    line.t1 = 1;
    line.t2 = 3;
    EXPECT_DOUBLE_EQ(Dwqb_Line_Thickness_At(&line, -1), 1);
    EXPECT_DOUBLE_EQ(Dwqb_Line_Thickness_At(&line, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(Dwqb_Line_Thickness_At(nullptr, 0.5), 0);
}

// sigma = N/A + My z/I type sums; tau from the shear factors; the flags drop
// their groups; von Mises from both.
TEST(PointStress, CombinesTheLoadVector) {
    DwqbPointFactors f;
    f.f_N = 0.1;
    f.f_My = 0.02;
    f.f_Mz = -0.03;
    f.f_B = 0.004;
    f.f_Vy = 0.5;
    f.f_Vz = 0.25;
    f.f_T = 1.5;
    f.f_Mw = 0.125;
    const DwqbLoadVector L{10, 100, 50, 2, 4, 3, 20, 8};
    const double s_n = 0.1 * 10 + 0.02 * 100 - 0.03 * 50, s_w = 0.004 * 20;
    const double t_v = 0.5 * 2 + 0.25 * 4 + 1.5 * 3, t_w = 0.125 * 8;
    struct Case {
        int flags;
        double sigma, tau;
    };
    const Case cases[] = {{0, s_n + s_w, t_v + t_w},
                          {DWQB_POINT_NO_NORMAL, s_w, t_v + t_w},
                          {DWQB_POINT_NO_SHEAR, s_n + s_w, t_w},
                          {DWQB_POINT_NO_WARPING, s_n, t_v},
                          {7, 0, 0}};
    for (const Case& c : cases) {
        f.flags = c.flags;
        double out[3] = {-1, -1, -1};
        EXPECT_EQ(Dwqb_Point_Stress(&f, L.data(), out), 1);
        EXPECT_NEAR(out[0], c.sigma, 1e-14) << c.flags;
        EXPECT_NEAR(out[1], c.tau, 1e-14) << c.flags;
        EXPECT_NEAR(out[2], std::sqrt(c.sigma * c.sigma + 3 * c.tau * c.tau), 1e-14) << c.flags;
    }
    double out[3] = {1, 1, 1};
    EXPECT_EQ(Dwqb_Point_Stress(nullptr, L.data(), out), 0);
    EXPECT_EQ(out[0] + out[1] + out[2], 0);
    out[0] = 1;
    EXPECT_EQ(Dwqb_Point_Stress(&f, nullptr, out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(Dwqb_Point_Stress(&f, L.data(), nullptr), 0);
}

}  // namespace
