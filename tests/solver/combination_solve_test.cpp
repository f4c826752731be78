// The combination solve (one right-hand side of factored load cases)
// against the single load cases of the same beam combined by hand, and
// against the closed forms of a two-span beam.

#include <map>

#include "beam_fixture.h"

namespace {

struct TestCombination {
    std::vector<SolverCombinationTerm> terms;
};

class CombinationSolveTest : public BeamTest {
protected:
    // Actions as addresses; which load case belongs to which.
    int action_g = 0, action_q1 = 0, action_q2 = 0, action_s = 0;
    std::map<SolverLoadCaseRef, const void*> action_of;

    void SetUp() override {
        BeamTest::SetUp();
        SolverCombinationHooks h;
        h.terms = [](const void* c, std::vector<SolverCombinationTerm>& terms) {
            terms = static_cast<const TestCombination*>(c)->terms;
            return true;
        };
        h.action_of_load_case = [this](SolverLoadCaseRef lc) -> const void* {
            const auto it = action_of.find(lc);
            return it == action_of.end() ? nullptr : it->second;
        };
        Set_Solver_Combination_Hooks(h);
    }

    // Two spans of 5 m on three rigid supports. G: q = 2 over both spans
    // (0) and 4 kN at 2.5 m (1); Q1: q = 3 on span 1 (2) and on span 2 (3);
    // Q2: 5 kN at 7.5 m (4); S: the middle support settles by 10 mm (5).
    // Unit loads at 2.5 m (6) and 7.5 m (7) belong to no action.
    void Two_Spans() {
        Beam({0.0, 5.0, 10.0}, {-1, -1, -1});
        Uniform(0, 0, 10, 2.0);
        Std_DefinePointLoad(LC(1), 2.5, Only(RC_DEFLECTION, 4.0));
        Uniform(2, 0, 5, 3.0);
        Uniform(3, 5, 10, 3.0);
        Std_DefinePointLoad(LC(4), 7.5, Only(RC_DEFLECTION, 5.0));
        Std_DefineSupportDisplacement(LC(5), 5.0, Only(RC_DEFLECTION, 0.01));
        Std_DefinePointLoad(LC(6), 2.5, Only(RC_DEFLECTION, 1.0));
        Std_DefinePointLoad(LC(7), 7.5, Only(RC_DEFLECTION, 1.0));
        for (int lc : {0, 1}) action_of[LC(lc)] = &action_g;
        for (int lc : {2, 3}) action_of[LC(lc)] = &action_q1;
        action_of[LC(4)] = &action_q2;
        action_of[LC(5)] = &action_s;
    }

    // Values of every load case of a result set, per slot.
    static std::vector<std::vector<double>> Per_Slot(const SolverResultSet& r) {
        std::vector<std::vector<double>> v;
        const std::size_t size = static_cast<std::size_t>(r.count) * r.vpp;
        for (int s = 0; s < r.n; ++s)
            v.emplace_back(r.values.begin() + static_cast<std::ptrdiff_t>(s * size),
                           r.values.begin() + static_cast<std::ptrdiff_t>((s + 1) * size));
        return v;
    }

    // The single right-hand side of a combination result set equals the
    // load cases' values with their factors.
    void Expect_Combined(const SolverResultSet& r, const std::vector<std::vector<double>>& single,
                         const std::map<int, double>& factors) {
        ASSERT_EQ(r.n, 1);
        ASSERT_EQ(r.values.size(), single.at(0).size());
        double scale = 1.0;
        for (double v : r.values) scale = std::max(scale, std::fabs(v));
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            double expected = 0;
            for (const auto& [lc, f] : factors) expected += f * single.at(static_cast<std::size_t>(Slot(lc)))[i];
            ASSERT_NEAR(r.values[i], expected, 1e-9 * scale) << "value " << i;
        }
    }
};

