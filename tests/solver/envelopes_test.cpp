// Envelopes over load cases (per action) and over a load collective,
// checked against a brute-force search over all load-case combinations.
// The combination rules come from a plain additive superposition here:
// every load case enters with its unfavourable factor on the side its
// value favours and with its favourable factor on the other.

#include <map>
#include <tuple>

#include "beam_fixture.h"

namespace {

// Known to the module only as an opaque const void*. Its address is its identity, so an element
// must not move once Install has run.
struct TestAction {
    bool permanent = false;
    std::vector<int> load_cases;
};
// sup applies where the load case pushes the value further towards the extreme sought, inf where
// it pulls back or the value is zero.
struct Term {
    int lc;
    double sup, inf;
};
struct TestCollective {
    std::vector<Term> terms;
};

class EnvelopeTest : public BeamTest {
protected:
    std::vector<TestAction> actions;
    // Points into actions, so adding to or replacing that vector after Install leaves these
    // pointers dangling.
    std::map<SolverLoadCaseRef, const TestAction*> owner;

    // Adds to whatever env.data already holds and never clears it, so the values handed in must be
    // zero or a sum meant to be continued. Both hooks that superpose end here and differ only in
    // where the factors come from.
    void Superpose(const std::vector<std::tuple<SolverLoadCaseRef, double, double>>& terms, EnvelopeRequest& req) {
        SolverEnvelopeBlock& env = req.envelope;
        for (const auto& [lc, sup, inf] : terms) {
            SolverResultBlock block;
            // A load case without results adds nothing. If none of the terms has any, initialised
            // keeps the value the request came with, although the hooks still return 1.
            if (!req.load_case_block || !req.load_case_block(lc, block) || block.rows == 0) continue;
            for (int j = 0; j < block.rows; ++j) {
                const auto row = block.data.subspan(static_cast<std::size_t>(j) * block.stride, block.count);
                for (int k = 0; k < block.count; ++k) {
                    // Value k alone picks the factor, and the whole row is scaled with it; that
                    // keeps the other values concurrent with the extreme of k. With row[k] = -2,
                    // sup = 1.5 and inf = 0, fmax is 0 and fmin is 1.5, so the maximum stays as it
                    // was and the minimum falls by 3.
                    const double fmax = row[k] > 0 ? sup : inf, fmin = row[k] < 0 ? sup : inf;
                    for (int c = 0; c < block.count; ++c) {
                        // Each point holds a count x count matrix per side: row k is the leading
                        // value, column c the value concurrent with it.
                        const std::size_t base = static_cast<std::size_t>(j) * env.stride + k * env.count + c;
                        env.data[base + env.max_offset] += fmax * row[c];
                        env.data[base + env.min_offset] += fmin * row[c];
                    }
                }
            }
            req.initialised = true;
        }
    }

    // Call only after actions is complete, because both the map and the hooks hand out addresses
    // of its elements. A load case listed in two actions would belong to the later one.
    void Install() {
        for (const auto& a : actions)
            for (int lc : a.load_cases) owner[LC(lc)] = &a;
        EnvelopeCombination hooks;
        // The null result marks a load case outside every action. The hooks capture the fixture
        // and may be called only while it lives.
        hooks.action_of_load_case = [this](SolverLoadCaseRef lc) -> const void* {
            auto it = owner.find(lc);
            return it == owner.end() ? nullptr : it->second;
        };
        hooks.is_permanent_action = [](const void* a) { return static_cast<const TestAction*>(a)->permanent; };
        // f1 becomes sup and f2 becomes inf, the same pair for each load case of the action. The
        // load cases still choose their side one by one, so an action may enter with only some of
        // them.
        hooks.superpose_action = [this](const void* a, double f1, double f2, EnvelopeRequest& req) {
            std::vector<std::tuple<SolverLoadCaseRef, double, double>> terms;
            for (int lc : static_cast<const TestAction*>(a)->load_cases) terms.emplace_back(LC(lc), f1, f2);
            Superpose(terms, req);
            return 1;
        };
        // The pointer is the one a test passes to Calc_Combination_Envelopes, so it must address a
        // TestCollective.
        hooks.superpose_collective = [this](const void* c, EnvelopeRequest& req) {
            std::vector<std::tuple<SolverLoadCaseRef, double, double>> terms;
            for (const Term& t : static_cast<const TestCollective*>(c)->terms) terms.emplace_back(LC(t.lc), t.sup, t.inf);
            Superpose(terms, req);
            return 1;
        };
        Set_Envelope_Combination(hooks);
    }

