// SPDX-License-Identifier: MIT
// The C boundary: nothing thrown inside gets past these three functions, and
// here alone the evaluator's faults become the floating-point flags by which
// F_von_X reports them.
#include "MathFunc.h"

#include <cfenv>
#include <limits>

#include "MathFuncFlags.h"
#include "mathfunc/FormulaEvaluator.h"

namespace {

using mathfunc::Fault;

// The program runs on one thread; per thread all the same, so that no caller
// can see another's half-built cache.
thread_local mathfunc::FormulaEvaluator evaluator;

int FlagOf(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return 0;
    case Fault::kDivByZero:
      return FE_DIVBYZERO;
    case Fault::kInvalid:
      return FE_INVALID;
    case Fault::kOverflow:
      return FE_OVERFLOW;
  }
  return FE_INVALID;  // not reached: every fault returns above
}

// A fault as F_von_X reports it: the fault flags lowered, the one of `fault`
// raised, NaN given back. The arithmetic may have raised flags of its own on
// the way (spuriously, or for an intermediate judged otherwise); the caller
// sees exactly this one.
long double Fail(Fault fault) {
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
  std::feraiseexcept(FlagOf(fault));
  return std::numeric_limits<long double>::quiet_NaN();
}

}  // namespace

extern "C" {

MATHFUNC_API void Definiere(const unsigned char* formula) {
  try {
    evaluator.Definiere(formula);
  } catch (...) {
    // FormulaEvaluator throws nothing; the boundary holds whatever it becomes.
  }
  // Whatever working out the constant parts raised is no concern of the caller's.
  mathfunc::ClearFaultFlags();
}

MATHFUNC_API unsigned char Fehler(void) {
  return evaluator.Fehler() ? 1 : 0;
}

MATHFUNC_API long double F_von_X(const unsigned char* formula, double x) {
  try {
    long double y = 0.0L;
    const mathfunc::Evaluated evaluated = evaluator.F_von_X_Many(formula, {&x, 1}, {&y, 1});
    if (evaluated.fault != Fault::kNone) return Fail(evaluated.fault);
    // Only a fault raises a flag that stays: a value judged sound leaves none.
    mathfunc::ClearFaultFlags();
    return y;
  } catch (...) {
    return Fail(Fault::kInvalid);
  }
}

}  // extern "C"
