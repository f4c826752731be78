// Capacity of massive sections: the solve context, the limit state of a
// load direction, the equilibrium strain plane, the ultimate load factor of
// a symmetric reinforced-concrete rectangle against hand values computed with
// the section's own laws (parabola-rectangle of DIN EN 1992-1-1 3.1.7,
// bilinear steel), and our hybrid solver against MINPACK's hybrj.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "massive_support.h"
#include "steel/massive_capacity.h"

namespace massive_capacity_tests {

using namespace massive_test;

constexpr double kFc = 30000, kFy = 500000, kEy = 2.381, kEs = kFy / kEy;

struct MassiveCapacity : ::testing::Test {
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

double concrete_stress(double eps) {   // DIN EN 1992-1-1 (3.17), eps_c2 -2, n 2
    if (eps >= 0) return 0;
    if (eps <= -2) return -kFc;
    double r = 1 - eps / -2;
    return -kFc * (1 - r * r);
}
double steel_stress(double eps) { return std::max(-kFy, std::min(kFy, kEs * eps)); }

// Fibre integration of the RC rectangle under eps(z) = e0 + k z.
MassiveSectionForces fibres(const RcRectangle& rc, double e0, double k) {
    MassiveSectionForces f;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        double z = -rc.h / 2 + (i + 0.5) * rc.h / n;
        double dA = rc.b * rc.h / n, s = concrete_stress(e0 + k * z);
        f.N += s * dA;
        f.My += s * dA * z;
    }
    double d = rc.h / 2 - rc.cover;
    for (double z : {-d, d}) {
        double s = steel_stress(e0 + k * z);
        f.N += s * rc.As;
        f.My += s * rc.As * z;
    }
    return f;
}

// The balanced point: eps_cu2 at the top, the yield strain at the bottom bars.
struct Balanced {
    double x;
    MassiveSectionForces F;
};
Balanced balanced(const RcRectangle& rc) {
    const double d = rc.h - rc.cover, top = rc.h / 2;
    double x = d * 3.5 / (3.5 + kEy);
    double C = -17.0 / 21.0 * rc.b * x * kFc, zc = top - 99.0 / 238.0 * x;
    double e2 = -3.5 * (x - rc.cover) / x;
    double s2 = steel_stress(e2), zs = top - rc.cover;
    Balanced b;
    b.x = x;
    b.F.N = C + rc.As * s2 + rc.As * kFy;
    b.F.My = C * zc + rc.As * s2 * zs - rc.As * kFy * zs;
    return b;
}

TEST_F(MassiveCapacity, ComplementBasisAndRowScales) {
    double zero[4] = {0, 0, 0, 0};
    Build_Load_Complement_Basis(zero);
    const CapacityContext& c = Capacity_State;
    const double e[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.direction[i], e[0][i]);
        EXPECT_EQ(c.basis[2][i], e[1][i]);   // w3
        EXPECT_EQ(c.basis[1][i], e[2][i]);   // w2
        EXPECT_EQ(c.basis[0][i], e[3][i]);   // w1
    }
    double my[4] = {0, 5, 0, 0};
    Build_Load_Complement_Basis(my);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.basis[2][i], e[0][i]);
        EXPECT_EQ(c.basis[1][i], e[2][i]);
        EXPECT_EQ(c.basis[0][i], e[3][i]);
    }
    // A general load: u, w1, w2, w3 orthonormal.
    double L[4] = {-300, 40, -25, 0};
    Build_Load_Complement_Basis(L);
    const double* v[4] = {c.direction, c.basis[0], c.basis[1], c.basis[2]};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            double s = 0;
            for (int i = 0; i < 4; ++i) s += v[a][i] * v[b][i];
            EXPECT_NEAR(s, a == b ? 1 : 0, 1e-14);
        }
    EXPECT_EQ(c.basis[0][3], 1.0);   // no prestrain force: w1 = e4

    Capacity_State.section = nullptr;
    Calc_Equilibrium_Scales(zero);
    for (double s : c.scales) EXPECT_EQ(s, 1);
    double load[4] = {3, 4, 0, 0};
    Calc_Equilibrium_Scales(load);   // no section: all values zero
    for (double s : c.scales) EXPECT_DOUBLE_EQ(s, 0.2);
    RcRectangle rc = make_rc_rectangle();
    Capacity_State.section = rc.s.get();
    Calc_Equilibrium_Scales(load);
    SectionValues sv;
    Calc_Massive_Section_Values(rc.s.get(), SELECT_ALL, 3, &sv);
    double a = 1 / sv.A, b = 1 / std::hypot(sv.I1, sv.I2);
    double q = a * 9 + b * 16;
    EXPECT_NEAR(c.scales[0], std::sqrt(a / q), 1e-12);
    EXPECT_NEAR(c.scales[1], std::sqrt(b / q), 1e-12);
    EXPECT_NEAR(9 * c.scales[0] * c.scales[0] / a * a + 16 * c.scales[1] * c.scales[1], 1, 1e-12 * 16 / b);
    Capacity_State.section = nullptr;
}

