// SPDX-License-Identifier: MIT
// The C boundary: nothing thrown inside gets past these three functions.
#include "MathFunc.h"

#include <cfenv>
#include <limits>

#include "EvaluationModes.h"
#include "FormulaCache.h"
#include "MathFuncFlags.h"

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// The program runs on one thread; per thread all the same, so that no caller
// can see another's half-built cache.
thread_local mathfunc::FormulaCache cache;
thread_local bool defined_formula_failed = true;

int FlagOf(mathfunc::Fault fault) {
  switch (fault) {
    case mathfunc::Fault::kNone:
      return 0;
    case mathfunc::Fault::kDivByZero:
      return FE_DIVBYZERO;
    case mathfunc::Fault::kInvalid:
      return FE_INVALID;
    case mathfunc::Fault::kOverflow:
      return FE_OVERFLOW;
  }
  return FE_INVALID;  // not reached: every fault returns above
}

// The arithmetic may raise flags of its own on the way (spuriously, or for an
// intermediate that we then judge differently); the caller sees exactly ours.
long double Fail(mathfunc::Fault fault) {
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
  std::feraiseexcept(FlagOf(fault));
  return kNaN;
}

}  // namespace

extern "C" {

MATHFUNC_API void Definiere(const unsigned char* formel) {
  const mathfunc::EvaluationModes modes;  // constant parts are worked out now
  try {
    defined_formula_failed = true;
    if (formel == nullptr) return;
    defined_formula_failed = !cache.Get(formel).has_value();
  } catch (...) {
    defined_formula_failed = true;
  }
  // Whatever working out the constant parts raised is no concern of the caller's.
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
}

MATHFUNC_API unsigned char Fehler(void) {
  return defined_formula_failed ? 1 : 0;
}

MATHFUNC_API long double F_von_X(const unsigned char* formel, double x) {
  const mathfunc::EvaluationModes modes;
  try {
    if (formel == nullptr) return Fail(mathfunc::Fault::kInvalid);
    const std::optional<mathfunc::Program>& program = cache.Get(formel);
    if (!program) return Fail(mathfunc::Fault::kInvalid);
    const mathfunc::Outcome outcome = program->Run(x);
    if (outcome.fault != mathfunc::Fault::kNone) return Fail(outcome.fault);
    mathfunc::ClearFaultFlags();
    return outcome.value;
  } catch (...) {
    return Fail(mathfunc::Fault::kInvalid);
  }
}

}  // extern "C"
