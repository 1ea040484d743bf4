// SPDX-License-Identifier: MIT
#pragma once
// Sin and Cos to the long double nearest the exact result, fast, in 64-bit
// integer arithmetic only: the same bits on every CPU and under every x87
// precision setting. Where the error bound leaves the nearest long double
// open (at most about one argument in 2^24 drawn at random, and arguments
// within 2^-88 Pi/2 of a multiple of Pi/2) and for |a| >= 2^62, inf and NaN
// they return nothing and a slower method decides.

#include <optional>

namespace mathfunc {

// The long double nearest sin(a) / cos(a), when this method can decide it;
// nothing otherwise.
std::optional<long double> FastSin(long double a);
std::optional<long double> FastCos(long double a);

// The same for an argument that is a double, as X is: read from its bits in
// integer registers, where a long double argument is stored and read back
// at once, which stalls.
std::optional<long double> FastSin(double a);
std::optional<long double> FastCos(double a);

}  // namespace mathfunc
