// SPDX-License-Identifier: MIT
// Benchmarks of the formula evaluator beside muparser, a widely used
// expression parser, on the same formulas: the first call of a text (parse
// and evaluate) and the cached call that a request makes 256 times. For the
// preset also the same expression compiled by C++, with the same sine and
// with the x87 one, and the sines alone.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "FastSinCos.h"
#include "MathFunc.h"
#include "QuadMath.h"
#include "mathfunc/FormulaText.h"

namespace {

// One formula in both languages.
struct Formula {
  std::string_view ours;
  std::string muparser;
};

const Formula kPreset{"128 + 127 * Sin (X)", "128 + 127 * sin(X)"};
const Formula kTwoTones{"128 + 63 * Sin(X) + 63 * Sin(2 * X)",
                        "128 + 63 * sin(X) + 63 * sin(2 * X)"};
const Formula kTriangle{"255 * Abs(1 - X / Pi)", "255 * abs(1 - X / _pi)"};

// The 256 sample points of one period, as a request visits them.
std::array<double, 256> SamplePoints() {
  std::array<double, 256> xs{};
  for (std::size_t k = 0; k < xs.size(); ++k) {
    xs[k] = static_cast<double>(k) * std::numbers::pi / 128.0;
  }
  return xs;
}

// f over the sample points in turn, one call per iteration.
template <typename Function>
void OverSamplePoints(benchmark::State& state, Function f) {
  const auto xs = SamplePoints();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(xs[k]));
    k = (k + 1) & 0xFF;
  }
}

void BM_PresetCompiledByCxx(benchmark::State& state) {
  OverSamplePoints(state,
                   [](double x) { return 128.0L + 127.0L * static_cast<long double>(sinq(x)); });
}
BENCHMARK(BM_PresetCompiledByCxx);

// The peer the evaluator's speed is held to: the preset compiled by C++ with
// the x87 sine of the C library (fast, but its last bit differs between CPU
// vendors, which is why the evaluator never uses it).
void BM_PresetCompiledByCxxSinl(benchmark::State& state) {
  OverSamplePoints(state, [](double x) { return 128.0L + 127.0L * sinl(x); });
}
BENCHMARK(BM_PresetCompiledByCxxSinl);

// The sines alone over the sample points: the fast rung, the binary128 sine
// behind it and the x87 instruction.
void BM_SineFastRung(benchmark::State& state) {
  OverSamplePoints(state, [](double x) { return mathfunc::FastSin(static_cast<long double>(x)); });
}
BENCHMARK(BM_SineFastRung);

// Of X itself, read from the double's bits, as Sin(X) in a formula is.
void BM_SineFastRungOfDouble(benchmark::State& state) {
  OverSamplePoints(state, [](double x) { return mathfunc::FastSin(x); });
}
BENCHMARK(BM_SineFastRungOfDouble);

void BM_SineBinary128(benchmark::State& state) {
  OverSamplePoints(state, [](double x) { return sinq(x); });
}
BENCHMARK(BM_SineBinary128);

void BM_SineX87(benchmark::State& state) {
  OverSamplePoints(state, [](double x) { return sinl(x); });
}
BENCHMARK(BM_SineX87);

void BM_OursCached(benchmark::State& state, const Formula& formula) {
  const auto xs = SamplePoints();
  const auto text = mathfunc::MakeFormulaText(formula.ours);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F_von_X(text.data(), xs[k]));
    k = (k + 1) & 0xFF;
  }
}

void BM_MuparserCached(benchmark::State& state, const Formula& formula) {
  const auto xs = SamplePoints();
  double x = 0.0;
  mu::Parser parser;
  parser.DefineVar("X", &x);
  parser.SetExpr(formula.muparser);
  parser.Eval();
  std::size_t k = 0;
  for (auto _ : state) {
    x = xs[k];
    benchmark::DoNotOptimize(parser.Eval());
    k = (k + 1) & 0xFF;
  }
}

// The formula with and without a blank at the end, taken in turn, so every
// call compiles.
void BM_OursFirstCall(benchmark::State& state, const Formula& formula) {
  const auto xs = SamplePoints();
  const std::array texts{mathfunc::MakeFormulaText(formula.ours),
                         mathfunc::MakeFormulaText(std::string(formula.ours) + " ")};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F_von_X(texts[k & 1].data(), xs[k]));
    k = (k + 1) & 0xFF;
  }
}

// SetExpr makes the next Eval parse the text again.
void BM_MuparserFirstCall(benchmark::State& state, const Formula& formula) {
  const auto xs = SamplePoints();
  double x = 0.0;
  mu::Parser parser;
  parser.DefineVar("X", &x);
  std::size_t k = 0;
  for (auto _ : state) {
    x = xs[k];
    parser.SetExpr(formula.muparser);
    benchmark::DoNotOptimize(parser.Eval());
    k = (k + 1) & 0xFF;
  }
}

// Side by side for each formula: ours, then muparser's.
[[maybe_unused]] const bool kRegistered = [] {
  const std::pair<const char*, const Formula*> formulas[] = {
      {"preset", &kPreset}, {"two_tones", &kTwoTones}, {"triangle", &kTriangle}};
  for (const auto& [name, formula] : formulas) {
    const std::string suffix = std::string("/") + name;
    benchmark::RegisterBenchmark(("BM_OursCached" + suffix).c_str(), BM_OursCached, *formula);
    benchmark::RegisterBenchmark(("BM_MuparserCached" + suffix).c_str(), BM_MuparserCached,
                                 *formula);
    benchmark::RegisterBenchmark(("BM_OursFirstCall" + suffix).c_str(), BM_OursFirstCall, *formula);
    benchmark::RegisterBenchmark(("BM_MuparserFirstCall" + suffix).c_str(), BM_MuparserFirstCall,
                                 *formula);
  }
  return true;
}();

}  // namespace
