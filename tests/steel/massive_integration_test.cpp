// Integration of massive section groups: closed forms of areas, circles and
// half circles, the parabola-rectangle resultant of DIN EN 1992-1-1, every
// Jacobian against central differences, the section response with steel
// factor and force factors, and the section values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "massive_support.h"
#include "steel/massive_numerics.h"

namespace massive_integration_tests {

using namespace massive_test;

// The force factors and the mode bits are set by calls that take no section, so they outlive a
// test's own sections. Resetting on both sides keeps a test from inheriting them and from leaving
// them behind when it fails half way.
struct MassiveIntegration : ::testing::Test {
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

// A one-band curve of constant stress 1 (or a given curve) at eps0 = 1.
LawCurve constant_curve(double stress = 1) {
    LawCurve c;
    c.count = 1;
    c.seg[0].k = 0;
    c.seg[0].s0 = stress;
    c.seg[0].b = kLawBig;
    // The entries after the first are the strain plane: eps0, then the strain gradients along y'
    // and z'. Here the strain is 1 everywhere, inside the single band, so integrating the stress
    // gives plain area moments.
    c.work = {0, 1, 0, 0};
    return c;
}

// Walks the boundary of the unit square edge by edge in one of two directions. The edge
// contributions add up in one response, which means something only once the loop around the
// boundary is closed.
SectionResponse square(bool ccw) {
    SectionNode n[4];
    const double pts[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        n[i].yw = pts[i][0];
        n[i].zw = pts[i][1];
    }
    LawCurve c = constant_curve();
    SectionResponse r;
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise the edges are 0-1, 1-2, 2-3, 3-0. Clockwise they are 0-3, 3-2, 2-1,
        // 1-0, so the same edges are run backwards.
        int a = ccw ? i : (4 - i) % 4, b = ccw ? (i + 1) % 4 : (3 - i + 4) % 4;
        Integrate_Area_Edge(nullptr, c, &n[a], &n[b], 1.0, &r, INTEGRATE_FORCES);
    }
    return r;
}

TEST_F(MassiveIntegration, UnitSquareByOrientation) {
    SectionResponse r = square(true);
    // With stress 1 the normal force is the area, My is the integral of z' and Mz is minus the
    // integral of y'. The centroid (0.5, 0.5) therefore gives 0.5 and -0.5.
    EXPECT_DOUBLE_EQ(r.F.N, 1);
    EXPECT_DOUBLE_EQ(r.F.My, 0.5);
    EXPECT_DOUBLE_EQ(r.F.Mz, -0.5);
    // A clockwise outline yields a negative area. Code that builds outlines must keep the
    // orientation, or the group would be subtracted from the section.
    EXPECT_DOUBLE_EQ(square(false).F.N, -1);
}

TEST_F(MassiveIntegration, CircleAndLowerHalfCircle) {
    SectionNode centre;
    centre.yw = 0.7;
    centre.zw = -0.4;
    const double r = 0.25;
    SectionResponse full;
    Integrate_Circle_Group(&centre, r, constant_curve(), 1.0, &full, INTEGRATE_FORCES);
    // The area is about 0.19635, so the centre (0.7, -0.4) gives My of about -0.0785 and Mz of
    // about -0.1374. The off-origin centre makes an error in the lever arms visible.
    EXPECT_NEAR(full.F.N, kPi * r * r, 1e-14);
    EXPECT_NEAR(full.F.My, -0.4 * kPi * r * r, 1e-14);
    EXPECT_NEAR(full.F.Mz, -0.7 * kPi * r * r, 1e-14);
    // Stress 1 below the centre (eps = y' - yc <= 0), nothing above.
    LawCurve half;
    half.count = 2;
    half.seg[0] = LawSegment{0, 0, 0, 0, 1, 0, 1, 0, 0};
    half.seg[1].b = kLawBig;
    // The strain is y' - 0.7, which is zero on the diameter through the centre. The band limit at
    // 0 thus cuts the circle exactly in half.
    half.work = {0, -0.7, 1, 0};
    SectionResponse lower;
    Integrate_Circle_Group(&centre, r, half, 1.0, &lower, INTEGRATE_FORCES);
    EXPECT_NEAR(lower.F.N, kPi * r * r / 2, 1e-14);
    // Minus Mz over N is the y' of the resultant. The centroid of a half circle lies 4r/(3 pi),
    // about 0.1061, from the diameter, which puts it at about 0.5939.
    EXPECT_NEAR(-lower.F.Mz / lower.F.N, 0.7 - 4 * r / (3 * kPi), 1e-13);
    // A negative radius is a hole.
    SectionResponse hole;
    Integrate_Circle_Group(&centre, -r, constant_curve(), 1.0, &hole, INTEGRATE_FORCES);
    // The area depends on r squared, so squaring alone would lose the sign. This pins that the
    // sign of the radius reaches the force.
    EXPECT_NEAR(hole.F.N, -kPi * r * r, 1e-14);
}

TEST_F(MassiveIntegration, ParabolaBandIsExactWithThreePoints) {
    // Stress (2 - x) x with x = eps/2 over a rectangle 0 <= y' <= 2, 0 <= z' <= 1.5
    // under eps = 0.3 + 0.8 y': int sigma dA = 1.5 int_0^2 ((2 - x) x) dy.
    auto s = Create_Massive_Section(1, 0);
    LawValues v{};
    auto law = Create_Stress_Strain_Law(0, 2, "p", &v);
    LawCurve& c = law->curve;
    c.count = 1;
    c.seg[0] = LawSegment{0, kLawBig, 0, 0, 0, 1, 0.5, 2, 2};
    // The strain runs from 0.3 at y' = 0 to 1.9 at y' = 2, so x stays between 0.15 and 0.95. The
    // rectangle remains in one band below the top of the parabola, and no edge has to be split.
    c.work = {0, 0.3, 0.8, 0};
    SectionNode n[4];
    const double pts[4][2] = {{0, 0}, {2, 0}, {2, 1.5}, {0, 1.5}};
    for (int i = 0; i < 4; ++i) {
        n[i].yw = pts[i][0];
        n[i].zw = pts[i][1];
    }
    SectionResponse r;
    // The modulo closes the outline with the edge from node 3 back to node 0. Without that edge
    // the sum would not be an area integral.
    for (int i = 0; i < 4; ++i) Integrate_Area_Edge(nullptr, c, &n[i], &n[(i + 1) % 4], 1.0, &r, INTEGRATE_FORCES);
    // Closed form: x = 0.15 + 0.4 y, sigma = 2x - x^2.
    auto F = [](double y) {   // antiderivatives of sigma and of sigma y
        double a = 0.15, b = 0.4;
        double s = 2 * (a * y + b * y * y / 2) - (a * a * y + a * b * y * y + b * b * y * y * y / 3);
        double sy = 2 * (a * y * y / 2 + b * y * y * y / 3) - (a * a * y * y / 2 + 2 * a * b * y * y * y / 3 + b * b * std::pow(y, 4) / 4);
        return std::pair{s, sy};
    };
    // The stress is quadratic in y' and stress times y' is cubic, low enough for a three-point
    // Gauss rule to be exact. Hence the tight tolerance: N is 1.5 * 1.488333 = 2.2325 and -Mz is
    // 1.5 * 1.728333 = 2.5925.
    EXPECT_NEAR(r.F.N, 1.5 * F(2).first, 1e-12);
    EXPECT_NEAR(-r.F.Mz, 1.5 * F(2).second, 1e-12);
    // The stress does not vary along z', so the resultant sits at half the height of 1.5, whatever
    // the shape of the curve along y'.
    EXPECT_NEAR(r.F.My, 0.75 * r.F.N, 1e-12);
}

TEST_F(MassiveIntegration, ParabolaRectangleResultant) {
    // DIN EN 1992-1-1 3.1.7 with eps_c2 = -2, eps_cu2 = -3.5, n = 2 computed
    // here: alpha_R = int_0^x sigma / (x fc) = 17/21, its centre at
    // ka x = 99/238 x from the compressed edge.
    const double eps_c2 = -2.0, eps_cu = -3.5, fc = 25000;
    double alpha = 0, moment = 0;
    const int steps = 200000;
    // This sum uses no section code, so it checks the two fractions on their own before they serve
    // as expected values below.
    for (int i = 0; i < steps; ++i) {   // midpoint rule over the depth (xi from the edge)
        double xi = (i + 0.5) / steps;
        // The strain falls linearly from -3.5 at the edge to 0 at the neutral axis and passes -2
        // at xi = 3/7, where the branch changes from plateau to parabola.
        double eps = eps_cu * (1 - xi);
        double s = eps <= eps_c2 ? 1.0 : 1 - (1 - eps / eps_c2) * (1 - eps / eps_c2);
        alpha += s / steps;
        moment += s * xi / steps;
    }
    EXPECT_NEAR(alpha, 17.0 / 21.0, 1e-9);
    EXPECT_NEAR(moment / alpha, 99.0 / 238.0, 1e-9);

    auto s = Create_Massive_Section(1, 0);
    const double b = 0.3, h = 0.6, x = 0.22;
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), -b / 2, 0, b / 2, h);
    // Compression at the top z = h: eps = -3.5 (z - (h - x)) / x.
    PolarStrainPlane plane{kPi / 2 * 3, 3.5 * (h - x) / x, 3.5 / x, 0};   // theta 3pi/2: gradient along -z
    MassiveSectionForces f;
    ASSERT_EQ(Calc_Section_Forces(s.get(), &plane, 1.0, &f), 1);
    // The zone below the neutral axis is in tension and must add nothing. N is then 17/21 * 0.3 *
    // 0.22 * 25000, about 1335.7 in compression.
    EXPECT_NEAR(f.N, -17.0 / 21.0 * b * x * fc, 1e-8);
    // The quotient is the height of the resultant, 0.6 - 0.0915 = 0.5085. It checks the lever arm
    // independently of the size of the force.
    EXPECT_NEAR(f.My / f.N, h - 99.0 / 238.0 * x, 1e-10);
    EXPECT_NEAR(f.Mz, 0, 1e-9);
}