TEST_F(MassiveCapacity, FibreIntegrationAgreesOnLimitPlanes) {
    RcRectangle rc = make_rc_rectangle();
    for (double t : {0.0, 2.0, 5.5, 8.0, 14.0, 16.0, 20.0, 28.0, 33.0}) {
        LimitStrainRequest q{3 * kPi / 2, t};
        PolarStrainPlane p;
        ASSERT_EQ(Calc_Strain_Domain_Plane(rc.s.get(), &q, &p), 1);
        MassiveSectionForces f;
        Calc_Section_Forces(rc.s.get(), &p, 1.0, &f);
        MassiveSectionForces g = fibres(rc, p.eps0, -p.kappa);   // sin(3 pi / 2) = -1
        EXPECT_NEAR(f.N, g.N, 1e-5 * (std::fabs(g.N) + 100)) << t;
        EXPECT_NEAR(f.My, g.My, 1e-5 * (std::fabs(g.My) + 10)) << t;
    }
}

TEST_F(MassiveCapacity, UltimateAxialForces) {
    RcRectangle rc = make_rc_rectangle();
    UltimateResult r;
    // Near uniform compression the concrete plateau makes the direction of
    // the resultant insensitive to a turn about the pivot: a tight tolerance.
    SolverOptions tight{1e-8, 200};
    MassiveSectionForces compression{-1000, 0, 0, 0};
    ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &compression, 1.0, &tight, &r, 0, 1.0), 1);
    double Nc = -kFc * rc.b * rc.h - 2 * rc.As * kEs * 2.0;
    EXPECT_NEAR(r.load_factor, Nc / -1000, 3e-5 * Nc / -1000);
    EXPECT_NEAR(r.R.N, Nc, 3e-5 * -Nc);
    // The default tolerance lands within a few per mille.
    ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &compression, 1.0, nullptr, &r, 0, 1.0), 1);
    EXPECT_NEAR(r.R.N, Nc, 5e-3 * -Nc);
    MassiveSectionForces tension{1000, 0, 0, 0};
    ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &tension, 1.0, &tight, &r, 0, 1.0), 1);
    EXPECT_NEAR(r.R.N, 2 * rc.As * kFy, 1e-5 * 2 * rc.As * kFy);
}

TEST_F(MassiveCapacity, BalancedPointAndLoadsInItsDirection) {
    RcRectangle rc = make_rc_rectangle();
    Balanced b = balanced(rc);
    UltimateResult r;
    ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &b.F, 1.0, nullptr, &r, 0, 1.0), 1);
    EXPECT_NEAR(r.load_factor, 1.0, 2e-3);
    double top = 0, bottom = 0;
    Calc_Plane_Strain_At(rc.s.get(), &r.plane, 0, rc.h / 2, &top);
    Calc_Plane_Strain_At(rc.s.get(), &r.plane, 0, -(rc.h / 2 - rc.cover), &bottom);
    EXPECT_NEAR(top, -3.5, 0.02);
    EXPECT_NEAR(bottom, kEy, 0.03);
    // Half the load in the same direction: factor 2 at the same plane.
    MassiveSectionForces half{b.F.N / 2, b.F.My / 2, 0, 0};
    ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &half, 1.0, nullptr, &r, 0, 1.0), 1);
    EXPECT_NEAR(r.load_factor, 2.0, 4e-3);
    // A plane already at the limit in the load direction ends at once.
    UltimateResult at = r;
    SolverOptions opt{1e-4, 100};
    ASSERT_EQ(Solve_Limit_State_For_Direction(rc.s.get(), &half, &opt, 1.0, nullptr, 0, 0, &at, 1, 1.0), 1);
    EXPECT_EQ(at.status, 0);
}

