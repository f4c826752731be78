// The check set and the superposition kernels on the solver: the
// combination solve of an extremisation and the envelopes by fixed factors
// of a two-span beam, against its single load cases combined by hand (every
// combination of load cases enumerated) and against the closed forms of
// two equal spans.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "combination/checkset.h"
#include "combination/envelope_hooks.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "solver/std_element.h"

namespace solver_hooks_tests {

namespace {

using Values = std::array<double, RC_COUNT>;
Values W_Only(double v) {
    Values a{};
    a[RC_DEFLECTION] = v;
    return a;
}

constexpr double L = 5.0, g = 2.0, q = 3.0, P = 5.0;

class SolverHooksTest : public ::testing::Test {
protected:
    std::unique_ptr<LoadModel> model = Create_LoadModel();
    Einwirkung* G = nullptr;   // permanent: g over both spans, 4 kN at 7.5 m
    Einwirkung* Q1 = nullptr;  // variable: q on span 1 and on span 2, additive
    Einwirkung* Q2 = nullptr;  // variable: P at 2.5 m
    std::vector<Lastfall*> lfs;

    void SetUp() override {
        Reset_Solver_Module();
        Reset_Envelope_Module();
        Install_Envelope_Combination();
    }
    void TearDown() override {
        Reset_Envelope_Module();
        Reset_Solver_Module();
    }

    Lastfall* Lf(Einwirkung* a) {
        Lastfall* lf = Add_Lf_To_Einw(a, 1, static_cast<int>(lfs.size()) + 1, static_cast<int>(lfs.size()) + 1, "",
                                      0, nullptr, nullptr);
        lfs.push_back(lf);
        return lf;
    }

    // Two spans of 5 m on three rigid supports; with_point_g adds the
    // second permanent load case.
    void Two_Spans(bool with_point_g) {
        G = Add_Einw_To_List(model.get(), 0, 1, 1, 1, 1, "", 0, nullptr);
        Q1 = Add_Einw_To_List(model.get(), 1, 2, 1, 2, 2, "", 0, nullptr);
        Q2 = Add_Einw_To_List(model.get(), 1, 2, 1, 3, 3, "", 0, nullptr);
        Std_DefineProblem(STD_MAIN_BENDING, 2 * L);
        for (double xa : {0.0, L}) {
            StdSectionInput s;
            Init_Section_Input(s);
            s.v[SI_XA] = xa;
            s.v[SI_XE] = xa + L;
            s.v[SI_E] = 1.1e7;
            s.v[SI_G] = 6.9e5;
            s.v[SI_H_START] = s.v[SI_H_END] = 0.2;
            s.v[SI_A_START] = s.v[SI_A_END] = 0.02;
            s.v[SI_IY_START] = s.v[SI_IY_END] = 0.1 * 0.2 * 0.2 * 0.2 / 12;
            Std_DefineSection(s);
        }
        for (double x : {0.0, L, 2 * L}) Std_DefineBoundCond(x, W_Only(-1));
        Std_DefineLinearLoad(Lf(G), 0, 2 * L, W_Only(g), W_Only(g));
        if (with_point_g) Std_DefinePointLoad(Lf(G), 7.5, W_Only(4.0));
        Std_DefineLinearLoad(Lf(Q1), 0, L, W_Only(q), W_Only(q));
        Std_DefineLinearLoad(Lf(Q1), L, 2 * L, W_Only(q), W_Only(q));
        Std_DefinePointLoad(Lf(Q2), 2.5, W_Only(P));
        ASSERT_EQ(ClcBort_Solve_System(5, 0.1), 1);
    }

    static double Value(const SolverResultSet& r, int slot, int j, int c) {
        return r.values.at((static_cast<std::size_t>(slot) * r.count + j) * r.vpp + c);
    }
    static int Point_At(const SolverResultSet& r, double x) {
        for (int j = r.count - 1; j >= 0; --j)
            if (std::fabs(r.x[j] - x) < 1e-9) return j;
        ADD_FAILURE() << "no point at " << x;
        return 0;
    }
    static double Env(const EnvelopeView& v, int vpp, int j, int side, int k) {
        return v.envelopes[static_cast<std::size_t>(j) * v.stride + side * vpp * vpp + k * vpp + k];
    }