// ---------------------------------------------------------------- Jacobians

struct JacobianCase {
    // Becomes part of the test name, so it must be unique and may hold only letters, digits and
    // underscores.
    std::string name;
    PolarStrainPlane plane;
    // Also decides whether the fourth variable, the prestrain factor w, and the fourth force P are
    // compared.
    bool prestrain;
    bool circle;
};

class MassiveJacobian : public ::testing::TestWithParam<JacobianCase> {
protected:
    // The prestrain cases set a mode bit that would otherwise still be on when the next case
    // builds its section.
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

// Area, circle, line and point groups of different laws, off the origin.
std::unique_ptr<MassiveSection> mixed_section(bool prestrain, bool with_circle) {
    // Builds a section whose group kinds each run through their own integration code. The returned
    // section owns the laws and groups, so the raw pointers used here live only as long as it
    // does.
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* concrete = add_catalogue_law(s.get(), "C30/37");
    StressStrainLaw* steel = add_catalogue_law(s.get(), "BSt 500 S");
    LawValues v;
    // The slope of 1500 gives the wall a tangent that is not zero beyond yielding, so its part of
    // the Jacobian does not vanish there.
    Define_Bilinear_Steel_Law(210000, 355, 20, 1500, &v);
    auto walls = Create_Stress_Strain_Law(0, 2, "S355", &v);
    // The raw pointer is taken before ownership moves into the section, because the smart pointer
    // is empty after the next line.
    StressStrainLaw* wall = walls.get();
    Add_Section_Law(s.get(), std::move(walls));
    add_polygon(s.get(), concrete, {{-0.2, -0.3}, {0.25, -0.3}, {0.3, 0.35}, {-0.15, 0.3}});
    SectionGroup* circle = with_circle ? add_circle(s.get(), concrete, 0.55, 0.1, 0.12) : nullptr;
    SectionGroup* line = add_line(s.get(), wall, -0.3, -0.4, 0.4, -0.35, 0.01);
    SectionGroup* bars = add_bars(s.get(), steel, {{-0.12, -0.24}, {0.17, -0.25}, {0.1, 0.26}}, 3.14e-4);
    if (prestrain) {
        // The mode bit has to come before the prestrain calls below: while it is clear,
        // Set_Group_Prestrain drops the plane and the prestrain cases would test nothing.
        Set_Massive_Section_Mode(MASSIVE_MODE_PRESTRAIN);
        MassiveSectionOptions o{OPT_GROUP_PRESTRAIN, 0, 0};
        Set_Massive_Section_Options(s.get(), &o);
        // The planes differ in size and direction, so mixed-up groups or components would show.
        // The concrete polygon gets none and should not react to w.
        PrestrainPlane p1{0.8, 0.5, -0.3, PRESTRAIN_ACTIVE}, p2{-0.4, 0, 1.2, PRESTRAIN_ACTIVE};
        Set_Group_Prestrain(bars, &p1);
        Set_Group_Prestrain(line, &p2);
        if (circle) Set_Group_Prestrain(circle, &p1);
    }
    return s;
}

TEST_P(MassiveJacobian, MatchesCentralDifferences) {
    const JacobianCase& c = GetParam();
    auto s = mixed_section(c.prestrain, c.circle);
    SectionResponse r;
    ASSERT_EQ(Calc_Section_Response(s.get(), &c.plane, 1.0, &r), 1);
    StrainPlane base;
    // The differences step eps0, ky, kz and w one at a time. Stepping the polar form would give
    // derivatives with respect to angle and curvature instead.
    Polar_To_Strain_Plane(&c.plane, &base);
    // Goes back to the polar form that the force calculation takes, so a step in ky or kz
    // generally changes both theta and kappa.
    auto forces = [&](StrainPlane p) {
        PolarStrainPlane q;
        Strain_Plane_To_Polar(&p, &q);
        MassiveSectionForces f;
        Calc_Section_Forces(s.get(), &q, 1.0, &f);
        return f;
    };
    int blocks = c.prestrain ? 4 : 3;
    for (int b = 0; b < blocks; ++b) {
        const double h = b == 0 || b == 3 ? 1e-6 : 1e-6;
        StrainPlane lo = base, hi = base;
        // Picks the component to step in the row order of the Jacobian: eps0, ky, kz, w. The
        // pointers refer to the local copies, so the base plane stays unchanged for the next
        // block.
        double* pl = b == 0 ? &lo.eps0 : b == 1 ? &lo.ky : b == 2 ? &lo.kz : &lo.w;
        double* ph = b == 0 ? &hi.eps0 : b == 1 ? &hi.ky : b == 2 ? &hi.kz : &hi.w;
        *pl -= h;
        *ph += h;
        MassiveSectionForces fl = forces(lo), fh = forces(hi);
        // The order N, My, Mz, P matches the second index, so J[b][k] is the derivative of force k
        // with respect to variable b.
        const double d[4] = {(fh.N - fl.N) / (2 * h), (fh.My - fl.My) / (2 * h), (fh.Mz - fl.Mz) / (2 * h),
                             (fh.P - fl.P) / (2 * h)};
        for (int k = 0; k < blocks; ++k) {
            // Relative tolerance for large derivatives and absolute for those below 1, since a
            // ratio would be useless where a derivative is close to zero.
            double scale = std::max(1.0, std::fabs(d[k]));
            // The circle's Gauss rule runs in the turned direction of each
            // difference plane, so its forces carry a small rule error there.
            EXPECT_NEAR(r.J[b][k], d[k], (c.circle ? 1e-3 : 2e-6) * scale) << "block " << b << " component " << k;
        }
    }
    // The forces of the response equal the forces alone.
    MassiveSectionForces f;
    // Response and forces are separate entry points. This catches a change made to one of them
    // only.
    Calc_Section_Forces(s.get(), &c.plane, 1.0, &f);
    EXPECT_NEAR(r.F.N, f.N, 1e-9 * std::max(1.0, std::fabs(f.N)));
}

// The plane values are theta, eps0, kappa and w. The uniform planes have no curvature, so their
// steps in ky and kz start from a plane without a direction, the place where the polar form is
// most delicate.
const JacobianCase kJacobianCases[] = {
    {"Uniform", {0, -1.1, 0, 0}, false, false},
    {"AlongY", {0, -0.4, 3.1, 0}, false, false},
    {"Oblique", {0.7, -0.9, 4.3, 0}, false, false},
    {"Steep", {2.4, 0.6, 9.7, 0}, false, false},
    {"Back", {4.1, -1.3, 6.2, 0}, false, false},
    {"PrestrainOblique", {0.7, -0.9, 4.3, 0.6}, true, false},
    {"PrestrainUniform", {0, -0.2, 0, -1.1}, true, false},
    {"PrestrainSteep", {5.0, 0.3, 7.5, 0.9}, true, false},
    {"CircleUniform", {0, -1.1, 0, 0}, false, true},
    {"CircleOblique", {0.7, -0.9, 4.3, 0}, false, true},
    {"CirclePrestrain", {5.0, 0.3, 7.5, 0.9}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Planes, MassiveJacobian, ::testing::ValuesIn(kJacobianCases),
                         [](const ::testing::TestParamInfo<JacobianCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- response

TEST_F(MassiveIntegration, SteelFactorAndForceFactors) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* steel = add_catalogue_law(s.get(), "BSt 500 S");
    SectionGroup* a = add_bars(s.get(), steel, {{0, 0.2}}, 1e-4);
    add_bars(s.get(), steel, {{0, -0.2}}, 1e-4);
    PolarStrainPlane plane{0, 1.0, 0, 0};
    MassiveSectionForces f1, f2;
    Calc_Section_Forces(s.get(), &plane, 2.0, &f1);
    // A strain of 1 is below the yield strain 2.381, so each bar carries 500000 / 2.381 times its
    // area. Both together give about 42.0, although the factor passed is 2.
    EXPECT_NEAR(f1.N, 2 * 1e-4 * 500000 / 2.381, 1e-9);   // omega ignored without factor flags
    a->factor.flags = 1;
    Calc_Section_Forces(s.get(), &plane, 2.0, &f2);
    // Only the first bar now takes the factor 2. The sum is 2 + 1 = 3 bar forces, about 63.0.
    EXPECT_NEAR(f2.N, 3 * 1e-4 * 500000 / 2.381, 1e-9);

    MassiveSectionForces factors{1, 1, 1, 0};
    Set_Force_Factors(&factors);
    SectionResponse r;
    Calc_Section_Response(s.get(), &plane, 1.0, &r);
    EXPECT_EQ(r.F.P, 0);
    // With P scaled by 0 its derivatives vanish too, and a diagonal of 0 would make the four by
    // four matrix singular. The small value keeps it solvable.
    EXPECT_EQ(r.J[3][3], 1e-6);
    MassiveSectionForces saved;
    EXPECT_NE(Get_Force_Factors(&saved), nullptr);
    Set_Force_Factors(nullptr);
    // A null result says that no factors are set, yet the record is still filled with ones. A
    // caller can multiply by it without testing the result.
    EXPECT_EQ(Get_Force_Factors(&saved), nullptr);
    EXPECT_EQ(saved.P, 1.0);
}

TEST_F(MassiveIntegration, UniformParabolicStrainHasNoMomentAboutTheCentroid) {
    auto s = Create_Massive_Section(1, 0);
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), -0.15, -0.25, 0.15, 0.25);
    PolarStrainPlane plane{0, -1.0, 0, 0};
    MassiveSectionForces f;
    Calc_Section_Forces(s.get(), &plane, 1.0, &f);
    // At half of eps_c2 the parabola gives 1 - 0.5 * 0.5 = 0.75 of the strength. Times the area
    // 0.15 this is -2812.5.
    EXPECT_NEAR(f.N, -25000 * 0.75 * 0.15, 1e-8);
    EXPECT_NEAR(f.My, 0, 1e-10);
    EXPECT_NEAR(f.Mz, 0, 1e-10);
    // The calculation must leave the requested section system as it found it, or a later call
    // would work in a turned system.
    EXPECT_EQ(s->requested.alpha, 0);
}

TEST_F(MassiveIntegration, GroupsWithoutLawAndSelfReferencesAreHarmless) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* steel = add_catalogue_law(s.get(), "BSt 500 S");
    SectionGroup* g = add_bars(s.get(), steel, {{0, 0}}, 1e-4);
    // The law refers to itself with factor 1. If the reference were followed as a second law, the
    // force below would double.
    Set_Stress_Strain_Law_Reference(steel, steel, 1.0);
    PolarStrainPlane plane{0, 1.0, 0, 0};
    MassiveSectionForces f;
    Calc_Section_Forces(s.get(), &plane, 1.0, &f);
    EXPECT_NEAR(f.N, 1e-4 * 500000 / 2.381, 1e-9);   // integrated once
    Set_Group_Law(g, nullptr);
    EXPECT_EQ(Calc_Section_Forces(s.get(), &plane, 1.0, &f), 1);
    EXPECT_EQ(f.N, 0);
    double eps = 0, sigma = 5;
    // The return value 0 reports the missing law, but both outputs are written: the strain is
    // still valid and the stress goes from 5 to 0.
    EXPECT_EQ(Calc_Point_Strain_Stress(s.get(), g, &plane, 1, 1, &eps, &sigma), 0);
    EXPECT_EQ(eps, 1.0);
    EXPECT_EQ(sigma, 0);
    Set_Stress_Strain_Law_Reference(steel, nullptr, -1);
}