TEST_F(MassiveCapacity, NegativeFactorWithoutFallbackIsFailure) {
    RcRectangle rc = make_rc_rectangle();
    MassiveSectionForces tension{1000, 0, 0, 0};
    UltimateResult r;
    r.plane = {0, -2.0, 0, 0};   // the compression limit: antiparallel to the load
    int ok = Calc_Ultimate_Load_Factor(rc.s.get(), &tension, 1.0, nullptr, &r, ULTIMATE_START_PLANE | ULTIMATE_NO_FALLBACK, 1.0);
    EXPECT_EQ(ok, 0);
    EXPECT_LT(r.load_factor, 0);
    EXPECT_EQ(r.status, ULTIMATE_NEGATIVE_FACTOR);
    EXPECT_EQ(r.evaluations, 1);
}

TEST_F(MassiveCapacity, FallbacksRecoverFromAWrongDirectSolution) {
    // Started at the compression limit, the direct solve ends at once with a
    // negative factor for a tension load; the strain-domain solve or the
    // bracketing search with equilibrium planes must find the tension limit.
    RcRectangle rc = make_rc_rectangle();
    MassiveSectionForces tension{1000, 0, 0, 0};
    SolverOptions tight{1e-8, 200};
    for (int flags : {ULTIMATE_START_PLANE, ULTIMATE_START_PLANE | ULTIMATE_SKIP_DOMAINS}) {
        UltimateResult r;
        r.plane = {0, -2.0, 0, 0};
        ASSERT_EQ(Calc_Ultimate_Load_Factor(rc.s.get(), &tension, 1.0, &tight, &r, flags, 1.0), 1) << flags;
        EXPECT_NEAR(r.load_factor, 2 * rc.As * kFy / 1000, 2e-2 * 2 * rc.As * kFy / 1000) << flags;
        EXPECT_GT(r.evaluations, 1);
    }
}

TEST_F(MassiveCapacity, EquilibriumPlaneReproducesItsLoad) {
    RcRectangle rc = make_rc_rectangle();
    Balanced b = balanced(rc);
    for (double f : {0.2, 0.6, 0.95}) {
        MassiveSectionForces load{f * b.F.N, f * b.F.My, 0, 0};
        EquilibriumResult e;
        SolverOptions opt{1e-6, 100};
        ASSERT_EQ(Calc_Equilibrium_State(rc.s.get(), &load, 1.0, &opt, &e, 0), 1) << f;
        MassiveSectionForces R;
        Calc_Section_Forces(rc.s.get(), &e.plane, 1.0, &R);
        double scale = std::hypot(load.N, load.My / 0.5);
        EXPECT_NEAR(R.N, load.N, 1e-5 * scale) << f;
        EXPECT_NEAR(R.My, load.My, 1e-5 * scale) << f;
        EXPECT_NEAR(R.Mz, 0, 1e-5 * scale) << f;
    }
    PolarStrainPlane p;
    MassiveSectionForces load{0.5 * b.F.N, 0.5 * b.F.My, 0, 0};
    EXPECT_EQ(Calc_Equilibrium_Strain_Plane(rc.s.get(), &load, &p), 1);
}

// Residuals (x0 - 3, 1e-4 (1 + x1^2)) under the convention of the capacity
// solves: the callback stops at a sum of squares of 0.99e-8, which the least
// residual 1e-4 just misses; the solver then ends by its step tolerance.
int no_root(void* p, int, const double* x, double* f, double* J, int, int iflag) {
    if (iflag == 1) {
        f[0] = x[0] - 3;
        f[1] = 1e-4 * (1 + x[1] * x[1]);
        return f[0] * f[0] + f[1] * f[1] <= static_cast<CapacityContext*>(p)->tolerance_squared ? -1 : 1;
    }
    if (iflag == 2) {
        J[0] = 1;
        J[1] = J[2] = 0;
        J[3] = 2e-4 * x[1];
    }
    return iflag;
}

TEST_F(MassiveCapacity, AnEndByTheStepToleranceIsFailure) {
    for (int own : {0, 1}) {
        Capacity_State.own_solver = own;
        Capacity_State.tolerance_squared = 0.99e-8;
        double x[2] = {1, 0.5}, f[2], J[4];
        int info = 0, nfev = 0;
        Capacity_Hybrj(no_root, &Capacity_State, 2, x, f, J, 2, 1e-3, 200, &info, &nfev);
        EXPECT_EQ(info + 1, 2) << own;   // status 2: ended by xtol, not a success
        EXPECT_NEAR(std::hypot(f[0], f[1]), 1e-4, 1e-8);
    }
    // An overloaded section has no equilibrium: failure, not the nearest plane.
    RcRectangle rc = make_rc_rectangle();
    MassiveSectionForces over{1.01 * 2 * rc.As * kFy, 0, 0, 0};
    EquilibriumResult e;
    EXPECT_EQ(Solve_Equilibrium_Strain_Plane(rc.s.get(), &over, nullptr, 1.0, &e, 0), 0);
    EXPECT_NE(e.status, 0);
}

