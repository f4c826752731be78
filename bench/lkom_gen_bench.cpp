// The generation of load collectives on one leading action with 20 load
// cases (2^20 cases), against a naive enumeration of the same states by a
// bit mask that builds the same factor rows. Both build every candidate; the
// engine also runs its admission tests and the duplicate test.

#include <benchmark/benchmark.h>

#include <vector>

#include "calc/lkom_gen.h"
#include "combination/selection_lists.h"

namespace {

constexpr int kLoadCases = 20;

void Setup(double gamma_inf) {
    Reset_Lkom_Generation();
    Reset_Comb_List_State();
    Clear_Comb_Einw_List(1);
    Clear_Comb_LfOrdner_List(0);
    Clear_Comb_Lf_List(kLoadCases);
    Clear_Comb_Imperf_List(0);
    Add_Comb_Einw(1, "E", 2, 0, 0, 0, 0);
    for (int i = 1; i <= kLoadCases; ++i) Add_Comb_Lf(i, "L", 0, 0);
    Finish_Comb_Lists();
    Load_Generation_Rule(nullptr);
    Build_Comb_Choice_Lists();
    auto& g = Lkom_Gen_State();
    g.superpos_rule = 1;
    g.factor_mode = 2;
    g.factor_basis = 1;
    g.einw_rows[0] = CombFactorRow{1, 1, "E", 1.0, 0.7, 1.5, gamma_inf};
    Set_Lkom_Limits(1 << 21, 1 << 21, 1 << 21, 1 << 21);
}

// Every case gives the same collective (gamma_sup = gamma_inf): one is kept.
void BM_Engine(benchmark::State& state) {
    Setup(1.5);
    for (auto _ : state) {
        Do_Generate_Lkoms();
        benchmark::DoNotOptimize(Lkom_Gen_State().N_GENERATED_LKOMS_EXIST);
    }
    state.counters["cases"] = static_cast<double>(Lkom_Gen_State().cases);
    state.counters["ns_per_case"] = benchmark::Counter(
        static_cast<double>(Lkom_Gen_State().cases) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond);

void BM_Naive(benchmark::State& state) {
    const double sup = 1.5, inf = 1.5;
    long long cases = 0;
    for (auto _ : state) {
        std::vector<NchwLkomRow> rows;
        double sum = 0;
        for (unsigned mask = 0; mask < (1u << kLoadCases); ++mask, ++cases) {
            rows.clear();
            for (int i = 0; i < kLoadCases; ++i) {
                const double gamma = ((mask >> i) & 1) ? sup : inf;
                rows.push_back(NchwLkomRow{i + 1, 0, 1.0, gamma, gamma});
            }
            sum += rows.back().factor;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_case"] = benchmark::Counter(static_cast<double>(cases),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Naive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
