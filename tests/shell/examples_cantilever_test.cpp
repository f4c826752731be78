// The floor beam with a cantilever of examples/cantilever-plates, reinforced
// over its support by two steel plates on dowels, read back and calculated,
// against a structural engineer's hand calculation. The beam on two
// supports with an overhang is statically determinate, so
//  - a load w on [x1, x2] gives R_C = w (x2 - x1) (x1 + x2) / (2 L) and
//    R_A = w (x2 - x1) - R_C;
//  - at every section of the reinforced zone the moments of timber and both
//    plates add up to the moment of statics, whatever their stiffness;
//  - the self weight and build-up G lie on the whole beam, the imposed load
//    is one case on the span and one on the cantilever, each taken where it
//    is unfavourable: 1.35 G + 1.5 Q (DIN EN 1990 (6.10) with the German
//    annex) with Q on the span alone governs the span's bending and the
//    shear at A; kmod = 0.8 (medium-term, service class 1), gamma_M = 1.3
//    (Table NA.2);
//  - in the unreinforced span the bending utilisation is M / W / (kmod
//    fm,k / gamma_M) with kh = 1 (h = 240 mm >= 150 mm, DIN EN 1995-1-1
//    (3.1)) and the shear utilisation 1.5 V / (kcr b h) / (kmod fv,k /
//    gamma_M) with kcr = 2.0 / fv,k (the annex's NA.6.1.7) at the support;
//  - over the support each plate carries its own moment M_p at a stress
//    M_p / (t h^2 / 6) against fy = 235 N/mm2 with gamma_M0 = 1.0
//    (DIN EN 1993-1-1 with its annex).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "example_results.h"
#include "model/loads.h"
#include "shell_fixture.h"
#include "solver/solver.h"

