// SPDX-License-Identifier: MIT
// The first rung of the functions' ladders (RoundedOnce.h) rounds a
// libquadmath result as it stands unless it lies within kFirstRungUnits
// (the power: kPowerFirstRungUnits) binary128 units of a long double halfway
// point. No bound on libquadmath's error is proven, so it is hunted here
// where it is largest: at the breakpoints of its tables and intervals (the
// short dyadic numbers), where its argument reductions work hardest (next to
// multiples of pi/4 and of ln 2), near the edges of each function's domain
// and range, and, for the power, along results near 2^t for t up to either
// end of the range, where its error grows; then each function's worst
// arguments are climbed from at growing distances. The largest error found
// must stay within a quarter of the rung's bound, and at every argument the
// rung decides, its long double must be MPFR's.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Binary128Rounding.h"
#include "MpfrNumber.h"
#include "NearestLongDouble.h"
#include "QuadMath.h"
#include "RoundedOnce.h"

namespace {

using mathfunc::MpfrNumber;
using mathfunc::Quad;
using Limits = std::numeric_limits<long double>;

constexpr mpfr_prec_t kExactBits = 256;  // far past binary128's 113
constexpr long kLeastQuadUnit = -16494;  // of binary128's subnormals

// `q` exactly: its fraction split into two long doubles of at most 64 bits
// each, so no support of MPFR's for binary128 is needed.
void SetQuad(mpfr_ptr x, Quad q) {
  int exponent = 0;
  const Quad fraction = frexpq(q, &exponent);
  const auto high = static_cast<long double>(fraction);
  const auto low = static_cast<long double>(fraction - static_cast<Quad>(high));
  MpfrNumber part(low, 128);
  mpfr_set_ld(x, high, MPFR_RNDN);
  mpfr_add(x, x, part.get(), MPFR_RNDN);
  mpfr_mul_2si(x, x, exponent, MPFR_RNDN);
}

// What one argument came to.
struct Point {
  long double a = 0.0L;
  long double b = 0.0L;  // the power's exponent
  double units = 0.0;    // libquadmath's error, in units of its result's last place
  bool decided = false;  // whether the rung rounds the result as it stands
  bool agreed = true;    // where decided, whether that is MPFR's long double
};

// One function the first rung calls, with MPFR's for it.
struct Function {
  const char* name;
  unsigned units;  // the rung's bound
  std::function<Quad(long double, long double)> quad;
  std::function<void(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)> exact;
  bool binary = false;  // the power: a and b
};

Point Measure(const Function& f, long double a, long double b) {
  Point point{a, b};
  const Quad q = f.quad(a, b);
  if (!(mathfunc::Abs(q) <= static_cast<Quad>(Limits::max())) || q == 0) return point;
  MpfrNumber x(a);
  MpfrNumber y(b);
  MpfrNumber down(0.0L, kExactBits);
  MpfrNumber up(0.0L, kExactBits);
  f.exact(down.get(), x.get(), y.get(), MPFR_RNDD);
  f.exact(up.get(), x.get(), y.get(), MPFR_RNDU);
  if (!mpfr_regular_p(down.get()) || !mpfr_regular_p(up.get())) return point;

  // The error against both ends of the bracket, in units of the last place of
  // a binary128 number of the exact result's magnitude.
  MpfrNumber quad(0.0L, 128);
  SetQuad(quad.get(), q);
  const long unit = std::max(static_cast<long>(mpfr_get_exp(down.get())) - 113, kLeastQuadUnit);
  MpfrNumber difference(0.0L, 2 * kExactBits);
  for (mpfr_ptr end : {down.get(), up.get()}) {
    mpfr_sub(difference.get(), quad.get(), end, MPFR_RNDN);
    mpfr_mul_2si(difference.get(), difference.get(), -unit, MPFR_RNDN);
    point.units = std::max(point.units, std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN)));
  }

  point.decided = !mathfunc::NearHalfway(q, f.units);
  if (point.decided) {
    const oracle::Result low = oracle::RoundedToBinary80(down.get());
    const oracle::Result high = oracle::RoundedToBinary80(up.get());
    const auto rounded = static_cast<long double>(q);
    // The bracket holds one long double where the exact result is clear of
    // halfway points, as every decided one is unless the bound is broken.
    point.agreed = low.fault == 0 && std::memcmp(&low.value, &high.value, 10) == 0 &&
                   std::memcmp(&low.value, &rounded, 10) == 0;
  }
  return point;
}

long double Step(long double a, long ulps) {
  const long double toward = ulps > 0 ? Limits::infinity() : -Limits::infinity();
  for (long i = 0; i < std::labs(ulps); ++i) a = std::nextafter(a, toward);
  return a;
}