TEST_F(CombinationSolveTest, EqualsTheLoadCasesCombinedByHand) {
    Two_Spans();
    Solve();
    const auto beam = Per_Slot(Get_Beam_Results());
    const auto support = Per_Slot(Get_Support_Results());
    int unsolved = 0;
    // Action G with 1.35, load case 2 of Q1 with 1.5 (twice: both count),
    // Q2 with 1.5 * 0.7, the settlement with 1.0; a term with a zero factor
    // and a load case that was never defined add nothing.
    TestCombination c{{{SOLVER_TERM_ACTION, &action_g, 1.35, 1.0},
                       {SOLVER_TERM_LOAD_CASE, LC(2), 1.5, 1.0},
                       {SOLVER_TERM_LOAD_CASE, LC(2), 1.0, 0.5},
                       {SOLVER_TERM_LOAD_CASE, LC(3), 0.0, 1.5},
                       {SOLVER_TERM_ACTION, &action_q2, 1.5, 0.7},
                       {SOLVER_TERM_ACTION, &action_s, 1.0, 1.0},
                       {SOLVER_TERM_LOAD_CASE, &unsolved, 1.5, 1.0}}};
    ASSERT_EQ(Solve_Combination_System(&c, 0.1), 1);
    const std::map<int, double> factors{{0, 1.35}, {1, 1.35}, {2, 2.0}, {4, 1.05}, {5, 1.0}};
    Expect_Combined(Get_Beam_Results(), beam, factors);
    // The support results carry the settlement itself (scaled like its loads).
    Expect_Combined(Get_Support_Results(), support, factors);
    EXPECT_NEAR(Support(0, 5.0, RC_DEFLECTION, 0), 0.01, 1e-12);
    EXPECT_EQ(Get_Solver_Current_Check(), nullptr);
    EXPECT_EQ(Get_Solver_Result_Combination(), &c);
    // The single column is no load case's result.
    EXPECT_TRUE(Get_Load_Case_Beam_Values(LC(0)).empty());
}

TEST_F(CombinationSolveTest, MatchesTheClosedFormOfTwoSpans) {
    // 1.35 * q on both spans: support moment -qL^2/8, middle reaction 1.25 qL.
    // (The fixture reads slot 0, load case 0's, which is the one column here.)
    Two_Spans();
    TestCombination c{{{SOLVER_TERM_LOAD_CASE, LC(0), 1.35, 1.0}}};
    ASSERT_EQ(Solve_Combination_System(&c, 0.1), 1);
    const double q = 1.35 * 2.0, L = 5.0;
    EXPECT_NEAR(M(0, 5.0), -q * L * L / 8, 1e-9);
    EXPECT_NEAR(-Support(0, 5.0, RC_DEFLECTION), 1.25 * q * L, 1e-9);
    EXPECT_NEAR(-Support(0, 0.0, RC_DEFLECTION), 0.375 * q * L, 1e-9);
    // A new solve of all load cases gives per-load-case results again.
    Solve();
    EXPECT_EQ(Get_Solver_Result_Combination(), nullptr);
    EXPECT_FALSE(Get_Load_Case_Beam_Values(LC(0)).empty());
}

