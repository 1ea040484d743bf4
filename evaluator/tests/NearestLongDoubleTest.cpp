// SPDX-License-Identifier: MIT
// The accuracy tests' own rounding to binary80, at the points where a
// rounding goes wrong: ties, carries into the next power of two, the
// subnormals and the edge of overflow; each expected value written out.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cstring>
#include <limits>
#include <string>

#include "MpfrNumber.h"
#include "NearestLongDouble.h"

namespace {

using mathfunc::MpfrNumber;

// 2^exponent * (whole + numerator / 2^shift), exact at 200 bits.
struct Exact {
  long double whole;
  // Signed: a negative numerator sets the value just below `whole`, as 2 - 2^-65 in the carry row.
  long numerator;
  long shift;
  long exponent;
};

// Adds the fraction before scaling, so numerator and shift are read relative to `whole` and one
// pattern can be moved to any exponent. `x` needs room for the whole sum: 1 + 0x10001 / 2^80 takes
// 81 bits, and a narrower `x` would round here, before the rounding under test.
void Set(mpfr_ptr x, const Exact& v) {
  MpfrNumber part(0.0L, 200);
  mpfr_set_ld(x, v.whole, MPFR_RNDN);
  mpfr_set_si_2exp(part.get(), v.numerator, -v.shift, MPFR_RNDN);
  mpfr_add(x, x, part.get(), MPFR_RNDN);
  mpfr_mul_2si(x, x, v.exponent, MPFR_RNDN);
}

// Compares the ten bytes that hold an x87 value, leaving out the padding after them. Unlike ==,
// this tells -0.0L from 0.0L.
bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

TEST(NearestLongDoubleTest, RoundsToBinary80InIntegers) {
  using Limits = std::numeric_limits<long double>;
  struct Row {
    const char* name;
    Exact exact;
    long double expected;
    int fault;
  };
  // Near 1 the last place is 2^-63. So 1 + 3 / 2^64 is one and a half units above 1, and the tie
  // goes to the even two units, 1 + 2^-62. 2 - 2^-65 lies a quarter unit below 2 and rounds up to
  // 2^64 units, which forces the carry.
  const Row rows[] = {
      {"one", {1, 0, 0, 0}, 1.0L, 0},
      {"a tie below an even last bit", {1, 1, 64, 0}, 1.0L, 0},
      {"a tie below an odd last bit", {1, 3, 64, 0}, 1.0L + 0x1p-62L, 0},
      {"just past a tie", {1, 0x10001, 80, 0}, 1.0L + 0x1p-63L, 0},
      {"just short of a tie", {1, 0xFFFF, 80, 0}, 1.0L, 0},
      {"carried into the next power of two", {2, -1, 65, 0}, 2.0L, 0},
      {"negative, a tie", {-1, -3, 64, 0}, -1.0L - 0x1p-62L, 0},
      {"the smallest subnormal", {1, 0, 0, -16445}, 0x1p-16445L, 0},
      {"half of it, a tie to zero", {1, 0, 0, -16446}, 0.0L, 0},
      {"three halves of it, a tie to two", {3, 0, 0, -16446}, 0x1p-16444L, 0},
      {"negative half of it, a negative zero", {-1, 0, 0, -16446}, -0.0L, 0},
      {"just past half of it", {1, 1, 60, -16446}, 0x1p-16445L, 0},
      {"the largest subnormal rounded up to the smallest normal",
       {1, -1, 70, -16382},
       Limits::min(),
       0},
      {"the largest", {2, -1, 63, 16383}, Limits::max(), 0},
      {"half a unit above the largest, a tie to overflow", {2, -1, 64, 16383}, 0.0L, FE_OVERFLOW},
      {"just short of that", {2, -0x10001, 80, 16383}, Limits::max(), 0},
      {"2^16384", {1, 0, 0, 16384}, 0.0L, FE_OVERFLOW},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MpfrNumber x(0.0L, 200);
    Set(x.get(), row.exact);
    const oracle::Result result = oracle::RoundedToBinary80(x.get());
    EXPECT_EQ(result.fault, row.fault);
    if (row.fault == 0) {
      EXPECT_TRUE(SameBits(result.value, row.expected)) << result.value;
    }
  }
}

// A pole has to be told from an overflow by MPFR's divide-by-zero flag, since RoundedToBinary80
// reports every infinity as FE_OVERFLOW. e^20000 is about 2^28854, finite for MPFR but past
// 2^16384.
TEST(NearestLongDoubleTest, FaultsOfTheExactResult) {
  MpfrNumber zero(0.0L);
  MpfrNumber minus_one(-1.0L);
  MpfrNumber huge(20000.0L);
  EXPECT_EQ(oracle::NearestLongDouble([&](mpfr_ptr r, mpfr_rnd_t rounding) {
              mpfr_log(r, zero.get(), rounding);
            }).fault,
            FE_DIVBYZERO);
  EXPECT_EQ(oracle::NearestLongDouble([&](mpfr_ptr r, mpfr_rnd_t rounding) {
              mpfr_sqrt(r, minus_one.get(), rounding);
            }).fault,
            FE_INVALID);
  EXPECT_EQ(oracle::NearestLongDouble([&](mpfr_ptr r, mpfr_rnd_t rounding) {
              mpfr_exp(r, huge.get(), rounding);
            }).fault,
            FE_OVERFLOW);
  // Far below the least subnormal: zero, no fault.
  MpfrNumber minus_huge(-20000.0L);
  const oracle::Result tiny = oracle::NearestLongDouble(
      [&](mpfr_ptr r, mpfr_rnd_t rounding) { mpfr_exp(r, minus_huge.get(), rounding); });
  EXPECT_EQ(tiny.fault, 0);
  // The bitwise check also demands a positive zero, the sign of e^-20000.
  EXPECT_TRUE(SameBits(tiny.value, 0.0L));
}

}  // namespace
