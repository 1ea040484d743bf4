// SPDX-License-Identifier: MIT
#pragma once
// The formula evaluator as a request sees it: the operations it calls, with
// F_von_X for many values of X at once. LinkedEvaluator (the evaluator linked
// into the program) and MathFuncEvaluator (the MathFunc library, for the
// window) stand behind it; tests put their own evaluator in its place.

#include <span>

#include "mathfunc/Fault.h"

namespace table {

class Evaluator {
 public:
  virtual ~Evaluator() = default;
  // Takes the formula (length-prefixed text) that the next Fehler judges.
  virtual void Definiere(const unsigned char* formula) = 0;
  // True when that formula cannot be evaluated.
  virtual bool Fehler() = 0;
  // F(xs[i]) of `formula` into ys[i] (ys as long as xs), in order, until the
  // first fault: how many were made, and the fault that stopped it.
  virtual mathfunc::Evaluated F_von_X_Many(const unsigned char* formula, std::span<const double> xs,
                                           std::span<long double> ys) = 0;
};

}  // namespace table
