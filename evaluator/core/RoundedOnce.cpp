// SPDX-License-Identifier: MIT
#include "RoundedOnce.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "Binary128Rounding.h"
#include "FastSinCos.h"
#include "MpfrRung.h"
#include "Program.h"
#include "QuadMath.h"
#include "WholePower.h"

namespace mathfunc {
namespace {

// Near 0 for Exp, Cos, Cosh and the odd functions, and near 1 for Ln and
// the power, the middle rungs gain their accuracy; every argument whose
// result a first rung leaves undecided for a structural reason lies far
// closer than this (2^-23 for the odd functions).
constexpr long double kNear = 0x1p-20L;

// The smallest binary128 subnormal: the absolute error of a tail that
// underflows in binary128.
const Quad kQuadLeast =
    static_cast<Quad>(std::numeric_limits<long double>::denorm_min()) * static_cast<Quad>(0x1p-49L);

Quad Q(int k) {
  return static_cast<Quad>(k);
}

// The first rung's result where it is decided (`units` its error bound,
// RoundedOnce.h), else the middle rung's, else the top rung's. A wider bound
// costs nothing but a middle or top rung for one argument in 2^48 / units.
template <typename Middle, typename Top>
long double Climb(Quad first, unsigned units, Middle middle, Top top) {
  if (!NearHalfway(first, units)) return static_cast<long double>(first);
  if (const std::optional<long double> decided = middle()) return *decided;
  return top();
}

template <typename Middle>
long double Climb(Quad first, Unary op, long double a, Middle middle) {
  return Climb(first, kFirstRungUnits, middle, [&] { return NearestByMpfr(op, a); });
}

bool IsSubnormal(Quad q) {
  return q != 0 && Abs(q) < static_cast<Quad>(std::numeric_limits<long double>::min());
}

// The magnitude with q's sign.
std::optional<long double> WithSignOf(Quad q, std::optional<long double> magnitude) {
  if (!magnitude) return std::nullopt;
  return q < 0 ? -*magnitude : *magnitude;
}

// 1 + lo, for a lo known to full relative precision.
std::optional<long double> OnePlus(Quad lo) {
  return Nearest(1, lo, Abs(lo) * kSumError, 0);
}

// A result below the normal long double range, from its square root: the
// root is a normal binary128 number with all its bits, and the square is
// kept whole as a sum of two.
std::optional<long double> FromSquareRoot(Quad root) {
  constexpr int kLift = 8192;  // brings the root near 1, out of reach of subnormals
  const Quad r = ldexpq(root, kLift);
  const Quad square = r * r;
  return Nearest(square, fmaq(r, r, -square), square * kSumError, -2 * kLift);
}

// An odd function near 0: a + a^3 (c0 + c1 a^2 + c2 a^4 + c3 a^6), its
// series up to a^9; for |a| below kNear the terms left out are below 2^-200
// of a, and the tail's roundings below 2^-108 of the tail.
using OddTail = std::array<Quad, 4>;

std::optional<long double> OddNearZero(long double a, const OddTail& c) {
  if (!(std::fabs(a) < kNear)) return std::nullopt;
  const Quad x = a;
  const Quad square = x * x;
  Quad sum = c[3];
  for (int i = 2; i >= 0; --i) sum = sum * square + c[static_cast<std::size_t>(i)];
  const Quad tail = x * square * sum;
  return Nearest(x, tail, Abs(tail) * kSumError + kQuadLeast, 0);
}

const OddTail kSinTail = {-Q(1) / 6, Q(1) / 120, -Q(1) / 5040, Q(1) / 362880};
const OddTail kTanTail = {Q(1) / 3, Q(2) / 15, Q(17) / 315, Q(62) / 2835};
const OddTail kArcSinTail = {Q(1) / 6, Q(3) / 40, Q(5) / 112, Q(35) / 1152};
const OddTail kArcTanTail = {-Q(1) / 3, Q(1) / 5, -Q(1) / 7, Q(1) / 9};
const OddTail kSinhTail = {Q(1) / 6, Q(1) / 120, Q(1) / 5040, Q(1) / 362880};
const OddTail kTanhTail = {-Q(1) / 3, Q(2) / 15, -Q(17) / 315, Q(62) / 2835};

// ln(1 + d) = d + d^2 (-1/2 + d/3 - d^2/4 + ...) for |d| below kNear: the
// terms up to d^8 leave out less than 2^-140 of the result.
std::optional<long double> LnOnePlus(Quad d) {
  Quad tail = -Q(1) / 8;
  for (int k = 7; k >= 2; --k) tail = d * tail + Q(k % 2 == 0 ? -1 : 1) / k;
  const Quad rest = d * d * tail;
  return Nearest(d, rest, Abs(rest) * kSumError, 0);
}

}  // namespace

// Sin and Cos, which every waveform uses, first try a rung of their own in
// integer arithmetic (FastSinCos.h), many times faster than binary128; it
// decides or hands on like the rungs here.
long double SinRoundedOnce(long double a) {
  if (const std::optional<long double> fast = FastSin(a)) return *fast;
  return Climb(sinq(a), Unary::kSin, a, [&] { return OddNearZero(a, kSinTail); });
}

long double SinRoundedOnce(double a) {
  if (const std::optional<long double> fast = FastSin(a)) return *fast;
  return SinRoundedOnce(static_cast<long double>(a));
}

long double CosRoundedOnce(double a) {
  if (const std::optional<long double> fast = FastCos(a)) return *fast;
  return CosRoundedOnce(static_cast<long double>(a));
}

long double CosRoundedOnce(long double a) {
  if (const std::optional<long double> fast = FastCos(a)) return *fast;
  return Climb(cosq(a), Unary::kCos, a, [&]() -> std::optional<long double> {
    if (!(std::fabs(a) < kNear)) return std::nullopt;
    // 1 - 2 sin^2(a/2), the difference from 1 with all its bits.
    const Quad half_sine = sinq(static_cast<Quad>(a) / 2);
    return OnePlus(-2 * half_sine * half_sine);
  });
}

long double TanRoundedOnce(long double a) {
  return Climb(tanq(a), Unary::kTan, a, [&] { return OddNearZero(a, kTanTail); });
}

long double ArcSinRoundedOnce(long double a) {
  return Climb(asinq(a), Unary::kArcSin, a, [&] { return OddNearZero(a, kArcSinTail); });
}

// No family of simple arguments meets halfway points here (its values near
// its exact points are pi/2 - a - ..., or sqrt(2 d) (1 + d/12 + ...) near 1,
// never dyadic): MPFR decides the rare undecided ones.
long double ArcCosRoundedOnce(long double a) {
  return Climb(acosq(a), Unary::kArcCos, a, [] { return std::optional<long double>(); });
}

long double ArcTanRoundedOnce(long double a) {
  return Climb(atanq(a), Unary::kArcTan, a, [&] { return OddNearZero(a, kArcTanTail); });
}

long double SinhRoundedOnce(long double a) {
  return Climb(sinhq(a), Unary::kSinh, a, [&] { return OddNearZero(a, kSinhTail); });
}

long double CoshRoundedOnce(long double a) {
  return Climb(coshq(a), Unary::kCosh, a, [&]() -> std::optional<long double> {
    if (!(std::fabs(a) < kNear)) return std::nullopt;
    // 1 + 2 sinh^2(a/2)
    const Quad half_sinh = sinhq(static_cast<Quad>(a) / 2);
    return OnePlus(2 * half_sinh * half_sinh);
  });
}

long double TanhRoundedOnce(long double a) {
  const Quad q = tanhq(a);
  return Climb(q, Unary::kTanh, a, [&]() -> std::optional<long double> {
    if (std::fabs(a) < 1) return OddNearZero(a, kTanhTail);
    // |tanh a| = 1 - 2 / (e^(2|a|) + 1)
    return WithSignOf(q, OnePlus(-2 / (expq(2 * static_cast<Quad>(std::fabs(a))) + 1)));
  });
}

long double ExpRoundedOnce(long double a) {
  const Quad q = expq(a);
  return Climb(q, Unary::kExp, a, [&]() -> std::optional<long double> {
    if (std::fabs(a) < kNear) return OnePlus(expm1q(a));
    if (IsSubnormal(q)) return FromSquareRoot(expq(static_cast<Quad>(a) / 2));
    return std::nullopt;
  });
}

long double LnRoundedOnce(long double a) {
  return Climb(logq(a), Unary::kLn, a, [&]() -> std::optional<long double> {
    if (!(std::fabs(a - 1) < kNear)) return std::nullopt;
    return LnOnePlus(a - 1);  // a - 1 is exact
  });
}

// Like ArcCos: log10 of a dyadic argument near an exact point is an
// irrational multiple of its natural logarithm.
long double LogRoundedOnce(long double a) {
  return Climb(log10q(a), Unary::kLog, a, [] { return std::optional<long double>(); });
}

long double PowRoundedOnce(long double a, long double b) {
  const Quad q = powq(a, b);
  const auto middle = [&]() -> std::optional<long double> {
    if (const std::optional<long double> whole = WholePowerNearest(a, b)) return whole;
    // A finite result for a negative a means a whole b; q has the sign.
    const long double base = std::fabs(a);
    if (Abs(Abs(q) - 1) < kNear) {
      const Quad ln = base >= 0.5L && base <= 2.0L ? log1pq(base - 1) : logq(base);
      return WithSignOf(q, OnePlus(expm1q(b * ln)));
    }
    if (IsSubnormal(q)) return WithSignOf(q, FromSquareRoot(powq(base, static_cast<Quad>(b) / 2)));
    return std::nullopt;
  };
  return Climb(q, kPowerFirstRungUnits, middle, [&] { return PowerByMpfr(a, b); });
}

}  // namespace mathfunc
