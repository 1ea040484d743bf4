// SPDX-License-Identifier: MIT
// The caller's side of the library's C interface: the one place outside the
// library where floating-point flags are read, as F_von_X reports its
// faults by them.
#include "table/MathFuncEvaluator.h"

#include <cfenv>

#include "MathFunc.h"

namespace table {
namespace {

using mathfunc::Fault;

// The fault whose flag F_von_X left raised; it leaves exactly one.
Fault FaultOfFlags(int raised) {
  if ((raised & FE_DIVBYZERO) != 0) return Fault::kDivByZero;
  if ((raised & FE_INVALID) != 0) return Fault::kInvalid;
  return Fault::kOverflow;
}

}  // namespace

void MathFuncEvaluator::Definiere(const unsigned char* formula) {
  ::Definiere(formula);
}

bool MathFuncEvaluator::Fehler() {
  return ::Fehler() != 0;
}

mathfunc::Evaluated MathFuncEvaluator::F_von_X_Many(const unsigned char* formula,
                                                    std::span<const double> xs,
                                                    std::span<long double> ys) {
  for (std::size_t i = 0; i < xs.size(); ++i) {
    ys[i] = ::F_von_X(formula, xs[i]);
    // On success F_von_X leaves none of its flags raised, whatever was raised before.
    if (const int raised = std::fetestexcept(MATHFUNC_FAULT_FLAGS); raised != 0) {
      return {i, FaultOfFlags(raised)};
    }
  }
  return {xs.size(), Fault::kNone};
}

}  // namespace table
