// SPDX-License-Identifier: MIT
#pragma once
// The evaluator linked into the program instead of called through the
// MathFunc library: the same results, and many values at once at far less
// than the cost of as many calls. For the command line, whose tables run to
// 65536 values; the window keeps to the library.

#include "mathfunc/FormulaEvaluator.h"
#include "table/Evaluator.h"

namespace table {

class LinkedEvaluator final : public Evaluator {
 public:
  void Definiere(const unsigned char* formula) override { evaluator_.Definiere(formula); }
  bool Fehler() override { return evaluator_.Fehler(); }
  mathfunc::Evaluated F_von_X_Many(const unsigned char* formula, std::span<const double> xs,
                                   std::span<long double> ys) override {
    return evaluator_.F_von_X_Many(formula, xs, ys);
  }

 private:
  mathfunc::FormulaEvaluator evaluator_;
};

}  // namespace table
