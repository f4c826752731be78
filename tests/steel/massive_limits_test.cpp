// Strain planes and systems, strain ranges, the strain domains of DIN EN
// 1992-1-1 Fig. 6.1, the limit-strain hull and the strain utilisation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "massive_support.h"
#include "steel/massive_limits.h"

namespace massive_limits_tests {

using namespace massive_test;

struct MassiveLimits : ::testing::Test {
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

double strain_at(const PolarStrainPlane& p, double y, double z) {
    double e = 0;
    Calc_Plane_Strain_At(nullptr, &p, y, z, &e);
    return e;
}

TEST_F(MassiveLimits, PlaneConversionsAndNeutralAxis) {
    StrainPlane flat{1.5, 0, 0, 0};
    PolarStrainPlane polar;
    Strain_Plane_To_Polar(&flat, &polar);
    EXPECT_EQ(polar.theta, 0);
    EXPECT_EQ(polar.kappa, 0);
    StrainPlane back;
    Polar_To_Strain_Plane(&polar, &back);
    EXPECT_EQ(back.ky, 0);
    EXPECT_EQ(back.kz, 0);
    StrainPlane neg{0, -2, -0.0, 0};
    Strain_Plane_To_Polar(&neg, &polar);
    EXPECT_GE(polar.theta, 0);
    EXPECT_LT(polar.theta, 2 * kPi);
    EXPECT_NEAR(polar.theta, kPi, 1e-15);

    auto s = Create_Massive_Section(1, 0);
    NeutralAxis axis;
    struct {
        double theta, eps0, kappa, a, angle;
    } cases[] = {
        {0, 2, 0, 1e10, kPi / 2}, {0, -2, 0, 1e10, kPi / 2}, {0, 2, 1e-12, -1e10, kPi / 2},
        {-2, 1, 1, -1, -2 + 2.5 * kPi}, {-1, 1, 1, -1, -1 + kPi / 2}, {0, 0, 0, 0, kPi / 2},
    };
    for (auto c : cases) {
        PolarStrainPlane p{c.theta, c.eps0, c.kappa, 0};
        ASSERT_EQ(Strain_Plane_To_Neutral_Axis(s.get(), &p, &axis), 1);
        EXPECT_DOUBLE_EQ(axis.angle, c.angle);
        EXPECT_NEAR(axis.y, c.a * std::cos(c.theta), 1e-6);
        EXPECT_NEAR(axis.z, c.a * std::sin(c.theta), 1e-6);
    }
    // The axis point of an ordinary plane has strain zero.
    PolarStrainPlane p{0.8, -1.2, 3.0, 0};
    Strain_Plane_To_Neutral_Axis(s.get(), &p, &axis);
    EXPECT_NEAR(strain_at(p, axis.y, axis.z), 0, 1e-14);
}

TEST_F(MassiveLimits, SystemsAndForceTransport) {
    SectionSystem sys{0.3, -0.7, 0.4}, inv, twice;
    Invert_Section_System(&sys, &inv, 1);
    Invert_Section_System(&inv, &twice, 1);
    EXPECT_NEAR(twice.y0, sys.y0, 1e-15);
    EXPECT_NEAR(twice.z0, sys.z0, 1e-15);
    EXPECT_NEAR(twice.alpha, sys.alpha, 1e-15);
    SectionSystem at0{0, 0, 0.4};
    Invert_Section_System(&at0, &inv, 1);
    EXPECT_EQ(inv.alpha, -0.4);
    EXPECT_EQ(inv.y0, 0);
    // A resultant N at (y, z) has My = N z and Mz = -N y in any system.
    const double N = 10, y = 0.5, z = -0.25;
    MassiveSectionForces f{N, N * z, -N * y, 0}, moved, back;
    Move_Forces_To_System_Record(&f, &sys, &moved, 0);
    double c = std::cos(sys.alpha), n = std::sin(sys.alpha);
    double yw = c * (y - sys.y0) + n * (z - sys.z0), zw = c * (z - sys.z0) - n * (y - sys.y0);
    EXPECT_NEAR(moved.My, N * zw, 1e-14);
    EXPECT_NEAR(moved.Mz, -N * yw, 1e-14);
    Move_Forces_From_System_Record(&moved, &sys, &back, 0);
    EXPECT_NEAR(back.My, f.My, 1e-14);
    EXPECT_NEAR(back.Mz, f.Mz, 1e-14);
    // The plane transform keeps the strain of every point.
    StrainPlane p{0.4, 1.1, -0.6, 0}, t;
    Transform_Strain_Plane(&p, &t, sys.y0, sys.z0, sys.alpha);
    EXPECT_NEAR(t.eps0 + t.ky * yw + t.kz * zw, p.eps0 + p.ky * y + p.kz * z, 1e-14);
}

TEST_F(MassiveLimits, StrainRanges) {
    auto s = Create_Massive_Section(1, 0);
    add_circle(s.get(), add_catalogue_law(s.get(), "C25/30"), 1, 0, 0.1);
    PolarStrainPlane unit{0, 0, 1, 0};
    StrainRange r;
    ASSERT_EQ(Calc_Section_Strain_Range(s.get(), &unit, &r), 1);
    EXPECT_NEAR(r.c_min, 0.9, 1e-15);
    EXPECT_NEAR(r.c_max, 1.1, 1e-15);
    EXPECT_EQ(r.s_min, r.c_min);   // concrete only: both pairs
    EXPECT_EQ(r.s_max, r.c_max);
    PolarStrainPlane up{kPi / 2, 0.5, 2, 0};
    Calc_Section_Strain_Range(s.get(), &up, &r);
    EXPECT_NEAR(r.c_min, 0.5 - 0.2, 1e-14);
    EXPECT_NEAR(r.c_max, 0.5 + 0.2, 1e-14);
    EXPECT_EQ(s->requested.alpha, 0);
}

// Strain domains on an RC rectangle: b 0.3, h 0.5, bars at z = +-0.2.
struct DomainCase {
    double t;
    double bottom, top;   // concrete strains at z = -h/2 and +h/2 (compression at the bottom)
};

TEST_F(MassiveLimits, StrainDomains) {
    RcRectangle rc = make_rc_rectangle("C30/37", "BSt 500 S");
    const double h = rc.h, d = h / 2 - rc.cover;
    const double ecu = -3.5, ec2 = -2.0, esu = 5.0;
    auto plane = [&](double t) {
        LimitStrainRequest q{kPi / 2, t};   // gradient along +z: the bottom is the most compressed fibre
        PolarStrainPlane p;
        EXPECT_EQ(Calc_Strain_Domain_Plane(rc.s.get(), &q, &p), 1);
        return p;
    };
    PolarStrainPlane p = plane(0);
    EXPECT_NEAR(p.eps0, ec2, 1e-14);
    EXPECT_NEAR(p.kappa, 0, 1e-14);
    p = plane(5);
    EXPECT_NEAR(strain_at(p, 0, -h / 2), ecu, 1e-12);
    EXPECT_NEAR(strain_at(p, 0, h / 2), 0, 1e-12);
    p = plane(16);
    EXPECT_NEAR(strain_at(p, 0, -h / 2), ecu, 1e-12);
    EXPECT_NEAR(strain_at(p, 0, d), esu, 1e-12);
    p = plane(33);
    EXPECT_NEAR(p.eps0, esu, 1e-12);
    EXPECT_NEAR(p.kappa, 0, 1e-12);
    // DIN EN 1992-1-1 Fig. 6.1: between t = 0 and 5 every plane passes eps_c2
    // at 3/7 h from the most compressed edge.
    for (double t : {0.5, 2.0, 4.5}) EXPECT_NEAR(strain_at(plane(t), 0, -h / 2 + 3.0 / 7.0 * h), ec2, 1e-12) << t;
    for (auto [t, same] : {std::pair{-3.0, 0.0}, {40.0, 33.0}}) {
        PolarStrainPlane a = plane(t), b = plane(same);
        EXPECT_EQ(a.eps0, b.eps0);
        EXPECT_EQ(a.kappa, b.kappa);
    }
    // The plane through two fibre strains.
    FibreStrainRequest f{kPi / 2, -3.0, 2.0};
    PolarStrainPlane q;
    ASSERT_EQ(Calc_Plane_Through_Fibre_Strains(rc.s.get(), &f, 0, &q), 1);
    EXPECT_NEAR(strain_at(q, 0, -h / 2), -3.0, 1e-12);
    EXPECT_NEAR(strain_at(q, 0, d), 2.0, 1e-12);
    ASSERT_EQ(Calc_Plane_Through_Fibre_Strains(rc.s.get(), &f, FIBRE_FIRST_STEEL | FIBRE_SECOND_CONCRETE, &q), 1);
    EXPECT_NEAR(strain_at(q, 0, -d), -3.0, 1e-12);
    EXPECT_NEAR(strain_at(q, 0, h / 2), 2.0, 1e-12);
}

TEST_F(MassiveLimits, UtilisationOfLimitPlanes) {
    auto s = Create_Massive_Section(1, 0);
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), 0, 0, 0.3, 0.5);
    LimitStrainRequest q{0.3, 5};
    PolarStrainPlane p;
    Calc_Strain_Domain_Plane(s.get(), &q, &p);
    StrainUtilisation u;
    ASSERT_EQ(Calc_Strain_Utilisation(s.get(), &p, &u), 1);
    EXPECT_NEAR(u.largest_positive, 1.0, 1e-12);
    EXPECT_EQ(u.largest_again, u.largest_positive);
    // Uniform compression at eps_c2 uses the section fully; half of it does not.
    PolarStrainPlane uniform{0, -2.0, 0, 0};
    Calc_Strain_Utilisation(s.get(), &uniform, &u);
    EXPECT_NEAR(u.largest_positive, 1.0, 1e-12);
    uniform.eps0 = -1.0;
    Calc_Strain_Utilisation(s.get(), &uniform, &u);
    EXPECT_NEAR(u.largest_positive, 0.5, 1e-12);
    // Any plane of the fully compressed domains, halved, is used by one half.
    for (double t : {1.0, 3.0, 4.9}) {
        LimitStrainRequest r{0.3, t};
        Calc_Strain_Domain_Plane(s.get(), &r, &p);
        p.eps0 /= 2;
        p.kappa /= 2;
        Calc_Strain_Utilisation(s.get(), &p, &u);
        EXPECT_NEAR(u.largest_positive, 0.5, 1e-12) << t;
    }

