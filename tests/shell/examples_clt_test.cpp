// The CLT floor of examples/clt-floor (catalogue product "CLT 200/5s": five
// layers of 40 mm C24, the outer and the middle layer along the span), a
// 1 m strip on one span of 5.5 m with 60 minutes of fire from below, read
// back and calculated, against the hand calculation:
//  - reactions wL/2 and the design moment of 1.35 G + 1.5 Q (DIN EN 1990
//    (6.10) with the German annex) at mid-span;
//  - the bending stress of the full section from the layers along the span
//    only (I = sum of b t^3/12 + b t z^2, E equal in all of them);
//  - the residual section after charring: the maker's rate beta = 0.7
//    mm/min chars the first layer of 40 mm through after 40/0.7 = 57.1 min,
//    the layer falls off and the next one chars at twice the rate for the
//    remaining 2.9 min (4 mm), plus k0 d0 = 7 mm (DIN EN 1995-1-2 4.2.2,
//    k0 = 1 from 20 min): d_ef = 51 mm, leaving 40 / 40 / 40 / 29 mm with two
//    layers along the span; the stress of the fire collective G + psi2 Q
//    (DIN EN 1990 (6.11b), psi2,1 by the German annex to DIN EN 1991-1-2) on
//    that section, against kfi fm,k with kfi = 1.15 and gamma_M,fi = 1.0;
//  - the first natural frequency of the floor by the closed form (7.5).

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "checks/vibration_check.h"
#include "example_results.h"
#include "model/loads.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "report/vibration.h"
#include "shell_fixture.h"
#include "solver/solver.h"

namespace examples_clt_tests {
namespace {

// Second moment (mm4) of the layers along the span of a strip 1000 mm wide,
// layers given top down with their direction (true: along the span), and
// the largest distance of a fibre along the span from their centroid.
struct Layers {
    double I = 0, z_max = 0;
};
Layers along_span(const std::vector<std::pair<double, bool>>& layers) {
    double z = 0, A = 0, S = 0;
    std::vector<std::pair<double, double>> along;   // top, bottom
    for (auto [t, x] : layers) {
        if (x) {
            along.push_back({z, z + t});
            A += t;
            S += t * (z + t / 2);
        }
        z += t;
    }
    const double zc = S / A;
    Layers out;
    for (auto [top, bottom] : along) {
        const double t = bottom - top, zm = (top + bottom) / 2;
        out.I += 1000 * (t * t * t / 12 + t * (zm - zc) * (zm - zc));
        out.z_max = std::max({out.z_max, std::fabs(top - zc), std::fabs(bottom - zc)});
    }
    return out;
}

TEST_F(ShellTest, CltFloorWithFireAgainstTheHandCalculation) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/clt-floor/beam-.INP";
    const std::string original = Read_All(input);
    ASSERT_FALSE(original.empty()) << input;
    Open_Component(input, "173");
    const ComponentSettings& s = Component_Settings();
    ASSERT_EQ(s.Component_Variant, VARIANT_FLOOR);
    ASSERT_EQ(s.floor_kind, 0);
    EXPECT_EQ(s.fire_duration, 60);
    ASSERT_EQ(Count_Bars(), 2);
    const double L = Bar_At_Index(0)->length;
    ASSERT_DOUBLE_EQ(L, 5.5);

    const Lastfall *lg = nullptr, *lq = nullptr;
    double g = 0, q = 0;   // kN/m2 on the 1 m strip
    for (const auto& act : Einw_Action_List()->actions) {
        ASSERT_EQ(act->load_cases.size(), 1u);
        const Lastfall* lc = act->load_cases.at(0).get();
        double sum = 0;
        for (const auto& p : lc->pictures)
            if (const LineLoad* l = Line_Load_Of(p.get())) sum += l->qa;
        (act->category == 1 ? lg : lq) = lc;
        (act->category == 1 ? g : q) = sum;
    }
    ASSERT_TRUE(lg && lq);
    EXPECT_NEAR(g, 0.2 * 4.2 + 1.5, 1e-9);
    EXPECT_NEAR(q, 1.5, 1e-9);

    ASSERT_EQ(Run_Calculation(), 1);
    for (const Lastfall* lc : {lg, lq}) {
        const double w = lc == lg ? g : q;
        const int slot = Find_Solver_Load_Case_Slot(lc);
        ASSERT_GE(slot, 0);
        EXPECT_NEAR(Support_Reaction(slot, 0.0), w * L / 2, 1e-3 * w * L / 2);
        EXPECT_NEAR(Support_Reaction(slot, L), w * L / 2, 1e-3 * w * L / 2);
    }

    const ResultBuffer& r = Check_Run_State().EC5_Results;
    auto at_mid = [&]() {
        for (int i = 0; i < r.n_b; ++i)
            if (std::fabs(r.x_beam[static_cast<std::size_t>(i)] - L / 2) < 1e-6) return static_cast<std::size_t>(i);
        ADD_FAILURE() << "no check point at mid-span";
        return std::size_t{0};
    };
    const std::size_t mid = at_mid();

