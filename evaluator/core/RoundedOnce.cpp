// SPDX-License-Identifier: MIT
#include "RoundedOnce.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "QuadMath.h"

namespace mathfunc {
namespace {

using Quad = __float128;

constexpr int kLeastExponent = -16445;  // of the smallest subnormal long double
constexpr int kLongDoubleBits = std::numeric_limits<long double>::digits;

// Units in the last place that libquadmath's functions may be off by, with
// room to spare (its own tables give at most 3 for these functions).
constexpr std::uint64_t kSlack = 16;
// Relative error bound of the second evaluations below.
const Quad kError = static_cast<Quad>(0x1p-100L);
// Near 0 for Exp, Cos and Cosh, and near 1 for Ln and the power, the second
// evaluations gain their accuracy; every simple argument that rounds twice
// wrongly lies far closer than this.
constexpr long double kNear = 0x1p-20L;

Quad Abs(Quad q) {
  return q < 0 ? -q : q;
}

// q's 49 lowest significand bits are the ones that rounding to long double
// drops, for normal and subnormal results alike: halfway is 1 followed by 48
// zeros.
bool NearHalfway(Quad q) {
  std::uint64_t words[2];
  static_assert(sizeof words == sizeof q);
  std::memcpy(words, &q, sizeof q);
  constexpr std::uint64_t kHalfway = std::uint64_t{1} << 48;
  const std::uint64_t dropped = words[0] & (2 * kHalfway - 1);  // little-endian x86
  const std::uint64_t distance = dropped > kHalfway ? dropped - kHalfway : kHalfway - dropped;
  return distance <= kSlack;
}

bool IsSubnormal(Quad q) {
  return q != 0 && Abs(q) < static_cast<Quad>(std::numeric_limits<long double>::min());
}

// The long double nearest (hi + lo) * 2^scale, where hi + lo is the exact
// result to within `error`; nothing when a halfway point lies within the
// error.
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

// A result below the normal long double range, from its square root: the
// root is a normal binary128 number with all its bits, and the square is
// kept whole as a sum of two.
std::optional<long double> FromSquareRoot(Quad root) {
  constexpr int kLift = 8192;  // brings the root near 1, out of reach of subnormals
  const Quad r = ldexpq(root, kLift);
  const Quad square = r * r;
  return Nearest(square, fmaq(r, r, -square), square * kError, -2 * kLift);
}

// |ln(1 + d)| = |d + d^2 (-1/2 + d/3 - d^2/4 + ...)| for |d| below kNear:
// the terms up to d^8 leave out less than 2^-140 of the result.
std::optional<long double> LnOnePlus(Quad d) {
  Quad tail = static_cast<Quad>(-1) / 8;
  for (int k = 7; k >= 2; --k) tail = d * tail + static_cast<Quad>(k % 2 == 0 ? -1 : 1) / k;
  const Quad rest = d * d * tail;
  const std::optional<long double> ln = Nearest(d, rest, Abs(rest) * kError, 0);
  if (!ln) return std::nullopt;
  return std::fabs(*ln);
}

// The magnitude with q's sign; q itself when the magnitude stayed undecided.
long double WithSignOf(Quad q, std::optional<long double> magnitude) {
  if (!magnitude) return static_cast<long double>(q);
  return q < 0 ? -*magnitude : *magnitude;
}

// 1 + lo, for a lo known to full relative precision.
std::optional<long double> OnePlus(Quad lo) {
  return Nearest(1, lo, Abs(lo) * kError, 0);
}

}  // namespace

long double ExpRoundedOnce(long double a) {
  const Quad q = expq(a);
  if (!NearHalfway(q)) return static_cast<long double>(q);
  if (std::fabs(a) < kNear) return WithSignOf(q, OnePlus(expm1q(a)));
  if (IsSubnormal(q)) return WithSignOf(q, FromSquareRoot(expq(static_cast<Quad>(a) / 2)));
  return static_cast<long double>(q);
}

long double CosRoundedOnce(long double a) {
  const Quad q = cosq(a);
  if (!NearHalfway(q) || std::fabs(a) >= kNear) return static_cast<long double>(q);
  // 1 - 2 sin^2(a/2), the difference from 1 with all its bits.
  const Quad half_sine = sinq(static_cast<Quad>(a) / 2);
  return WithSignOf(q, OnePlus(-2 * half_sine * half_sine));
}

long double CoshRoundedOnce(long double a) {
  const Quad q = coshq(a);
  if (!NearHalfway(q) || std::fabs(a) >= kNear) return static_cast<long double>(q);
  // 1 + 2 sinh^2(a/2)
  const Quad half_sinh = sinhq(static_cast<Quad>(a) / 2);
  return WithSignOf(q, OnePlus(2 * half_sinh * half_sinh));
}

long double TanhRoundedOnce(long double a) {
  const Quad q = tanhq(a);
  if (!NearHalfway(q) || std::fabs(a) < 1) return static_cast<long double>(q);
  // |tanh a| = 1 - 2 / (e^(2|a|) + 1)
  return WithSignOf(q, OnePlus(-2 / (expq(2 * static_cast<Quad>(std::fabs(a))) + 1)));
}

long double LnRoundedOnce(long double a) {
  const Quad q = logq(a);
  if (!NearHalfway(q) || std::fabs(a - 1) >= kNear) return static_cast<long double>(q);
  return WithSignOf(q, LnOnePlus(a - 1));  // a - 1 is exact
}

long double PowRoundedOnce(long double a, long double b) {
  const Quad q = powq(a, b);
  if (!NearHalfway(q)) return static_cast<long double>(q);
  // A finite result for a negative a means a whole b; q has the sign.
  const long double base = std::fabs(a);
  if (Abs(Abs(q) - 1) < kNear) {
    const Quad ln = base >= 0.5L && base <= 2.0L ? log1pq(base - 1) : logq(base);
    return WithSignOf(q, OnePlus(expm1q(b * ln)));
  }
  if (IsSubnormal(q)) return WithSignOf(q, FromSquareRoot(powq(base, static_cast<Quad>(b) / 2)));
  return static_cast<long double>(q);
}

}  // namespace mathfunc
