// SPDX-License-Identifier: MIT
#pragma once
// Where a table is sampled: X_0 = 0 and X_(k+1) = narrow(X_k + step), each
// sum narrowed to a Real6 before the next step, so X_k is not k * step.

#include <cstddef>

#include "table/Real6.h"

namespace table {

// 2 pi / samples, computed in a long double and narrowed; for the window's
// 256, pi/128 narrowed: bytes 7B 21 A2 DA 0F 49.
Real6 SampleStep(std::size_t samples);

// The positions of one period of `samples` samples, in turn.
class SamplePositions {
 public:
  explicit SamplePositions(std::size_t samples) : step_(SampleStep(samples)) {}

  // X_k, then the next time X_(k+1): as the double that holds it exactly.
  // Inline: each sum waits for the one before, and a call per sample cost
  // as much as the sum.
  double Next() {
    const double x = x_.ToDouble();
    x_ = Real6::NarrowedSum(x_, step_);
    return x;
  }

 private:
  Real6 step_;
  Real6 x_;
};

}  // namespace table