TEST_F(MassiveIntegration, SplitForcesOfAFullyCompressedSection) {
    auto s = Create_Massive_Section(1, 0);
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), 0, 0, 1, 2);
    // The strain is -1.5 + 0.2 y', between -1.5 and -1.3 over the rectangle. No fibre is in
    // tension, so the first two results must be exactly 0.
    PolarStrainPlane plane{0, -1.5, 0.2, 0};
    double out[6];
    ASSERT_EQ(Calc_Split_Forces(s.get(), &plane, 1.0, out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_LT(out[3], 0);
    MassiveSectionForces f;
    Calc_Section_Forces(s.get(), &plane, 1.0, &f);
    EXPECT_NEAR(out[3], f.N, 1e-9);   // the full curves are back
}

// ---------------------------------------------------------------- section values

TEST_F(MassiveIntegration, RectangleSectionValues) {
    const double b = 0.3, h = 0.5, A = b * h;
    // The second centre adds the parallel-axis terms: 9 * 0.15 = 1.35 to Szz, 0.6 to Syy and 0.9
    // to Syz. I1 and I2 refer to the centroid and must come out the same for both centres.
    for (auto [yc, zc] : {std::pair{0.0, 0.0}, std::pair{2.0, 3.0}}) {
        auto s = Create_Massive_Section(1, 0);
        add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), yc - b / 2, zc - h / 2, yc + b / 2, zc + h / 2);
        SectionValues v;
        ASSERT_EQ(Calc_Massive_Section_Values(s.get(), SELECT_ALL, 2, &v), 1);
        EXPECT_NEAR(v.A, A, 1e-14);
        EXPECT_NEAR(v.ys, yc, 1e-13);
        EXPECT_NEAR(v.zs, zc, 1e-13);
        EXPECT_NEAR(v.Szz, b * h * h * h / 12 + zc * zc * A, 1e-12);
        EXPECT_NEAR(v.Syy, h * b * b * b / 12 + yc * yc * A, 1e-12);
        EXPECT_NEAR(v.Syz, yc * zc * A, 1e-12);
        EXPECT_NEAR(v.I1, b * h * h * h / 12, 1e-12);
        EXPECT_NEAR(v.I2, h * b * b * b / 12, 1e-12);
        // Compared exactly: rounding left over from removing the 0.9 of Syz must not turn into a
        // small principal angle.
        EXPECT_EQ(v.phi, 0);
    }
}

