// SPDX-License-Identifier: MIT
// The interpolating synthesizer: the design for 110 dB at a 32-bit
// accumulator, whole and with quarter-wave storage, beside its floor, the
// exact analysis of the design it chooses alone; and the report of a
// synthesizer whose played table has 2^22 entries (4096 entries, 10
// fraction bits) with its worst case and 100 spurs, beside kissfft's
// transform of 2^22 points (BM_KissFftRealFloor/4194304, analysis_bench.cpp).
// The counters name the design chosen; peak_rss_mb is the program's
// largest resident set so far, the design's own when it runs alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "analysis/InterpolatedDesign.h"
#include "analysis/Interpolation.h"

namespace {

// The command line's 128 + 127 Sin (X), written for 8 bits, in B bits:
// times 2^(B - 8), rounded half to even, limited to 0 .. 2^B - 1; each
// length sampled once, as the command line samples it.
class UnsignedSine {
 public:
  std::vector<std::int32_t> operator()(std::size_t samples, int bits) {
    auto sampled = sines_.find(samples);
    if (sampled == sines_.end()) {
      std::vector<double> values;
      for (std::size_t k = 0; k < samples; ++k) {
        values.push_back(128 + 127 * std::sin(2 * std::numbers::pi * static_cast<double>(k) /
                                              static_cast<double>(samples)));
      }
      sampled = sines_.emplace(samples, std::move(values)).first;
    }
    const double highest = std::ldexp(1.0, bits) - 1;
    std::vector<std::int32_t> table;
    for (const double f : sampled->second) {
      table.push_back(
          static_cast<std::int32_t>(std::min(highest, std::nearbyint(std::ldexp(f, bits - 8)))));
    }
    return table;
  }

 private:
  std::map<std::size_t, std::vector<double>> sines_;
};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
}

void BM_InterpolatedDesign110(benchmark::State& state) {
  analysis::InterpolatedDesignRequest request;
  request.target_sfdr_db = 110;
  request.accumulator_bits = 32;
  request.quarter = state.range(0) != 0;
  if (request.quarter) request.smallest_samples = 8;
  analysis::InterpolatedDesign design;
  for (auto _ : state) {
    UnsignedSine sine;
    design = analysis::DesignInterpolated(request, std::ref(sine));
    benchmark::DoNotOptimize(design.weighed.data());
  }
  if (!design.chosen) {
    state.SkipWithError("no design chosen");
    return;
  }
  const analysis::InterpolatedCandidate& chosen = design.weighed[*design.chosen];
  state.counters["N"] = static_cast<double>(chosen.samples);
  state.counters["B"] = chosen.bits;
  state.counters["F"] = chosen.fraction_bits;
  state.counters["Dbits"] = chosen.difference_bits;
  state.counters["rom_bits"] = static_cast<double>(chosen.rom_bits);
  state.counters["worst_sfdr_db"] = chosen.worst_sfdr_db;
  state.counters["weighed"] = static_cast<double>(design.weighed.size());
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_InterpolatedDesign110)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the chosen design's exact analysis alone, its table made.
void BM_InterpolatedDesign110Floor(benchmark::State& state) {
  UnsignedSine sine;
  const std::vector<std::int32_t> table = sine(1024, 18);
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::AnalyseInterpolated({1e8, 32, 1}, table, 9, {}));
  }
}
BENCHMARK(BM_InterpolatedDesign110Floor)->Unit(benchmark::kMillisecond);

// 4096 entries of 20 bits, 10 fraction bits: a played table of 2^22
// entries, analysed with an odd step at 32 bits and 100 spurs listed.
void BM_InterpolatedReport2To22(benchmark::State& state) {
  UnsignedSine sine;
  const std::vector<std::int32_t> table = sine(4096, 20);
  analysis::DdsAnalysisOptions options;
  options.spurs = 100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        analysis::AnalyseInterpolated({1e8, 32, 0x9E3779B9}, table, 10, options));
  }
}
BENCHMARK(BM_InterpolatedReport2To22)->Unit(benchmark::kMillisecond);

}  // namespace