    // Cold: the whole product, three layers along the span.
    const Layers full = along_span({{40, true}, {40, false}, {40, true}, {40, false}, {40, true}});
    EXPECT_NEAR(full.I, 5.28e8, 1e3);
    const double Md = (1.35 * g + 1.5 * q) * L * L / 8;
    const double sigma = Md * 1e6 * full.z_max / full.I;
    const ResultBlock* uls = r.Block(CHECK_TYPE_EC5_ULS);
    ASSERT_TRUE(uls);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_KMOD][mid], 0.8, 1e-12);   // medium-term governs
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_SIGMA_ABS][mid], sigma, 1e-3 * sigma);
    EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_TOTAL][mid], sigma / (0.8 * 24 / 1.3), 5e-4);

    // Fire: the residual section.
    const Layers residual = along_span({{40, true}, {40, false}, {40, true}, {29, false}});
    const ResultBlock* fire = r.Block(CHECK_TYPE_EC5_FIRE);
    ASSERT_TRUE(fire);
    EXPECT_NEAR(residual.I, 1.3867e8, 1e4);   // two layers 40 mm, 80 mm apart
    const double psi2 = 0.3;                  // category A
    const double Mfi = (g + psi2 * q) * L * L / 8;
    const double sigma_fi = Mfi * 1e6 * residual.z_max / residual.I;
    EXPECT_NEAR((*fire)[STORE_MAIN + RV_KMOD][mid], 1.0, 1e-12);
    EXPECT_NEAR((*fire)[STORE_MAIN + RV_SIGMA_ABS][mid], sigma_fi, 1e-3 * sigma_fi);
    EXPECT_NEAR((*fire)[STORE_MAIN + RV_ETA_TOTAL][mid], sigma_fi / (1.15 * 24 / 1.0), 5e-4);
    // The floor's first natural frequency by DIN EN 1995-1-1 (7.5),
    // f1 = pi / (2 L^2) sqrt((EI)_l / m), with the bending stiffness of the
    // layers along the span per metre and the mass of the permanent load.
    const FloorVibrationResults& v = Floor_Vibration_State().results;
    const double m = g * 1000 / 9.81;                       // kg/m2
    const double EI_l = 11000.0 * full.I / 1e6;             // Nm2 per m (E in N/mm2, I in mm4 per m)
    const double f1 = std::acos(-1.0) / (2 * L * L) * std::sqrt(EI_l / m);
    EXPECT_NEAR(v.mass, m, 0.005 * m);
    EXPECT_NEAR(v.frequency, f1, 0.005 * f1);
    // The chapter "Schwingnachweisergebnisse" states these values: E and I
    // of the layers along the span (per metre), m, f1, and the deflection
    // under 1 kN on the width b_ef = L/1.1 ((EI)_B/(EI)_l)^(1/4) with (EI)_B
    // of the cross layers; v by (7.6) from the n40 it states.
    {
        KavStream out;
        Dru_Print_Vibration_Check(&out, VIBRATION_EXPLAIN_CODE);
        const std::string t = out.Text();
        auto printed = [&](const std::string& label) {
            const auto at = t.find(label);
            return at == std::string::npos ? NAN : std::strtod(t.c_str() + at + label.size(), nullptr);
        };
        const Layers cross = along_span({{40, false}, {40, true}, {40, false}, {40, true}, {40, false}});
        const double EI_B = 11000.0 * cross.I / 1e6 / 1e6;   // MNm2 per m
        const double b_ef = L / 1.1 * std::pow(EI_B / (EI_l / 1e6), 0.25);
        const double w = L * L * L / (48 * (EI_l / 1e6) * 1000 * b_ef) * 1000;   // mm under 1 kN
        EXPECT_NEAR(printed(Cp850("E╬\\längs╬r = ")), 11000, 0.5);
        EXPECT_NEAR(printed(Cp850("I╬\\längs╬r = ")), full.I, 0.5);
        EXPECT_NEAR(printed(Cp850("I╬\\quer╬r = ")), cross.I, 0.5);
        EXPECT_NEAR(printed("m = "), m, 0.05 + 1e-3 * m);
        EXPECT_NEAR(printed(Cp850("f╬\\e╬r = ")), f1, 5e-4 + 5e-3 * f1);
        EXPECT_NEAR(printed(Cp850("b╬\\ef╬r = ")), b_ef, 5e-4 + 1e-3 * b_ef);
        EXPECT_NEAR(printed("w(1kN) = "), w, 5e-3);
        const double n40 = printed(Cp850("n╬\\40╬r = "));
        ASSERT_GT(n40, 0);
        const double B = s.room_width / 1000;
        const double vel = 4 * (0.4 + 0.6 * n40) / (v.mass * B * L + 200) * 1000;   // mm/s
        EXPECT_NEAR(printed("v = "), vel, 2e-3 + 1e-3 * vel);
        EXPECT_EQ(t.find(Cp850("nicht berechnet")), std::string::npos);
        EXPECT_NE(t.find(Cp850("Nachweis erfüllt!")), std::string::npos);
    }
    EXPECT_TRUE(Written_Bytes() == original) << "the component written again differs from " << input;
}

}  // namespace
}  // namespace examples_clt_tests