    // Every combination of the load cases: each permanent one with gamma1 or
    // gamma2, each variable one present or not, each variable action leading
    // in turn (gammaQ) with the others accompanying (gammaQ * psi; all
    // gammaQ for psi = 1). The envelope's extreme of each value must be the
    // best of them, with that combination's concurrent values where only one
    // combination reaches it.
    void Expect_Enumerated(const SolverResultSet& r, const EnvelopeView& env, double gamma1, double gamma2,
                           double gammaQ, double psi) {
        ASSERT_EQ(env.points, r.count);
        const int vpp = r.vpp, n = static_cast<int>(lfs.size());
        std::vector<int> slot(lfs.size());
        for (int i = 0; i < n; ++i) slot[i] = Find_Solver_Load_Case_Slot(lfs[i]);
        std::vector<const Einwirkung*> leaders{nullptr};
        if (psi != 1.0) leaders = {Q1, Q2};
        for (int j = 0; j < r.count; ++j)
            for (int k = 0; k < vpp; ++k) {
                double best[2] = {INFINITY, -INFINITY};
                std::vector<double> state[2];
                int ties[2] = {0, 0};
                for (const Einwirkung* lead : leaders)
                    for (int mask = 0; mask < (1 << n); ++mask) {
                        std::vector<double> s(static_cast<std::size_t>(vpp), 0.0);
                        for (int i = 0; i < n; ++i) {
                            const bool on = (mask >> i) & 1;
                            double f;
                            if (lfs[i]->action == G)
                                f = on ? gamma1 : gamma2;
                            else if (!on)
                                continue;
                            else
                                f = (!lead || lfs[i]->action == lead) ? gammaQ : gammaQ * psi;
                            for (int c = 0; c < vpp; ++c) s[c] += f * Value(r, slot[i], j, c);
                        }
                        for (int side = 0; side < 2; ++side) {
                            const double tol = 1e-9 * std::max(1.0, std::fabs(s[k]));
                            if (side == 0 ? s[k] < best[0] - tol : s[k] > best[1] + tol) {
                                best[side] = s[k];
                                state[side] = s;
                                ties[side] = 0;
                            } else if (std::fabs(s[k] - best[side]) <= tol) {
                                for (int c = 0; c < vpp; ++c)
                                    if (std::fabs(s[c] - state[side][c]) > 1e-9 * std::max(1.0, std::fabs(s[c]))) {
                                        ++ties[side];
                                        break;
                                    }
                            }
                        }
                    }
                for (int side = 0; side < 2; ++side) {
                    const std::size_t base =
                        static_cast<std::size_t>(j) * env.stride + side * vpp * vpp + static_cast<std::size_t>(k) * vpp;
                    ASSERT_NEAR(env.envelopes[base + k], best[side], 1e-9 * std::max(1.0, std::fabs(best[side])))
                        << "point " << j << " value " << k << " side " << side;
                    if (ties[side] != 0) continue;
                    for (int c = 0; c < vpp; ++c) {
                        ASSERT_NEAR(env.envelopes[base + c], state[side][c],
                                    1e-9 * std::max(1.0, std::fabs(state[side][c])))
                            << "point " << j << " value " << k << " side " << side << " concurrent " << c;
                    }
                }
            }
    }
};

TEST_F(SolverHooksTest, FactoredEnvelopesAreTheBestCombinationOfTheLoadCases) {
    Two_Spans(true);
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    ASSERT_EQ(Get_Extremisation_Count(), 3);
    const struct {
        double gamma1, gamma2, gammaQ, psi;
    } cases[] = {
        {1.35, 1.0, 1.5, 0.7},  // fundamental combination, each variable action leading in turn
        {1.35, 1.0, 1.5, 1.0},  // all variable actions with their full factor
        {1.0, 1.0, 1.0, 0.5},   // characteristic: the permanent envelopes themselves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gamma1 << " " << c.gamma2 << " " << c.gammaQ << " " << c.psi);
        ASSERT_EQ(Calc_Factored_Envelopes(c.gamma1, c.gamma2, c.gammaQ, c.psi), 1);
        Expect_Enumerated(Get_Beam_Results(), Get_Beam_Combination_Envelope(), c.gamma1, c.gamma2, c.gammaQ, c.psi);
        Expect_Enumerated(Get_Support_Results(), Get_Support_Combination_Envelope(), c.gamma1, c.gamma2, c.gammaQ,
                          c.psi);
        EXPECT_TRUE(Get_Condition_Combination_Envelope().envelopes.empty());
    }
    // Without the kernels nothing can be combined.
    Set_Envelope_Kernels(EnvelopeKernels{});
    EXPECT_EQ(Calc_Factored_Envelopes(1.35, 1.0, 1.5, 0.7), 0);
    EXPECT_TRUE(Get_Beam_Combination_Envelope().envelopes.empty());
}

TEST_F(SolverHooksTest, FactoredEnvelopesMatchTheClosedFormsOfTwoSpans) {
    Two_Spans(false);
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    ASSERT_EQ(Calc_Factored_Envelopes(1.35, 1.0, 1.5, 0.7), 1);
    const SolverResultSet& r = Get_Beam_Results();
    const EnvelopeView env = Get_Beam_Combination_Envelope();
    const int vpp = r.vpp, m = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    // Support moment: every load on, q leading: -(1.35 g + 1.5 q) L^2 / 8
    // (the point load in span 1 adds -3PL/32 with 1.05).
    EXPECT_NEAR(Env(env, vpp, Point_At(r, L), 0, m), -(1.35 * g + 1.5 * q) * L * L / 8 - 1.05 * 3 * P * L / 32, 1e-9);
    // Span moment at 2 m: g over both spans (R_A = 3gL/8), q on span 1 only
    // (R_A = 7qL/16), P at mid-span 1 (R_A = P/2 - 3P/32); the better of
    // q and P leading.
    const double x = 2.0;
    const double Mg = 3 * g * L / 8 * x - g * x * x / 2;
    const double Mq = 7 * q * L / 16 * x - q * x * x / 2;
    const double MP = (P / 2 - 3 * P / 32) * x;
    const double expected = 1.35 * Mg + std::max(1.5 * Mq + 1.05 * MP, 1.05 * Mq + 1.5 * MP);
    EXPECT_NEAR(Env(env, vpp, Point_At(r, x), 1, m), expected, 1e-9);
}

TEST_F(SolverHooksTest, ExtremisationSolvesAsItsTermsCombinedByHand) {
    Two_Spans(true);
    const SolverResultSet& all = Get_Beam_Results();
    const std::vector<double> single = all.values;
    const int count = all.count, vpp = all.vpp;
    auto extr = Create_CalcExtr(2, 1, 1, "");
    Add_CalcExtr_Entry(extr.get(), TERM_ACTION, G, 1.35, 1.0);
    Add_CalcExtr_Entry(extr.get(), TERM_LOAD_CASE, lfs[2], 1.5, 1.0);
    Add_CalcExtr_Entry(extr.get(), TERM_ACTION, Q2, 1.5, 0.7);
    ASSERT_EQ(Solve_Combination_System(extr.get(), 0.1), 1);
    const SolverResultSet& r = Get_Beam_Results();
    ASSERT_EQ(r.n, 1);
    ASSERT_EQ(r.count, count);
    const std::map<int, double> factors{{0, 1.35}, {1, 1.35}, {2, 1.5}, {4, 1.05}};
    for (int j = 0; j < count; ++j)
        for (int c = 0; c < vpp; ++c) {
            double expected = 0;
            for (const auto& [i, f] : factors)
                expected += f * single[(static_cast<std::size_t>(Find_Solver_Load_Case_Slot(lfs[i])) * count + j) * vpp + c];
            ASSERT_NEAR(Value(r, 0, j, c), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        }
    // Per-load-case envelopes cannot be built from a combination's results.
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    auto lkom = Create_CalcLkom(2, 1, 1, "");
    Add_CalcLkom_Entry(lkom.get(), TERM_LOAD_CASE, lfs[0], 1.35, 1.0, 1.0, 1.0);
    EXPECT_EQ(Calc_Combination_Envelopes(lkom.get()), -1);
}

}  // namespace

}  // namespace solver_hooks_tests
