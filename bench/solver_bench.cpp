// The beam solver on 1 to 50 spans and 1 to 500 load cases, and the same
// banded system solved by LAPACK's banded Cholesky solver (dpbsv).
//
// Counters: "per_elem_lc" is the time per element and load case.
// BM_Solve_Memory reports the peak of the heap during one solve against the
// band matrix and the result sets (every allocation of this program counted
// by replacing the global operator new).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "solver/solver.h"
#include "solver/std_element.h"

#ifdef BRTH_BENCH_LAPACK
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info, std::size_t uplo_len);
#endif

// Bytes on the heap now and the highest figure since the last reset.
std::atomic<long long> Heap_Bytes{0}, Heap_Peak{0};

void* Counted_Alloc(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const long long now = Heap_Bytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = Heap_Peak.load();
    while (now > peak && !Heap_Peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void Counted_Free(void* p) noexcept {
    if (!p) return;
    Heap_Bytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* operator new(std::size_t size) { return Counted_Alloc(size); }
void* operator new[](std::size_t size) { return Counted_Alloc(size); }
void operator delete(void* p) noexcept { Counted_Free(p); }
void operator delete[](void* p) noexcept { Counted_Free(p); }
void operator delete(void* p, std::size_t) noexcept { Counted_Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Counted_Free(p); }

namespace {

constexpr double Span = 5.0;
std::vector<int> Load_Case_Ids(1000);

// A timber beam of equal spans with shear deformation (each span is divided
// into six elements); load case i carries a uniform load on span i mod spans
// and a point load in the next span.
void Define_Beam(int spans, int load_cases) {
    Reset_Solver_Module();
    const double L = spans * Span;
    Std_DefineProblem(STD_MAIN_BENDING, L);
    for (int s = 0; s < spans; ++s) {
        StdSectionInput in;
        Init_Section_Input(in);
        in.v[SI_XA] = s * Span;
        in.v[SI_XE] = (s + 1) * Span;
        in.v[SI_E] = 1.1e7;
        in.v[SI_G] = 6.9e5;
        in.v[SI_H_START] = in.v[SI_H_END] = 0.4;
        in.v[SI_A_START] = in.v[SI_A_END] = 0.08;
        in.v[SI_IY_START] = in.v[SI_IY_END] = 0.2 * 0.4 * 0.4 * 0.4 / 12;
        in.v[SI_SHEAR_AREA_START] = in.v[SI_SHEAR_AREA_END] = 0.08 * 5 / 6;
        Std_DefineSection(in);
    }
    std::array<double, RC_COUNT> rigid{};
    rigid[RC_DEFLECTION] = -1;
    for (int s = 0; s <= spans; ++s) Std_DefineBoundCond(s * Span, rigid);
    for (int lc = 0; lc < load_cases; ++lc) {
        const int s = lc % spans;
        std::array<double, RC_COUNT> q{};
        q[RC_DEFLECTION] = 1.0 + lc;
        Std_DefineLinearLoad(&Load_Case_Ids.at(lc), s * Span, (s + 1) * Span, q, q);
        const int t = (s + 1) % spans;
        Std_DefinePointLoad(&Load_Case_Ids.at(lc), t * Span + 2.5, q);
    }
}

int Element_Count() { return static_cast<int>(Solver_Module.Solver_Element_List.size()) - 1; }

void Set_Counters(benchmark::State& state, int elements, int load_cases) {
    state.counters["elements"] = elements;
    state.counters["per_elem_lc"] = benchmark::Counter(static_cast<double>(elements) * load_cases,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// The whole solve: assembly, load vectors, elimination, results every 0.1 m.
void BM_Solve(benchmark::State& state) {
    const int spans = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    Define_Beam(spans, n);
    for (auto _ : state) {
        const int ok = ClcBort_Solve_System(5, 0.1);
        benchmark::DoNotOptimize(ok);
    }
    Set_Counters(state, Element_Count(), n);
    Reset_Solver_Module();
}

// Peak of the heap during the first solve of the beam (its element
// records, equation storage and result sets made afresh) against the band
// matrix plus the three result sets; the time is that of the later solves.
void BM_Solve_Memory(benchmark::State& state) {
    const int spans = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    Define_Beam(spans, n);
    const long long before = Heap_Bytes.load();
    Heap_Peak = before;
    if (!ClcBort_Solve_System(5, 0.1)) state.SkipWithError("solve failed");
    const double peak = static_cast<double>(Heap_Peak.load() - before);
    const auto& q = Solver_Module.Solver_Equation_Storage;
    double results = 0;
    for (const SolverResultSet* r : {&Get_Beam_Results(), &Get_Support_Results(), &Get_Condition_Results()})
        results += static_cast<double>(r->values.size()) * sizeof(double);
    const double band = static_cast<double>(q.A.size()) * sizeof(double);
    for (auto _ : state) {
        const int ok = ClcBort_Solve_System(5, 0.1);
        benchmark::DoNotOptimize(ok);
    }
    Set_Counters(state, Element_Count(), n);
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["band_MB"] = band / 1e6;
    state.counters["results_MB"] = results / 1e6;
    state.counters["peak_ratio"] = peak / (band + results);
    Reset_Solver_Module();
}

// The assembled system of the beam as a symmetric positive definite band
// matrix (upper band, W = 2d values per row; removed equations become unit
// rows) with n right-hand sides.
struct Band {
    int neq = 0, width = 0, n = 0;
    std::vector<double> A, B;  // A row-major band, B equation-major
};

Band Assembled_System(int spans, int n) {
    Define_Beam(spans, 1);
    ClcBort_Solve_System(5, 0.1);  // subdivides and prepares the element records
    const auto& hooks = Std_Element_Module.hooks;
    const int d = Get_Solver_Dofs_Per_Node();
    Band b;
    b.neq = (Element_Count() + 1) * d;
    b.width = 2 * d;
    b.n = n;
    b.A.assign(static_cast<std::size_t>(b.neq) * b.width, 0.0);
    std::vector<double> K(static_cast<std::size_t>(4 * d * d));
    const auto& chain = Solver_Module.Solver_Element_List;
    for (int i = 0; i < Element_Count(); ++i) {
        hooks.element_stiffness(*chain[i], K);
        for (int a = 0; a < 2 * d; ++a)
            for (int c = a; c < 2 * d; ++c) b.A[static_cast<std::size_t>(i * d + a) * b.width + (c - a)] += K[a * 2 * d + c];
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const StdElementRecord* r = Std_Own_Record(*chain[i]);
        if (!r || r->support[RC_DEFLECTION] >= 0) continue;
        const int row = static_cast<int>(i) * d;  // w of the node: a unit row
        for (int c = 0; c < b.width; ++c) b.A[static_cast<std::size_t>(row) * b.width + c] = c == 0 ? 1.0 : 0.0;
        for (int k = std::max(0, row - b.width + 1); k < row; ++k) b.A[static_cast<std::size_t>(k) * b.width + (row - k)] = 0.0;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    b.B.resize(static_cast<std::size_t>(b.neq) * n);
    for (double& v : b.B) v = u(rng);
    Reset_Solver_Module();
    return b;
}

// Our elimination of all right-hand sides (copying the system in).
void BM_Banded_Solver(benchmark::State& state) {
    const int spans = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const Band b = Assembled_System(spans, n);
    SolverEquations q;
    q.neq = b.neq;
    q.width = b.width;
    q.n = n;
    q.D1.resize(b.neq);
    q.D2.resize(b.neq);
    for (int r = 0; r < b.neq; ++r) q.D1[r] = q.D2[r] = std::fabs(b.A[static_cast<std::size_t>(r) * b.width]);
    double base = *std::max_element(q.D1.begin(), q.D1.end()) * 1e-9;
    SolverStatus status;
    for (auto _ : state) {
        q.A = b.A;
        q.B = b.B;
        Solve_Banded_System(q, base, status);
        benchmark::DoNotOptimize(q.B.data());
    }
    Set_Counters(state, b.neq / 2 - 1, n);
}

#ifdef BRTH_BENCH_LAPACK
// LAPACK dpbsv on the same system: column-major band (kd = W - 1) and
// column-major right-hand sides, its natural layout (copying the system in).
void BM_Banded_Lapack(benchmark::State& state) {
    const int spans = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const Band b = Assembled_System(spans, n);
    const int kd = b.width - 1, ldab = kd + 1, neq = b.neq;
    std::vector<double> ab(static_cast<std::size_t>(ldab) * neq, 0.0), rhs(static_cast<std::size_t>(neq) * n);
    for (int i = 0; i < neq; ++i)
        for (int c = 0; c < b.width && i + c < neq; ++c) {
            const int j = i + c;  // A(i, j), upper
            ab[static_cast<std::size_t>(j) * ldab + (kd + i - j)] = b.A[static_cast<std::size_t>(i) * b.width + c];
        }
    for (int i = 0; i < neq; ++i)
        for (int l = 0; l < n; ++l) rhs[static_cast<std::size_t>(l) * neq + i] = b.B[static_cast<std::size_t>(i) * n + l];
    std::vector<double> a2, r2;
    for (auto _ : state) {
        a2 = ab;
        r2 = rhs;
        int info = 0;
        dpbsv_("U", &neq, &kd, &n, a2.data(), &ldab, r2.data(), &neq, &info, 1);
        if (info != 0) state.SkipWithError("dpbsv failed");
        benchmark::DoNotOptimize(r2.data());
    }
    Set_Counters(state, neq / 2 - 1, n);
}
BENCHMARK(BM_Banded_Lapack)->ArgsProduct({{1, 5, 10, 20, 50}, {1, 10, 100, 500}});
#endif

BENCHMARK(BM_Banded_Solver)->ArgsProduct({{1, 5, 10, 20, 50}, {1, 10, 100, 500}});
BENCHMARK(BM_Solve)->ArgsProduct({{1, 5, 10, 20, 50}, {1, 10, 100, 500}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solve_Memory)->ArgsProduct({{5, 20, 50}, {100, 500}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
