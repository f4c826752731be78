// The three-span girder of examples/three-span-nailed read back and
// calculated, against a structural engineer's hand calculation:
//  - the effective bending stiffness of the nailed T-section by DIN EN
//    1995-1-1 Annex B (B.1)-(B.6) with K_ser of Table 7.1 (nails, not
//    predrilled: rho_m^1.5 d^0.8 / 30, rho_m of C24 = 420 kg/m3, EN 338) and
//    the effective spacing a1 / rows of the nail rows, part by part: l =
//    0.8 of each outer span of the continuous girder, the hinge's 1.0 m
//    from B a cantilever (l = 2 x 1.0 m), the 4.0 m hung on it from the
//    hinge to D a single span (l = 4.0 m);
//  - the support reactions by the force method: the hinge splits the beam
//    into two beams with an overhang, the hinge force follows from equal
//    deflections of both overhang tips (the elastic support's settlement
//    R / c included), with the mean stiffnesses of beam and spring (the
//    solver's design values E_mean / gamma_M and c / gamma_M give the same
//    forces) and the web's shear deformation (G A_w = 690 N/mm2 x 120 x
//    240 mm2); the settlement shown is R / c;
//  - the design envelopes of 1.35 G + 1.5 Q (DIN EN 1990 (6.10) with the
//    German annex), the imposed load span by span where it is unfavourable;
//  - the design shear and moment envelopes, the nail force by (B.10) where
//    the nails govern, against the nail's capacity by the annex's simplified
//    method (gamma_M = 1.1, NA.8.2.4), and the web's shear stress by (B.9),
//    with kmod = 0.8 (medium-term, service class 1) and gamma_M = 1.3.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/memory_file.h"
#include "calc/bar_input.h"
#include "model/norm.h"
#include "calc/calc_driver.h"
#include "checks/bearing_check.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "checks/point_records.h"
#include "diagrams/force_diagrams.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "example_results.h"
#include "shell_fixture.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace examples_girder_tests {
namespace {

double Beam_Value_At(int slot, double x, int component, int block) {
    auto& r = Beam_Results_For_Update();
    const int off = Get_Result_Component_Offset(component, block);
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-6) return r.at(slot, j, off);
    ADD_FAILURE() << "no result point at x = " << x;
    return NAN;
}

// Annex B of DIN EN 1995-1-1 for a web (part 2 of the annex) under a
// nailed flange (part 1), one material: gamma_1, a_1, a_2 and (EI)_ef.
struct TSection {
    double E = 11000;                 // N/mm2, E0,mean of C24
    double b1, h1, b2, h2;            // mm
    double K, s;                      // N/mm, mm
    double gamma1 = 0, a1 = 0, a2 = 0, EI = 0;   // -, mm, mm, Nmm2
    void solve(double l) {
        const double A1 = b1 * h1, A2 = b2 * h2, pi = std::acos(-1.0);
        gamma1 = 1 / (1 + pi * pi * E * A1 * s / (K * l * l));                      // (B.5)
        a2 = gamma1 * E * A1 * (h1 + h2) / (2 * (gamma1 * E * A1 + E * A2));        // (B.6)
        a1 = (h1 + h2) / 2 - a2;
        EI = E * (b1 * h1 * h1 * h1 / 12 + gamma1 * A1 * a1 * a1) + E * (b2 * h2 * h2 * h2 / 12 + A2 * a2 * a2);  // (B.1)
    }
};

// Tip deflection (downward, m) of a beam on two supports, span l (stiffness
// EIs), with an overhang a (EIo) beyond the support next to the tip, under a
// uniform load q over span and overhang and a downward tip force P; the
// support next to the tip settles by s_near (the far one not). The shear
// deformation by the unit load at the tip (its shear -a/l in the span, 1 on
// the overhang): the span's load gives nothing (its shear is antisymmetric),
// the overhang's M (1 + a/l) / GA.
double tip_deflection(double q, double P, double l, double a, double EIs, double EIo, double GA, double s_near) {
    const double M = q * a * a / 2 + P * a;   // hogging moment over the support
    return -q * l * l * l * a / (24 * EIs) + M * l * a / (3 * EIs) + q * a * a * a * a / (8 * EIo) +
           P * a * a * a / (3 * EIo) + M * (l + a) / (l * GA) + s_near * (l + a) / l;
}

