// Element stiffness and load vectors against closed-form fixed-end forces:
// a single span clamped at both ends carries the load; its end moments and
// shears are the element's fixed-end forces. The closed forms come from the
// two compatibility conditions of the clamped beam (end rotation and end
// deflection, the latter with the shear flexibility of a Timoshenko beam):
//   integral M dx = 0,  integral x M dx / EI + integral V dx / (G kappa A) = 0
// with M(x) = M_A + V_A x - Mq(x), Mq the moment of the loads left of x.

#include "beam_fixture.h"

namespace {

struct LoadIntegrals {
    double I0, I1, MqL, Q;  // integral Mq, integral x Mq, Mq(L), total force
    double Sq;              // integral of the shear of the loads (Mq(L) without node moments)
};

struct FixedEnd {
    double MA, VA, MB, VB;
};

FixedEnd Clamped_Closed_Form(const LoadIntegrals& l, double L, double EI, double GkA) {
    const double s = GkA > 0 ? 1.0 / GkA : 0.0;
    // L M_A + L^2/2 V_A = I0
    // L^2/(2EI) M_A + (L^3/(3EI) + L s) V_A = I1/EI + Sq s
    const double a11 = L, a12 = L * L / 2, b1 = l.I0;
    const double a21 = L * L / (2 * EI), a22 = L * L * L / (3 * EI) + L * s, b2 = l.I1 / EI + l.Sq * s;
    const double det = a11 * a22 - a12 * a21;
    const double MA = (b1 * a22 - a12 * b2) / det;
    const double VA = (a11 * b2 - a21 * b1) / det;
    return {MA, VA, MA + VA * L - l.MqL, VA - l.Q};
}

struct ElementCase {
    const char* name;
    int kind;  // 0 linear load q1..q2 over [0,L], 1 point load P at a, 2 moment m at a
    double v1, v2, a;
};

void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

constexpr double L = 4.0;

LoadIntegrals Integrals(const ElementCase& c) {
    switch (c.kind) {
    case 0: {
        // Uniform q1 plus a triangle 0..(q2 - q1): Mq = q1 x^2/2 + dq x^3/(6L).
        const double q = c.v1, dq = c.v2 - c.v1;
        const double MqL = q * L * L / 2 + dq * L * L / 6;
        return {q * L * L * L / 6 + dq * L * L * L / 24, q * std::pow(L, 4) / 8 + dq * std::pow(L, 4) / 30, MqL,
                q * L + dq * L / 2, MqL};
    }
    case 1: {
        const double P = c.v1, a = c.a, bb = L - a;
        return {P * bb * bb / 2, P * (L * L * L / 3 - a * L * L / 2 + a * a * a / 6), P * bb, P, P * bb};
    }
    default: {
        // A node moment m in the rotation direction lowers M by m to its right.
        const double m = c.v1, a = c.a;
        return {m * (L - a), m * (L * L - a * a) / 2, m, 0.0, 0.0};
    }
    }
}

class ElementTest : public BeamTest, public ::testing::WithParamInterface<std::tuple<ElementCase, bool>> {};

TEST_P(ElementTest, ClampedSpanGivesClosedFormFixedEndForces) {
    const auto& [c, shear] = GetParam();
    Beam({0.0, L}, {-1, -1}, {-1, -1}, shear);
    if (c.kind == 0)
        Std_DefineLinearLoad(LC(0), 0, L, Only(RC_DEFLECTION, c.v1), Only(RC_DEFLECTION, c.v2));
    else
        Std_DefinePointLoad(LC(0), c.a, Only(c.kind == 1 ? RC_DEFLECTION : RC_ROTATION_Y, c.v1));
    Solve();
    const FixedEnd f = Clamped_Closed_Form(Integrals(c), L, EI, shear ? G * kappaA : 0.0);
    const double scale = 10.0;
    // Distributed loads on a shear-flexible span: the pieces carry the
    // bending load vector, so the result converges with the subdivision.
    const double tol = (shear && c.kind == 0 && c.v1 != c.v2) ? 2e-3 : 1e-9;
    Expect_Near_Rel(M(0, 0.0, true), f.MA, tol, scale, "M at A");
    Expect_Near_Rel(V(0, 0.0, true), f.VA, tol, scale, "V at A");
    Expect_Near_Rel(M(0, L), f.MB, tol, scale, "M at B");
    Expect_Near_Rel(V(0, L), f.VB, tol, scale, "V at B");
    // The supports take the fixed-end forces (reactions in +w and +rotation).
    Expect_Near_Rel(Support(0, 0.0, RC_DEFLECTION), -f.VA, tol, scale, "R_w at A");
    Expect_Near_Rel(Support(0, 0.0, RC_ROTATION_Y), -f.MA, tol, scale, "R_m at A");
    Expect_Near_Rel(Support(0, L, RC_DEFLECTION), f.VB, tol, scale, "R_w at B");
    Expect_Near_Rel(Support(0, L, RC_ROTATION_Y), f.MB, tol, scale, "R_m at B");
}

INSTANTIATE_TEST_SUITE_P(
    FixedEndForces, ElementTest,
    ::testing::Combine(::testing::Values(ElementCase{"uniform", 0, 10.0, 10.0, 0},
                                         ElementCase{"triangular", 0, 0.0, 10.0, 0},
                                         ElementCase{"trapezoidal", 0, 4.0, 10.0, 0},
                                         ElementCase{"point", 1, 20.0, 0, 1.5},
                                         ElementCase{"moment", 2, 8.0, 0, 1.5}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_shear" : "_rigid");
    });

// The textbook values of the table: uniform (qL/2, -qL^2/12), triangular
// 0..q (0.15qL, -qL^2/30, 0.35qL, qL^2/20), shear-rigid.
TEST_F(BeamTest, FixedEndForcesMatchTheTabledValues) {
    const double q = 10.0;
    Beam({0.0, L}, {-1, -1}, {-1, -1});
    Uniform(0, 0, L, q);
    Std_DefineLinearLoad(LC(1), 0, L, Only(RC_DEFLECTION, 0.0), Only(RC_DEFLECTION, q));
    Solve();
    EXPECT_NEAR(Support(0, 0, RC_DEFLECTION), -q * L / 2, 1e-9);
    EXPECT_NEAR(Support(0, 0, RC_ROTATION_Y), q * L * L / 12, 1e-9);
    EXPECT_NEAR(Support(0, L, RC_ROTATION_Y), -q * L * L / 12, 1e-9);
    EXPECT_NEAR(Support(1, 0, RC_DEFLECTION), -0.15 * q * L, 1e-9);
    EXPECT_NEAR(Support(1, 0, RC_ROTATION_Y), q * L * L / 30, 1e-9);
    EXPECT_NEAR(Support(1, L, RC_DEFLECTION), -0.35 * q * L, 1e-9);
    EXPECT_NEAR(Support(1, L, RC_ROTATION_Y), -q * L * L / 20, 1e-9);
}

// Simply supported span under uniform load: M = qL^2/8, V = 0 and
// w = 5qL^4/(384EI) at midspan; with shear deformation w grows by
// qL^2/(8 G kappa A) and the moment stays.
TEST_F(BeamTest, SimpleSpanMidspanValues) {
    for (bool shear : {false, true}) {
        Beam({0.0, L}, {-1, -1}, {}, shear);
        Uniform(0, 0, L, 10.0);
        Solve();
        const double q = 10.0;
        EXPECT_NEAR(M(0, L / 2), q * L * L / 8, 1e-9);
        EXPECT_NEAR(V(0, L / 2), 0.0, 1e-9);
        const double w = 5 * q * std::pow(L, 4) / (384 * EI) + (shear ? q * L * L / (8 * G * kappaA) : 0.0);
        EXPECT_NEAR(W(0, L / 2), w, 1e-4 * w) << (shear ? "shear" : "rigid");
    }
}

// Temperature difference dT between the faces: thermal curvature
// alpha dT / h. Free rotation: no moment, rotation linear in x. Clamped
// both ends: M = -alpha EI dT / h everywhere, with and without shear
// deformation.
TEST_F(BeamTest, TemperatureDifference) {
    const double dT = 20.0, alpha = 5e-6, kappaT = alpha * dT / h;
    Beam({0.0, L}, {-1, -1});
    Std_DefineTemperatureLoad(LC(0), 0, L, Only(RC_ROTATION_Y, dT));
    Solve();
    for (double x : {0.0, 1.0, 2.5, 4.0}) {
        EXPECT_NEAR(M(0, x), 0.0, 1e-9);
        EXPECT_NEAR(Beam_Value(0, x, RC_ROTATION_Y, 0) - Beam_Value(0, 0.0, RC_ROTATION_Y, 0), kappaT * x, 1e-12);
    }
    for (bool shear : {false, true}) {
        Beam({0.0, L}, {-1, -1}, {-1, -1}, shear);
        Std_DefineTemperatureLoad(LC(0), 0, L, Only(RC_ROTATION_Y, dT));
        Solve();
        auto& r = const_cast<SolverResultSet&>(Get_Beam_Results());
        for (int j = 0; j < r.count; ++j) {
            EXPECT_NEAR(r.at(0, j, Get_Result_Component_Offset(RC_ROTATION_Y, 1)), -kappaT * EI, 1e-9 * kappaT * EI)
                << "x = " << r.x[j] << (shear ? " shear" : "");
            EXPECT_NEAR(r.at(0, j, Get_Result_Component_Offset(RC_ROTATION_Y, 0)), 0.0, 1e-12);
        }
        EXPECT_NEAR(Support(0, 0, RC_DEFLECTION), 0.0, 1e-9);
    }
}

// The difference stays constant along the piece it is defined on, however
// later nodes split it: the rotation still grows by alpha dT / h per metre.
TEST_F(BeamTest, TemperatureStaysConstantAcrossLaterSplits) {
    const double dT = 20.0, kappaT = 5e-6 * dT / h;
    Beam({0.0, L}, {-1, -1});
    Std_DefineTemperatureLoad(LC(0), 0.5, 3.5, Only(RC_ROTATION_Y, dT));
    ClcBort_DefineNode(1.3);
    Std_DefinePointLoad(LC(1), 2.2, Only(RC_DEFLECTION, 1.0));
    Solve();
    const double t05 = Beam_Value(0, 0.5, RC_ROTATION_Y, 0);
    for (double x : {1.0, 1.3, 2.2, 3.0, 3.5})
        EXPECT_NEAR(Beam_Value(0, x, RC_ROTATION_Y, 0) - t05, kappaT * (x - 0.5), 1e-12) << x;
}

// Springs between main beam and reinforcement: relative displacement at the
// first component, force at the second.
TEST_F(BeamTest, SpringResultsBetweenComponents) {
    Std_DefineProblem(STD_MAIN_BENDING | STD_LEFT_REINFORCEMENT, L);
    StdSectionInput s = Section(0, L);
    s.v[SI_LEFT + static_cast<int>(SR_E)] = E;
    s.v[SI_LEFT + static_cast<int>(SR_I_START)] = s.v[SI_LEFT + static_cast<int>(SR_I_END)] = I / 4;
    Std_DefineSection(s);
    Values sup{};
    sup[RC_DEFLECTION] = -1;
    sup[RC_LEFT_W] = -1;
    Std_DefineBoundCond(0, sup);
    Std_DefineBoundCond(L, sup);
    const double k = 5000.0;
    Std_DefineSpringCond(2.0, RC_DEFLECTION, RC_LEFT_W, k);
    Std_DefinePointLoad(LC(0), 2.0, Only(RC_DEFLECTION, 10.0));
    Solve();
    const auto& c = Get_Condition_Results();
    ASSERT_EQ(c.count, 1);
    const double wm = W(0, 2.0), wl = Beam_Value(0, 2.0, RC_LEFT_W, 0);
    auto& cr = const_cast<SolverResultSet&>(c);
    EXPECT_NEAR(cr.at(0, 0, Get_Result_Component_Offset(RC_DEFLECTION, 0)), wl - wm, 1e-15);
    EXPECT_NEAR(cr.at(0, 0, Get_Result_Component_Offset(RC_LEFT_W, 1)), (wm - wl) * k, 1e-9);
    // The two beams share the load in proportion to the spring path:
    // main beam midspan stiffness 48EI/L^3 in parallel with the spring in
    // series with the reinforcement (48 EI/4 / L^3).
    const double km = 48 * EI / (L * L * L), kr = 48 * EI / 4 / (L * L * L);
    const double ks = 1.0 / (1.0 / k + 1.0 / kr);
    EXPECT_NEAR(wm, 10.0 / (km + ks), 1e-12);
}

}  // namespace
