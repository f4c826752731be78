// The solve as a whole: all load cases in one elimination, failures,
// result points and subdivision.

#include "beam_fixture.h"
#include "platform/log.h"

namespace {


// Three spans with a hinge, an elastic support and shear deformation; the
// loads of four load cases. Every run defines the same nodes so that the
// chains are equal.
struct MultiCase : BeamTest {
    void System() {
        Beam({0.0, 4.0, 9.0, 12.5}, {-1, -1, 2000.0, -1}, {-1, 0, 0, 0}, true);
        ClcBort_DefineGeleCond(6.0, Only(RC_ROTATION_Y, 0.3));
        for (double x : {1.5, 6.0, 7.2, 10.0, 11.0}) ClcBort_DefineNode(x);
    }
    void Load(int lc) {
        switch (lc) {
        case 0: Uniform(0, 0, 12.5, 2.0); break;
        case 1: Std_DefinePointLoad(LC(1), 7.2, Only(RC_DEFLECTION, 15.0)); break;
        case 2: Std_DefineLinearLoad(LC(2), 1.5, 10.0, Only(RC_DEFLECTION, -3.0), Only(RC_DEFLECTION, 5.0)); break;
        default: Std_DefinePointLoad(LC(3), 11.0, Only(RC_ROTATION_Y, 4.0)); break;
        }
    }
};

TEST_F(MultiCase, AllLoadCasesAtOnceEqualEachAlone) {
    System();
    for (int lc = 0; lc < 4; ++lc) Load(lc);
    Solve();
    const SolverResultSet together = Get_Beam_Results();
    const SolverResultSet supports = Get_Support_Results();
    ASSERT_EQ(together.n, 4);
    for (int lc = 0; lc < 4; ++lc) {
        System();
        Load(lc);
        Solve();
        auto& alone = const_cast<SolverResultSet&>(Get_Beam_Results());
        auto& sup = const_cast<SolverResultSet&>(Get_Support_Results());
        ASSERT_EQ(alone.count, together.count);
        ASSERT_EQ(sup.count, supports.count);
        double scale = 0;
        for (double v : alone.values) scale = std::max(scale, std::fabs(v));
        for (int j = 0; j < alone.count; ++j)
            for (int c = 0; c < alone.vpp; ++c)
                EXPECT_NEAR(const_cast<SolverResultSet&>(together).at(lc, j, c), alone.at(0, j, c), 1e-12 * scale)
                    << "lc " << lc << " x " << alone.x[j] << " c " << c;
        for (int j = 0; j < sup.count; ++j)
            for (int c = 0; c < sup.vpp; ++c)
                EXPECT_NEAR(const_cast<SolverResultSet&>(supports).at(lc, j, c), sup.at(0, j, c), 1e-12 * scale);
    }
}

TEST_F(BeamTest, MechanismAndNegativePivotFailTheSolve) {
    // Only one support: the beam can rotate about it.
    Beam({0.0, 4.0}, {-1, 0});
    Uniform(0, 0, 4, 1.0);
    EXPECT_EQ(ClcBort_Solve_System(5, 0.1), 0);
    ASSERT_EQ(Count_Messages(SOLVER_MSG_SINGULAR), 1);
    EXPECT_EQ(Get_Solver_Status().flags & 1, 1);
    EXPECT_EQ(Get_Beam_Results().count, 0) << "no results of a mechanism are left to read";

    // A spring of negative stiffness between main beam and reinforcement.
    messages.clear();
    Std_DefineProblem(STD_MAIN_BENDING | STD_LEFT_REINFORCEMENT, 4.0);
    StdSectionInput s = Section(0, 4.0);
    s.v[SI_LEFT + static_cast<int>(SR_E)] = E;
    s.v[SI_LEFT + static_cast<int>(SR_I_START)] = s.v[SI_LEFT + static_cast<int>(SR_I_END)] = I;
    Std_DefineSection(s);
    Values sup{};
    sup[RC_DEFLECTION] = sup[RC_LEFT_W] = -1;
    Std_DefineBoundCond(0, sup);
    Std_DefineBoundCond(4, sup);
    Std_DefineSpringCond(2.0, RC_DEFLECTION, RC_LEFT_W, -1e7);
    Uniform(0, 0, 4, 1.0);
    EXPECT_EQ(ClcBort_Solve_System(5, 0.1), 0);
    ASSERT_EQ(Count_Messages(SOLVER_MSG_NEGATIVE_PIVOT), 1);
    for (const auto& m : messages)
        if (m.type == SOLVER_MSG_NEGATIVE_PIVOT) {
            EXPECT_EQ(m.cls, 4);
            EXPECT_DOUBLE_EQ(m.x, 2.0);
            EXPECT_EQ(m.label, "uZ");
            EXPECT_LT(m.value, 0);
        }
}

TEST_F(BeamTest, SolveWithoutProblemOrSectionFails) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ClcBort_Solve_System(5, 0.1), 0);
    EXPECT_EQ(Solver_Error_Lines(), "Check_System_and_Loadcases: no Problem defined\n");
    // A new problem starts without the errors of the last.
    testing::internal::CaptureStdout();
    Std_DefineProblem(STD_MAIN_BENDING, 6.0);
    Std_DefineSection(Section(0, 4.0));
    EXPECT_EQ(ClcBort_Solve_System(5, 0.1), 0);
    EXPECT_EQ(Solver_Error_Lines(),
              "Check_System_and_Loadcases: undefined Section:\n"
              "xa=4.000, xe=6.000\n");
}

