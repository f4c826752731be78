#pragma once
// A small fixture for beams on the solver: standard element, timber-like
// section values, load cases identified by address, messages collected.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/process.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "solver/std_element.h"

using Values = std::array<double, RC_COUNT>;

inline Values Only(int component, double v) {
    Values a{};
    a[component] = v;
    return a;
}

class BeamTest : public ::testing::Test {
protected:
    // Rectangular 10 x 20 cm, E and G of a softwood (kN/m2).
    static constexpr double E = 1.1e7, G = 6.9e5, b = 0.10, h = 0.20;
    static constexpr double A = b * h, I = b * h * h * h / 12.0, EI = E * I;
    static constexpr double kappaA = 5.0 / 6.0 * A;

    std::vector<int> ids = std::vector<int>(2000);
    std::vector<SolverMessage> messages;

    SolverLoadCaseRef LC(int i) { return &ids.at(static_cast<std::size_t>(i)); }

    void SetUp() override {
        Reset_Solver_Module();
        Reset_Envelope_Module();
        Hook_Messages();
    }
    void TearDown() override {
        Reset_Envelope_Module();
        Reset_Solver_Module();
    }
    void Hook_Messages() {
        Solver_Module.Solver_Message_Hook = [this](const SolverMessage& m) {
            messages.push_back(m);
            return 1;
        };
    }
    int Count_Messages(int type) const {
        int n = 0;
        for (const auto& m : messages) n += m.type == type;
        return n;
    }

    static StdSectionInput Section(double xa, double xe, bool shear = false) {
        StdSectionInput s;
        Init_Section_Input(s);
        s.v[SI_XA] = xa;
        s.v[SI_XE] = xe;
        s.v[SI_E] = E;
        s.v[SI_G] = G;
        s.v[SI_ALPHA_T] = 5e-6;
        s.v[SI_H_START] = s.v[SI_H_END] = h;
        s.v[SI_A_START] = s.v[SI_A_END] = A;
        s.v[SI_IY_START] = s.v[SI_IY_END] = I;
        if (shear) s.v[SI_SHEAR_AREA_START] = s.v[SI_SHEAR_AREA_END] = kappaA;
        return s;
    }

    // A beam over the given nodes (bars between them) with one section per
    // bar; supports: -1 rigid, > 0 spring, 0 none, per node for w; clamps
    // per node for the rotation.
    void Beam(const std::vector<double>& nodes, const std::vector<double>& w_support,
              const std::vector<double>& rot_support = {}, bool shear = false, int flags = STD_MAIN_BENDING) {
        Std_DefineProblem(flags, nodes.back());
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) Std_DefineSection(Section(nodes[i], nodes[i + 1], shear));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            Values v{};
            v[RC_DEFLECTION] = i < w_support.size() ? w_support[i] : 0.0;
            v[RC_ROTATION_Y] = i < rot_support.size() ? rot_support[i] : 0.0;
            if (v[RC_DEFLECTION] != 0 || v[RC_ROTATION_Y] != 0) Std_DefineBoundCond(nodes[i], v);
        }
    }
    void Uniform(int lc, double xa, double xe, double q) {
        Std_DefineLinearLoad(LC(lc), xa, xe, Only(RC_DEFLECTION, q), Only(RC_DEFLECTION, q));
    }
    // Solver slot of the fixture's load case i.
    int Slot(int i) { return Find_Solver_Load_Case_Slot(LC(i)); }
    void Solve() { ASSERT_EQ(ClcBort_Solve_System(5, 0.1), 1); }

    // Value at the beam point at x (the last one when the node has two).
    double Beam_Value(int lc, double x, int component, int block, bool first = false) {
        const auto& r = Get_Beam_Results();
        const int off = Get_Result_Component_Offset(component, block);
        int found = -1;
        for (int j = 0; j < r.count; ++j)
            if (std::fabs(r.x[j] - x) < 1e-9) {
                found = j;
                if (first) break;
            }
        EXPECT_GE(found, 0) << "no result point at x = " << x;
        return found < 0 ? NAN : const_cast<SolverResultSet&>(r).at(Slot(lc), found, off);
    }
    double M(int lc, double x, bool first = false) { return Beam_Value(lc, x, RC_ROTATION_Y, 1, first); }
    double V(int lc, double x, bool first = false) { return Beam_Value(lc, x, RC_DEFLECTION, 1, first); }
    double W(int lc, double x) { return Beam_Value(lc, x, RC_DEFLECTION, 0); }
    // Largest moment of a load case on (xa, xe).
    double Max_M(int lc, double xa, double xe) {
        const auto& r = Get_Beam_Results();
        const int off = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
        double m = -INFINITY;
        for (int j = 0; j < r.count; ++j)
            if (r.x[j] > xa && r.x[j] < xe) m = std::max(m, const_cast<SolverResultSet&>(r).at(Slot(lc), j, off));
        return m;
    }
    // Support force (block 1) or displacement (block 0) at x.
    double Support(int lc, double x, int component, int block = 1) {
        auto& r = const_cast<SolverResultSet&>(Get_Support_Results());
        for (int j = 0; j < r.count; ++j)
            if (std::fabs(r.x[j] - x) < 1e-9) return r.at(Slot(lc), j, Get_Result_Component_Offset(component, block));
        ADD_FAILURE() << "no support point at x = " << x;
        return NAN;
    }
};

// Relative closeness with a floor for values near zero.
inline void Expect_Near_Rel(double actual, double expected, double rel, double scale, const char* what = "") {
    EXPECT_NEAR(actual, expected, rel * std::max(std::fabs(expected), scale)) << what;
}

// The solver's error lines since the problem was defined, after checking
// that nothing went to standard output (the capture is ended here).
inline std::string Solver_Error_Lines() {
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the solver wrote to standard output";
    std::string text;
    for (const std::string& line : Solver_Module.Solver_Errors) text += line;
    return text;
}