    RcRectangle rc = make_rc_rectangle();
    for (double t : {3.0, 10.0, 16.0, 25.0, 33.0}) {
        LimitStrainRequest r{1.1, t};
        Calc_Strain_Domain_Plane(rc.s.get(), &r, &p);
        Calc_Strain_Utilisation(rc.s.get(), &p, &u);
        EXPECT_NEAR(u.largest_positive, 1.0, 1e-9) << t;
    }
}

TEST_F(MassiveLimits, HullPlanes) {
    auto s = Create_Massive_Section(1, 0);
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), -0.15, -0.25, 0.15, 0.25);
    add_bars(s.get(), add_catalogue_law(s.get(), "BSt 500 S"), {{-0.1, 0.2}, {0.1, 0.2}}, 1e-4);
    Use_Limit_Strain_Hull(s.get(), 1);
    auto plane = [&](double t) {
        LimitStrainRequest q{kPi / 2, t};
        PolarStrainPlane p;
        EXPECT_EQ(Calc_Strain_Domain_Plane(s.get(), &q, &p), 1);
        return p;
    };
    PolarStrainPlane p = plane(0);
    EXPECT_NEAR(p.eps0, -2.0, 1e-12);
    EXPECT_EQ(p.kappa, 0);
    p = plane(16);
    EXPECT_NEAR(strain_at(p, 0, -0.25), -3.5, 1e-12);
    EXPECT_NEAR(strain_at(p, 0, 0.2), 5.0, 1e-12);
    p = plane(33);
    EXPECT_NEAR(p.eps0, 5.0, 1e-12);
    EXPECT_NEAR(p.kappa, 0, 1e-12);
    // Small t turn about the pivot at 3/7 h, larger t about the corner.
    p = plane(1);
    EXPECT_NEAR(strain_at(p, 0, -0.25 + 3.0 / 7.0 * 0.5), -2.0, 1e-12);
    p = plane(12);
    EXPECT_NEAR(strain_at(p, 0, -0.25), -3.5, 1e-12);
    p = plane(24);
    EXPECT_NEAR(strain_at(p, 0, 0.2), 5.0, 1e-12);
    ASSERT_NE(s->hull, nullptr);
    EXPECT_TRUE(s->flags & SECTION_HULL_BUILT);

    // Steel only: no pivot, t = 0 is uniform compression at the steel limit.
    auto steel = Create_Massive_Section(1, 0);
    add_bars(steel.get(), add_catalogue_law(steel.get(), "BSt 500 S"), {{0, -0.2}, {0, 0.2}}, 1e-4);
    Use_Limit_Strain_Hull(steel.get(), 1);
    LimitStrainRequest q{0, 0};
    ASSERT_EQ(Calc_Strain_Domain_Plane(steel.get(), &q, &p), 1);
    EXPECT_NEAR(p.eps0, -5.0, 1e-12);

    // Concrete only: a hull without diagonal and no plane.
    auto concrete = Create_Massive_Section(1, 0);
    add_rectangle(concrete.get(), add_catalogue_law(concrete.get(), "C25/30"), 0, 0, 1, 1);
    Use_Limit_Strain_Hull(concrete.get(), 1);
    EXPECT_EQ(Calc_Strain_Domain_Plane(concrete.get(), &q, &p), 0);
    EXPECT_EQ(concrete->hull->h, -1);
}

