// SPDX-License-Identifier: MIT
#pragma once
// The middle rung of the power for a whole exponent: a^n has up to 64 |n|
// bits, more than binary128 holds from n = 2 on, so powq rounds it, and where
// the exact power lies within a binary128 unit of a long double halfway
// point (squares and cubes of 64-bit whole numbers do), rounding that once
// more can pick the wrong neighbour. Here the power is carried as an
// unevaluated sum of two binary128 numbers, products made exact by fmaq.

#include <optional>

namespace mathfunc {

// The long double nearest a^b for a whole b with 1 <= |b| <= 1024 and a
// finite nonzero result; nothing where that is undecided (an exact tie among
// them) or b is no such exponent.
std::optional<long double> WholePowerNearest(long double a, long double b);

}  // namespace mathfunc
