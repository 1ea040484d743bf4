// SPDX-License-Identifier: MIT
// The C boundary: nothing thrown inside gets past these three functions.
#include "MathFunc.h"

#include "FormulaEvaluator.h"

namespace {

// The program runs on one thread; per thread all the same, so that no caller
// can see another's half-built cache.
thread_local mathfunc::FormulaEvaluator evaluator;

}  // namespace

extern "C" {

MATHFUNC_API void Definiere(const unsigned char* formel) {
  try {
    evaluator.Definiere(formel);
  } catch (...) {
    // FormulaEvaluator throws nothing; the boundary holds whatever it becomes.
  }
}

MATHFUNC_API unsigned char Fehler(void) {
  return evaluator.Fehler() ? 1 : 0;
}

MATHFUNC_API long double F_von_X(const unsigned char* formel, double x) {
  try {
    return evaluator.F_von_X(formel, x);
  } catch (...) {
    return mathfunc::Fail(mathfunc::Fault::kInvalid);
  }
}

}  // extern "C"
