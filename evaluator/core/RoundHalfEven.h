// SPDX-License-Identifier: MIT
#pragma once
// Rounding to a whole number as the formula language's Round does it,
// whatever the current rounding mode is.

#include <cmath>

namespace mathfunc {

// Ties to even. a - t is exact.
inline long double RoundHalfEven(long double a) {
  const long double t = std::trunc(a);
  const long double rest = std::fabs(a - t);
  const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(t, 2.0L) != 0.0L);
  return up ? t + std::copysign(1.0L, a) : t;
}

}  // namespace mathfunc
