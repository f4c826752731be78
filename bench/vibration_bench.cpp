// Free vibration of joist floors by the orthotropic plate: a single span of
// 5 m, C24 joists 10/22 at 0.5 m, the mass of 1.5 kN/m² in the joists, a
// 50 mm screed as the plate across the joists. N = n_x·n_j unknowns, n_x
// terms along the span and one term across per joist.
//
// BM_Plate_Analysis   the whole analysis of the check: assembly of K and M,
//                     reduction and bisection for the ten lowest frequencies
// BM_Bisection        the bisection solver alone on the assembled K and M
// BM_Jacobi           the generalised Jacobi solver alone (up to N = 400)
// BM_Lapack_Dsygv     LAPACK dsygv (eigenvalues only) on the same K and M
//
// The first eigenvalue of every solver is compared with dsygv before timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "checks/plate_model.h"
#include "checks/plate_solvers.h"

extern "C" void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
                       double* b, const int* ldb, double* w, double* work, const int* lwork, int* info);

namespace {

struct Floor {
    PlateModel plate;
    PlateSolverControl control;
    int n = 0;
};

Floor Make_Floor(int nx, int nj) {
    Floor f;
    const double s = 50.0;  // cm
    f.plate.a = 500.0;
    f.plate.b = nj * s;
    f.plate.t = 5.0;
    f.plate.E = 2.5e7;
    f.plate.fx = 0.0;
    f.plate.fy = 1.0;
    Plate_Set_Line_Counts(f.plate, 0, nj);
    for (int k = 0; k < nj; ++k) {
        PlateLine& l = *Plate_Get_Beam(f.plate, k);
        l.position = (k + 0.5) * s;
        l.E = 1.1e7;
        l.A = 10.0 * 22.0;
        l.I = 10.0 * 22.0 * 22.0 * 22.0 / 12.0;
        l.rho = (1.5 / 9.81 * 100.0 * s / 1e4) / (l.A / 1e4);
    }
    f.control.kinds = 1;
    f.control.nx = nx;
    f.control.ny = nj;
    f.control.tol = 1e-8;
    f.control.n_eig = 10;
    f.n = nx * nj;
    return f;
}

// N = n_x·n_j for the bench sizes.
Floor Floor_Of_Size(int n) {
    const int nj = n <= 200 ? 5 : 10;
    return Make_Floor(n / nj, nj);
}

void Unpack(const std::vector<double>& packed, int n, std::vector<double>& full) {
    const std::size_t un = static_cast<std::size_t>(n);
    full.assign(un * un, 0.0);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r <= c; ++r)
            full[static_cast<std::size_t>(r) + static_cast<std::size_t>(c) * un] =
                full[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * un] = packed[Packed_Index(r, c)];
}

double Lapack_First(const std::vector<double>& K, const std::vector<double>& M, int n) {
    std::vector<double> a, b, w(static_cast<std::size_t>(n));
    Unpack(K, n, a);
    Unpack(M, n, b);
    const int itype = 1, lwork = std::max(1, 8 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    int info = 0;
    dsygv_(&itype, "N", "U", &n, a.data(), &n, b.data(), &n, w.data(), work.data(), &lwork, &info);
    return info == 0 ? w[0] : -1.0;
}

void Check_Against_Lapack(double lambda, const Floor& f, const char* what) {
    const PlateModuleState& st = Plate_Module_State();
    const double ref = Lapack_First(st.K, st.M, f.n);
    if (!(std::fabs(lambda - ref) <= 1e-6 * ref)) {
        std::fprintf(stderr, "%s: first eigenvalue %.9g, dsygv %.9g\n", what, lambda, ref);
        std::abort();
    }
}

void BM_Plate_Analysis(benchmark::State& state) {
    const Floor f = Floor_Of_Size(static_cast<int>(state.range(0)));
    PlateResults results;
    Plate_Vibration_Analysis(f.plate, f.control, results);
    Check_Against_Lapack(Plate_Get_Value(results, 0, 0, 0), f, "analysis");
    for (auto _ : state) {
        Plate_Vibration_Analysis(f.plate, f.control, results);
        benchmark::DoNotOptimize(results.values.data());
    }
    state.counters["N"] = f.n;
}

void BM_Bisection(benchmark::State& state) {
    const Floor f = Floor_Of_Size(static_cast<int>(state.range(0)));
    Plate_Assemble(f.plate, f.control.nx, f.control.ny);
    const PlateModuleState& st = Plate_Module_State();
    std::vector<double> mu;
    double reached = 0;
    Plate_Eigen_Bisection(st.K, st.M, f.n, f.control.tol, mu, reached);
    Check_Against_Lapack(1.0 / mu[0], f, "bisection");
    for (auto _ : state) {
        Plate_Eigen_Bisection(st.K, st.M, f.n, f.control.tol, mu, reached);
        benchmark::DoNotOptimize(mu.data());
    }
    state.counters["N"] = f.n;
}

void BM_Jacobi(benchmark::State& state) {
    const Floor f = Floor_Of_Size(static_cast<int>(state.range(0)));
    Plate_Assemble(f.plate, f.control.nx, f.control.ny);
    const PlateModuleState& st = Plate_Module_State();
    std::vector<double> a, b, mu;
    double err = 0;
    Unpack(st.M, f.n, a);
    Unpack(st.K, f.n, b);
    Jacobi_Generalized_Eigen(a, b, mu, nullptr, f.n, 0, 0, 0, 200, f.control.tol, err);
    Check_Against_Lapack(1.0 / *std::max_element(mu.begin(), mu.end()), f, "jacobi");
    for (auto _ : state) {
        state.PauseTiming();
        Unpack(st.M, f.n, a);
        Unpack(st.K, f.n, b);
        state.ResumeTiming();
        Jacobi_Generalized_Eigen(a, b, mu, nullptr, f.n, 0, 0, 0, 200, f.control.tol, err);
        benchmark::DoNotOptimize(mu.data());
    }
    state.counters["N"] = f.n;
}

void BM_Lapack_Dsygv(benchmark::State& state) {
    const Floor f = Floor_Of_Size(static_cast<int>(state.range(0)));
    Plate_Assemble(f.plate, f.control.nx, f.control.ny);
    const PlateModuleState& st = Plate_Module_State();
    const int n = f.n;
    std::vector<double> a, b, w(static_cast<std::size_t>(n));
    const int itype = 1, lwork = std::max(1, 8 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    for (auto _ : state) {
        state.PauseTiming();
        Unpack(st.K, n, a);
        Unpack(st.M, n, b);
        state.ResumeTiming();
        int info = 0;
        dsygv_(&itype, "N", "U", &n, a.data(), &n, b.data(), &n, w.data(), work.data(), &lwork, &info);
        benchmark::DoNotOptimize(w.data());
    }
    state.counters["N"] = n;
}

}  // namespace

BENCHMARK(BM_Plate_Analysis)->Arg(100)->Arg(200)->Arg(400)->Arg(600)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bisection)->Arg(100)->Arg(200)->Arg(400)->Arg(600)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jacobi)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lapack_Dsygv)->Arg(100)->Arg(200)->Arg(400)->Arg(600)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
