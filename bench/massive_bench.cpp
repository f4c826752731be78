// The ultimate load factor of a reinforced-concrete rectangle (b 0.3 m,
// h 0.5 m, C30/37, two bars of 10 cm2 BSt 500 S at 5 cm cover) under loads of
// several directions, and the section response it evaluates in its inner
// loop.
//
// BM_Section_Response               one response (forces and Jacobian)
// BM_Ultimate_Load_Factor/<load>    one ultimate solve: 0 pure compression,
//                                   1 compression and bending, 2 oblique
//                                   bending, 3 tension and bending
//
// Counters: "evaluations" and "jacobians" per solve, as counted by the
// capacity solves.

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>

#include "steel/massive_capacity.h"

namespace {

struct Rectangle {
    std::unique_ptr<MassiveSection> s = Create_Massive_Section(1, 0);
    Rectangle() {
        auto c = Duplicate_Stress_Strain_Law(Find_Catalogue_Law("C30/37"));
        auto st = Duplicate_Stress_Strain_Law(Find_Catalogue_Law("BSt 500 S"));
        StressStrainLaw* cl = c.get();
        StressStrainLaw* sl = st.get();
        Add_Section_Law(s.get(), std::move(c));
        Add_Section_Law(s.get(), std::move(st));
        auto area = Create_Area_Group(1, cl);
        const double v[4][2] = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
        SectionNode* n[4];
        for (int i = 0; i < 4; ++i) {
            auto node = Create_Section_Node(i + 1, v[i][0], v[i][1]);
            n[i] = node.get();
            Add_Section_Node(s.get(), std::move(node));
        }
        for (int i = 0; i < 4; ++i) {
            auto e = Create_Section_Edge(i + 1, n[i], n[(i + 1) % 4], 0);
            Add_Group_Edge(area.get(), e.get());
            Add_Section_Edge(s.get(), std::move(e));
        }
        Add_Section_Group(s.get(), std::move(area));
        for (double z : {-0.2, 0.2}) {
            auto node = Create_Section_Node(5, 0, z);
            auto g = Create_Point_Group(2, sl);
            Add_Group_Point(g.get(), node.get(), 10e-4);
            Add_Section_Node(s.get(), std::move(node));
            Add_Section_Group(s.get(), std::move(g));
        }
        Prepare_Massive_Section(s.get(), 0);
    }
};

const MassiveSectionForces kLoads[4] = {{-1000, 0, 0, 0}, {-800, -150, 0, 0}, {-300, -80, 40, 0}, {200, -60, 0, 0}};

void BM_Section_Response(benchmark::State& state) {
    Rectangle r;
    PolarStrainPlane p{0.7, -0.8, 9.0, 0};
    SectionResponse out;
    for (auto _ : state) {
        Calc_Section_Response(r.s.get(), &p, 1.0, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Section_Response);

void BM_Ultimate_Load_Factor(benchmark::State& state) {
    Rectangle r;
    const MassiveSectionForces& load = kLoads[state.range(0)];
    Reset_Capacity_Counters();
    int former = Set_Capacity_Counting(1);
    long solves = 0;
    UltimateResult result;
    for (auto _ : state) {
        result = UltimateResult{};
        Calc_Ultimate_Load_Factor(r.s.get(), &load, 1.0, nullptr, &result, 0, 1.0);
        benchmark::DoNotOptimize(result);
        ++solves;
    }
    int evaluations = 0, jacobians = 0;
    Get_Capacity_Counters(&evaluations, &jacobians);
    Set_Capacity_Counting(former);
    state.counters["evaluations"] = solves ? static_cast<double>(evaluations) / solves : 0;
    state.counters["jacobians"] = solves ? static_cast<double>(jacobians) / solves : 0;
    state.counters["load_factor"] = result.load_factor;
}
BENCHMARK(BM_Ultimate_Load_Factor)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
