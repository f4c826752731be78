// The fastener-group check at the condition points of a beam with timber
// reinforcements on both sides, joined by bolts M12 in four rows (a = 50 mm):
// every check designs the bar's connections (two joints) at 90° and at the
// angle of each row on one side of the group centre.
//
// BM_Calc_Connection        one design of one joint (the unit of the ratios)
// BM_Group_Check/memo:0|1   one condition point and part (collective × class)
//                           of a run of 100 points × 12 parts, without and
//                           with the run's memo of capacities; the memo is
//                           cleared at the start of every run
//
// Counter "per_check" is the time per condition point and part.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "checks/fastener_group_check.h"
#include "checks/point_records.h"
#include "connections/conn_connection.h"
#include "materials/fastener_catalogue.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"

namespace {

constexpr int Points = 100;
constexpr int Parts = 12;
NadEC5Params Annex;

BeamBar* Make_Component() {
    Nad_Init_EC5_Block(&Annex);
    Design_EC5_Nad_Params = &Annex;
    Reset_Component_Settings();
    Init_Dowel_Bolt_Diameters();
    ComponentSettings& c = Component_Settings();
    c.Design_Norm = NORM_EC5;
    c.Component_Variant = VARIANT_REINFORCED_BEAM;
    c.section_width = 16;
    Result_Availability() = ResultAvailability{};
    Result_Availability().left_present = Result_Availability().right_present = 1;
    Reset_Bar_List();
    BeamBar* bar = Insert_Bar(nullptr);
    bar->length = 5.0;
    Insert_Bar(bar)->length = 0;
    Renumber_Bars();
    if (!bar->element) bar->element = std::make_shared<TimberElement>();
    TimberElement& e = *bar->element;
    for (ReinforcementSide* s : {&e.left, &e.right}) {
        s->kind = REINF_TIMBER;
        s->material_type = 0;
        s->profile_index = 5;
        s->b = 6;
        s->h = 24;
    }
    e.fastener_kind = 30;
    e.d = 12;
    e.l = e.lef_fastener = 300;
    e.calc_method = 1;
    e.bolt_steel_grade = -1;
    e.rows = 4;
    e.a2 = 50;
    return bar;
}

ConditionPointRecord Point(BeamBar* bar, int j, int part) {
    ConditionPointRecord r;
    r.bar = bar;
    r.x = 0.05 * j;
    r.side = j % 2 == 0 ? SIDE_LEFT : SIDE_RIGHT;
    // Collectives that are not multiples of each other: V and M scale apart.
    const double V = (0.5 + 0.1 * part) * 8.0 * std::cos(0.07 * j);
    const double M = (1.2 - 0.07 * part) * 1.5 * std::sin(0.05 * j);
    r.envelope = {-std::abs(V) / 3, V, -std::abs(M) / 4, M};
    return r;
}

void BM_Calc_Connection(benchmark::State& state) {
    BeamBar* bar = Make_Component();
    Nchw1052_Get_Connection_Capacity(SIDE_LEFT, 0, bar, 90.0, nullptr);
    const ConnectionInput in = bar->element->connections.left.input;
    ConnectionResult out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calc_Connection(in, out));
        benchmark::ClobberMemory();
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Calc_Connection);

void BM_Group_Check(benchmark::State& state) {
    BeamBar* bar = Make_Component();
    Enable_Fastener_Group_Memo(state.range(0) != 0);
    PointCheckParams params;
    params.gamma_m = 1.3;
    std::int64_t checks = 0;
    for (auto _ : state) {
        Reset_Fastener_Group_Memo();  // one run
        for (int part = 0; part < Parts; ++part) {
            params.kmod = 0.6 + 0.02 * part;
            for (int j = 0; j < Points; ++j) {
                ConditionPointRecord r = Point(bar, j, part);
                benchmark::DoNotOptimize(Nchw1052_Check_Fastener_Group(CHECK_KIND_EC5_ULS, &r, params, j));
                ++checks;
            }
        }
    }
    const FastenerGroupMemoStats s = Fastener_Group_Memo_Stats();
    state.counters["per_check"] =
        benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["memo_hits"] = static_cast<double>(s.hits);
    state.counters["memo_misses"] = static_cast<double>(s.misses);
}
BENCHMARK(BM_Group_Check)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
