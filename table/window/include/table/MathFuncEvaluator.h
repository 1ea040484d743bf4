// SPDX-License-Identifier: MIT
#pragma once
// The MathFunc library as a request's evaluator: one call of its F_von_X
// for each value, as the window makes them.

#include "table/Evaluator.h"

namespace table {

class MathFuncEvaluator final : public Evaluator {
 public:
  void Definiere(const unsigned char* formula) override;
  bool Fehler() override;
  mathfunc::Evaluated F_von_X_Many(const unsigned char* formula, std::span<const double> xs,
                                   std::span<long double> ys) override;
};

}  // namespace table