TEST_F(CombinationSolveTest, CallbackLoadsEnterUnscaledAndIterationsAreBounded) {
    // An element type that iterates: the standard element, each iteration a
    // fresh linear pass, never converging, with a displacement deviation.
    ElementHookTable t = Std_Element_Hook_Table();
    const auto start = t.on_iteration_start;
    t.on_iteration_start = [start](int, int n) { return start(0, n); };
    int limit_argument = -1;
    t.iteration_count = [&](int value) {
        limit_argument = value;
        return value;
    };
    t.element_converged = [](SolverElement& e, int, SolverDeviation& disp, SolverDeviation&) {
        disp = SolverDeviation{0.5 + e.xa, 0.1, e.xa, "uZ"};
        return 0;
    };
    Std_DefineProblem_Ex(STD_MAIN_BENDING, 10.0, &t);
    for (auto [xa, xe] : {std::pair{0.0, 5.0}, std::pair{5.0, 10.0}}) Std_DefineSection(Section(xa, xe));
    for (double x : {0.0, 5.0, 10.0}) Std_DefineBoundCond(x, Only(RC_DEFLECTION, -1));
    Uniform(0, 0, 10, 2.0);
    Std_DefinePointLoad(LC(6), 2.5, Only(RC_DEFLECTION, 1.0));
    Std_DefinePointLoad(LC(7), 7.5, Only(RC_DEFLECTION, 1.0));
    Solve();
    const auto beam = Per_Slot(Get_Beam_Results());

    TestCombination c{{{SOLVER_TERM_LOAD_CASE, LC(0), 1.35, 1.0}}};
    SolverCombinationCallbacks cb;
    int once = 0;
    std::vector<int> iterations;
    const void* current = nullptr;
    cb.before_solve = [&](SolverLoadCaseRef internal) {
        ++once;
        current = Get_Solver_Current_Check();
        Std_DefinePointLoad(internal, 2.5, Only(RC_DEFLECTION, 10.0));
    };
    // 100 kN in the first iteration, 1 kN in the second: the first is gone.
    cb.before_iteration = [&](SolverLoadCaseRef internal, int it) {
        iterations.push_back(it);
        Std_DefinePointLoad(internal, 7.5, Only(RC_DEFLECTION, it == 0 ? 100.0 : 1.0));
    };
    cb.iteration_limit = [] { return 2; };
    ASSERT_EQ(Check_System_and_Loadcases(5), 1);
    ASSERT_EQ(Prepare_Solution(1, 0.1), 1);
    messages.clear();
    ASSERT_EQ(Solve_Combination(&c, cb), 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(current, &c);
    EXPECT_EQ(limit_argument, 2);
    EXPECT_EQ(iterations, (std::vector<int>{0, 1}));
    Expect_Combined(Get_Beam_Results(), beam, {{0, 1.35}, {6, 10.0}, {7, 1.0}});
    const SolverStatus& st = Get_Solver_Status();
    EXPECT_EQ(st.iterations, 2);
    EXPECT_EQ(st.iteration_limit, 2);
    EXPECT_TRUE(st.flags & 4);
    // The largest of the elements [0, 2.5], [2.5, 5], [5, 7.5], [7.5, 10].
    EXPECT_DOUBLE_EQ(st.displacement.deviation, 8.0);
    EXPECT_DOUBLE_EQ(st.displacement.x, 7.5);
    EXPECT_EQ(Count_Messages(SOLVER_MSG_NO_CONVERGENCE), 1);
    ASSERT_EQ(Count_Messages(SOLVER_MSG_DEVIATION), 1);
    for (const auto& m : messages)
        if (m.type == SOLVER_MSG_DEVIATION) {
            EXPECT_EQ(m.count, 1);
            EXPECT_EQ(m.label, "uZ");
        }
    // Without a limit callback the element type is asked with 3.
    ASSERT_EQ(Prepare_Solution(1, 0.1), 1);
    ASSERT_EQ(Solve_Combination_Default(&c), 1);
    EXPECT_EQ(limit_argument, 3);
}

TEST_F(CombinationSolveTest, FailedCombinationsSayWhyAndLeaveNoResult) {
    TestCombination c{{{SOLVER_TERM_LOAD_CASE, LC(0), 1.0, 1.0}}};
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<int()> solve;
        const char* output;
    };
    const Case cases[] = {
        {"no problem", [] {}, [&] { return Solve_Combination_System(&c, 0.1); },
         "Check_System_and_Loadcases: no Problem defined\n"},
        {"missing section",
         [] {
             Std_DefineProblem(STD_MAIN_BENDING, 6.0);
             Std_DefineSection(Section(0, 4.0));
         },
         [&] { return Solve_Combination_System(&c, 0.1); },
         "Check_System_and_Loadcases: undefined Section:\nxa=4.000, xe=6.000\n"},
        {"storage of all load cases", [this] { Two_Spans(), Solve(); },
         [&] { return Solve_Combination_Default(&c); }, "Speicher f\x81r Ergebnisse ist nicht allokiert\n"},
        {"no combination", [this] { Two_Spans(); },
         [] { return Solve_Combination_System(nullptr, 0.1); }, ""},
        {"prepared solve without a problem", [] {}, [] { return Solve_Prepared_System(0.1); }, ""},
        {"a mechanism", [this] { Beam({0.0, 5.0}, {-1, 0}), Uniform(0, 0, 5, 1.0); },
         [&] { return Solve_Combination_System(&c, 0.1); }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reset_Solver_Module();
        SetUp();
        k.setup();
        testing::internal::CaptureStdout();
        EXPECT_EQ(k.solve(), 0);
        EXPECT_EQ(Solver_Error_Lines(), k.output);
        EXPECT_EQ(Get_Solver_Current_Check(), nullptr);
        EXPECT_EQ(Get_Solver_Result_Combination(), nullptr);
    }
    // Without the hooks of the combinations there is nothing to solve.
    Reset_Solver_Module();
    Two_Spans();
    EXPECT_EQ(Solve_Combination_System(&c, 0.1), 0);
}

}  // namespace
