// The number formatter per number against the C library's printf, on
// values of the size the print file, the SVG and the PDF write (places and
// lengths of a few metres to a few hundred points with their decimals), and
// on a graphic line of the print file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/number_format.h"

namespace {

const std::vector<double>& values() {
    static const std::vector<double> v = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> place(-50.0, 600.0);
        std::vector<double> out(4096);
        for (double& x : out) x = place(random);
        return out;
    }();
    return v;
}

void BM_Fixed6(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Num_Fixed(buffer, buffer + sizeof buffer, values()[i++ & 4095], 6));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fixed6);

void BM_Fixed6_Printf(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6f", values()[i++ & 4095]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fixed6_Printf);

void BM_Fixed3(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Num_Fixed(buffer, buffer + sizeof buffer, values()[i++ & 4095], 3));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fixed3);

void BM_General4(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Num_General(buffer, buffer + sizeof buffer, values()[i++ & 4095], 4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_General4);

void BM_General6(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Num_General(buffer, buffer + sizeof buffer, values()[i++ & 4095], 6));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_General6);

void BM_General6_Printf(benchmark::State& state) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6g", values()[i++ & 4095]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_General6_Printf);

// A line of four coordinates as the graphics of the print file write it.
void BM_Line(benchmark::State& state) {
    std::string text;
    std::size_t i = 0;
    for (auto _ : state) {
        if (text.size() > (1 << 20)) text.clear();
        const double* v = &values()[i++ & 4091];
        Num_Append(text, " 1 %lf %lf %lf %lf\n", v[0], v[1], v[2], v[3]);
    }
    benchmark::DoNotOptimize(text.data());
}
BENCHMARK(BM_Line);

void BM_Line_Printf(benchmark::State& state) {
    std::string text;
    char buffer[256];
    std::size_t i = 0;
    for (auto _ : state) {
        if (text.size() > (1 << 20)) text.clear();
        const double* v = &values()[i++ & 4091];
        const int n = std::snprintf(buffer, sizeof buffer, " 1 %lf %lf %lf %lf\n", v[0], v[1], v[2], v[3]);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(text.data());
}
BENCHMARK(BM_Line_Printf);

}  // namespace

BENCHMARK_MAIN();
