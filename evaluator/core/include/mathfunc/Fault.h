// SPDX-License-Identifier: MIT
#pragma once
// How an evaluation ends: every value made, or a fault at one of them. The
// evaluator gives its faults back as values; only the C functions of
// MathFunc turn them into floating-point flags, as their interface asks.

#include <cstddef>

namespace mathfunc {

enum class Fault : unsigned char { kNone, kDivByZero, kInvalid, kOverflow };

// What a call for many values of X came to.
struct Evaluated {
  // How many values were made, in order, before the fault; all of them without one.
  std::size_t made = 0;
  // What stopped the evaluation at the value after those; kNone when none did.
  Fault fault = Fault::kNone;
};

}  // namespace mathfunc
