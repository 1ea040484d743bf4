// SPDX-License-Identifier: MIT
#include "WholePower.h"

#include <cmath>

#include "Binary128Rounding.h"
#include "QuadMath.h"

namespace mathfunc {
namespace {

constexpr long double kMostExponent = 1024;  // keeps the powers of [1/2, 1) normal in binary128
// Relative error each operation below adds, generously: the dropped
// products of the low parts and the roundings of the cross terms stay below
// 2^-220 of the result.
const Quad kStepError = static_cast<Quad>(0x1p-215L);

// hi + lo with |lo| at most half a unit of hi.
struct Sum {
  Quad hi;
  Quad lo;
};

Sum Normalized(Quad big, Quad small) {
  const Quad hi = big + small;
  return {hi, small - (hi - big)};
}

Sum Times(const Sum& x, const Sum& y) {
  const Quad product = x.hi * y.hi;
  const Quad error = fmaq(x.hi, y.hi, -product);  // exact
  return Normalized(product, error + (x.hi * y.lo + x.lo * y.hi));
}

// 1 / x by one Newton step from the binary128 quotient: 1 - r x.hi is exact
// for r the rounded 1 / x.hi.
Sum Reciprocal(const Sum& x) {
  const Quad r = 1 / x.hi;
  const Quad residual = fmaq(-r, x.hi, 1) - r * x.lo;
  return Normalized(r, r * residual);
}

}  // namespace

std::optional<long double> WholePowerNearest(long double a, long double b) {
  if (a == 0 || std::trunc(b) != b || std::fabs(b) < 1 || std::fabs(b) > kMostExponent) {
    return std::nullopt;
  }
  const int n = static_cast<int>(std::fabs(b));
  int exponent;
  const Quad mantissa = frexpq(static_cast<Quad>(std::fabs(a)), &exponent);  // in [1/2, 1)
  // Square and multiply, from the highest bit of n down.
  Sum power{mantissa, 0};
  int steps = 0;
  int bit = 1;
  while (2 * bit <= n) bit *= 2;
  for (bit /= 2; bit > 0; bit /= 2) {
    power = Times(power, power);
    ++steps;
    if ((n & bit) != 0) {
      power = Times(power, {mantissa, 0});
      ++steps;
    }
  }
  if (b < 0) {
    power = Reciprocal(power);
    ++steps;
  }
  const int scale = b < 0 ? -n * exponent : n * exponent;
  const Quad error = Abs(power.hi) * kStepError * 2 * steps;
  const std::optional<long double> magnitude = Nearest(power.hi, power.lo, error, scale);
  if (!magnitude) return std::nullopt;
  const bool negative = a < 0 && n % 2 == 1;
  return negative ? -*magnitude : *magnitude;
}

}  // namespace mathfunc
