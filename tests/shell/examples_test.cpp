// The reference components of examples/ read back by the program, calculated
// and compared with the continuous beam by hand: for two equal spans under a
// uniform load q the three-moment equation gives M_B = -qL^2/8 over the
// middle support and R_A = R_C = 0.375 qL, R_B = 1.25 qL, and the governing
// collective, bending and shear at the middle support follow by hand under
// both design codes; the floor of joists against the closed-form frequency
// of DIN EN 1995-1-1 (7.5), its bending, shear and deflections. Each
// component written again unchanged gives its own bytes.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "checks/point_records.h"
#include "checks/result_buffers.h"
#include "checks/vibration_check.h"
#include "example_results.h"
#include "model/loads.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "report/vibration.h"
#include "shell_fixture.h"
#include "solver/solver.h"

namespace examples_tests {
namespace {

struct Example {
    const char* folder;
    int norm;
};

// Two-span solver results at x of the load case's slot.
double beam_value(int slot, double x, int component, int block) {
    auto& r = Beam_Results_For_Update();
    const int off = Get_Result_Component_Offset(component, block);
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-9) return r.at(slot, j, off);
    ADD_FAILURE() << "no result point at x = " << x;
    return NAN;
}

class ExampleTest : public ShellTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleTest, HandCalculationOfTheTwoSpanRoofBeamAndUnchangedResave) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/" + GetParam().folder + "/beam-.INP";
    const std::string original = Read_All(input);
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
    EXPECT_TRUE(Written_Bytes() == original) << "the component written again differs from " << input;

    ASSERT_EQ(Run_Calculation(), 1);
    int slot = Find_Solver_Load_Case_Slot(g);
    if (slot < 0 && model->permanent_sum) slot = Find_Solver_Load_Case_Slot(model->permanent_sum->load_cases.at(0).get());
    ASSERT_GE(slot, 0);
    const double tol = 1e-3;  // 0.1 % on forces
    EXPECT_NEAR(beam_value(slot, L, RC_ROTATION_Y, 1), -q * L * L / 8, tol * q * L * L / 8);
    EXPECT_NEAR(Support_Reaction(slot, 0.0), 0.375 * q * L, tol * 0.375 * q * L);
    EXPECT_NEAR(Support_Reaction(slot, L), 1.25 * q * L, tol * 1.25 * q * L);
    EXPECT_NEAR(Support_Reaction(slot, 2 * L), 0.375 * q * L, tol * 0.375 * q * L);

    // The governing collective by hand: every combination of DIN EN 1990
    // (6.10) (DIN 1055-100 alike) with gamma_G = 1.35 (1.0 favourable),
    // gamma_Q = 1.5, psi0 = 0.5 for snow and 0.6 for wind, each with the
    // kmod of its shortest action (permanent 0.6, snow and wind short-term
    // 0.9, service class 1). All actions are uniform over both spans, so
    // every effect is proportional to the total load and the largest q_d /
    // kmod governs everywhere: 1.35 G + 1.5 S + 0.9 W with kmod = 0.9.
    // Snow may come as alternatives (full, and each span alone): over the
    // middle support the full load case governs, the first of the action.
    double snow = 0, wind = 0;
    for (const auto& a : model->actions) {
        if (a->category == 1) continue;
        ASSERT_FALSE(a->load_cases.empty());
        double sum = 0;
        for (const auto& p : a->load_cases.front()->pictures)
            if (const LineLoad* l = Line_Load_Of(p.get())) sum += l->qa;
        (a->psi_type == 7 ? snow : wind) = sum;
    }
    EXPECT_NEAR(snow, 0.8 * 0.89 * 2.5, 1e-9);
    EXPECT_NEAR(wind, 0.2 * 0.65 * 2.5, 1e-9);
    struct Combination {
        double q_d, kmod;
    };
    const Combination combinations[] = {
        {1.35 * q, 0.6},
        {1.0 * q, 0.6},
        {1.35 * q + 1.5 * snow, 0.9},
        {1.35 * q + 1.5 * wind, 0.9},
        {1.35 * q + 1.5 * snow + 1.5 * 0.6 * wind, 0.9},
        {1.35 * q + 1.5 * wind + 1.5 * 0.5 * snow, 0.9},
    };
    Combination governing = combinations[0];
    for (const Combination& c : combinations)
        if (c.q_d / c.kmod > governing.q_d / governing.kmod) governing = c;
    EXPECT_NEAR(governing.q_d, 1.35 * q + 1.5 * snow + 0.9 * wind, 1e-12);

    // Bending over the middle support, M = q_d L^2 / 8, and shear there,
    // V = 0.625 q_d L, of GL24h 14/28 cm: fm,k = 24, with kh of glulam
    // (DIN EN 1995-1-1 (3.2): (600/h)^0.1 <= 1.1; DIN 1052: (600/h)^0.14 <=
    // 1.1), gamma_M = 1.3; shear by DIN EN 1995-1-1 (6.13) with kcr = 2.5 /
    // fv,k of glulam (annex) and fv,k = 3.5 (EN 14080), by DIN 1052 on the
    // whole width with fv,k = 2.5 (Table F.9).
    const bool ec5 = GetParam().norm == NORM_EC5;
    const ResultBuffer& rb = ec5 ? Check_Run_State().EC5_Results : Check_Run_State().Din1052_Results;
    const ResultBlock* uls = rb.Block(ec5 ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS);
    ASSERT_TRUE(uls);
    std::size_t at_b = 0;
    bool found = false;
    for (int k = 0; k < rb.n_b && !found; ++k)
        if (std::fabs(rb.x_beam[static_cast<std::size_t>(k)] - L) < 1e-6) {
            at_b = static_cast<std::size_t>(k);
            found = true;
        }
    ASSERT_TRUE(found);
    const double b = s.section_width * 10, h = s.section_height * 10;   // mm
    const double M = governing.q_d * L * L / 8, V = 0.625 * governing.q_d * L;
    const double sigma = M * 1e6 / (b * h * h / 6);
    const double kh = std::min(std::pow(600 / h, ec5 ? 0.1 : 0.14), 1.1);
    const double fm_d = governing.kmod * kh * 24 / 1.3;
    const double fv_k = ec5 ? 3.5 : 2.5, b_shear = ec5 ? 2.5 / 3.5 * b : b;
    const double tau = 1.5 * V * 1e3 / (b_shear * h), fv_d = governing.kmod * fv_k / 1.3;
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_KMOD][at_b], governing.kmod, 1e-12);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_SIGMA_ABS][at_b], sigma, 1e-3 * sigma);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_SECTION][at_b], sigma / fm_d, 5e-4);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_TAU][at_b], tau, 1e-3 * tau);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_SHEAR][at_b], tau / fv_d, 5e-4);
    EXPECT_NEAR((*uls)[MAX_BEAM][at_b], sigma / fm_d, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(ReferenceComponents, ExampleTest,
                         ::testing::Values(Example{"two-span", NORM_EC5}, Example{"two-span-din1052", NORM_DIN1052}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The floor of solid-timber joists: one span under the area loads, its
// first natural frequency by DIN EN 1995-1-1 (7.5),
//   f1 = pi / (2 L^2) sqrt((EI)_l / m),
// with (EI)_l the joists' bending stiffness per metre of floor (E0,mean of
// C24 = 11000 N/mm^2, EN 338) and m the mass of the permanent load per m^2;
// and the bending moment of the joist under its share of the floor.
constexpr double FLOOR_IMPOSED_KN_M2 = 1.5;   // category A2

TEST_F(ShellTest, FloorJoistsFrequencyByTheClosedForm) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP";
    const std::string original = Read_All(input);
    ASSERT_FALSE(original.empty()) << input;
    Open_Component(input, "173");
    const ComponentSettings& s = Component_Settings();
    ASSERT_EQ(s.Component_Variant, VARIANT_FLOOR);
    ASSERT_EQ(Count_Bars(), 2);
    const double L = Bar_At_Index(0)->length;
    ASSERT_DOUBLE_EQ(L, 4.5);
    const double spacing = s.joist_spacing;
    ASSERT_GT(spacing, 0);

    // The permanent area load of the example.
    double g = 0;
    for (const auto& a : Einw_Action_List()->actions) {
        if (a->category != 1) continue;
        for (const auto& lc : a->load_cases)
            for (const auto& p : lc->pictures)
                if (const LineLoad* l = Line_Load_Of(p.get())) g += l->qa;
    }
    ASSERT_GT(g, 0);
    double imposed = 0;
    for (const auto& a : Einw_Action_List()->actions)
        if (a->category != 1)
            for (const auto& lc : a->load_cases)
                for (const auto& p : lc->pictures)
                    if (const LineLoad* l = Line_Load_Of(p.get())) imposed += l->qa;
    EXPECT_EQ(imposed, FLOOR_IMPOSED_KN_M2);

    ASSERT_EQ(Run_Calculation(), 1);
    Run_Design_Checks(1);
    const FloorVibrationResults& r = Floor_Vibration_State().results;

    const double b = s.section_width / 100, h = s.section_height / 100;   // m
    const double EI_per_m = 11000e6 * b * h * h * h / 12 / spacing / 1e6;   // MNm^2/m
    const double m = g * 1000 / 9.81;                                       // kg/m^2
    const double pi = std::acos(-1.0);
    const double f1 = pi / (2 * L * L) * std::sqrt(EI_per_m * 1e6 / m);
    EXPECT_NEAR(r.mass, m, 0.005 * m);
    EXPECT_NEAR(r.frequency, f1, 0.005 * f1);
    EXPECT_GE(r.frequency, 8.0);   // the floor is in the range of 7.3.3

    // The joist under its share q = g s of the permanent load: at the result
    // point x = 2.2 m next to mid-span, M = q x (L - x) / 2.
    const Lastfall* lg = nullptr;
    for (const auto& a : Einw_Action_List()->actions)
        if (a->category == 1) lg = a->load_cases.at(0).get();
    ASSERT_TRUE(lg);
    const int slot = Find_Solver_Load_Case_Slot(lg);
    if (slot >= 0) {
        const double q = g * spacing;
        const double x = 2.2, M = q * x * (L - x) / 2;
        EXPECT_NEAR(beam_value(slot, x, RC_ROTATION_Y, 1), M, 1e-3 * M);
    }
    // The checks of the joist: the governing collective 1.35 G + 1.5 Q
    // (DIN EN 1990 (6.10), the only variable action leads) with kmod = 0.8
    // (medium-term, service class 1), gamma_M = 1.3, kh = 1 (h = 240 mm), at
    // x = 2.2 m in bending and at the support in shear (kcr = 2.0 / fv,k of
    // solid softwood by the annex); the deflections by the annex's rules
    // (NCI to 7.2): w_inst of the characteristic combination G + Q, w_fin =
    // w_inst + kdef (G + psi2 Q) with kdef = 0.6 and psi2 = 0.3 (category A),
    // w_net,fin the same without precamber, against l/300, l/200, l/300, with
    // w(x) = q x (L^3 - 2 L x^2 + x^3) / (24 E I) of the simply supported beam.
    {
        const ResultBuffer& rb = Check_Run_State().EC5_Results;
        auto point = [&](double x) {
            for (int k = 0; k < rb.n_b; ++k)
                if (std::fabs(rb.x_beam[static_cast<std::size_t>(k)] - x) < 1e-6) return static_cast<std::size_t>(k);
            ADD_FAILURE() << "no check point at x = " << x;
            return std::size_t{0};
        };
        const double q_joist = FLOOR_IMPOSED_KN_M2 * spacing, g_joist = g * spacing;   // kN/m
        const double wd = 1.35 * g_joist + 1.5 * q_joist;
        const double b_mm = s.section_width * 10, h_mm = s.section_height * 10;
        const double x = 2.2, M = wd * x * (L - x) / 2, V = wd * L / 2;
        const double sigma = M * 1e6 / (b_mm * h_mm * h_mm / 6);
        const double tau = 1.5 * V * 1e3 / (2.0 / 4.0 * b_mm * h_mm);
        const ResultBlock* uls = rb.Block(CHECK_TYPE_EC5_ULS);
        ASSERT_TRUE(uls);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_KMOD][point(x)], 0.8, 1e-12);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_SIGMA_ABS][point(x)], sigma, 1e-3 * sigma);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_TOTAL][point(x)], sigma / (0.8 * 24 / 1.3), 5e-4);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_TAU][point(0)], tau, 1e-3 * tau);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_SHEAR][point(0)], tau / (0.8 * 4.0 / 1.3), 5e-4);

        const double EI = 11000.0 * b_mm * h_mm * h_mm * h_mm / 12 / 1e9;   // kNm2
        auto w_mm = [&](double q) { return 1000 * q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI); };
        const double kdef = 0.6, psi2 = 0.3;
        const double w_inst = w_mm(g_joist) + w_mm(q_joist);
        const double w_fin = w_inst + kdef * (w_mm(g_joist) + psi2 * w_mm(q_joist));
        const ResultBlock* d = rb.Block(CHECK_TYPE_EC5_DEFLECTION);
        ASSERT_TRUE(d);
        ASSERT_GE(d->result_values, 11);
        auto value = [&](int v) { return (*d)[d->Result_Array(v)][point(x)]; };
        EXPECT_NEAR(value(1), w_inst, 1e-3 * w_inst);
        EXPECT_NEAR(value(2), 1000 * L / 300, 1e-9);
        EXPECT_NEAR(value(4), w_fin, 1e-3 * w_fin);
        EXPECT_NEAR(value(5), 1000 * L / 200, 1e-9);
        EXPECT_NEAR(value(7), w_fin, 1e-3 * w_fin);
        EXPECT_NEAR(value(8), 1000 * L / 300, 1e-9);
        EXPECT_NEAR(value(10), w_fin / (1000 * L / 300), 5e-4);
    }
    EXPECT_TRUE(Written_Bytes() == original) << "the component written again differs from " << input;
}