// The girder is calculated in the process: its solver, envelope and check
// results go with it, so that a later test starts without them.
class GirderTest : public ShellTest {
protected:
    void TearDown() override {
        Reset_Check_Run_State();
        Reset_Support_Pressure_Max();
        Reset_Envelope_Module();
        Reset_Solver_Module();
        Reset_Bar_Values();
        Reset_Calc_State();
        ShellTest::TearDown();
    }
};

TEST_F(GirderTest, ThreeSpanNailedGirderAgainstTheHandCalculation) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP";
    const std::string original = Read_All(input);
    ASSERT_FALSE(original.empty()) << input;
    Open_Component(input, "172");
    const ComponentSettings& s = Component_Settings();
    ASSERT_EQ(s.Component_Variant, VARIANT_BUILT_UP);
    ASSERT_EQ(s.section_kind, 3);
    ASSERT_EQ(Count_Bars(), 5);
    // Spans 4.5 / 1.0 + 4.0 / 4.5 m, the hinge at 5.5 m, the spring at 9.5 m.
    const double l1 = 4.5, a = 1.0, b = 4.0, l3 = 4.5;
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, l1);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, a);
    EXPECT_DOUBLE_EQ(Bar_At_Index(2)->length, b);
    EXPECT_DOUBLE_EQ(Bar_At_Index(3)->length, l3);
    ASSERT_TRUE(Bar_At_Index(2)->element->hinge);
    ASSERT_EQ(Bar_At_Index(3)->element->fixity[0], FIXITY_SPRING);
    const double c = Bar_At_Index(3)->element->springs[0];   // kN/m
    EXPECT_EQ(c, 4000);
    const TimberElement& e = *Bar_At_Index(0)->element;

    // The section by Annex B, span by span (l = the span between supports).
    TSection t{};
    t.b1 = 10 * s.part_width[1];
    t.h1 = 10 * s.part_height[1];
    t.b2 = 10 * s.part_width[0];
    t.h2 = 10 * s.part_height[0];
    EXPECT_EQ(t.b1, 300);
    EXPECT_EQ(t.h1, 50);
    EXPECT_EQ(t.b2, 120);
    EXPECT_EQ(t.h2, 240);
    t.K = std::pow(420.0, 1.5) * std::pow(e.d, 0.8) / 30;   // 1122.6 N/mm for d = 5.5
    t.s = 1000 * e.distances[0] / e.rows;
    EXPECT_NEAR(t.s, 70.0 / 3, 1e-9);
    // The outer spans of the continuous girder take 0.8 of their length
    // (Annex B); the hinge divides the middle span: the 1.0 m from B carries
    // the hinge as a cantilever (both sides could: the shorter one does),
    // the 4.0 m from the hinge to D hangs on it and goes on over D to E: the
    // end span of the continuous beam C-D-E, 0.8 of its length.
    TSection side = t, cantilever = t, suspended = t;
    side.solve(0.8 * 1000 * l1);
    cantilever.solve(2 * 1000 * a);
    suspended.solve(0.8 * 1000 * b);
    // The web's shear stiffness (kN): G of C24 (EN 338) on the web.
    ASSERT_NEAR(s.part[0].g_mean, 690e3, 1e-6);
    const double GA = 690e3 * (t.b2 / 1000) * (t.h2 / 1000);

    // The loads: the permanent action uniform over the girder, the imposed
    // load as one load case per span (span 2 over the hinge's two bars).
    LoadModel* model = Einw_Action_List().get();
    ASSERT_TRUE(model);
    const Lastfall* lg = nullptr;
    std::vector<const Lastfall*> lq;
    double g = 0, q = 0;
    for (const auto& act : model->actions)
        for (const auto& lc : act->load_cases) {
            double sum = 0;
            for (const auto& p : lc->pictures)
                if (const LineLoad* l = Line_Load_Of(p.get())) sum += l->qa;
            if (act->category == 1) {
                lg = lc.get();
                g = sum;
            } else {
                lq.push_back(lc.get());
                q = sum;
                EXPECT_NEAR(sum, 1.875, 1e-9);
            }
        }
    ASSERT_TRUE(lg);
    ASSERT_EQ(lq.size(), 3u);
    // 1.6 kN/m2 x 1.25 m + 4.2 kN/m3 x (0.12 x 0.24 + 0.30 x 0.05) m2; 1.5 kN/m2 x 1.25 m
    EXPECT_NEAR(g, 2.0 + 4.2 * 0.0438, 1e-9);
    EXPECT_NEAR(q, 1.875, 1e-9);

    ASSERT_EQ(Run_Calculation(), 1);
    for (int i : {0, 1, 2, 3}) {
        const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_At_Index(i));
        ASSERT_TRUE(d);
        const TSection& h = i == 0 || i == 3 ? side : i == 1 ? cantilever : suspended;
        EXPECT_NEAR(d->built_up.state[0].gamma[1], h.gamma1, 1e-4) << "bar " << i;
        EXPECT_NEAR(d->built_up.state[0].EI_ef * 1e4, h.EI, 1e-4 * h.EI) << "bar " << i;
    }

    // Force method: the hinge force V (down on the left beam's tip, up on
    // the right beam's) from equal tip deflections; EI in kNm2, mean values
    // like the spring of the supporting beam. The imposed load's three span
    // cases add up to q over the whole girder.
    const double EIs = side.EI / 1e9, EIc = cantilever.EI / 1e9, EIh = suspended.EI / 1e9;
    auto R_D = [&](double w, double V) { return (w * (l3 + b) * (l3 + b) / 2 - V * (l3 + b)) / l3; };
    auto gap = [&](double w, double V) {
        const double left = tip_deflection(w, V, l1, a, EIs, EIc, GA, 0);
        const double right = tip_deflection(w, -V, l3, b, EIs, EIh, GA, R_D(w, V) / c);
        return left - right;
    };
    double RA_g = 0;
    std::vector<double> RA_q;
    for (int k : {0, 1}) {
        const double w = k == 0 ? g : q;
        const double V = -gap(w, 0) / (gap(w, 1) - gap(w, 0));
        const double RB = (w * (l1 + a) * (l1 + a) / 2 + V * (l1 + a)) / l1;
        const double RA = w * (l1 + a) + V - RB;
        const double RD = R_D(w, V);
        const double RE = w * (l3 + b) - V - RD;
        if (k == 0) RA_g = RA;
        std::vector<const Lastfall*> cases = k == 0 ? std::vector<const Lastfall*>{lg} : lq;
        auto sum = [&](double x, int component) -> double {
            double total = 0;
            for (const Lastfall* lc : cases) {
                const int slot = Find_Solver_Load_Case_Slot(lc);
                EXPECT_GE(slot, 0);
                if (slot < 0) return NAN;
                total += component < 0 ? Support_Reaction(slot, x) : Beam_Value_At(slot, x, component, 0);
            }
            return total;
        };
        const double tol = 1e-3;
        EXPECT_NEAR(sum(0.0, -1), RA, tol * RA);
        EXPECT_NEAR(sum(l1, -1), RB, tol * RB);
        EXPECT_NEAR(sum(l1 + a + b, -1), RD, tol * RD);
        EXPECT_NEAR(sum(l1 + a + b + l3, -1), RE, tol * RE);
        // The settlement of D as the report shows it (mm): R_D / c.
        const double wD = sum(l1 + a + b, RC_DEFLECTION) * Deflection_Display_Factor();
        EXPECT_NEAR(std::fabs(wD), 1000 * RD / c, tol * 1000 * RD / c);
    }
    for (const Lastfall* lc : lq) RA_q.push_back(Support_Reaction(Find_Solver_Load_Case_Slot(lc), 0.0));
    // The load-bearing check: 1.35 G (1.0 G where it relieves) and 1.5 times
    // each span's imposed load where it is unfavourable. At the end support and left of the second support the
    // nails govern: by (B.10) with the ultimate state (K_u = 2/3 K_ser, E_mean)
    // F = gamma1 E1 A1 a1 s V / (EI)ef, against kmod R_k / gamma_M with the
    // nail's R_k by the annex's simplified method NA.8.2.4,
    // sqrt(2 M_y,Rk f_h,k d), M_y,Rk = 0.3 f_u d^2.6 (f_u = 600 N/mm2),
    // f_h,k = 0.082 rho_k d^-0.3 (rho_k = 350 kg/m3), kmod = 0.8, gamma_M =
    // 1.1 (the partial factor NA.8.2.4 gives that method, printed with R_k). The web's largest shear stress by (B.9)
    // is that of the final state (E / (1 + psi2 kdef), K_u / (1 + 2 psi2
    // kdef), psi2 = 1.0 of the governing permanent action by 2.3.2.2 (2), as
    // the component gives it, kdef = 0.6).
    {
        const ResultBuffer& rb = Check_Run_State().EC5_Results;
        const ResultBlock* uls = rb.Block(CHECK_TYPE_EC5_ULS);
        ASSERT_TRUE(uls);
        auto point = [&](double x) {
            for (int k = 0; k < rb.n_b; ++k)
                if (std::fabs(rb.x_beam[static_cast<std::size_t>(k)] - x) < 1e-6) return static_cast<std::size_t>(k);
            ADD_FAILURE() << "no check point at x = " << x;
            return std::size_t{0};
        };
        const std::size_t at_a = point(0), at_b = point(l1);   // at_b: the point left of the support
        // Each span's imposed load enters where it is unfavourable (its
        // share of R_A, checked above as a sum against the force method).
        double up = 0, down = 0, MB_up = 0, MB_down = 0, VB_up = 0;
        for (std::size_t k = 0; k < RA_q.size(); ++k) {
            const double on_span_1 = k == 0 ? q : 0.0;
            const double MB = RA_q[k] * l1 - on_span_1 * l1 * l1 / 2, VB = on_span_1 * l1 - RA_q[k];
            up += std::max(RA_q[k], 0.0);
            down += std::min(RA_q[k], 0.0);
            MB_up += std::max(MB, 0.0);
            MB_down += std::min(MB, 0.0);
            VB_up += std::max(VB, 0.0);
        }
        const double VA_max = 1.35 * RA_g + 1.5 * up, VA_min = RA_g + 1.5 * down;
        EXPECT_NEAR((*uls)[GROUP_MAIN + PAIR_V + 1][at_a], VA_max, 1e-3 * VA_max);
        EXPECT_NEAR((*uls)[GROUP_MAIN + PAIR_V][at_a], VA_min, 1e-3 * VA_min);
        const double MB_g = RA_g * l1 - g * l1 * l1 / 2;
        const double MB_min = 1.35 * MB_g + 1.5 * MB_down, MB_max = MB_g + 1.5 * MB_up;
        EXPECT_NEAR((*uls)[GROUP_MAIN + PAIR_M][at_b], MB_min, 1e-3 * std::fabs(MB_min));
        EXPECT_NEAR((*uls)[GROUP_MAIN + PAIR_M + 1][at_b], MB_max, 1e-3 * std::fabs(MB_max));
        const double VB_left = 1.35 * (g * l1 - RA_g) + 1.5 * VB_up;

        const double d = e.d;
        const double My = 0.3 * 600 * std::pow(d, 2.6), fh = 0.082 * 350 * std::pow(d, -0.3);
        const double Rk = std::sqrt(2 * My * fh * d);   // N
        EXPECT_NEAR(Rk, 1693.1, 0.1);
        const double Rd = 0.8 * Rk / 1.1;
        const double E = 11000, A1 = t.b1 * t.h1, K_u = 2.0 / 3 * t.K;
        auto nail = [&](double V_kN) {
            TSection u = t;
            u.K = K_u;
            u.solve(0.8 * 1000 * l1);
            return u.gamma1 * E * A1 * u.a1 * t.s * V_kN * 1e3 / u.EI;   // N
        };
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_ETA_TOTAL][at_a], nail(VA_max) / Rd, 5e-4);
        // Left of B the nails of span 1 carry the left shear; with the
        // shorter gamma length of the continuous girder the point's largest
        // utilisation is another check's, so the nails are its lower bound.
        EXPECT_GE((*uls)[MAX_BEAM][at_b], nail(VB_left) / Rd - 5e-4);
        // (B.9) at the end support, final state.
        TSection fin = t;
        fin.E = E / (1 + 1.0 * 0.6);
        fin.K = K_u / (1 + 2 * 1.0 * 0.6);
        fin.solve(0.8 * 1000 * l1);
        const double h = t.h2 / 2 + fin.a2;
        const double tau = 0.5 * fin.E * t.b2 * h * h * VA_max * 1e3 / (t.b2 * fin.EI);
        EXPECT_NEAR((*uls)[STORE_MAIN + RV_TAU][at_a], tau, 1e-3 * tau);
    }
    EXPECT_TRUE(Written_Bytes() == original) << "the component written again differs from " << input;
}