    // Brute force: every load case takes one of its two factors; the
    // envelope's value k (and its concurrent values where the extreme is
    // reached by one combination only) must equal the best combination.
    void Expect_Brute_Force(const SolverResultSet& r, std::span<const double> env, const std::vector<Term>& terms) {
        // Two vpp x vpp matrices per point, the minimum first: 32 numbers for the 4 beam values,
        // 72 for the 6 support values.
        const int vpp = r.vpp, stride = 2 * vpp * vpp;
        const int n = static_cast<int>(terms.size());
        auto& rs = const_cast<SolverResultSet&>(r);
        for (int j = 0; j < r.count; ++j)
            for (int k = 0; k < vpp; ++k) {
                // Index 0 is the minimum, 1 the maximum. Starting from the infinities lets mask 0
                // win on both sides, so state is filled before anything is compared with it.
                double best[2] = {INFINITY, -INFINITY};
                int ties[2] = {0, 0};
                std::vector<double> state[2];
                // The work doubles with each term; the five terms of the largest collective here
                // give 32 combinations. Bit t set means sup for term t: mask 5 takes sup for terms
                // 0 and 2 and inf for the rest.
                for (int mask = 0; mask < (1 << n); ++mask) {
                    std::vector<double> s(vpp, 0.0);
                    for (int t = 0; t < n; ++t) {
                        const double f = (mask >> t) & 1 ? terms[t].sup : terms[t].inf;
                        // Results are stored by slot, not by load case number.
                        const int slot = Slot(terms[t].lc);
                        for (int c = 0; c < vpp; ++c) s[c] += f * rs.at(slot, j, c);
                    }
                    for (int side = 0; side < 2; ++side) {
                        // The margin keeps rounding noise from replacing an extreme that was
                        // already found by an equal combination.
                        const bool better = side == 0 ? s[k] < best[0] - 1e-12 : s[k] > best[1] + 1e-12;
                        if (better) {
                            best[side] = s[k];
                            state[side] = s;
                            // Ties counted so far belonged to an extreme that has just been
                            // beaten.
                            ties[side] = 0;
                        } else if (std::fabs(s[k] - best[side]) <= 1e-12 && s != state[side]) {
                            // Counts only combinations that reach the same extreme with other
                            // concurrent values. A permanent action has sup = inf = 1, so all its
                            // masks give the identical vector and the tie count stays 0.
                            ++ties[side];
                        }
                    }
                }
                for (int side = 0; side < 2; ++side) {
                    // For vpp = 4, point 10, the maximum side and k = 1 this is 320 + 16 + 4 =
                    // 340.
                    const std::size_t base = static_cast<std::size_t>(j) * stride + side * vpp * vpp + k * vpp;
                    // Relative tolerance above a magnitude of 1, absolute 1e-9 below it, so that
                    // extremes near zero can still match.
                    const double scale = 1e-9 * std::max(1.0, std::fabs(best[side]));
                    // A failed ASSERT leaves only this function; the calling test goes on with its
                    // next statement.
                    ASSERT_NEAR(env[base + k], best[side], scale) << "point " << j << " value " << k << " side " << side;
                    // With a tie the concurrent values are not unique, and the envelope may
                    // rightly hold those of either combination.
                    if (ties[side] == 0) {
                        for (int c = 0; c < vpp; ++c)
                            EXPECT_NEAR(env[base + c], state[side][c], 1e-9 * std::max(1.0, std::fabs(state[side][c])));
                    }
                }
            }
    }