// The number printed after `label` (code page 850 bytes), NaN when absent.
double printed(const std::string& text, const std::string& label) {
    const auto at = text.find(label);
    if (at == std::string::npos) return NAN;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The chapter "Schwingnachweisergebnisse" of the joist floor states the
// values the check used, each against the hand values of DIN EN 1995-1-1,
// 7.3.3: (EI)_l of the joists per metre (E0,mean = 11000 N/mm^2 of C24,
// EN 338), the mass of the permanent load (the quasi-permanent share of the
// imposed load is switched off in the example), f1 by (7.5), and the
// deflection of one joist under the point load of 1 kN, w = F L^3 / (48 EI).
TEST_F(ShellTest, FloorJoistsVibrationPrintStatesTheValuesOfTheCheck) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP";
    Open_Component(input, "173");
    const ComponentSettings& s = Component_Settings();
    ASSERT_EQ(s.Component_Variant, VARIANT_FLOOR);
    ASSERT_EQ(s.quasi_permanent_part, 0);
    double g = 0;
    for (const auto& a : Einw_Action_List()->actions)
        if (a->category == 1)
            for (const auto& lc : a->load_cases)
                for (const auto& p : lc->pictures)
                    if (const LineLoad* l = Line_Load_Of(p.get())) g += l->qa;
    ASSERT_EQ(Run_Calculation(), 1);
    Run_Design_Checks(1);
    KavStream out;
    Dru_Print_Vibration_Check(&out, VIBRATION_EXPLAIN_CODE);
    const std::string t = out.Text();

    const double L = 4.5, sp = s.joist_spacing;
    const double b = s.section_width / 100, h = s.section_height / 100;   // m
    const double I_per_m = b * h * h * h / 12 / sp;                        // m^4/m
    const double EI = 11000 * I_per_m;                                     // MNm^2/m
    const double m = g * 1000 / 9.81;                                      // kg/m^2
    const double f1 = std::acos(-1.0) / (2 * L * L) * std::sqrt(EI * 1e6 / m);
    const double w = 1.0 * L * L * L / (48 * EI * 1000 * sp) * 1000;        // mm under 1 kN
    EXPECT_NEAR(printed(t, Cp850("E╬\\längs╬r = ")), 11000, 0.5);
    EXPECT_NEAR(printed(t, Cp850("I╬\\längs╬r = ")), I_per_m * 1e12, 0.5);   // mm^4 per m
    EXPECT_NEAR(printed(t, "m = "), m, 0.05 + 1e-3 * m);
    EXPECT_NEAR(printed(t, Cp850("EI╬\\längs╬r = ")), EI, 1e-6 + 1e-4 * EI);
    EXPECT_NEAR(printed(t, Cp850("b╬\\ef╬r = ")), sp, 5e-4);   // one joist carries the point load
    EXPECT_NEAR(printed(t, Cp850("f╬\\e╬r = ")), f1, 5e-4 + 1e-3 * f1);
    EXPECT_NEAR(printed(t, "w(1kN) = "), w, 5e-3);
    ASSERT_GE(f1, 8.0);
    // v by the check's own relation for joists, the limit b^(f1 zeta - 1)
    // of (7.4) with b = 100 for a = 1.5 mm/kN.
    const double v_lim = std::pow(100.0, f1 * s.damping_ratio - 1) * 1000;   // mm/s
    EXPECT_NEAR(printed(t, Cp850("v╬\\grenz╬r = ")), v_lim, 2e-3 + 1e-3 * v_lim);
    EXPECT_EQ(t.find(Cp850("nicht berechnet")), std::string::npos);
    EXPECT_NE(t.find(Cp850("Nachweis erfüllt!")), std::string::npos);
}

}  // namespace
}  // namespace examples_tests
