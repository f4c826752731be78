// The reference components of examples/ read back by the program, calculated
// and compared with the continuous beam by hand: for two equal spans under a
// uniform load q the three-moment equation gives M_B = -qL^2/8 over the
// middle support and R_A = R_C = 0.375 qL, R_B = 1.25 qL. Each component
// written again unchanged gives its own bytes.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/calc_driver.h"
#include "model/loads.h"
#include "shell_fixture.h"
#include "solver/solver.h"

namespace {

struct Example {
    const char* folder;
    int norm;
};

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string written_bytes() {
    std::FILE* f = std::tmpfile();
    if (!f) return {};
    std::string out;
    if (Write_Input_File(f) == 0) {
        std::rewind(f);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    }
    std::fclose(f);
    return out;
}

// Two-span solver results at x of the load case's slot.
double beam_value(int slot, double x, int component, int block) {
    auto& r = Beam_Results_For_Update();
    const int off = Get_Result_Component_Offset(component, block);
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-9) return r.at(slot, j, off);
    ADD_FAILURE() << "no result point at x = " << x;
    return NAN;
}
double reaction(int slot, double x) {
    auto& r = const_cast<SolverResultSet&>(Get_Support_Results());
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-9) return -r.at(slot, j, Get_Result_Component_Offset(RC_DEFLECTION, 1));
    ADD_FAILURE() << "no support point at x = " << x;
    return NAN;
}

class ExampleTest : public ShellTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleTest, PermanentLoadByTheThreeMomentEquationAndUnchangedResave) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/" + GetParam().folder + "/beam-.INP";
    const std::string original = file_bytes(input);
    ASSERT_FALSE(original.empty()) << input;

    Init_App_State();
    {
        std::FILE* f = std::fopen(input.c_str(), "rb");
        ASSERT_TRUE(f);
        EXPECT_EQ(Read_Input_File(f), 0);
        std::fclose(f);
    }
    const ComponentSettings& s = Component_Settings();
    EXPECT_EQ(s.Design_Norm, GetParam().norm);
    EXPECT_EQ(s.service_class, 1);
    ASSERT_EQ(Count_Bars(), 3);
    const double L = Bar_At_Index(0)->length;
    EXPECT_DOUBLE_EQ(L, 6.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, L);

    // The permanent action: self weight from the specific weight over the
    // section, and the roofing, both uniform over the two spans.
    LoadModel* model = Einw_Action_List().get();
    ASSERT_TRUE(model);
    const Lastfall* g = nullptr;
    double q = 0;
    for (const auto& a : model->actions) {
        if (a->category != 1) continue;
        ASSERT_EQ(a->load_cases.size(), 1u);
        g = a->load_cases.at(0).get();
        for (const auto& p : g->pictures) {
            const LineLoad* l = Line_Load_Of(p.get());
            ASSERT_TRUE(l);
            EXPECT_EQ(l->qa, l->qe);
            const bool self_weight = (l->kind >> 8) == LOAD_SELF_WEIGHT;
            q += self_weight ? l->qa * s.section_width / 100 * s.section_height / 100 : l->qa;
        }
    }
    ASSERT_TRUE(g);
    ASSERT_GT(q, 0);

    // Read and written again the component is unchanged (before the
    // calculation: the checks write raised support widths and effective
    // lengths back into the bars).
    EXPECT_TRUE(written_bytes() == original) << "the component written again differs from " << input;

    ASSERT_EQ(Run_Calculation(), 1);
    int slot = Find_Solver_Load_Case_Slot(g);
    if (slot < 0 && model->permanent_sum) slot = Find_Solver_Load_Case_Slot(model->permanent_sum->load_cases.at(0).get());
    ASSERT_GE(slot, 0);
    const double tol = 1e-3;  // 0.1 % on forces
    EXPECT_NEAR(beam_value(slot, L, RC_ROTATION_Y, 1), -q * L * L / 8, tol * q * L * L / 8);
    EXPECT_NEAR(reaction(slot, 0.0), 0.375 * q * L, tol * 0.375 * q * L);
    EXPECT_NEAR(reaction(slot, L), 1.25 * q * L, tol * 1.25 * q * L);
    EXPECT_NEAR(reaction(slot, 2 * L), 0.375 * q * L, tol * 0.375 * q * L);
}

INSTANTIATE_TEST_SUITE_P(ReferenceComponents, ExampleTest,
                         ::testing::Values(Example{"two-span", NORM_EC5}, Example{"two-span-din1052", NORM_DIN1052}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
