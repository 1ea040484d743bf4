// Benchmarks of the formula evaluator: the preset formula, evaluated from the
// cache as a request does 256 times, against the same expression compiled by
// C++, and the first call of a text, which compiles it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "MathFunc.h"

namespace {

constexpr std::string_view kPreset = "128 + 127 * Sin (X)";

std::vector<unsigned char> LengthPrefixed(std::string_view text) {
  std::vector<unsigned char> bytes(1 + text.size());
  bytes[0] = static_cast<unsigned char>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

// The 256 sample points of one period, as a request visits them.
std::array<double, 256> SamplePoints() {
  std::array<double, 256> xs{};
  for (std::size_t k = 0; k < xs.size(); ++k) xs[k] = static_cast<double>(k) * M_PI / 128.0;
  return xs;
}

void BM_PresetCompiledByCxx(benchmark::State& state) {
  const auto xs = SamplePoints();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(128.0L + 127.0L * sinl(xs[k]));
    k = (k + 1) & 0xFF;
  }
}
BENCHMARK(BM_PresetCompiledByCxx);

void BM_PresetCached(benchmark::State& state) {
  const auto xs = SamplePoints();
  const auto text = LengthPrefixed(kPreset);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F_von_X(text.data(), xs[k]));
    k = (k + 1) & 0xFF;
  }
}
BENCHMARK(BM_PresetCached);

// Two texts that differ in one byte, taken in turn, so every call compiles.
void BM_PresetFirstCall(benchmark::State& state) {
  const auto xs = SamplePoints();
  const std::array texts{LengthPrefixed(kPreset), LengthPrefixed("128 + 127 * Sin (x)")};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F_von_X(texts[k & 1].data(), xs[k]));
    k = (k + 1) & 0xFF;
  }
}
BENCHMARK(BM_PresetFirstCall);

}  // namespace