// The collecting steps of the hull: an area group gives each of its corners
// once, a point at (y', z') is its limit less the prestrain there, and the
// points sort by x, then by limit.
TEST_F(MassiveLimits, HullCollectingSteps) {
    auto s = Create_Massive_Section(1, 0);
    SectionGroup* g = add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), -0.15, -0.25, 0.15, 0.25);
    ASSERT_EQ(Prepare_Massive_Section(s.get(), 0), 1);
    HullCollector c;
    c.capacity = 10;
    c.group = g;
    c.kind = Get_Law_Limit_Strains(g->law, &c.lower_limit, &c.upper_limit);
    ASSERT_EQ(c.kind, 1);
    ASSERT_EQ(Add_Area_Group_Hull_Points(c), 1);
    ASSERT_EQ(c.lower.size(), 4u);   // four edges, four corners, each once
    EXPECT_TRUE(c.upper.empty());
    for (const auto& p : c.lower) EXPECT_EQ(p.limit, -3.5);
    EXPECT_NEAR(c.x_max - c.x_min, 0.3, 1e-12);   // the width along y' (angle 0)

    // A two-sided point less a prestrain of 0.5 + 2 y' at y' = 0.1: 5 - 0.7 above, -5 - 0.7 below.
    HullCollector d;
    d.capacity = 1;
    d.kind = 2;
    d.lower_limit = -5;
    d.upper_limit = 5;
    d.prestrain = StrainPlane{0.5, 2, 0, 0};
    ASSERT_EQ(Add_Hull_Point(d, 0.1, 0.3), 1);
    EXPECT_NEAR(d.lower[0].limit, -5.7, 1e-12);
    EXPECT_NEAR(d.upper[0].limit, 4.3, 1e-12);
    EXPECT_EQ(Add_Hull_Point(d, 0.2, 0), 0);   // full

    const HullPoint a{0, -3}, b{0, -2}, e{1, -5};
    EXPECT_EQ(Compare_Hull_Points(a, b), -1);
    EXPECT_EQ(Compare_Hull_Points(e, b), 1);
    EXPECT_EQ(Compare_Hull_Points(a, a), 0);
}

}  // namespace massive_limits_tests
