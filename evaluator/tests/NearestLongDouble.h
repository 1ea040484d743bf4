// SPDX-License-Identifier: MIT
#pragma once
// What the evaluator's functions must give, worked out by another road than
// its own top rung (MpfrRung.cpp asks MPFR for 64 bits in binary80's
// exponent range and has MPFR subnormalize and convert them): MPFR brackets
// the exact result between two numbers of far higher precision, one rounded
// down and one up, and each is rounded to binary80 here, in integers, bit by
// bit. Where the two roundings differ, the precision is doubled.

#include <mpfr.h>

#include <functional>

namespace oracle {

// A value, or the flag of the fault that stands for the exact result.
struct Result {
  long double value = 0.0L;
  int fault = 0;  // FE_INVALID, FE_DIVBYZERO or FE_OVERFLOW; kUndecided
};

// Past the greatest precision tried the bracket still held two roundings.
inline constexpr int kUndecided = -2;

// Sets `result` to the exact result rounded in the direction `rounding`, as
// an MPFR function does.
using Exact = std::function<void(mpfr_ptr result, mpfr_rnd_t rounding)>;

// The long double nearest the exact result (ties to even, in binary80 with
// its exponent range and subnormals, a zero keeping the exact result's
// sign); FE_INVALID where the result is no number, FE_DIVBYZERO where it is
// an exact infinity of finite operands (a pole), FE_OVERFLOW where it rounds
// past the largest long double.
Result NearestLongDouble(const Exact& exact);

// `x`, a number of any precision, rounded to binary80 so, or FE_OVERFLOW.
Result RoundedToBinary80(mpfr_srcptr x);

}  // namespace oracle
