// SPDX-License-Identifier: MIT
#include "MathFunc.h"
#include "table/Evaluator.h"

namespace table {

// The leading :: picks the library's function; the bare name would find this member and recurse
// without end.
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