TEST_F(MassiveCapacity, DoglegStepLimits) {
    struct {
        double t, dt, dth, et, eth;
    } cases[] = {{10, 4, 0, 2, 0}, {31.5, 4, 0, 0.75, 0}, {10, 0, 0.7, 0, 0.35}, {10, 0.2, 0.1, 0.2, 0.1}, {0.5, 2, 0, 0.5, 0}};
    for (auto c : cases) {
        double step[2] = {c.dt, c.dth};
        Limit_Request_Step(c.t, step);
        EXPECT_NEAR(step[0], c.et, 1e-15) << c.t;
        EXPECT_NEAR(step[1], c.eth, 1e-15) << c.t;
    }
    LimitStrainRequest q{0, 20};
    MassiveSectionForces zero;
    double f[2];
    Build_Load_Complement_Basis(nullptr);
    Capacity_State.load = nullptr;
    double L[4] = {0, 1, 0, 0};
    Build_Load_Complement_Basis(L);   // w3 = e1, w2 = e3
    Calc_Direction_Residuals(&q, &zero, f);
    EXPECT_EQ(f[0], 1);
    q.t = 5;
    zero = MassiveSectionForces{};
    Calc_Direction_Residuals(&q, &zero, f);
    EXPECT_EQ(f[0], -1);
}

TEST_F(MassiveCapacity, StrainDomainSolveAndAngleRange) {
    RcRectangle rc = make_rc_rectangle();
    Balanced b = balanced(rc);
    LimitRequestResult r;
    ASSERT_EQ(Calc_Limit_Request_For_Load(rc.s.get(), &b.F, 1.0, nullptr, &r, 0), 1);
    EXPECT_NEAR(r.load_factor, 1.0, 2e-3);
    EXPECT_GE(r.theta, 0);
    EXPECT_LT(r.theta, 2 * kPi);
    EXPECT_NEAR(r.theta, 3 * kPi / 2, 1e-3);
}

TEST_F(MassiveCapacity, OwnHybridSolverMatchesHybrj) {
    RcRectangle rc = make_rc_rectangle();
    Balanced b = balanced(rc);
    MassiveSectionForces skew{0.5 * b.F.N, 0.5 * b.F.My, 0.1 * b.F.My, 0};
    SolverOptions opt{1e-8, 200};
    for (int own : {0, 1}) {
        SCOPED_TRACE(own);
        Capacity_State.own_solver = own;
        EquilibriumResult e;
        ASSERT_EQ(Solve_Equilibrium_Strain_Plane(rc.s.get(), &skew, &opt, 1.0, &e, 0), 1);
        UltimateResult u;
        double C[4] = {}, yp = 0, zp = 0;
        Calc_Limit_Reference_Values(rc.s.get(), &skew, 1.0, C, &yp, &zp);
        ASSERT_EQ(Solve_Limit_State_For_Direction(rc.s.get(), &skew, &opt, 1.0, C, yp, zp, &u, 0, 1.0), 1);
        static PolarStrainPlane eq_first, ul_first;
        if (!own) {
            eq_first = e.plane;
            ul_first = u.plane;
        } else {
            EXPECT_NEAR(e.plane.eps0, eq_first.eps0, 1e-6);
            EXPECT_NEAR(e.plane.kappa, eq_first.kappa, 1e-6);
            EXPECT_NEAR(e.plane.theta, eq_first.theta, 1e-6);
            EXPECT_NEAR(u.plane.eps0, ul_first.eps0, 1e-5);
            EXPECT_NEAR(u.plane.kappa, ul_first.kappa, 1e-5);
            EXPECT_NEAR(u.plane.theta, ul_first.theta, 1e-6);
        }
    }
}

TEST_F(MassiveCapacity, CountersCountEvaluations) {
    RcRectangle rc = make_rc_rectangle();
    Balanced b = balanced(rc);
    Reset_Capacity_Counters();
    EXPECT_EQ(Set_Capacity_Counting(1), 0);
    UltimateResult r;
    Calc_Ultimate_Load_Factor(rc.s.get(), &b.F, 1.0, nullptr, &r, 0, 1.0);
    int ev = 0, jac = 0;
    Get_Capacity_Counters(&ev, &jac);
    EXPECT_GE(ev, r.evaluations);
    EXPECT_GT(jac, 0);
    Set_Capacity_Counting(0);
}