// `a` moved by about `ulps` of its own last place.
long double Moved(long double a, double ulps) {
  if (std::fabs(ulps) < 4) return Step(a, static_cast<long>(ulps));
  int exponent = 0;
  std::frexp(a, &exponent);
  return a + std::ldexp(static_cast<long double>(ulps), exponent - 64);
}

// m 2^k for every other 7-bit m from 64 to 126, k from `low` to `high`:
// numbers with a short significand, where tables and intervals begin and end.
std::vector<long double> Dyadic(int low, int high, int k_step = 1) {
  std::vector<long double> points;
  for (int k = low; k <= high; k += k_step) {
    for (int m = 64; m < 128; m += 2) {
      points.push_back(std::ldexp(static_cast<long double>(m), k - 6));
    }
  }
  return points;
}

// The long doubles nearest j pi/4 2^e, j odd, and nearest k ln 2.
std::vector<long double> NearPiQuarters() {
  std::vector<long double> points;
  MpfrNumber multiple(0.0L, 16600);
  for (int e = 0; e < 16383; e += e < 40 ? 1 : 547) {
    for (int j = 1; j < 8; j += 2) {
      mpfr_const_pi(multiple.get(), MPFR_RNDN);
      mpfr_mul_ui(multiple.get(), multiple.get(), static_cast<unsigned long>(j), MPFR_RNDN);
      mpfr_mul_2si(multiple.get(), multiple.get(), e - 2, MPFR_RNDN);
      points.push_back(mpfr_get_ld(multiple.get(), MPFR_RNDN));
    }
  }
  return points;
}

std::vector<long double> NearLn2Multiples(int low, int high, int step) {
  std::vector<long double> points;
  MpfrNumber multiple(0.0L, 200);
  for (int k = low; k <= high; k += step) {
    mpfr_const_log2(multiple.get(), MPFR_RNDN);
    mpfr_mul_si(multiple.get(), multiple.get(), k, MPFR_RNDN);
    points.push_back(mpfr_get_ld(multiple.get(), MPFR_RNDN));
  }
  return points;
}

// 1 - 2^-k and 1 + 2^-k: where the functions of [-1, 1] end, and where
// logarithms go to zero.
std::vector<long double> NearOne() {
  std::vector<long double> points;
  for (int k = 1; k <= 64; ++k) {
    points.push_back(1.0L - std::ldexp(1.0L, -k));
    points.push_back(1.0L + std::ldexp(1.0L, -k));
  }
  return points;
}

std::vector<long double> Joined(std::initializer_list<std::vector<long double>> parts,
                                bool with_negatives) {
  std::vector<long double> points;
  for (const auto& part : parts) {
    for (const long double a : part) {
      points.push_back(a);
      if (with_negatives) points.push_back(-a);
    }
  }
  return points;
}

using Unary = Quad (*)(Quad);
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Function UnaryFunction(const char* name, Unary quad, MpfrUnary exact) {
  return {name, mathfunc::kFirstRungUnits,
          [quad](long double a, long double) { return quad(static_cast<Quad>(a)); },
          [exact](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, mpfr_rnd_t rounding) {
            exact(r, x, rounding);
          }};
}

// The power's (a, b): bases of short significands, near 1, huge and tiny,
// and negative with whole exponents, each to exponents that put the result
// near 2^t, its error growing with |t|.
std::vector<std::pair<long double, long double>> PowerArguments() {
  std::vector<long double> bases = Dyadic(-24, 24, 8);
  for (const long double a : NearOne()) bases.push_back(a);
  for (const long double a : {0x1p16000L * 1.375L, 0x1p-16000L * 1.625L, 0x1p8000L, 10.0L}) {
    bases.push_back(a);
  }
  const long double ts[] = {-16444.7L, -16382.3L, -16000.5L, -12000.25L, -8000.5L, -1000.5L,
                            -3.7L,     3.7L,      1000.5L,   8000.5L,    16000.5L, 16383.5L};
  std::vector<std::pair<long double, long double>> arguments;
  for (const long double a : bases) {
    const long double log2_a = std::log2(a);  // only to aim at 2^t: where it lands is measured
    if (log2_a == 0) continue;
    for (const long double t : ts) arguments.emplace_back(a, t / log2_a);
  }
  // Negative bases to whole exponents, results near 2^16383 and 2^-16382.
  for (const long double a : {-1.5L, -3.0L, -0.75L, -1.0009765625L}) {
    for (const long double t : {16383.0L, -16382.0L}) {
      arguments.emplace_back(a, std::round(t / std::log2(-a)) - 1);
    }
  }
  return arguments;
}

