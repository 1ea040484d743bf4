// SPDX-License-Identifier: MIT
#pragma once
// The evaluator's three operations as one C++ object, and a fourth for many
// values of X at once. The MathFunc library is one of these per thread
// behind its C functions; a program that links the evaluator in can hold its
// own. Nothing is ever thrown out of them.

#include <cstddef>
#include <span>

#include "FormulaCache.h"

namespace mathfunc {

// How a call reports a fault: the fault flags lowered, the one of `fault`
// raised, NaN given back. The arithmetic may raise flags of its own on the
// way (spuriously, or for an intermediate judged otherwise); the caller sees
// exactly this one.
long double Fail(Fault fault);

class FormulaEvaluator {
 public:
  // As the C functions of MathFunc.h.
  void Definiere(const unsigned char* formel);
  bool Fehler() const { return defined_formula_failed_; }
  long double F_von_X(const unsigned char* formel, double x);

  // F_von_X(formel, xs[i]) into ys[i] (ys as long as xs), in order, until the
  // first fault: returns how many were evaluated without one. The flags are
  // left as that many calls and the faulting one would leave them; the modes
  // are set and the text looked up once for all, which for a table is most
  // of what a single call costs beside the formula itself.
  std::size_t F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                           std::span<long double> ys);

 private:
  FormulaCache cache_;
  bool defined_formula_failed_ = true;
};

}  // namespace mathfunc