TEST_F(BeamTest, FailedResultAllocationFailsTheSolveAndLeavesNoOldValues) {
    Beam({0.0, 4.0}, {-1, -1});
    Uniform(0, 0, 4, 1.0);
    Solve();
    ASSERT_GT(Get_Beam_Results().count, 0);
    Beam({0.0, 4.0}, {-1, -1});
    for (int lc = 0; lc < 10; ++lc) Uniform(lc, 0, 4, 1.0);
    // Room for the equations (3 x 4 x 10 doubles at most) but not for the
    // 10 x 42 x 4 beam values.
    Solver_Module.allocation_limit = 1000;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ClcBort_Solve_System(5, 0.1), 0);
    EXPECT_EQ(Solver_Error_Lines(), "Speicher f\x81r Ergebnisse kann nicht allokiert werden\n");
    EXPECT_EQ(Get_Beam_Results().count, 0);
    EXPECT_TRUE(Get_Beam_Results().values.empty());
    Solver_Module.allocation_limit = 0;
}

// More load cases than the former fixed table of 500: every one is solved.
TEST_F(BeamTest, ManyLoadCasesAreAllSolved) {
    Beam({0.0, 10.0}, {-1, -1});
    const int n = 600;
    for (int lc = 0; lc < n; ++lc) Std_DefinePointLoad(LC(lc), 5.0, Only(RC_DEFLECTION, 1.0 + lc));
    EXPECT_EQ(Get_Solver_Load_Case_Count(), n);
    Solve();
    for (int lc : {0, 499, 500, 599}) EXPECT_NEAR(M(lc, 5.0), (1.0 + lc) * 10 / 4, 1e-9) << lc;
}

TEST_F(BeamTest, NoLoadCasesStillSolves) {
    Beam({0.0, 4.0}, {-1, -1});
    Solve();
    EXPECT_GT(Get_Beam_Results().count, 0);
    EXPECT_EQ(Get_Beam_Results().n, 0);
    EXPECT_TRUE(Get_Beam_Results().values.empty());
}

