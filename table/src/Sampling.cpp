// SPDX-License-Identifier: MIT
#include "table/Sampling.h"

#include <cfenv>
#include <cmath>
#include <numbers>

#include "MathFunc.h"
#include "table/FloatError.h"
#include "table/Windows1252.h"

namespace table {

FormulaText MakeFormulaText(std::u16string_view formel) {
  return mathfunc::MakeFormulaText(ToWindows1252(formel));
}

Real6 SampleStep() {
  static const Real6 step = Real6::Narrow(std::numbers::pi_v<long double> / 128);
  return step;
}

Real6 NextSamplePosition(Real6 x) {
  return Real6::Narrow(x.Widen() + SampleStep().Widen());
}

long double EvaluateAt(Evaluator& evaluator, const FormulaText& formel, Real6 x) {
  // Testing first is much cheaper than clearing, which rewrites the whole x87 environment.
  if (std::fetestexcept(MATHFUNC_FAULT_FLAGS) != 0) std::feclearexcept(MATHFUNC_FAULT_FLAGS);
  const long double result = evaluator.F_von_X(formel.data(), static_cast<double>(x.Widen()));
  const int raised = std::fetestexcept(MATHFUNC_FAULT_FLAGS);
  if (raised & FE_DIVBYZERO) throw FloatError(FloatFault::kDivideByZero);
  if (raised & FE_INVALID) throw FloatError(FloatFault::kInvalid);
  if (raised & FE_OVERFLOW) throw FloatError(FloatFault::kOverflow);
  return result;
}

std::uint8_t SampleByte(Real6 y) {
  long double value = y.Widen();
  if (value > 255) value = 255;
  if (value < 0) value = 0;
  const long double whole = std::floor(value);
  const long double rest = value - whole;  // exact: value has at most 40 significant bits
  const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0);
  return static_cast<std::uint8_t>(whole + (up ? 1 : 0));
}

bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formel) {
  const FormulaText judged = MakeFormulaText(formel);
  evaluator.Definiere(judged.data());
  return !evaluator.Fehler();
}

void SampleTable(Evaluator& evaluator, const std::function<std::u16string()>& formel,
                 Table& tabelle, const std::function<void(std::size_t k)>& stored) {
  Real6 x;
  for (std::size_t k = 0; k < tabelle.size(); ++k) {
    // Each call hands the text over anew, as the evaluator's interface asks; it
    // finds the compiled form by the text's bytes, so this costs a comparison.
    try {
      const long double result = EvaluateAt(evaluator, MakeFormulaText(formel()), x);
      tabelle[k] = SampleByte(Real6::Narrow(result));
    } catch (FloatError& error) {
      error.SetSample({k, x.Widen()});
      throw;
    }
    if (stored) stored(k);
    x = NextSamplePosition(x);
  }
}

}  // namespace table