// The hunt over `arguments` and each one's two neighbours, then climbs from
// the worst at growing distances; every point measured is returned.
std::vector<Point> Hunt(const Function& f,
                        const std::vector<std::pair<long double, long double>>& arguments) {
  std::vector<Point> points;
  for (const auto& [a, b] : arguments) {
    for (const int ulps : {-1, 0, 1}) {
      if (f.binary) {
        points.push_back(Measure(f, a, Step(b, ulps)));
      } else {
        points.push_back(Measure(f, Step(a, ulps), b));
      }
    }
  }
  for (int round = 0; round < 2; ++round) {
    std::vector<Point> worst = points;
    const std::size_t keep = std::min<std::size_t>(6, worst.size());
    std::partial_sort(worst.begin(), worst.begin() + static_cast<std::ptrdiff_t>(keep), worst.end(),
                      [](const Point& x, const Point& y) { return x.units > y.units; });
    for (std::size_t i = 0; i < keep; ++i) {
      for (int power = 0; power <= 56; power += 4) {
        for (const double sign : {-1.0, 1.0}) {
          const double ulps = sign * std::ldexp(1.0, power);
          points.push_back(Measure(f, f.binary ? worst[i].a : Moved(worst[i].a, ulps),
                                   f.binary ? Moved(worst[i].b, ulps) : worst[i].b));
        }
      }
    }
  }
  return points;
}

std::vector<std::pair<long double, long double>> Of(const std::vector<long double>& as) {
  std::vector<std::pair<long double, long double>> arguments;
  for (const long double a : as) arguments.emplace_back(a, 0.0L);
  return arguments;
}

struct Case {
  Function function;
  std::vector<std::pair<long double, long double>> (*arguments)();
};

TEST(FirstRungTest, LibquadmathStaysWellInsideTheBoundWhereItsErrorIsLargest) {
  const Case cases[] = {
      {UnaryFunction("sinq", sinq, mpfr_sin),
       [] {
         return Of(Joined({Dyadic(-12, 24), NearPiQuarters()}, false));
       }},
      {UnaryFunction("cosq", cosq, mpfr_cos),
       [] {
         return Of(Joined({Dyadic(-12, 24), NearPiQuarters()}, false));
       }},
      {UnaryFunction("tanq", tanq, mpfr_tan),
       [] {
         return Of(Joined({Dyadic(-12, 24), NearPiQuarters()}, false));
       }},
      {UnaryFunction("asinq", asinq, mpfr_asin),
       [] {
         return Of(Joined({Dyadic(-12, -1), NearOne()}, true));
       }},
      {UnaryFunction("acosq", acosq, mpfr_acos),
       [] {
         return Of(Joined({Dyadic(-12, -1), NearOne()}, true));
       }},
      {UnaryFunction("atanq", atanq, mpfr_atan),
       [] {
         return Of(Joined({Dyadic(-12, 64, 3), NearOne()}, false));
       }},
      {UnaryFunction("sinhq", sinhq, mpfr_sinh),
       [] {
         return Of(Joined({Dyadic(-12, 13), NearLn2Multiples(1, 16390, 131)}, false));
       }},
      {UnaryFunction("coshq", coshq, mpfr_cosh),
       [] {
         return Of(Joined({Dyadic(-12, 13), NearLn2Multiples(1, 16390, 131)}, false));
       }},
      {UnaryFunction("tanhq", tanhq, mpfr_tanh),
       [] {
         return Of(Joined({Dyadic(-12, 6), NearOne()}, false));
       }},
      {UnaryFunction("expq", expq, mpfr_exp),
       [] {
         return Of(Joined({Dyadic(-12, 13), NearLn2Multiples(1, 16450, 131)}, true));
       }},
      {UnaryFunction("logq", logq, mpfr_log),
       [] {
         return Of(Joined({Dyadic(-16445, 16383, 877), Dyadic(-4, 4), NearOne()}, false));
       }},
      {UnaryFunction("log10q", log10q, mpfr_log10),
       [] {
         return Of(Joined({Dyadic(-16445, 16383, 877), Dyadic(-4, 4), NearOne()}, false));
       }},
      {{"powq", mathfunc::kPowerFirstRungUnits,
        [](long double a, long double b) { return powq(a, b); },
        [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, mpfr_rnd_t rounding) {
          mpfr_pow(r, x, y, rounding);
        },
        true},
       PowerArguments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function.name);
    const std::vector<Point> points = Hunt(c.function, c.arguments());
    const Point worst =
        *std::max_element(points.begin(), points.end(),
                          [](const Point& x, const Point& y) { return x.units < y.units; });
    EXPECT_LE(worst.units, c.function.units / 4.0)
        << "at " << static_cast<double>(worst.a) << ", " << static_cast<double>(worst.b);
    long decided = 0;
    for (const Point& point : points) {
      decided += point.decided;
      EXPECT_TRUE(point.agreed) << "a wrong decision at " << static_cast<double>(point.a) << ", "
                                << static_cast<double>(point.b);
    }
    std::printf("%-7s %6zu arguments, %6ld decided, largest error %6.3f units (bound %u)\n",
                c.function.name, points.size(), decided, worst.units, c.function.units);
  }
}

}  // namespace