TEST_F(MassiveIntegration, TurnedRectangleAndHole) {
    for (double deg : {30.0, 60.0}) {
        double a = deg * kPi / 180, c = std::cos(a), n = std::sin(a);
        std::vector<std::pair<double, double>> v;
        for (auto [u, w] : {std::pair{-1.0, -0.5}, {1.0, -0.5}, {1.0, 0.5}, {-1.0, 0.5}}) v.push_back({u * c - w * n, u * n + w * c});
        auto s = Create_Massive_Section(1, 0);
        add_polygon(s.get(), add_catalogue_law(s.get(), "C25/30"), v);
        SectionValues sv;
        Calc_Massive_Section_Values(s.get(), SELECT_ALL, 2, &sv);
        EXPECT_NEAR(sv.A, 2, 1e-14);
        // About its long axis the 2 x 1 rectangle has 2 * 1 / 12 = 1/6, across it 8 / 12 = 2/3. At
        // 60 degrees the angle is given as 60 - 90 = -30, so I1 and I2 change places.
        if (deg == 30) {
            EXPECT_NEAR(sv.phi, a, 1e-12);
            EXPECT_NEAR(sv.I1, 1.0 / 6, 1e-12);
            EXPECT_NEAR(sv.I2, 2.0 / 3, 1e-12);
        } else {
            EXPECT_NEAR(sv.phi, -kPi / 6, 1e-12);
            EXPECT_NEAR(sv.I1, 2.0 / 3, 1e-12);
            EXPECT_NEAR(sv.I2, 1.0 / 6, 1e-12);
        }
    }
    // A 1 x 1 hole of factor -1 in a 3 x 2 rectangle, off centre.
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "C25/30");
    add_rectangle(s.get(), law, 0, 0, 3, 2);
    SectionGroup* hole = add_rectangle(s.get(), law, 0.5, 0.5, 1.5, 1.5);
    // Here the factor makes the hole, not the orientation. The outline runs the same way as the
    // outer one, and doing both would add the area again.
    hole->factor.value = -1;
    SectionValues sv;
    Calc_Massive_Section_Values(s.get(), SELECT_ALL, 2, &sv);
    EXPECT_NEAR(sv.A, 5, 1e-13);
    // The areas 6 and -1 with centroids at 1.5 and 1.0 give (9 - 1) / 5 = 1.6. Szz is 8 less 1/12
    // + 1, about 6.917.
    EXPECT_NEAR(sv.ys, (6 * 1.5 - 1 * 1.0) / 5, 1e-13);
    EXPECT_NEAR(sv.Szz, 3 * 8 / 3.0 - (1.0 / 12 + 1), 1e-12);
    // Selection: no steel groups, all zeros.
    SectionValues none;
    // An empty selection counts as success. The zero area must come back without a division by it.
    EXPECT_EQ(Calc_Massive_Section_Values(s.get(), SELECT_DESIGN_STEEL, 3, &none), 1);
    EXPECT_EQ(none.A, 0);
}

