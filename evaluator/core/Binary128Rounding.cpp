// SPDX-License-Identifier: MIT
#include "Binary128Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "QuadMath.h"

namespace mathfunc {
namespace {

constexpr int kLeastExponent = -16445;  // of the smallest subnormal long double
constexpr int kLongDoubleBits = std::numeric_limits<long double>::digits;

}  // namespace

// q's 49 lowest significand bits are the ones that rounding to long double
// drops, for normal and subnormal results alike (binary128 subnormals start
// at the same exponent): halfway is 1 followed by 48 zeros. Within `units`
// of a power of two the neighbouring binade's halfway points are 2^47
// units away, so looking at q's own binade is enough.
bool NearHalfway(Quad q, unsigned units) {
  std::uint64_t words[2];
  static_assert(sizeof words == sizeof q);
  std::memcpy(words, &q, sizeof q);
  constexpr std::uint64_t kHalfway = std::uint64_t{1} << 48;
  const std::uint64_t dropped = words[0] & (2 * kHalfway - 1);  // little-endian x86
  const std::uint64_t distance = dropped > kHalfway ? dropped - kHalfway : kHalfway - dropped;
  return distance <= units;
}

std::optional<long double> Nearest(Quad hi, Quad lo, Quad error, int scale) {
  // Two-sum: s + e is hi + lo exactly.
  const Quad s = hi + lo;
  const Quad lo_part = s - hi;
  const Quad e = (hi - (s - lo_part)) + (lo - lo_part);
  if (s == 0) return 0.0L;
  int exponent;
  frexpq(s, &exponent);  // |s| in [2^(exponent - 1), 2^exponent)
  const int quantum = std::max(exponent + scale - kLongDoubleBits, kLeastExponent);
  // In units of the last place of the result: `units` is exact and below 2^64.
  const Quad units = ldexpq(Abs(s), scale - quantum);
  const std::uint64_t whole = static_cast<std::uint64_t>(units);
  const Quad past_halfway = (units - static_cast<Quad>(whole) - static_cast<Quad>(0.5)) +
                            ldexpq(s < 0 ? -e : e, scale - quantum);
  if (Abs(past_halfway) <= ldexpq(error, scale - quantum)) return std::nullopt;
  // Added in long double, which holds 2^64 as well.
  const long double rounded = static_cast<long double>(whole) + (past_halfway > 0 ? 1 : 0);
  const long double magnitude = std::ldexp(rounded, quantum);
  return s < 0 ? -magnitude : magnitude;
}

}  // namespace mathfunc
