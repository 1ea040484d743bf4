// SPDX-License-Identifier: MIT
#include "FormulaEvaluator.h"

#include <cfenv>
#include <limits>

#include "EvaluationModes.h"
#include "MathFuncFlags.h"

namespace mathfunc {
namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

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

}  // namespace

long double Fail(Fault fault) {
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
  std::feraiseexcept(FlagOf(fault));
  return kNaN;
}

void FormulaEvaluator::Definiere(const unsigned char* formel) {
  const EvaluationModes modes;  // constant parts are worked out now
  try {
    defined_formula_failed_ = true;
    if (formel == nullptr) return;
    defined_formula_failed_ = !cache_.Get(formel).has_value();
  } catch (...) {
    defined_formula_failed_ = true;
  }
  // Whatever working out the constant parts raised is no concern of the caller's.
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
}

long double FormulaEvaluator::F_von_X(const unsigned char* formel, double x) {
  long double y = kNaN;
  F_von_X_Many(formel, {&x, 1}, {&y, 1});
  return y;
}

std::size_t FormulaEvaluator::F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                                           std::span<long double> ys) {
  const EvaluationModes modes;
  try {
    if (xs.empty()) return 0;
    if (formel == nullptr) {
      ys[0] = Fail(Fault::kInvalid);
      return 0;
    }
    const std::optional<Program>& program = cache_.Get(formel);
    if (!program) {
      ys[0] = Fail(Fault::kInvalid);
      return 0;
    }
    std::size_t i = 0;
    // Two at a time while none faults; from a pair with a fault on, one at
    // a time, so that the first fault is found where it is.
    for (; i + 1 < xs.size(); i += 2) {
      if (!program->RunPair(xs[i], xs[i + 1], ys[i], ys[i + 1])) break;
    }
    for (; i < xs.size(); ++i) {
      Fault fault = Fault::kNone;
      ys[i] = program->Run(xs[i], fault);
      if (fault != Fault::kNone) {
        ys[i] = Fail(fault);
        return i;
      }
    }
    // Only a fault raises a flag that stays: a value judged sound leaves none.
    ClearFaultFlags();
    return xs.size();
  } catch (...) {
    // Run throws nothing; the look-up may fail to allocate before any value.
    ys[0] = Fail(Fault::kInvalid);
    return 0;
  }
}

}  // namespace mathfunc