namespace examples_cantilever_tests {
namespace {

// Solver result of a component at the first result point at x.
double beam_value(int slot, double x, int component) {
    auto& r = Beam_Results_For_Update();
    const int off = Get_Result_Component_Offset(component, 1);
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-6) return r.at(slot, j, off);
    ADD_FAILURE() << "no result point at x = " << x;
    return NAN;
}

TEST_F(ShellTest, CantileverWithSteelPlatesAgainstTheHandCalculation) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP";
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
    ASSERT_EQ(s.Component_Variant, VARIANT_REINFORCED_BEAM);
    ASSERT_EQ(Count_Bars(), 5);
    const double L = 5.0, c = 1.5;
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->start_x + Bar_At_Index(0)->length + Bar_At_Index(1)->length, L);
    EXPECT_DOUBLE_EQ(Bar_At_Index(2)->length + Bar_At_Index(3)->length, c);
    for (int i : {1, 2}) {
        const TimberElement& e = *Bar_At_Index(i)->element;
        EXPECT_EQ(e.left.kind, REINF_PLATE);
        EXPECT_EQ(e.right.kind, REINF_PLATE);
    }
    const double b = s.section_width * 10, h = s.section_height * 10;   // mm
    const ReinforcementSide& plate = Bar_At_Index(1)->element->left;
    const double t = plate.b * 10, hp = plate.h * 10;                    // mm

    // The loads: self weight from the specific weight over b h and the
    // floor build-up over the whole beam; the imposed load on the span and
    // on the cantilever.
    struct Case {
        const Lastfall* lc = nullptr;
        double w = 0, x1 = 0, x2 = 0;
    };
    Case lg, lqs, lqc;
    for (const auto& act : Einw_Action_List()->actions) {
        ASSERT_EQ(act->load_cases.size(), act->category == 1 ? 1u : 2u);
        for (const auto& lc : act->load_cases) {
            Case k{lc.get()};
            for (const auto& p : lc->pictures)
                if (const LineLoad* l = Line_Load_Of(p.get())) {
                    k.w += (l->kind >> 8) == LOAD_SELF_WEIGHT ? l->qa * b * h / 1e6 : l->qa;
                    k.x1 = l->x_start;
                    k.x2 = l->x_start + l->length;
                }
            (act->category == 1 ? lg : k.x1 < L ? lqs : lqc) = k;
        }
    }
    ASSERT_TRUE(lg.lc && lqs.lc && lqc.lc);
    const double g = lg.w, q = lqs.w;
    EXPECT_NEAR(g, 4.2 * 0.12 * 0.24 + 2.0, 1e-9);
    EXPECT_NEAR(q, 1.875, 1e-9);
    EXPECT_NEAR(lqc.w, q, 1e-9);
    for (const Case& k : {lg, lqs, lqc}) EXPECT_DOUBLE_EQ(k.x2 - k.x1, k.lc == lg.lc ? L + c : k.lc == lqs.lc ? L : c);

    ASSERT_EQ(Run_Calculation(), 1);
    const double tol = 1e-3;   // 0.1 % on forces
    for (const Case& k : {lg, lqs, lqc}) {
        const double w = k.w, P = w * (k.x2 - k.x1);
        const int slot = Find_Solver_Load_Case_Slot(k.lc);
        ASSERT_GE(slot, 0);
        const double RC = P * (k.x1 + k.x2) / (2 * L), RA = P - RC;
        EXPECT_NEAR(Support_Reaction(slot, 0.0), RA, tol * std::fabs(RA) + 1e-9);
        EXPECT_NEAR(Support_Reaction(slot, L), RC, tol * RC);
        // Timber and plates together carry the moment of statics: of the
        // loads left of x in the span, right of x over the cantilever.
        for (double x : {4.35, L, 5.55, 6.0}) {
            const double u = std::clamp(x, k.x1, k.x2);
            const double M = x <= L ? RA * x - w * (x > k.x1 ? ((x - k.x1) * (x - k.x1) - (x - u) * (x - u)) / 2 : 0)
                                    : -w * (x < k.x2 ? ((k.x2 - x) * (k.x2 - x) - (u - x) * (u - x)) / 2 : 0);
            const double sum = beam_value(slot, x, RC_ROTATION_Y) + beam_value(slot, x, RC_LEFT_ROTATION) +
                               beam_value(slot, x, RC_RIGHT_ROTATION);
            EXPECT_NEAR(sum, M, tol * std::fabs(M) + 1e-9) << "x = " << x;
        }
    }

    // The load-bearing check.
    const ResultBuffer& r = Check_Run_State().EC5_Results;
    const ResultBlock* block = r.Block(CHECK_TYPE_EC5_ULS);
    ASSERT_TRUE(block);
    const double wd = 1.35 * g + 1.5 * q;
    const double kmod = 0.8, gamma_M = 1.3, fm_k = 24, fv_k = 4.0;
    const double RA = wd * L / 2 - 1.35 * g * c * c / (2 * L);   // Q on the span alone
    auto point = [&](double x) {
        for (int i = 0; i < r.n_b; ++i)
            if (std::fabs(r.x_beam[static_cast<std::size_t>(i)] - x) < 1e-6) return static_cast<std::size_t>(i);
        ADD_FAILURE() << "no check point at x = " << x;
        return std::size_t{0};
    };
    auto main_value = [&](double x, int value) { return (*block)[STORE_MAIN + value][point(x)]; };
    // Bending in the span at the result point next to the maximum (x0 = RA / wd).
    const double x0 = RA / wd;
    const double xm = std::round(x0 * 10) / 10;
    const double M = RA * xm - wd * xm * xm / 2;   // kNm
    const double sigma = M * 1e6 / (b * h * h / 6);
    EXPECT_NEAR(main_value(xm, RV_KMOD), kmod, 1e-12);
    EXPECT_NEAR(main_value(xm, RV_SIGMA_ABS), sigma, tol * sigma);
    EXPECT_NEAR(main_value(xm, RV_ETA_SECTION), sigma / (kmod * fm_k / gamma_M), 5e-4);
    // Shear at the end support.
    const double tau = 1.5 * RA * 1e3 / (2.0 / fv_k * b * h);
    EXPECT_NEAR(main_value(0.0, RV_TAU), tau, tol * tau);
    EXPECT_NEAR(main_value(0.0, RV_ETA_SHEAR), tau / (kmod * fv_k / gamma_M), 5e-4);

    // The plates over the support under the design loads: the solver's share
    // of each plate at its own stress against the steel's yield strength,
    // the largest of 1.35 G or 1.0 G with 1.5 Q on the span, the
    // cantilever, both or neither.
    {
        auto plate = [&](const Case& k) { return beam_value(Find_Solver_Load_Case_Slot(k.lc), L, RC_LEFT_ROTATION); };
        const double Mg = plate(lg), Ms = plate(lqs), Mc = plate(lqc);
        double Mp = 0;
        for (double gG : {1.0, 1.35})
            for (double s : {0.0, 1.5})
                for (double cq : {0.0, 1.5}) Mp = std::max(Mp, std::fabs(gG * Mg + s * Ms + cq * Mc));
        const double sigma_p = Mp * 1e6 / (t * hp * hp / 6);
        const std::size_t i = point(L);
        EXPECT_NEAR((*block)[STORE_STEEL_LEFT + RV_SIGMA_MAX][i], sigma_p, tol * sigma_p);
        EXPECT_NEAR((*block)[STORE_STEEL_LEFT + RV_ETA_TOTAL][i], sigma_p / 235.0, 5e-4);
        EXPECT_NEAR((*block)[STORE_STEEL_RIGHT + RV_ETA_TOTAL][i], sigma_p / 235.0, 5e-4);
    }
    EXPECT_TRUE(Written_Bytes() == original) << "the component written again differs from " << input;
}

}  // namespace
}  // namespace examples_cantilever_tests
