// Section curves of an RC rectangle, their request layer, and the default
// section of a polygon with bars.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "massive_support.h"
#include "steel/massive_curves.h"

namespace massive_curves_tests {

using namespace massive_test;

struct MassiveCurves : ::testing::Test {
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

TEST_F(MassiveCurves, SampleSlotsPerGroupKind) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* c = add_catalogue_law(s.get(), "C25/30");
    add_rectangle(s.get(), c, 0, 0, 1, 1);           // 4 edge starts
    add_circle(s.get(), c, 2, 0, 0.5);               // 32
    add_line(s.get(), c, 0, 2, 1, 2, 0.1);           // 2 per line
    add_bars(s.get(), c, {{0.5, 0.5}, {0.6, 0.5}}, 1e-4);   // 2
    SectionCurve curve;
    PolarStrainPlane p{0, -1, 0, 0};
    ASSERT_EQ(Sample_Section_Points(s.get(), &p, &curve), 1);
    EXPECT_EQ(curve.samples, 4 + 32 + 2 + 2);
    EXPECT_NEAR(curve.stress[0], -25000 * 0.75, 1e-9);
    // The 32-gon has the circle's area: r' = r sqrt(phi / sin phi).
    double phi = 2 * kPi / 32, r = 0.5 * std::sqrt(phi / std::sin(phi));
    EXPECT_NEAR(32 * 0.5 * r * r * std::sin(phi), kPi * 0.25, 1e-14);
    // More than 256 sample points are refused.
    auto big = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(big.get(), "C25/30");
    for (int i = 0; i < 9; ++i) add_circle(big.get(), law, i, 0, 0.1);
    EXPECT_EQ(Sample_Section_Points(big.get(), &p, &curve), 0);
}

TEST_F(MassiveCurves, FiveKindsOnAnRcRectangle) {
    RcRectangle rc = make_rc_rectangle();
    const double d = rc.h / 2 - rc.cover;
    ASSERT_EQ(Set_Curve_Section(rc.s.get(), 1, 0), 1);
    SectionCurve c;
    // 1: through -3.5 at the bottom concrete fibre and 5 at the top bar.
    double q1[6] = {90, -3.5, 5.0, 0, 0, 0};
    Calc_Section_Curve(1, q1, &c);
    EXPECT_NEAR(c.r[5], 90, 1e-12);
    EXPECT_NEAR(c.r[12], -3.5, 1e-12);
    EXPECT_NEAR(c.r[14], 5.0, 1e-12);
    EXPECT_EQ(c.samples, 4 + 2);
    MassiveSectionForces R;
    PolarStrainPlane p{kPi / 2, c.r[9], 8.5 / (rc.h / 2 + d), 0};
    Calc_Section_Forces(rc.s.get(), &p, 1.0, &R);
    EXPECT_NEAR(c.r[0], R.N, 1e-6 * std::fabs(R.N));
    // The neutral axis lies where the strain is zero.
    double e = 0;
    Calc_Plane_Strain_At(rc.s.get(), &p, c.r[7], c.r[8], &e);
    EXPECT_NEAR(e, 0, 1e-12);

    // 3: the ultimate state of a load; resultants divided by the load factor reproduce it.
    double q3[6] = {-800, -120, 0, 0, 0, 0};
    Calc_Section_Curve(3, q3, &c);
    ASSERT_GT(c.r[3], 1);
    EXPECT_NEAR(c.r[0], -800, 1e-3 * 800);
    EXPECT_NEAR(c.r[1], -120, 1e-3 * 800 * 0.5);
    EXPECT_EQ(c.echo[0], -800);

    // 2: the equilibrium state of the same load.
    Calc_Section_Curve(2, q3, &c);
    EXPECT_NEAR(c.r[0], -800, 1e-3 * 800);
    EXPECT_NEAR(c.r[1], -120, 1e-3 * 400);
    EXPECT_EQ(c.r[3], 0);

    // 5: compression and tension resultants of a cracked plane.
    double q5[6] = {90, -3.5, 5.0, 0, 0, 0};
    Calc_Section_Curve(5, q5, &c);
    EXPECT_LT(c.r[0], 0);
    EXPECT_GT(c.r[3], 0);
    EXPECT_NEAR(c.r[5], d, 1e-12);   // the tension side is the top bar
    EXPECT_NEAR(c.r[6], std::hypot(c.r[1] - c.r[4], c.r[2] - c.r[5]), 1e-12);
    double x = 3.5 / 8.5 * (rc.h / 2 + d);   // compression zone depth from the bottom
    EXPECT_NEAR(std::fabs(c.r[7]), x, 1e-9);
    EXPECT_NEAR(std::fabs(c.r[8]), rc.h / 2 + d, 1e-9);
    // All in tension: no compression side, its point (0, 0).
    double all[6] = {90, 1.0, 5.0, 0, 0, 0};
    Calc_Section_Curve(5, all, &c);
    EXPECT_EQ(c.r[0], 0);
    EXPECT_EQ(c.r[1], 0);
    EXPECT_EQ(c.r[2], 0);

    // 4: with ample start reinforcement the ratio is cut in one step.
    rc.s->groups[1]->factor.flags = 1;
    rc.s->groups[2]->factor.flags = 1;
    // Start omega 1 (fifth value 1 / (Ac / As 0.01)), required safety 1.75.
    double q4[6] = {-400, -60, 0, 1.75, 1 / (0.15 / 2e-3 * 0.01), 0};
    MassiveSectionForces L{-400, -60, 0, 0};
    UltimateResult u0;
    SolverOptions opt{1e-6, 100};
    ASSERT_EQ(Calc_Ultimate_Limit_State(rc.s.get(), &L, 1.0, &opt, &u0, 0), 1);
    ASSERT_GT(u0.load_factor / 1.75, 1);
    Calc_Section_Curve(4, q4, &c);
    EXPECT_NEAR(c.r[15], 1.75 / u0.load_factor, 1e-9);
    EXPECT_GT(c.r[3], 0);

    // An unknown number or no section: a zero record.
    Calc_Section_Curve(7, q1, &c);
    EXPECT_EQ(c.r[0], 0);
    EXPECT_EQ(Release_Curve_Section(), 1);
    EXPECT_EQ(Release_Curve_Section(), 0);
    Calc_Section_Curve(1, q1, &c);
    EXPECT_EQ(c.samples, 0);
}

TEST_F(MassiveCurves, DesignEstimateIsTheFastPathAlone) {
    RcRectangle rc = make_rc_rectangle();
    rc.s->groups[1]->factor.flags = 1;
    rc.s->groups[2]->factor.flags = 1;
    SectionValues concrete;
    Calc_Massive_Section_Values(rc.s.get(), SELECT_COMPRESSION, 1, &concrete);
    MassiveSectionForces L{-400, -60, 0, 0};
    UltimateResult u0;
    SolverOptions opt{1e-6, 100};
    ASSERT_EQ(Calc_Ultimate_Limit_State(rc.s.get(), &L, 1.0, &opt, &u0, 0), 1);
    DesignParameters par{1.0, 0, 2e-3, 1.75};
    SectionCurve c;
    double load[3] = {-400, -60, 0};
    ASSERT_EQ(Calc_Curve_Design_Estimate(rc.s.get(), load, &par, &concrete, &c), 1);
    EXPECT_NEAR(c.r[15], 1.75 / u0.load_factor, 1e-9);
    // Not enough start reinforcement: the estimate does not apply.
    par.required_safety = 100;
    double again[3] = {-400, -60, 0};
    EXPECT_EQ(Calc_Curve_Design_Estimate(rc.s.get(), again, &par, &concrete, &c), 0);
}

TEST_F(MassiveCurves, MomentsAboutTheConcreteCentroid) {
    auto s = Create_Massive_Section(1, 0);
    add_rectangle(s.get(), add_catalogue_law(s.get(), "C25/30"), -0.1, 0.1, 0.1, 0.3);   // centroid (0, 0.2)
    Set_Curve_Section(s.get(), 0, 1);
    EXPECT_EQ(Curve_Moment_Reference_Flag, 0);
    SectionCurve c;
    // My = -20 about the origin is 0 about the centroid (0, 0.2): second - first zs.
    double q[6] = {-100, -20, 0, 0, 0, 0};
    Calc_Section_Curve(3, q, &c);
    EXPECT_EQ(c.echo[0], -100);
    EXPECT_NEAR(c.echo[1], 0, 1e-14);
    EXPECT_GT(c.r[3], 1);
    EXPECT_NEAR(c.r[1], 0, 1e-6);
}

TEST_F(MassiveCurves, DefaultSectionOfAPolygonAndBars) {
    const double y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    auto s = Create_Default_Massive_Section(5, 3, y, z, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Count_Section_Nodes(s.get()), 3);
    EXPECT_EQ(Count_Section_Edges(s.get()), 3);
    EXPECT_EQ(Get_Section_Edge(s.get(), 2)->header.external, 3);
    EXPECT_EQ(Count_Section_Groups(s.get()), 1);
    EXPECT_EQ(*Get_Section_Law(s.get(), 0)->name, "B25");
    EXPECT_EQ(*Get_Section_Law(s.get(), 1)->name, "BSt 500 SA");
    SectionValues v;
    Calc_Massive_Section_Values(s.get(), SELECT_ALL, 1, &v);
    EXPECT_NEAR(v.A, 0.5, 1e-15);

    auto none = Create_Default_Massive_Section(1, 2, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Count_Section_Groups(none.get()), 0);
    EXPECT_EQ(*Get_Section_Law(none.get(), 0)->name, "B25");

    const double by[2] = {0.2, 0.8}, bz[2] = {0.1, 0.1}, ba[2] = {1e-4, 2e-4};
    auto bars = Create_Default_Massive_Section(1, 3, y, z, 2, by, bz, ba, nullptr, nullptr);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(Count_Section_Groups(bars.get()), 3);
    EXPECT_EQ(Get_Section_Node(bars.get(), 3)->header.external, 1);   // bars numbered 1 .. m again
    EXPECT_EQ(Get_Section_Node(bars.get(), 3)->header.number, 10);    // internal numbers stay unique
    EXPECT_EQ(Get_Section_Group(bars.get(), 2)->header.external, 3);
    EXPECT_EQ(Create_Default_Massive_Section(1, 3, nullptr, z, 0, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Create_Default_Massive_Section(1, 0, nullptr, nullptr, 1, by, nullptr, ba, nullptr, nullptr), nullptr);
}

}  // namespace massive_curves_tests
