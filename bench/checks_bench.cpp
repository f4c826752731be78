// The DIN EN 1995 check run on a reference component: a beam of 5 spans of
// 5 m with a timber reinforcement on both sides and 40 load cases, result
// points every 0.1 m (251 beam points).
//
// BM_Point_Check      one beam point, one side: the point check of the run
//                     (four section-stress evaluations and their fold)
// BM_Bare_Stresses    the same four section-stress evaluations alone
// BM_Pass_Part        one part of a pass (one load collective and class):
//                     envelope copy, the three sides of every beam point, store
// BM_Solve            the solve of the same beam with 40 load cases
//
// Counters: "per_point" is the time per result point (and side for the
// point check).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "checks/check_runs.h"
#include "checks/ec5_point_check.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "solver/solver.h"
#include "solver/std_element.h"

namespace {

// These constants and the two globals below are shared by the benchmarks. Points() hard-codes 50
// steps of 0.1 m per span, so its grid ends at the last support only while Span stays 5.0.
constexpr int Spans = 5;
constexpr double Span = 5.0;
constexpr int Load_Cases = 40;
// Only the addresses of these elements are used, as the identity of each load case; the values are
// not read here. The vector must not be resized while the solver holds loads keyed by them.
std::vector<int> Load_Case_Ids(Load_Cases);
// Kept at namespace scope because Design_EC5_Nad_Params and the checker inputs hold pointers to
// it.
NadEC5Params Annex;

// Rebuilds the global bar list, settings and annex block, so a benchmark that uses them calls this
// first and does not depend on which one ran before.
void Make_Component() {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    for (int s = 0; s < Spans; ++s) {
        last = Insert_Bar(last);
        last->length = Span;
        last->element->left.kind = last->element->right.kind = REINF_TIMBER;
        last->element->left.material_type = last->element->right.material_type = 0;
        last->element->left.profile_index = last->element->right.profile_index = 5;
        last->element->left.b = last->element->right.b = 6;
        last->element->left.h = last->element->right.h = 24;
        last->element->kcrit_formula = 1;
        last->element->lef = 5.0;
    }
    // A closing record without length marks the end node: five spans give six records.
    Insert_Bar(last)->length = 0;
    Renumber_Bars();
    // The reset comes before the two assignments, as it would otherwise discard them.
    Reset_Component_Settings();
    Component_Settings().section_height = 40;
    Component_Settings().section_width = 16;
    Nad_Init_EC5_Block(&Annex);
    Annex.kcr_rule = 2;
    Design_EC5_Nad_Params = &Annex;
    Update_Result_Availability();
}

// The 16 by 40 section repeats the width and height set in Make_Component, so change both
// together. The annex is referenced, not copied, and gets its content from Make_Component.
Ec5PointChecker Checker() {
    Ec5PointChecker ck;
    ck.in.variant = 0;
    ck.in.b = 16;
    ck.in.H = 40;
    ck.in.part[0] = {2, 2, 16, 40, 24, 19.2, 24, 3.5, 3.5, 9600, 540, 0.7, 0, 1};
    ck.in.ltb = 1;
    ck.in.annex = &Annex;
    return ck;
}

std::vector<double> Points() {
    std::vector<double> x;
    // Multiplying by the index keeps rounding errors from adding up along the beam; the last
    // index, 250, gives x = 25.
    for (int i = 0; i <= Spans * 50; ++i) x.push_back(0.1 * i);
    return x;
}

void BM_Point_Check(benchmark::State& state) {
    Make_Component();
    Ec5PointChecker ck = Checker();
    PointCheckRecord p;
    // Index 2 is the third bar, from 10 to 15 m, so x = 12.3 lies 2.3 m into it.
    p.bar = Bar_At_Index(2);
    p.x = 12.3;
    p.envelope = {0, 0, -40, 60, -30, 35, 0, 0};
    PointCheckParams params;
    params.duration_class = 3;
    for (auto _ : state) {
        // The check writes its result into the record, so each iteration starts from a fresh copy;
        // the copy is part of the measured time.
        PointCheckRecord q = p;
        benchmark::DoNotOptimize(ck.Check_Point(CHECK_KIND_EC5_ULS, q, params));
        benchmark::DoNotOptimize(q.r);
    }
    // Rate and invert together turn the count into seconds per item: 1000 iterations in 2 ms show
    // as 2 µs.
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Bare_Stresses(benchmark::State& state) {
    Make_Component();
    SectionCheckParams r = Ec5_Record_Template();
    r.flags = SCP_EN1995;
    r.f_m_y_k = r.f_m_z_k = 24;
    r.k_mod = 0.9;
    r.gamma_M = 1.3;
    const std::array<float, 6> dims{16, 40, 0, 0, 0, 0};
    for (auto _ : state) {
        // One force acts per evaluation: My = 60, My = -40, V2 = 35, V2 = -30. These are the
        // envelope values of BM_Point_Check, so the difference between the two times is the cost
        // around the stress evaluations.
        for (int c = 0; c < 4; ++c) {
            SectionForces f;
            if (c < 2) f.My = c ? -40 : 60;
            else f.V2 = c == 2 ? 35 : -30;
            SectionStressResult s;
            benchmark::DoNotOptimize(Calc_Section_Stresses(f, r, nullptr, 1, dims, &s));
            benchmark::DoNotOptimize(s);
        }
    }
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Pass_Part(benchmark::State& state) {
    Make_Component();
    const std::vector<double> x = Points();
    ResultBuffer first(BufferCode::EC5), scratch(BufferCode::EC5);
    Alloc_Result_Buffer(first, BufferCode::EC5, x, {0, 5, 10, 15, 20, 25}, {});
    Alloc_Result_Buffer(scratch, BufferCode::EC5, x, {0, 5, 10, 15, 20, 25}, {});
    Einwirkung g;
    auto check = Create_CalcNchw(0, 1, 1, "uls", 221, nullptr);
    CalcLkom* c = Add_New_CalcLkom(check.get(), 0x200000, 1, 1, "G");  // not split: one part
    Add_CalcLkom_Entry(c, TERM_ACTION, &g, 1.35, 1.0, 1.0, 1.0);
    DesignCodeContext ctx;
    ctx.results = &first;
    ctx.scratch = &scratch;
    ctx.left = ctx.right = true;
    auto ck = std::make_shared<Ec5PointChecker>(Checker());
    ctx.checks.beam_point = [ck](int kind, PointCheckRecord& p, PointCheckParams& params) {
        return ck->Check_Point(kind, p, params);
    };
    // The callbacks supply a synthetic envelope, so no superposition of load cases enters the
    // measured time.
    ctx.envelopes.calc = [](const CalcLkom&) { return 1; };
    ctx.envelopes.fill = [](ResultBuffer& b, ResultBlock& block, bool, bool) {
        for (int i = 0; i < b.n_b; ++i)
            for (int g : {GROUP_LEFT, GROUP_MAIN, GROUP_RIGHT}) {
                // The moment goes to the minimum or the maximum slot by its sign, and the other
                // slot gets 0. At x = 2.5, m is about 49.9 and the pair is (0, 49.9); at x = 7, m
                // is about -43.6 and the pair is (-43.6, 0).
                const double m = 50 * std::sin(0.6 * b.x_beam[i]);
                block[g + PAIR_M][i] = std::min(0.0, m);
                block[g + PAIR_M + 1][i] = std::max(0.0, m);
                block[g + PAIR_V][i] = -30;
                block[g + PAIR_V + 1][i] = 30;
            }
    };
    int sides = 0;
    ctx.checks.beam_point = [ck, &sides](int kind, PointCheckRecord& p, PointCheckParams& params) {
        const int done = ck->Check_Point(kind, p, params);
        // Sums the return values of the checks over all iterations, hence the division by the
        // iteration count below. If every call returned 1 for three sides at 251 points, the
        // counter would show 753.
        sides += done;
        return done;
    };
    for (auto _ : state) benchmark::DoNotOptimize(Run_Check_Pass(ctx, *check, CHECK_KIND_EC5_ULS, CHECK_TYPE_EC5_ULS));
    state.counters["sides_checked"] = static_cast<double>(sides) / static_cast<double>(state.iterations());
    // Scaled by the beam points, so one unit covers all sides of a point, whereas BM_Point_Check
    // counts a single side.
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * first.n_b,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Solve(benchmark::State& state) {
    for (auto _ : state) {
        // The model is reset and defined again outside the timing, so every timed solve starts
        // from a newly defined system.
        state.PauseTiming();
        Reset_Solver_Module();
        const double L = Spans * Span;
        Std_DefineProblem(STD_MAIN_BENDING, L);
        for (int s = 0; s < Spans; ++s) {
            StdSectionInput in;
            Init_Section_Input(in);
            in.v[SI_XA] = s * Span;
            in.v[SI_XE] = (s + 1) * Span;
            in.v[SI_E] = 1.1e7;
            in.v[SI_G] = 6.9e5;
            // The same 16 by 40 section, here in metres: A = 0.16 * 0.4 = 0.064, Iy is about
            // 8.53e-4, and the shear area is 5/6 of A, as for a rectangle.
            in.v[SI_H_START] = in.v[SI_H_END] = 0.4;
            in.v[SI_A_START] = in.v[SI_A_END] = 0.064;
            in.v[SI_IY_START] = in.v[SI_IY_END] = 0.16 * 0.4 * 0.4 * 0.4 / 12;
            in.v[SI_SHEAR_AREA_START] = in.v[SI_SHEAR_AREA_END] = 0.064 * 5 / 6;
            Std_DefineSection(in);
        }
        std::array<double, RC_COUNT> rigid{};
        // A negative value marks the deflection as rigidly held; the zeros leave the other
        // components unrestrained.
        rigid[RC_DEFLECTION] = -1;
        for (int s = 0; s <= Spans; ++s) Std_DefineBoundCond(s * Span, rigid);
        for (int lc = 0; lc < Load_Cases; ++lc) {
            std::array<double, RC_COUNT> q{};
            q[RC_DEFLECTION] = 1.0 + lc;
            // The load cases cycle through the spans with growing load: case 7 puts 8.0 on span
            // index 2, from 10 to 15 m. Passing q for both ends makes the load uniform.
            const int s = lc % Spans;
            Std_DefineLinearLoad(&Load_Case_Ids.at(static_cast<std::size_t>(lc)), s * Span, (s + 1) * Span, q, q);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(ClcBort_Solve_System(5, 0.1));
    }
}

}  // namespace

BENCHMARK(BM_Point_Check);
BENCHMARK(BM_Bare_Stresses);
BENCHMARK(BM_Pass_Part)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solve)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