    // Defines six load cases, solves them and leaves the hooks installed, so a test can build
    // envelopes at once. Load case 5 is solved but belongs to no action, and the uplift of load
    // case 4 gives values of opposite sign to mix with the others.
    void Two_Spans() {
        Beam({0.0, 5.0, 10.0}, {-1, -1, -1});
        Uniform(0, 0, 10, 2.0);                                     // G
        Std_DefinePointLoad(LC(1), 2.5, Only(RC_DEFLECTION, 4.0));  // G
        Uniform(2, 0, 5, 3.0);                                      // Q1
        Uniform(3, 5, 10, 3.0);                                     // Q1
        Std_DefinePointLoad(LC(4), 7.0, Only(RC_DEFLECTION, -6.0));  // Q2, uplift
        Std_DefinePointLoad(LC(5), 1.0, Only(RC_DEFLECTION, 1.0));   // no action
        // Replaces the whole vector, hence Install directly afterwards and not before.
        actions = {{true, {0, 1}}, {false, {2, 3}}, {false, {4}}};
        Install();
        Solve();
    }
};

TEST_F(EnvelopeTest, PerActionEnvelopesEqualTheBruteForceExtremes) {
    Two_Spans();
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    ASSERT_EQ(Get_Extremisation_Count(), 3);
    // One entry per solved slot: 0 and 1 go to the first action, 2 and 3 to the second, 4 to the
    // third, and the load case without an action gets -1.
    EXPECT_EQ(Envelope_Module.slot_extremisation, (std::vector<int>{0, 0, 1, 1, 2, -1}));
    const EnvelopeView beam = Get_Beam_Envelopes(), sup = Get_Support_Envelopes();
    ASSERT_EQ(beam.points, Get_Beam_Results().count);
    ASSERT_EQ(beam.stride, 2 * 4 * 4);
    ASSERT_EQ(sup.stride, 2 * 6 * 6);
    // The envelopes of one action fill a contiguous block over all points; block e starts at e
    // times this size.
    const std::size_t block_b = static_cast<std::size_t>(beam.points) * beam.stride;
    const std::size_t block_s = static_cast<std::size_t>(sup.points) * sup.stride;
    for (int e = 0; e < 3; ++e) {
        std::vector<Term> terms;
        // Equal factors force a permanent action's load cases in on both sides; 1 and 0 let each
        // variable load case be present or absent.
        for (int lc : actions[e].load_cases) terms.push_back({lc, 1.0, actions[e].permanent ? 1.0 : 0.0});
        Expect_Brute_Force(Get_Beam_Results(), beam.envelopes.subspan(e * block_b, block_b), terms);
        Expect_Brute_Force(Get_Support_Results(), sup.envelopes.subspan(e * block_s, block_s), terms);
    }
    // A permanent action: max = min = the sum of its load cases.
    auto& r = const_cast<SolverResultSet&>(Get_Beam_Results());
    const int mo = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    const double m = r.at(Slot(0), 10, mo) + r.at(Slot(1), 10, mo);
    // Row mo, column mo is the moment in its own envelope. The minimum matrix comes first and the
    // maximum 16 numbers later; action 0 needs no block offset.
    EXPECT_NEAR(beam.envelopes[10 * beam.stride + mo * 4 + mo], m, 1e-9);
    EXPECT_NEAR(beam.envelopes[10 * beam.stride + 16 + mo * 4 + mo], m, 1e-9);
    EXPECT_EQ(Get_Extremisation(0), &actions[0]);
    EXPECT_EQ(Get_Extremisation(3), nullptr);
    EXPECT_EQ(Get_Extremisation(-1), nullptr);
    EXPECT_EQ(Find_Extremisation(&actions[2]), 2);
}

TEST_F(EnvelopeTest, CombinationEnvelopeEqualsTheBruteForceExtremes) {
    Two_Spans();
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    // The factors now come from the collective, not from the actions. Load case 0 counts 1.35
    // times where it drives the extreme and 1.0 times where it relieves it, while a variable load
    // case drops out when it relieves.
    TestCollective lk{{{0, 1.35, 1.0}, {1, 1.35, 1.0}, {2, 1.5, 0.0}, {3, 1.5, 0.0}, {4, 1.05, 0.0}}};
    ASSERT_EQ(Calc_Combination_Envelopes(&lk), 1);
    Expect_Brute_Force(Get_Beam_Results(), Get_Beam_Combination_Envelope().envelopes, lk.terms);
    Expect_Brute_Force(Get_Support_Results(), Get_Support_Combination_Envelope().envelopes, lk.terms);
    // Load cases that were never solved add nothing.
    TestCollective unsolved{{{7, 1.5, 0.0}}};
    // The hook itself still returns 1 here, so the failure has to show in another way than through
    // its return value.
    EXPECT_EQ(Calc_Combination_Envelopes(&unsolved), -1);
    Free_Envelopes();
    EXPECT_EQ(Get_Extremisation_Count(), 0);
    EXPECT_EQ(Get_Beam_Results().count, 0) << "freeing the envelopes frees the problem";
}

// Every action gets its envelope, also beyond the former limit of 100.
TEST_F(EnvelopeTest, MoreThanHundredActionsAllGetEnvelopes) {
    Beam({0.0, 4.0}, {-1, -1});
    for (int i = 0; i < 101; ++i) {
        Std_DefinePointLoad(LC(i), 2.0, Only(RC_DEFLECTION, 1.0 + i));
        actions.push_back({false, {i}});
    }
    // Only after the loop: push_back may reallocate actions and would invalidate addresses taken
    // earlier.
    Install();
    Solve();
    // Capturing has to start before the build, so that an error line printed by it would be seen
    // below.
    testing::internal::CaptureStdout();
    ASSERT_EQ(Build_Envelope_Sets(), 1);
    EXPECT_EQ(Solver_Error_Lines(), "");
    ASSERT_EQ(Get_Extremisation_Count(), 101);
    const EnvelopeView beam = Get_Beam_Envelopes();
    const std::size_t block = static_cast<std::size_t>(beam.points) * beam.stride;
    const int mo = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    int mid = -1;
    for (int j = 0; j < beam.points; ++j)
        if (std::fabs(beam.x[j] - 2.0) < 1e-9) mid = j;
    ASSERT_GE(mid, 0);
    // Action 100 (P = 101 at midspan): max M = P L / 4, min 0.
    const std::size_t at = 100 * block + mid * beam.stride + mo * 4 + mo;
    EXPECT_NEAR(beam.envelopes[at + 16], 101.0 * 4 / 4, 1e-9);
    // The moment is positive, so the minimum side takes the favourable factor 0.
    EXPECT_NEAR(beam.envelopes[at], 0.0, 1e-12);
}

TEST_F(EnvelopeTest, NoSolvedProblemNoEnvelopes) { EXPECT_EQ(Build_Envelope_Sets(), 0); }

}  // namespace
