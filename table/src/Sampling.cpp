// SPDX-License-Identifier: MIT
#include "table/Sampling.h"

#include <cfenv>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "MathFuncFlags.h"
#include "MathFuncRounding.h"
#include "table/FloatError.h"
#include "table/Windows1252.h"

namespace table {

FormulaText MakeFormulaText(std::u16string_view formel) {
  return mathfunc::MakeFormulaText(ToWindows1252(formel));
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
  return Real6::Narrow(x.Widen() + step.Widen());
}

long double EvaluateAt(Evaluator& evaluator, const FormulaText& formel, Real6 x) {
  mathfunc::ClearFaultFlags();
  const long double result = evaluator.F_von_X(formel.data(), static_cast<double>(x.Widen()));
  const int raised = std::fetestexcept(MATHFUNC_FAULT_FLAGS);
  if (raised & FE_DIVBYZERO) throw FloatError(FloatFault::kDivideByZero);
  if (raised & FE_INVALID) throw FloatError(FloatFault::kInvalid);
  if (raised & FE_OVERFLOW) throw FloatError(FloatFault::kOverflow);
  return result;
}

std::int32_t SampleValue(Real6 y, const TableShape& shape) {
  long double value = y.Widen();
  if (value > shape.Highest()) value = shape.Highest();
  if (value < shape.Lowest()) value = shape.Lowest();
  // value has at most 40 significant bits, so the rounding's steps are exact.
  return static_cast<std::int32_t>(mathfunc::RoundHalfEven(value));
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
                 const std::function<void(const Sample& sample, std::size_t k)>& taken) {
  const Real6 step = SampleStep(shape.samples);
  Real6 x;
  // The text is read anew for every sample, but converted only when it differs
  // from the one read before: the conversion took as long as the evaluation
  // of a sine, and the same text always gives the same bytes.
  std::u16string converted_from = formel();
  FormulaText converted = MakeFormulaText(converted_from);
  for (std::size_t k = 0; k < shape.samples; ++k) {
    Sample sample{x, 0.0L, 0};
    try {
      if (k > 0) {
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
      sample.f = EvaluateAt(evaluator, converted, x);
      sample.value = SampleValue(Real6::Narrow(sample.f), shape);
    } catch (FloatError& error) {
      error.SetSample({k, x.Widen()});
      throw;
    }
    taken(sample, k);
    x = NextSamplePosition(x, step);
  }
}

}  // namespace table