// Result points: q = trunc((L + 0.95 dx)/dx) intervals, a point of its own
// at the end of an element ending at a node; varying sections are divided
// into an even number of pieces.
TEST_F(BeamTest, ResultPointsAndSubdivision) {
    struct Case {
        double length;
        int points;
    } cases[] = {{1.0, 11}, {0.26, 4}, {0.04, 2}};
    for (const auto& c : cases) {
        Beam({0.0, c.length}, {-1, -1});
        Solve();
        EXPECT_EQ(Get_Beam_Results().count, c.points) << c.length;
    }
    // A second moment varying over one whole bar: k = 5 gives 6 pieces. A
    // node in the middle of the range leaves each half with c = 0.5, k = 3
    // and 4 pieces.
    for (bool half : {false, true}) {
        const double length = half ? 12.0 : 6.0;
        Std_DefineProblem(STD_MAIN_BENDING, length);
        StdSectionInput s = Section(0, length);
        s.v[SI_IY_END] = 2 * I;
        Std_DefineSection(s);
        Std_DefineBoundCond(0, Only(RC_DEFLECTION, -1));
        Std_DefineBoundCond(length, Only(RC_DEFLECTION, -1));
        if (half) ClcBort_DefineNode(6.0);
        messages.clear();
        Solve();
        const int pieces = half ? 8 : 6;
        const auto& chain = Solver_Module.Solver_Element_List;
        EXPECT_EQ(Count_Messages(SOLVER_MSG_ELEMENT), pieces);
        EXPECT_EQ(Count_Messages(SOLVER_MSG_DIVIDE), half ? 2 : 1);
        for (const auto& m : messages) {  // diagnostics, which the protocol's mask 6 keeps out
            if (m.type == SOLVER_MSG_DIVIDE || m.type == SOLVER_MSG_ELEMENT) {
                EXPECT_EQ(m.cls, 16);
            }
        }
        ASSERT_EQ(chain.size(), static_cast<std::size_t>(pieces + 1));
        EXPECT_EQ(chain.back()->end_flag, -1);
        EXPECT_EQ(chain.at(pieces - 1)->end_flag, 1);
        EXPECT_EQ(chain.at(0)->end_flag, 0);
        if (half) {
            EXPECT_EQ(chain.at(3)->end_flag, 1);
            EXPECT_DOUBLE_EQ(chain.at(3)->xe, 6.0);
        }
    }
}

// A varying section against the closed form: a cantilever whose I grows
// linearly; the subdivided solution converges to the exact tip deflection
// of P (integral of x^2 / (E I(x)) over the length).
TEST_F(BeamTest, VaryingSectionCantilever) {
    const double Lc = 3.0, P = 2.0;
    Std_DefineProblem(STD_MAIN_BENDING, Lc);
    StdSectionInput s = Section(0, Lc);
    s.v[SI_IY_START] = 2 * I;  // clamp end stiffer
    s.v[SI_IY_END] = I;
    Std_DefineSection(s);
    Values clamp{};
    clamp[RC_DEFLECTION] = clamp[RC_ROTATION_Y] = -1;
    Std_DefineBoundCond(Lc, clamp);  // clamped at the right, tip at 0
    Std_DefinePointLoad(LC(0), 0.0, Only(RC_DEFLECTION, P));
    ASSERT_EQ(ClcBort_Solve_System(50, 0.1), 1);
    // Tip at x = 0, distance from the tip xi, I(xi) = I (1 + ... ) growing
    // from 2I at x = 0 to I at x = L: I(x) = I (2 - x/L); moment P x.
    // w_tip = P/E integral_0^L x^2 / (I (2 - x/L)) dx.
    auto integrand = [&](double x) { return x * x / (I * (2 - x / Lc)); };
    double sum = 0;
    const int N = 20000;
    for (int i = 0; i < N; ++i) sum += integrand((i + 0.5) * Lc / N) * Lc / N;
    const double exact = P / E * sum;
    EXPECT_NEAR(W(0, 0.0), exact, 2e-3 * exact);
}

}  // namespace

namespace {

// Memory shortage inside the solver ends the program with exit code 255
// after the three-line message.
TEST(SolverOutOfMemory, ShowsTheMessageAndExitsWith255) {
    Intercept_Process_Exit();
    Platform_Log_Clear();
    try {
        Solver_Out_Of_Memory();
        FAIL() << "no exit";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 255);
    }
    Set_Process_Exit_Handler({});
    ASSERT_FALSE(Platform_Log_Entries().empty());
    const std::string& box = Platform_Log_Entries().back();
    EXPECT_NE(box.find("Die Aktion erfordert eine Speicherkapazität, die"), std::string::npos) << box;
    EXPECT_NE(box.find("wird. Die Sitzung muß leider abgebrochen werden."), std::string::npos) << box;
}

}  // namespace