// ---------------------------------------------------------------- reinforcement design

TEST_F(MassiveCapacity, Din1045SafetyFactorRule) {
    RcRectangle rc = make_rc_rectangle();
    const double d = rc.h / 2 - rc.cover;
    struct {
        double es, gamma;
    } cases[] = {{1.5, 1.925}, {3.0, 1.75}, {4.0, 1.75}, {-0.5, 2.1}, {0.0, 2.1}};
    for (auto c : cases) {
        // eps_cu at the top, es at the bottom bars
        FibreStrainRequest f{3 * kPi / 2, -3.5, c.es};
        PolarStrainPlane p;
        ASSERT_EQ(Calc_Plane_Through_Fibre_Strains(rc.s.get(), &f, 0, &p), 1);
        double bottom = 0;
        Calc_Plane_Strain_At(rc.s.get(), &p, 0, -d, &bottom);
        ASSERT_NEAR(bottom, c.es, 1e-12);
        double g = 0;
        EXPECT_EQ(Calc_DIN1045_Safety_Factor(rc.s.get(), &p, 0, &g, nullptr), 1);
        EXPECT_NEAR(g, c.gamma, 1e-12) << c.es;
        Calc_DIN1045_Safety_Factor(rc.s.get(), &p, 1.4, &g, nullptr);
        EXPECT_EQ(g, 1.4);
    }
}

TEST_F(MassiveCapacity, DesignedReinforcementBalancesTheLoad) {
    // Concrete rectangle with designable bottom bars only; sagging moment.
    auto s = Create_Massive_Section(1, 0);
    const double b = 0.3, h = 0.5, d = 0.2, As = 10e-4;
    StressStrainLaw* concrete = add_catalogue_law(s.get(), "C30/37");
    StressStrainLaw* steel = add_catalogue_law(s.get(), "BSt 500 S");
    add_rectangle(s.get(), concrete, -b / 2, -h / 2, b / 2, h / 2);
    SectionGroup* bars = add_bars(s.get(), steel, {{0, -d}}, As);
    bars->factor.flags = 1;
    const MassiveSectionForces load{0, -100, 0, 0};
    DesignParameters par{0.1, 3.0, As, 0};
    DesignResult r;
    ASSERT_EQ(Design_Section_Reinforcement(s.get(), &load, &par, nullptr, &r), 1);
    EXPECT_EQ(r.design_status, DESIGN_FOUND);
    // Hand balance with the plane found: concrete by fibres, the bar by the bilinear law.
    const PolarStrainPlane& p = r.u.plane;
    auto strain = [&](double z) { return p.eps0 + p.kappa * z * std::sin(p.theta); };
    double C = 0, Mc = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        double z = -h / 2 + (i + 0.5) * h / n;
        double f = concrete_stress(strain(z)) * b * h / n;
        C += f;
        Mc += f * z;
    }
    double es = strain(-d), T = r.omega * As * steel_stress(es);
    double gamma = es > 3 ? 1.75 : 2.1 - 0.35 / 3 * std::max(es, 0.0);
    EXPECT_NEAR(C + T, 0, 2e-3 * T);
    EXPECT_NEAR(Mc + T * -d, gamma * load.My, 2e-3 * gamma * 100);
    StrainUtilisation u;
    Calc_Strain_Utilisation(s.get(), &p, &u);
    EXPECT_NEAR(u.largest_positive, 1.0, 2e-3);
    EXPECT_GT(r.omega, 0.1);
    EXPECT_LT(r.omega, 3.0);

    // Too small an upper bound: status 2 at the upper bound.
    DesignParameters small{0.05, 0.1, As, 0};
    ASSERT_EQ(Design_Section_Reinforcement(s.get(), &load, &small, nullptr, &r), 1);
    EXPECT_EQ(r.design_status, DESIGN_UPPER_TOO_SMALL);
    EXPECT_EQ(r.omega, 0.1);
    // Equal bounds with ample capacity: the lower bound governs.
    DesignParameters ample{2.5, 2.5, As, 0};
    Design_Section_Reinforcement(s.get(), &load, &ample, nullptr, &r);
    EXPECT_EQ(r.design_status, DESIGN_LOWER_BOUND);
    EXPECT_EQ(r.omega, 2.5);
}

}  // namespace massive_capacity_tests
