// Continuous beams against tabled coefficients (equal spans, uniform load
// q; the tables of moments and reactions of continuous beams as printed in
// the engineering handbooks, e.g. Schneider, Bautabellen, "Durchlauftraeger"
// — the exact fractions are used, their rounded table values are named).

#include "beam_fixture.h"

namespace {

constexpr double q = 10.0, Ls = 8.0;  // span 8 m: the maxima fall on result points

struct ContinuousCase {
    const char* name;
    int spans;
    std::vector<int> loaded;  // spans carrying q
    double x;                 // where the checked value sits
    int what;                 // 0 support moment at x, 1 max span moment in span at x, 2 support reaction at x
    double coefficient;       // of qL^2 (moments) or qL (reactions)
};

void PrintTo(const ContinuousCase& c, std::ostream* os) { *os << c.name; }

class ContinuousTest : public BeamTest, public ::testing::WithParamInterface<ContinuousCase> {};

TEST_P(ContinuousTest, MatchesTabledCoefficient) {
    const ContinuousCase& c = GetParam();
    std::vector<double> nodes, sup;
    for (int i = 0; i <= c.spans; ++i) {
        nodes.push_back(i * Ls);
        sup.push_back(-1);
    }
    Beam(nodes, sup);
    for (int s : c.loaded) Uniform(0, s * Ls, (s + 1) * Ls, q);
    Solve();
    switch (c.what) {
    case 0:
        EXPECT_NEAR(M(0, c.x), c.coefficient * q * Ls * Ls, 1e-9);
        EXPECT_NEAR(M(0, c.x, true), c.coefficient * q * Ls * Ls, 1e-9);  // both sides of the node
        break;
    case 1: {
        const double span = std::floor(c.x / Ls);
        EXPECT_NEAR(Max_M(0, span * Ls, (span + 1) * Ls), c.coefficient * q * Ls * Ls, 1e-9);
        break;
    }
    default:
        // The support holds the beam up: the reaction acts against +w.
        EXPECT_NEAR(-Support(0, c.x, RC_DEFLECTION), c.coefficient * q * Ls, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ContinuousTest,
    ::testing::Values(
        ContinuousCase{"two_spans_support_moment", 2, {0, 1}, Ls, 0, -0.125},            // -0.125
        ContinuousCase{"two_spans_support_reaction", 2, {0, 1}, Ls, 2, 1.25},            // 1.25
        ContinuousCase{"two_spans_end_reaction", 2, {0, 1}, 0.0, 2, 0.375},              // 0.375
        ContinuousCase{"two_spans_span_moment", 2, {0, 1}, 0.5 * Ls, 1, 9.0 / 128},      // 0.0703
        ContinuousCase{"two_spans_one_loaded_span", 2, {0}, 0.5 * Ls, 1, 49.0 / 512},    // 0.0957
        ContinuousCase{"two_spans_one_loaded_support", 2, {0}, Ls, 0, -1.0 / 16},        // -0.0625
        ContinuousCase{"three_spans_support_moment", 3, {0, 1, 2}, Ls, 0, -0.1},         // -0.100
        ContinuousCase{"three_spans_span_moment", 3, {0, 1, 2}, 0.5 * Ls, 1, 0.08},      // 0.080
        ContinuousCase{"three_spans_inner_reaction", 3, {0, 1, 2}, Ls, 2, 1.1},          // 1.100
        ContinuousCase{"four_spans_support_B", 4, {0, 1, 2, 3}, Ls, 0, -3.0 / 28},       // -0.1071
        ContinuousCase{"four_spans_support_C", 4, {0, 1, 2, 3}, 2 * Ls, 0, -1.0 / 14}),  // -0.0714
    [](const auto& info) { return std::string(info.param.name); });

// Overhanging end: span 6 m with a 2 m cantilever, q over all. Support
// moment -q a^2/2, end reaction from the moment about the inner support.
TEST_F(BeamTest, CantileverEnd) {
    Beam({0.0, 6.0, 8.0}, {-1, -1, 0});
    Uniform(0, 0, 8, q);
    Solve();
    EXPECT_NEAR(M(0, 6.0), -q * 2 * 2 / 2, 1e-9);
    EXPECT_NEAR(M(0, 8.0), 0.0, 1e-9);
    EXPECT_NEAR(V(0, 8.0), 0.0, 1e-9);
    const double RA = (q * 36 / 2 - q * 4 / 2) / 6;
    EXPECT_NEAR(-Support(0, 0.0, RC_DEFLECTION), RA, 1e-9);
    EXPECT_NEAR(-Support(0, 6.0, RC_DEFLECTION), 8 * q - RA, 1e-9);
    // Tip deflection: cantilever part plus the rotation of the span end.
    // Slope dw/dx of the span at B: -q l^3/(24EI) from the load and
    // + Ma l/(3EI) from the support moment magnitude Ma = q a^2/2; tip
    // w = slope a + q a^4/(8EI).
    const double l = 6, a = 2, Ma = q * a * a / 2;
    const double slopeB = (-q * l * l * l / 24 + Ma * l / 3) / EI;
    EXPECT_NEAR(W(0, 8.0), slopeB * a + q * std::pow(a, 4) / (8 * EI), 1e-9);
}

// Elastic middle support of stiffness k under two spans of q: the spring
// takes R = w0 / (f + 1/k) with w0 = 5 q (2L)^4 / (384 EI) the deflection of
// the single span without it and f = (2L)^3 / (48 EI) its flexibility.
TEST_F(BeamTest, ElasticSupport) {
    const double k = 800.0, span = 2 * 4.0;
    Beam({0.0, 4.0, 8.0}, {-1, k, -1});
    Uniform(0, 0, 8, q);
    Solve();
    const double w0 = 5 * q * std::pow(span, 4) / (384 * EI), f = std::pow(span, 3) / (48 * EI);
    const double R = w0 / (f + 1 / k);
    EXPECT_NEAR(-Support(0, 4.0, RC_DEFLECTION), R, 1e-9 * R);
    EXPECT_NEAR(Support(0, 4.0, RC_DEFLECTION, 0), R / k, 1e-12);
    EXPECT_NEAR(W(0, 4.0), R / k, 1e-12);
}

// Hinge in the beam: clamped at 0, moment hinge at 2, roller at 6, q over
// all. The part 2..6 is a simple span; the cantilever 0..2 carries its own
// load and the hinge force 2q.
TEST_F(BeamTest, MomentHinge) {
    Beam({0.0, 2.0, 6.0}, {-1, 0, -1}, {-1, 0, 0});
    ClcBort_DefineGeleCond(2.0, Only(RC_ROTATION_Y, 1.0));
    Uniform(0, 0, 6, q);
    Solve();
    EXPECT_NEAR(M(0, 2.0), 0.0, 1e-9);
    EXPECT_NEAR(M(0, 2.0, true), 0.0, 1e-9);
    EXPECT_NEAR(M(0, 4.0), q * 16 / 8, 1e-9);
    EXPECT_NEAR(M(0, 0.0, true), -(q * 4 / 2 + 2 * q * 2), 1e-9);
    EXPECT_NEAR(-Support(0, 6.0, RC_DEFLECTION), 2 * q, 1e-9);
    EXPECT_NEAR(-Support(0, 0.0, RC_DEFLECTION), 4 * q, 1e-9);
}

// A partial hinge is one rotational spring: a cantilever of length L on a
// hinge of degree 0.5 at its clamp has k = (1 - c)/c * 4EI/L of the bar and
// the tip deflection P L^3/(3EI) + P L^2 / k. The spring does not change
// when detail nodes and loads split the bar later.
TEST_F(BeamTest, PartialHingeIsOneSpringWhateverSplitsTheBar) {
    const double Lc = 3.0, P = 5.0, c = 0.5;
    const double k = (1 - c) / c * 4 * EI / Lc;
    const double expected = P * Lc * Lc * Lc / (3 * EI) + P * Lc * Lc / k;
    for (int split = 0; split < 2; ++split) {
        Beam({0.0, Lc}, {-1, 0}, {-1, 0});
        ClcBort_DefineGeleCond(0.0, Only(RC_ROTATION_Y, c));
        if (split) {
            ClcBort_DefineNode(0.4);
            Std_DefinePointLoad(LC(1), 1.1, Only(RC_DEFLECTION, 1.0));
        }
        Std_DefinePointLoad(LC(0), Lc, Only(RC_DEFLECTION, P));
        Solve();
        EXPECT_NEAR(W(0, Lc), expected, 1e-12) << (split ? "split" : "whole");
        EXPECT_NEAR(M(0, 0.0, true), -P * Lc, 1e-9);
    }
}

// Settlement d of the middle support of two spans L: the middle reaction
// is d over the flexibility of the single span 2L at its middle (bending
// (2L)^3/(48EI), with shear deformation + 2L/(4 G kappa A)); the support
// moment is R L / 2, the beam follows the support.
TEST_F(BeamTest, SupportSettlement) {
    const double Ls = 4.0, d = 0.01;
    for (bool shear : {false, true}) {
        Beam({0.0, Ls, 2 * Ls}, {-1, -1, -1}, {}, shear);
        Std_DefineSupportDisplacement(LC(0), Ls, Only(RC_DEFLECTION, d));
        Solve();
        const double f = std::pow(2 * Ls, 3) / (48 * EI) + (shear ? 2 * Ls / (4 * G * kappaA) : 0.0);
        const double R = d / f;
        if (!shear) {
            EXPECT_NEAR(R, 6 * EI * d / (Ls * Ls * Ls), 1e-12 * R);
        }
        const char* what = shear ? "shear" : "rigid";
        EXPECT_NEAR(Support(0, Ls, RC_DEFLECTION), R, 1e-9 * R) << what;
        EXPECT_NEAR(Support(0, 0.0, RC_DEFLECTION), -R / 2, 1e-9 * R) << what;
        EXPECT_NEAR(M(0, Ls), R * Ls / 2, 1e-9 * R) << what;
        EXPECT_NEAR(Support(0, Ls, RC_DEFLECTION, 0), d, 1e-15) << what;
        EXPECT_NEAR(W(0, Ls), d, 1e-12) << what;
    }
}

// Self weight per volume on a section whose area grows from A1 to A2: a
// linearly varying load g A(x) with the simple-span reactions
// L (2 q1 + q2) / 6 and L (q1 + 2 q2) / 6; on a part of the span the load
// follows the area there.
TEST_F(BeamTest, SelfWeightFollowsTheArea) {
    const double Ls = 4.0, g = 5.0, A1 = 0.02, A2 = 0.04;
    Std_DefineProblem(STD_MAIN_BENDING, Ls);
    StdSectionInput s = Section(0, Ls);
    s.v[SI_A_START] = A1;
    s.v[SI_A_END] = A2;
    Std_DefineSection(s);
    Std_DefineBoundCond(0, Only(RC_DEFLECTION, -1));
    Std_DefineBoundCond(Ls, Only(RC_DEFLECTION, -1));
    Std_DefineSelfWeightLoad(LC(0), 0, Ls, Only(RC_DEFLECTION, g), 1);
    Std_DefineSelfWeightLoad(LC(1), 1.0, 3.0, Only(RC_DEFLECTION, g), 1);
    Solve();
    const double q1 = g * A1, q2 = g * A2;
    EXPECT_NEAR(-Support(0, 0, RC_DEFLECTION), Ls * (2 * q1 + q2) / 6, 1e-12);
    EXPECT_NEAR(-Support(0, Ls, RC_DEFLECTION), Ls * (q1 + 2 * q2) / 6, 1e-12);
    auto q = [&](double x) { return g * (A1 + (A2 - A1) * x / Ls); };
    // Part 1..3: load q(1)..q(3); moment about the right support.
    const double qa = q(1.0), qb = q(3.0);
    const double RA = (2 * qa * (Ls - 2.0) + (qb - qa) * 2 / 2 * (Ls - 1.0 - 2.0 * 2 / 3)) / Ls;
    EXPECT_NEAR(-Support(1, 0, RC_DEFLECTION), RA, 1e-12);
    EXPECT_NEAR(-Support(1, 0, RC_DEFLECTION) - Support(1, Ls, RC_DEFLECTION), (qa + qb) / 2 * 2, 1e-12);
}

// Shear-force hinge: clamped at 0 and at 6, a release of w at 2, q over
// all. V(2) = 0, so M = M2 - q (x - 2)^2 / 2 on both sides; the rotation is
// continuous, so the integral of M over the beam vanishes: M2 = 2q, M(0) = 0,
// M(6) = -6q, and the left clamp carries 2q. Shear deformation changes
// nothing (the system is determinate once V(2) = 0 is known).
TEST_F(BeamTest, ShearForceHinge) {
    for (bool shear : {false, true}) {
        Beam({0.0, 2.0, 6.0}, {-1, 0, -1}, {-1, 0, -1}, shear);
        ClcBort_DefineGeleCond(2.0, Only(RC_DEFLECTION, 1.0));
        Uniform(0, 0, 6, q);
        Solve();
        const char* what = shear ? "shear" : "rigid";
        EXPECT_NEAR(V(0, 2.0, true), 0.0, 1e-9) << what;
        EXPECT_NEAR(V(0, 2.0), 0.0, 1e-9) << what;
        EXPECT_NEAR(M(0, 2.0, true), 2 * q, 1e-9) << what;
        EXPECT_NEAR(M(0, 2.0), 2 * q, 1e-9) << what;
        EXPECT_NEAR(M(0, 0.0, true), 0.0, 1e-9) << what;
        EXPECT_NEAR(M(0, 6.0), -6 * q, 1e-9) << what;
        EXPECT_NEAR(-Support(0, 0.0, RC_DEFLECTION), 2 * q, 1e-9) << what;
    }
}

// Temperature difference on a span clamped at both ends with a hinge of
// degree c at the left clamp (a rotational spring k = (1 - c)/c 4EI/L of the
// bar, none for c = 1). With the thermal curvature kT, theta' = M/EI + kT
// and the element-side rotation at the hinge M0/k; theta(L) = 0 and
// w(L) = 0 give M0 and V0. c = 1 is the propped cantilever: M0 = 0,
// M(L) = -1.5 EI kT.
TEST_F(BeamTest, TemperatureAtAPartialHinge) {
    const double Ls = 4.0, dT = 20.0, kT = 5e-6 * dT / h;
    for (double c : {0.2, 0.5, 1.0}) {
        Beam({0.0, Ls}, {-1, -1}, {-1, -1});
        ClcBort_DefineGeleCond(0.0, Only(RC_ROTATION_Y, c));
        Std_DefineTemperatureLoad(LC(0), 0, Ls, Only(RC_ROTATION_Y, dT));
        Solve();
        const double flex = c / (1 - c) * Ls / (4 * EI);  // 1/k
        double M0 = 0, V0 = -3 * EI * kT / (2 * Ls);
        if (c < 1) {
            // flex M0 + (M0 L + V0 L^2/2)/EI = -kT L
            // flex M0 L + (M0 L^2/2 + V0 L^3/6)/EI = -kT L^2/2
            const double a11 = flex + Ls / EI, a12 = Ls * Ls / (2 * EI), b1 = -kT * Ls;
            const double a21 = flex * Ls + Ls * Ls / (2 * EI), a22 = Ls * Ls * Ls / (6 * EI), b2 = -kT * Ls * Ls / 2;
            const double det = a11 * a22 - a12 * a21;
            M0 = (b1 * a22 - a12 * b2) / det;
            V0 = (a11 * b2 - a21 * b1) / det;
        }
        const double scale = EI * kT;
        EXPECT_NEAR(M(0, 0.0, true), M0, 1e-9 * scale) << c;
        EXPECT_NEAR(M(0, Ls / 2), M0 + V0 * Ls / 2, 1e-9 * scale) << c;
        EXPECT_NEAR(M(0, Ls), M0 + V0 * Ls, 1e-9 * scale) << c;
        if (c < 1) {
            EXPECT_NEAR(Beam_Value(0, 0.0, RC_ROTATION_Y, 0), M0 * flex, 1e-12) << c;
        }
    }
}

// Support reactions balance the loads.
TEST_F(BeamTest, ReactionsBalanceTheLoads) {
    Beam({0.0, 5.0, 9.0, 15.0}, {-1, -1, 800.0, -1}, {0, 0, 0, 0}, true);
    Uniform(0, 0.0, 15.0, 3.0);
    Std_DefineLinearLoad(LC(0), 2.0, 11.0, Only(RC_DEFLECTION, 1.0), Only(RC_DEFLECTION, 7.0));
    Std_DefinePointLoad(LC(0), 7.3, Only(RC_DEFLECTION, 12.0));
    Std_DefinePointLoad(LC(0), 5.0, Only(RC_DEFLECTION, 4.0));  // on a support
    Std_DefinePointLoad(LC(0), 12.0, Only(RC_ROTATION_Y, 6.0));
    Solve();
    const double total = 3.0 * 15 + 9.0 * (1.0 + 7.0) / 2 + 12.0 + 4.0;
    double reactions = 0;
    for (double x : {0.0, 5.0, 9.0, 15.0}) reactions += Support(0, x, RC_DEFLECTION);
    EXPECT_NEAR(reactions + total, 0.0, 1e-9 * total);
}

}  // namespace