// The self weight of the nailed T-section (web 120/240, flange 300/50 mm)
// is the sum over its parts of area times weight density: given as a weight
// density of 4.2 kN/m3, 4.2 (0.12 x 0.24 + 0.30 x 0.05) = 0.184 kN/m, not
// the web's width times the whole height (0.146 kN/m); computed
// automatically, with the density of each timber part taken as at least
// 500 kg/m3 (rho_k of C24 = 350, EN 338): 5.0 x 0.0438 = 0.219 kN/m. On the
// 14 m girder the reactions of the load case add up to the load.
TEST_F(GirderTest, ThreeSpanNailedSelfWeightIsTheSumOverTheParts) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP";
    const double area = 0.12 * 0.24 + 0.30 * 0.05, total = 14.0;
    for (int group : {LOAD_SELF_WEIGHT, LOAD_SELF_WEIGHT_AUTO}) {
        Open_Component(input, "172");
        ASSERT_EQ(Component_Settings().Component_Variant, VARIANT_BUILT_UP);
        const Lastfall* lg = nullptr;
        for (const auto& act : Einw_Action_List()->actions)
            if (act->category == 1) lg = act->load_cases.at(0).get();
        ASSERT_TRUE(lg);
        ASSERT_EQ(lg->pictures.size(), 1u);
        LineLoad* l = Line_Load_Of(lg->pictures.front().get());
        ASSERT_TRUE(l);
        ASSERT_NEAR(l->length, total, 1e-9);
        l->kind = group << 8 | (l->kind & 0xFF);
        l->qa = l->qe = 4.2;
        ASSERT_EQ(Run_Calculation(), 1);
        const int slot = Find_Solver_Load_Case_Slot(lg);
        ASSERT_GE(slot, 0);
        double sum = 0;
        for (double x : {0.0, 4.5, 9.5, 14.0}) sum += Support_Reaction(slot, x);
        const double q = group == LOAD_SELF_WEIGHT ? 4.2 * area : 5.0 * area;   // kN/m
        EXPECT_NEAR(sum, q * total, 1e-4 * q * total) << group;
    }
}

}  // namespace
}  // namespace examples_girder_tests