TEST_F(MassiveIntegration, CircleLineAndPointValues) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "BSt 500 S");
    add_circle(s.get(), law, 1, 2, 0.5);
    SectionValues v;
    Calc_Massive_Section_Values(s.get(), SELECT_ALL, 2, &v);
    double A = kPi * 0.25;
    EXPECT_NEAR(v.A, A, 1e-13);
    EXPECT_NEAR(v.ys, 1, 1e-13);
    // The second moment comes from the five-point rule over the half turn:
    // within 1.5 % of pi r^4 / 4.
    EXPECT_NEAR(v.I1, kPi * std::pow(0.5, 4) / 4, 0.015 * kPi * std::pow(0.5, 4) / 4);
    EXPECT_NEAR(v.Szz - 4 * A, kPi * std::pow(0.5, 4) / 4, 0.015 * kPi * std::pow(0.5, 4) / 4);
    auto t = Create_Massive_Section(1, 0);
    law = add_catalogue_law(t.get(), "BSt 500 S");
    add_line(t.get(), law, 0, 0, 0, 2, 0.01);   // vertical wall
    add_bars(t.get(), law, {{1, 1}}, 0.02);
    Calc_Massive_Section_Values(t.get(), SELECT_ALL, 2, &v);
    // The wall gives 2 * 0.01 = 0.02 and the point another 0.02. With equal areas at y = 0 and y =
    // 1 the centroid lies at 0.5.
    EXPECT_NEAR(v.A, 0.04, 1e-15);
    EXPECT_NEAR(v.ys, 0.5, 1e-14);
    // A wall standing on the axis has t L^3 / 3, here 0.01 * 8 / 3. The point adds its area times
    // 1 squared and has no second moment of its own.
    EXPECT_NEAR(v.Szz, 0.01 * 8 / 3 + 0.02, 1e-14);
}

}  // namespace massive_integration_tests
