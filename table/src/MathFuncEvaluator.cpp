// SPDX-License-Identifier: MIT
#include <cfenv>

#include "MathFunc.h"
#include "MathFuncFlags.h"
#include "table/Evaluator.h"

namespace table {

std::size_t Evaluator::F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                                    std::span<long double> ys) {
  for (std::size_t i = 0; i < xs.size(); ++i) {
    mathfunc::ClearFaultFlags();
    ys[i] = F_von_X(formel, xs[i]);
    if (std::fetestexcept(MATHFUNC_FAULT_FLAGS) != 0) return i;
  }
  return xs.size();
}

void MathFuncEvaluator::Definiere(const unsigned char* formel) {
  ::Definiere(formel);
}

bool MathFuncEvaluator::Fehler() {
  return ::Fehler() != 0;
}

long double MathFuncEvaluator::F_von_X(const unsigned char* formel, double x) {
  return ::F_von_X(formel, x);
}

}  // namespace table
