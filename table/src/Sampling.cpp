// SPDX-License-Identifier: MIT
#include "table/Sampling.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "MathFuncFlags.h"
#include "table/AnsiCodePage.h"
#include "table/FloatError.h"

namespace table {

FormulaText MakeFormulaText(std::u16string_view formel) {
  return mathfunc::MakeFormulaText(ToAnsiCodePage(formel));
}

Real6 SampleStep() {
  static const Real6 step = SampleStep(256);
  return step;
}

Real6 SampleStep(std::size_t samples) {
  return Real6::Narrow(2 * std::numbers::pi_v<long double> / static_cast<long double>(samples));
}

Real6 NextSamplePosition(Real6 x) {
  return NextSamplePosition(x, SampleStep());
}

Real6 NextSamplePosition(Real6 x, Real6 step) {
  return Real6::NarrowedSum(x, step);
}

namespace {

// The fault whose flag an evaluation left raised.
FloatError RaisedFault() {
  const int raised = std::fetestexcept(MATHFUNC_FAULT_FLAGS);
  if (raised & FE_DIVBYZERO) return FloatError(FloatFault::kDivideByZero);
  if (raised & FE_INVALID) return FloatError(FloatFault::kInvalid);
  if (raised & FE_OVERFLOW) return FloatError(FloatFault::kOverflow);
  return FloatError(FloatFault::kInvalid);  // an evaluator that stopped without saying why
}

// Samples evaluated in one call when the text is fixed: the evaluator sets
// its modes and finds the compiled text once for them all.
constexpr std::size_t kBlock = 256;

}  // namespace

// Worked in integers: in long double arithmetic the rule cost as much as all
// the rest of a sample but the formula.
std::int32_t SampleValue(Real6 y, const TableShape& shape) {
  if (y.BiasedExponent() == 0) return 0;  // zero lies in every range
  // |y| = significand 2^(exponent - 39), the significand 40 bits long.
  const std::uint64_t significand = y.Significand();
  const int exponent = y.BiasedExponent() - 129;
  std::int64_t magnitude = 0;
  if (exponent >= 16) {
    magnitude = std::int64_t{1} << 17;  // beyond every range: clamped below
  } else if (exponent >= -1) {          // below 1/2 it rounds to zero
    const int shift = 39 - exponent;    // 24 to 40
    const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t whole = significand >> shift;
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;  // ties to even
    magnitude = static_cast<std::int64_t>(whole);
  }
  // The bounds are whole numbers, so rounding first and clamping then gives
  // what clamping first would.
  const std::int64_t value = y.IsNegative() ? -magnitude : magnitude;
  if (value > shape.Highest()) return shape.Highest();
  if (value < shape.Lowest()) return shape.Lowest();
  return static_cast<std::int32_t>(value);
}

std::uint8_t SampleByte(Real6 y) {
  return static_cast<std::uint8_t>(SampleValue(y, TableShape{}));
}

bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formel) {
  const FormulaText judged = MakeFormulaText(formel);
  evaluator.Definiere(judged.data());
  return !evaluator.Fehler();
}

void SampleTable(Evaluator& evaluator, const TextSource& formel, const TableShape& shape,
                 const std::function<void(std::span<const Sample> run, std::size_t first)>& taken) {
  const Real6 step = SampleStep(shape.samples);
  // A text that is read anew is read before every evaluation, so it is
  // evaluated one sample at a time; it is converted only when it differs from
  // the one read before: the conversion took as long as the evaluation of a
  // sine, and the same text always gives the same bytes.
  const std::u16string* const fixed = formel.FixedText();
  const std::size_t block = fixed != nullptr ? kBlock : 1;
  std::u16string converted_from = fixed != nullptr ? std::u16string() : formel();
  FormulaText converted = MakeFormulaText(fixed != nullptr ? *fixed : converted_from);

  // Each position follows from the one before, so working them out is one
  // long chain of waits; those of the next block are worked out while this
  // one is taken apart, where the processor has other work beside them.
  std::array<std::array<Sample, kBlock>, 2> blocks;
  std::array<std::array<double, kBlock>, 2> xs;
  Real6 x;
  const auto place = [&](std::size_t buffer, std::size_t i) {
    blocks[buffer][i].x = x;
    xs[buffer][i] = x.ToDouble();
    x = NextSamplePosition(x, step);
  };
  std::size_t current = 0;
  for (std::size_t i = 0; i < std::min(block, shape.samples); ++i) place(current, i);

  std::array<long double, kBlock> fs;
  for (std::size_t first = 0; first < shape.samples; first += block, current = 1 - current) {
    const std::size_t n = std::min(block, shape.samples - first);
    const std::size_t next_n = std::min(block, shape.samples - first - n);  // at most n
    if (first > 0 && fixed == nullptr) {
      std::u16string text = formel();
      // std::u16string compares char by char; the bytes compare at once.
      if (text.size() != converted_from.size() ||
          std::memcmp(text.data(), converted_from.data(), text.size() * sizeof(char16_t)) != 0) {
        converted = MakeFormulaText(text);
        converted_from = std::move(text);
      }
    }
    // Each call hands the text over anew, as the evaluator's interface asks;
    // it finds the compiled form by the text's bytes, so this costs a comparison.
    mathfunc::ClearFaultFlags();
    const std::size_t sound =
        evaluator.F_von_X_Many(converted.data(), {xs[current].data(), n}, {fs.data(), n});
    std::array<Sample, kBlock>& samples = blocks[current];
    for (std::size_t i = 0; i < n; ++i) {
      if (i < next_n) place(1 - current, i);
      try {
        // A fault stops the table at its sample, once those before it are taken.
        if (i == sound) throw RaisedFault();
        samples[i].value = SampleValue(Real6::Narrow(fs[i]), shape);
      } catch (FloatError& error) {
        error.SetSample({first + i, samples[i].x.Widen()});
        if (i > 0) taken({samples.data(), i}, first);
        throw;
      }
      // Copied as bytes: through the x87 unit a long double's store costs
      // more than the rest of the sample's bookkeeping.
      std::memcpy(&samples[i].f, &fs[i], sizeof(long double));
    }
    taken({samples.data(), n}, first);
  }
}

TextSource TextSource::Fixed(std::u16string text) {
  TextSource source;
  source.fixed_ = std::move(text);
  return source;
}

}  // namespace table
