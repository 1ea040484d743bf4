// SPDX-License-Identifier: MIT
// The fast rung of Sin and Cos against MPFR: whatever value it gives is the
// long double nearest the exact result, bit for bit; where it gives nothing,
// a slower method decides. Hunted where that is hardest: next to multiples
// of Pi/2, where the result is tiny; at arguments whose result lies a hair
// from a point halfway between two long doubles (built from the series near
// 0); at the ends of the range it accepts; and at random in several ranges,
// where it must decide nearly always.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "FastSinCos.h"
#include "MpfrNumber.h"

namespace {

using mathfunc::MpfrNumber;

using mathfunc::FastCos;
using mathfunc::FastSin;
using Limits = std::numeric_limits<long double>;

enum class Function { kSin, kCos };

const char* Name(Function f) {
  return f == Function::kSin ? "sin" : "cos";
}

std::optional<long double> Fast(Function f, long double a) {
  return f == Function::kSin ? FastSin(a) : FastCos(a);
}

// The exact f(a) to `precision` bits, rounded to nearest. Every result here
// is a normal long double or a itself, so 64 bits are the binary80 rounding.
void Exact(Function f, long double a, mpfr_ptr result) {
  MpfrNumber x(a);
  if (f == Function::kSin) {
    mpfr_sin(result, x.get(), MPFR_RNDN);
  } else {
    mpfr_cos(result, x.get(), MPFR_RNDN);
  }
}

long double Nearest(Function f, long double a) {
  MpfrNumber r;
  Exact(f, a, r.get());
  return mpfr_get_ld(r.get(), MPFR_RNDN);
}

bool SameBits(long double x, long double y) {
  return std::memcmp(&x, &y, 10) == 0;  // the x87 format's 10 bytes
}

std::string Show(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg (%La)", v, v);
  return text;
}

// The number of arguments on which the rung decided nothing.
struct Tally {
  long decided = 0;
  long undecided = 0;
};

// Whatever the rung gives equals MPFR's result.
::testing::AssertionResult DecidesRightly(Function f, long double a, Tally* tally = nullptr) {
  const std::optional<long double> fast = Fast(f, a);
  if (tally != nullptr) ++(fast ? tally->decided : tally->undecided);
  if (!fast) return ::testing::AssertionSuccess();
  const long double nearest = Nearest(f, a);
  if (SameBits(*fast, nearest)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Name(f) << "(" << Show(a) << ") gave " << Show(*fast)
                                       << ", nearest is " << Show(nearest);
}

// The distance of the exact f(a) from the nearest halfway point, in units in
// the last place on that side.
double UlpsFromHalfway(Function f, long double a) {
  MpfrNumber exact(0.0L, 256), rounded, neighbour, halfway(0.0L, 256), distance(0.0L, 256);
  Exact(f, a, exact.get());
  mpfr_set(rounded.get(), exact.get(), MPFR_RNDN);
  mpfr_set(neighbour.get(), rounded.get(), MPFR_RNDN);
  if (mpfr_cmp(exact.get(), rounded.get()) > 0) {
    mpfr_nextabove(neighbour.get());
  } else {
    mpfr_nextbelow(neighbour.get());
  }
  mpfr_add(halfway.get(), rounded.get(), neighbour.get(), MPFR_RNDN);  // exact at 256 bits
  mpfr_div_2ui(halfway.get(), halfway.get(), 1, MPFR_RNDN);
  mpfr_sub(distance.get(), exact.get(), halfway.get(), MPFR_RNDN);
  mpfr_sub(halfway.get(), neighbour.get(), rounded.get(), MPFR_RNDN);  // the last place
  mpfr_div(distance.get(), distance.get(), halfway.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(distance.get(), MPFR_RNDN));
}

long double Below(long double v) {
  return std::nextafter(v, -Limits::infinity());
}

long double Above(long double v) {
  return std::nextafter(v, Limits::infinity());
}

constexpr std::array kFunctions{Function::kSin, Function::kCos};

struct Fixed {
  const char* name;
  Function function;
  long double argument;
  long double result;
};

TEST(FastSinCos, GivesTheExactResultsAtZeroAndBelowTwoToTheMinus32) {
  const long double tiny = 0x1.fffffffffffffffep-33L;  // the largest |a| taken as tiny
  const Fixed cases[] = {
      {"sin of +0 keeps the sign", Function::kSin, 0.0L, 0.0L},
      {"sin of -0 keeps the sign", Function::kSin, -0.0L, -0.0L},
      {"cos of 0", Function::kCos, 0.0L, 1.0L},
      {"cos of -0", Function::kCos, -0.0L, 1.0L},
      {"sin of the smallest subnormal", Function::kSin, Limits::denorm_min(), Limits::denorm_min()},
      {"sin of the largest tiny argument", Function::kSin, -tiny, -tiny},
      {"sin of a tiny power of two", Function::kSin, 0x1p-33L, 0x1p-33L},
      {"cos of the largest tiny argument", Function::kCos, tiny, 1.0L},
  };
  for (const Fixed& c : cases) {
    const std::optional<long double> fast = Fast(c.function, c.argument);
    ASSERT_TRUE(fast.has_value()) << c.name;
    EXPECT_TRUE(SameBits(*fast, c.result)) << c.name << ": " << Show(*fast);
    EXPECT_TRUE(DecidesRightly(c.function, c.argument)) << c.name;
  }
}

TEST(FastSinCos, HandsOnWhatItCannotTake) {
  const long double refused[] = {0x1p62L,
                                 -0x1p62L,
                                 0x1.8p62L,
                                 Limits::max(),
                                 Limits::infinity(),
                                 -Limits::infinity(),
                                 Limits::quiet_NaN()};
  for (const long double a : refused) {
    EXPECT_FALSE(FastSin(a).has_value()) << Show(a);
    EXPECT_FALSE(FastCos(a).has_value()) << Show(a);
  }
  // The largest argument taken.
  for (const Function f : kFunctions) {
    EXPECT_TRUE(Fast(f, Below(0x1p62L)).has_value()) << Name(f);
    EXPECT_TRUE(DecidesRightly(f, Below(0x1p62L)));
    EXPECT_TRUE(DecidesRightly(f, -Below(0x1p62L)));
  }
}

TEST(FastSinCos, DecidesEveryPresetSamplePoint) {
  // The 256 points of one period as a request visits them, X = k Pi/128 in
  // double: the common case must stay on the fast path.
  for (int k = 0; k < 256; ++k) {
    const long double x = static_cast<double>(k) * 3.14159265358979323846 / 128.0;
    for (const Function f : kFunctions) {
      ASSERT_TRUE(Fast(f, x).has_value()) << Name(f) << " at sample " << k;
      EXPECT_TRUE(DecidesRightly(f, x)) << "sample " << k;
    }
  }
}

TEST(FastSinCos, PowersOfTwoAndTheirNeighbours) {
  for (int e = -40; e < 62; ++e) {
    const long double p = std::ldexp(1.0L, e);
    for (const long double a : {p, Below(p), Above(p), -p}) {
      for (const Function f : kFunctions) EXPECT_TRUE(DecidesRightly(f, a)) << "2^" << e;
    }
  }
}

// The long double nearest k Pi/2 and its neighbours, where the reduced
// argument is tiny and sin or cos must keep its relative accuracy.
TEST(FastSinCos, NextToMultiplesOfHalfPi) {
  Tally tally;
  MpfrNumber pi(0.0L, 400), multiple(0.0L, 400), rounded;
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_div_2ui(pi.get(), pi.get(), 1, MPFR_RNDN);
  const auto near_multiple = [&](double k) {
    mpfr_mul_d(multiple.get(), pi.get(), k, MPFR_RNDN);
    mpfr_set(rounded.get(), multiple.get(), MPFR_RNDN);
    return mpfr_get_ld(rounded.get(), MPFR_RNDN);
  };
  const auto check = [&](long double a) {
    for (const Function f : kFunctions) {
      EXPECT_TRUE(DecidesRightly(f, a, &tally));
      EXPECT_TRUE(DecidesRightly(f, -a, &tally));
    }
  };
  for (int k = 1; k <= 4000; ++k) {
    const long double a = near_multiple(k);
    for (const long double b : {a, Below(a), Above(a), Below(Below(a)), Above(Above(a))}) check(b);
  }
  // Large multiples up to the end of the range, with many zeros in k.
  for (int e = 12; e < 61; ++e) {
    for (const double k :
         {std::ldexp(1.0, e), std::ldexp(1.0, e) + 1, std::ldexp(1.0, e) * 0.75 + 3}) {
      const long double a = near_multiple(k);
      check(a);
      check(Below(a));
      check(Above(a));
    }
  }
  std::printf("next to multiples of Pi/2: %ld decided, %ld handed on\n", tally.decided,
              tally.undecided);
  EXPECT_LT(tally.undecided * 100, tally.decided + tally.undecided);
}

// A double argument, read from its own bits, gives what the same value as a
// long double gives: at the ends of each range the rung treats apart, next
// to multiples of Pi/2 and Pi/1024 as doubles hold them, and at the
// encodings that are no numbers.
TEST(FastSinCos, DoublesGiveWhatTheirLongDoublesGive) {
  std::vector<double> doubles = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::denorm_min(),
                                 -std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
  for (int e = -40; e <= 64; ++e) {
    const double power = std::ldexp(1.0, e);
    for (const double d : {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)}) {
      doubles.push_back(d);
      doubles.push_back(-d);
    }
  }
  for (int k = 1; k <= 6000; ++k) {
    for (const double unit : {1.5707963267948966, 0.0030679615757712823}) {  // Pi/2, Pi/1024
      const double a = k * unit;
      for (const double d : {a, std::nextafter(a, 0.0), std::nextafter(a, 2 * a)}) {
        doubles.push_back(d);
        doubles.push_back(-d);
      }
    }
  }
  for (const double d : doubles) {
    const auto wide = static_cast<long double>(d);
    for (const Function f : kFunctions) {
      const std::optional<long double> from_double = f == Function::kSin ? FastSin(d) : FastCos(d);
      const std::optional<long double> from_wide = Fast(f, wide);
      ASSERT_EQ(from_double.has_value(), from_wide.has_value()) << Name(f) << "(" << d << ")";
      if (from_double) {
        ASSERT_TRUE(SameBits(*from_double, *from_wide)) << Name(f) << "(" << d << ")";
      }
    }
  }
}

// Halfway between two entries of the table, (2k + 1) Pi/1024, the nearest
// entry is a tie: the reduction may take either neighbour, and x is at its
// largest. Every such point below 8, where the short reduction works, and on
// to 16 through the general one, with their neighbours.
TEST(FastSinCos, HalfwayBetweenTableEntries) {
  Tally tally;
  MpfrNumber pi(0.0L, 400), point(0.0L, 400), rounded;
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_div_2ui(pi.get(), pi.get(), 10, MPFR_RNDN);
  for (long k = 0; k < 2700; ++k) {
    mpfr_mul_ui(point.get(), pi.get(), static_cast<unsigned long>(2 * k + 1), MPFR_RNDN);
    mpfr_set(rounded.get(), point.get(), MPFR_RNDN);
    const long double a = mpfr_get_ld(rounded.get(), MPFR_RNDN);
    for (const long double b : {a, Below(a), Above(a), -a}) {
      for (const Function f : kFunctions) EXPECT_TRUE(DecidesRightly(f, b, &tally)) << "k = " << k;
    }
  }
  EXPECT_LT(tally.undecided * 1000, tally.decided + tally.undecided);
}

// Arguments whose exact result lies a hair from a halfway point, from the
// series near 0: sin a = a - a^3/6 + ... next to (m + 1/2) ulp below a, and
// cos a = 1 - a^2/2 + ... next to 1 - (m + 1/2) 2^-64. Whatever the rung
// gives must be right, and it must hand on whatever lies far inside its
// error bound (2^-26 of the last place at most).
TEST(FastSinCos, HandsOnResultsNextToHalfwayPoints) {
  MpfrNumber target(0.0L, 256), root(0.0L, 256), rounded;
  std::mt19937_64 random(20261216);
  long constructed = 0;
  long handed_on = 0;
  const auto check = [&](Function f, long double a) {
    for (const long double b : {a, Below(a), Above(a)}) {
      EXPECT_TRUE(DecidesRightly(f, b));
      ++constructed;
      // Below 2^-32 the series decides exactly, however close the result.
      if (std::fabs(b) >= 0x1p-32L && UlpsFromHalfway(f, b) < 0x1p-45) {
        EXPECT_FALSE(Fast(f, b).has_value()) << Name(f) << "(" << Show(b) << ") lies within "
                                             << UlpsFromHalfway(f, b) << " ulp of halfway";
        ++handed_on;
      }
    }
  };
  for (int e = -32; e <= -20; ++e) {
    // sin: a^3/6 = (m + 1/2) 2^(e - 63) with a in [2^e, 2^(e + 1)).
    const double most = std::ldexp(8.0 / 6.0, 2 * e + 63);  // a^3/6 / ulp < 8 2^(2e+63) / 6
    for (int i = 0; i < 40; ++i) {
      const double m =
          i < 4 ? i : std::floor(std::uniform_real_distribution<double>(0, most)(random));
      mpfr_set_d(target.get(), m + 0.5, MPFR_RNDN);
      mpfr_mul_2si(target.get(), target.get(), e - 63, MPFR_RNDN);
      mpfr_mul_ui(target.get(), target.get(), 6, MPFR_RNDN);
      mpfr_cbrt(root.get(), target.get(), MPFR_RNDN);
      mpfr_set(rounded.get(), root.get(), MPFR_RNDN);
      const long double a = mpfr_get_ld(rounded.get(), MPFR_RNDN);
      if (std::ilogb(a) == e) check(Function::kSin, a);
    }
    // cos: a^2/2 = (m + 1/2) 2^-64 with a in [2^e, 2^(e + 1)).
    for (int i = 0; i < 40; ++i) {
      const double least = std::ldexp(1.0, 2 * e + 63), most_m = 4 * least;
      const double m =
          i < 2 && e == -32
              ? i
              : std::floor(std::uniform_real_distribution<double>(least, most_m)(random));
      mpfr_set_d(target.get(), 2 * m + 1, MPFR_RNDN);
      mpfr_mul_2si(target.get(), target.get(), -64, MPFR_RNDN);
      mpfr_sqrt(root.get(), target.get(), MPFR_RNDN);
      mpfr_set(rounded.get(), root.get(), MPFR_RNDN);
      check(Function::kCos, mpfr_get_ld(rounded.get(), MPFR_RNDN));
    }
  }
  std::printf("next to halfway points: %ld constructed, %ld far inside the bound, handed on\n",
              constructed, handed_on);
  EXPECT_GT(handed_on, 0);
}

// Past the series near 0, through the table: cos a = 1 - (m + 1/2) 2^-64
// solved for a in [2^-9, 2^-1), where one step of a moves cos a by only
// 2^-8 to 2^-1 of its last place, so that the long double nearest the
// solution has a result close to the halfway point; likewise sin near Pi/2.
TEST(FastSinCos, DecidesRightlyNearHalfwayPointsAwayFromZero) {
  std::mt19937_64 random(1612);
  MpfrNumber halfway(0.0L, 256), root(0.0L, 256), quarter_turn(0.0L, 256), rounded;
  mpfr_const_pi(quarter_turn.get(), MPFR_RNDN);
  mpfr_div_2ui(quarter_turn.get(), quarter_turn.get(), 1, MPFR_RNDN);
  Tally tally;
  double closest = 1;
  for (int e = -9; e < -1; ++e) {
    // 1 - cos a is about a^2/2 in [2^(2e - 1), 2^(2e + 1)).
    std::uniform_int_distribution<std::uint64_t> m(std::uint64_t{1} << (2 * e + 63),
                                                   (std::uint64_t{1} << (2 * e + 65)) - 1);
    for (int i = 0; i < 1500; ++i) {
      mpfr_set_uj(halfway.get(), 2 * m(random) + 1, MPFR_RNDN);
      mpfr_mul_2si(halfway.get(), halfway.get(), -65, MPFR_RNDN);
      mpfr_ui_sub(halfway.get(), 1, halfway.get(), MPFR_RNDN);
      mpfr_acos(root.get(), halfway.get(), MPFR_RNDN);
      mpfr_set(rounded.get(), root.get(), MPFR_RNDN);
      const long double a = mpfr_get_ld(rounded.get(), MPFR_RNDN);
      EXPECT_TRUE(DecidesRightly(Function::kCos, a, &tally));
      closest = std::min(closest, UlpsFromHalfway(Function::kCos, a));
      mpfr_sub(root.get(), quarter_turn.get(), root.get(), MPFR_RNDN);
      mpfr_set(rounded.get(), root.get(), MPFR_RNDN);
      const long double b = mpfr_get_ld(rounded.get(), MPFR_RNDN);
      EXPECT_TRUE(DecidesRightly(Function::kSin, b, &tally));
      closest = std::min(closest, UlpsFromHalfway(Function::kSin, b));
    }
  }
  std::printf("near halfway points through the table: %ld decided, %ld handed on, closest %g ulp\n",
              tally.decided, tally.undecided, closest);
}

// Random long doubles, uniform and with random exponents: right every time,
// and handed on rarely.
TEST(FastSinCos, RandomArgumentsAreDecidedNearlyAlways) {
  std::mt19937_64 random(1216);
  Tally tally;
  for (const long double range : {1e-6L, 0.785L, 3.2L, 7.0L, 400.0L, 1e5L, 1e12L, 4e18L}) {
    std::uniform_real_distribution<long double> uniform(-range, range);
    for (int i = 0; i < 8000; ++i) {
      const long double a = uniform(random);
      for (const Function f : kFunctions) EXPECT_TRUE(DecidesRightly(f, a, &tally));
    }
  }
  std::uniform_int_distribution<int> exponent(-34, 61);
  for (int i = 0; i < 40000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const long double a = std::ldexp(static_cast<long double>(significand), exponent(random) - 63);
    for (const Function f : kFunctions) EXPECT_TRUE(DecidesRightly(f, (i & 1) ? a : -a, &tally));
  }
  std::printf("random arguments: %ld decided, %ld handed on\n", tally.decided, tally.undecided);
  EXPECT_LT(tally.undecided * 10000, tally.decided + tally.undecided);
}

}  // namespace
