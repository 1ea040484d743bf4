// SPDX-License-Identifier: MIT
#pragma once
// Rounding binary128 results to long double without rounding twice: a
// binary128 value is rounded as it stands only where it lies clear of every
// point halfway between two long doubles by more than its error; an
// unevaluated sum of two binary128 numbers with a known error bound decides
// the rest, or says it cannot.

#include <optional>

namespace mathfunc {

using Quad = __float128;

// Relative error bound the middle rungs promise for their sums: far above
// what they really reach (2^-108 and below), far below a binary128 unit.
inline const Quad kSumError = static_cast<Quad>(0x1p-100L);

inline Quad Abs(Quad q) {
  return q < 0 ? -q : q;
}

// Whether q lies within `units` binary128 units of a long double halfway
// point, where q rounded to long double may be the wrong neighbour of the
// exact value when q is at most `units` units off. Also true where a
// binary128 subnormal has lost those bits. Never for 0, infinities and NaNs.
bool NearHalfway(Quad q, unsigned units);

// The long double nearest (hi + lo) * 2^scale, where hi + lo is the exact
// result to within `error`; nothing when a halfway point lies within the
// error (an exact tie included: the caller's exact rung keeps it even).
std::optional<long double> Nearest(Quad hi, Quad lo, Quad error, int scale);

}  // namespace mathfunc
