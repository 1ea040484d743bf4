// SPDX-License-Identifier: MIT
// The table report beside its floor, kissfft's transform of the same length
// alone: a 65536-sample table (a power of two), a prime length (65521,
// through the chirp transform; kissfft alone there takes about a minute, so
// the floor is its power-of-two transform of 2^17 that the chirp runs three
// times). The synthesizer: a 65536-sample table analysed exactly at 24, 48
// and 64 accumulator bits, with 100 spurs listed, beside the 65536-point
// transform; and a table of 65535 samples over a period of 2^24 clocks,
// beside the transform of 2^24 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <kissfft.hh>
#include <numbers>
#include <vector>

#include "analysis/Dds.h"
#include "analysis/Figures.h"
#include "analysis/Report.h"

namespace {

struct SineTable {
  formats::TableShape shape;
  std::vector<std::int32_t> values;
  std::vector<long double> formula;
};

SineTable Sine(std::size_t samples) {
  SineTable table{{samples, 16, true}, {}, {}};
  for (std::size_t k = 0; k < samples; ++k) {
    const double y = 32767 * std::sin(2 * std::numbers::pi * static_cast<double>(k) /
                                      static_cast<double>(samples));
    table.formula.push_back(y);
    table.values.push_back(static_cast<std::int32_t>(std::nearbyint(y)));
  }
  return table;
}

void BM_TableReport(benchmark::State& state) {
  const SineTable table = Sine(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const analysis::TableFigures figures =
        analysis::AnalyseTable(table.shape, table.values, table.formula);
    benchmark::DoNotOptimize(analysis::ReportJson(analysis::Report{figures, {}, {}, {}, {}, {}}));
  }
}
BENCHMARK(BM_TableReport)->Arg(65536)->Arg(65521)->Unit(benchmark::kMillisecond);

// One real transform of N points, plan included, as the report makes two.
void BM_KissFftRealFloor(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  std::vector<double> x(n);
  for (std::size_t k = 0; k < n; ++k) x[k] = static_cast<double>(k % 97);
  std::vector<std::complex<double>> out(n / 2);
  for (auto _ : state) {
    kissfft<double>(n / 2, false).transform_real(x.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_KissFftRealFloor)
    ->Arg(65536)
    ->Arg(1 << 17)
    ->Arg(1 << 22)
    ->Arg(1 << 24)
    ->Unit(benchmark::kMillisecond);

// The whole analysis with its worst case over every step; odd steps, so
// that the period is 2^A.
void BM_DdsExact(benchmark::State& state) {
  const SineTable table = Sine(65536);
  const int bits = static_cast<int>(state.range(0));
  const std::uint64_t step = std::uint64_t{0x9E3779B97F4A7C15} >> (64 - bits);
  analysis::DdsAnalysisOptions options;
  options.spurs = static_cast<std::size_t>(state.range(1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::AnalyseDds({1e8, bits, step}, table.values, options));
  }
}
BENCHMARK(BM_DdsExact)
    ->Args({24, 0})
    ->Args({48, 0})
    ->Args({64, 0})
    ->Args({48, 100})
    ->Args({64, 100})
    ->Unit(benchmark::kMillisecond);

// 65535 samples, no power of two: every clock of the period played and transformed.
void BM_DdsFullPeriod2To24(benchmark::State& state) {
  const SineTable table = Sine(65535);
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::AnalyseDds({1e6, 24, 1}, table.values, {}));
  }
}
BENCHMARK(BM_DdsFullPeriod2To24)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
