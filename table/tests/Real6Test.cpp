// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>

#include "table/FloatError.h"
#include "table/Real6.h"
#include "table/SamplePositions.h"

namespace table {
namespace {

using Bytes = Real6::ByteArray;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// ldexp changes only the exponent, so sums of these powers stay exact while their bits fit the
// long double; the rows below place values exactly on rounding edges this way.
long double Pow2(int e) {
  return std::ldexp(1.0L, e);
}

// The first byte is the exponent plus 129. The other five hold the 40-bit significand, low byte
// first, with the sign in place of its leading 1. 255 is 1.9921875 * 2^7, so it starts with 7 +
// 129 = $88 and ends with $7F, sign clear.
TEST(Real6Test, ByteLayout) {
  struct Row {
    const char* name;
    Real6 real;
    Bytes bytes;
  };
  const Row rows[] = {
      {"step pi/128", SampleStep(256), {0x7B, 0x21, 0xA2, 0xDA, 0x0F, 0x49}},
      {"255", Real6::Narrow(255), {0x88, 0x00, 0x00, 0x00, 0x00, 0x7F}},
      {"-1", Real6::Narrow(-1), {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {"smallest 2^-128", Real6::Narrow(Pow2(-128)), {0x01, 0, 0, 0, 0, 0}},
      {"largest", Real6::Narrow(Pow2(127) - Pow2(87)), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"zero", Real6::Narrow(0), {0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.real.Bytes(), row.bytes);
  }
  EXPECT_EQ(SampleStep(256).Widen(), std::ldexp(863554413089.0L, -45));
  // An exponent byte of 0 means zero whatever the other bytes hold.
  EXPECT_EQ(Real6::FromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).Widen(), 0.0L);
}

// Each position is the one before plus the step, rounded to 40 bits, so k * step is no substitute.
// At k = 64 the product is 863554413089 * 2^-39, but the row's 215888603275 * 2^-37 equals
// 863554413100 * 2^-39, 11 last places more.
TEST(Real6Test, SamplePositionsFollowTheNarrowedSum) {
  struct Row {
    int k;
    long double numerator;
    int exponent;
  };
  const Row rows[] = {{1, 863554413089, -45},
                      {64, 215888603275, -37},
                      {128, 863554413087, -38},
                      {192, 40479113113, -33},
                      {255, 430090576823, -36}};
  SamplePositions positions(256);
  double x = positions.Next();
  // x holds position k throughout. Positions only move forward, so the rows must ascend in k.
  int k = 0;
  for (const Row& row : rows) {
    for (; k < row.k; ++k) x = positions.Next();
    SCOPED_TRACE(row.k);
    EXPECT_EQ(x, std::ldexp(row.numerator, row.exponent));
  }
}

// The sum worked in integers against the sum of the widened values narrowed:
// every position of the tables' sizes, and sums built to end on a tie, to
// carry into the next power of two, or to leave the integers.
TEST(Real6Test, NarrowedSumIsTheNarrowedLongDoubleSum) {
  const auto reference = [](Real6 a, Real6 b) { return Real6::Narrow(a.Widen() + b.Widen()); };
  for (const std::size_t samples : {2u, 3u, 7u, 255u, 256u, 1000u, 4096u, 65535u, 65536u}) {
    SCOPED_TRACE(samples);
    const Real6 step = SampleStep(samples);
    Real6 x;
    for (std::size_t k = 0; k <= samples; ++k) {
      const Real6 next = Real6::NarrowedSum(x, step);
      // Stops at the first difference, since x feeds the next sum and would carry the error on.
      ASSERT_EQ(next.Bytes(), reference(x, step).Bytes()) << k;
      x = next;
    }
  }
  struct Row {
    const char* name;
    long double a;
    long double b;
  };
  const long double all_ones = Pow2(40) - 1;  // 40 significant bits
  // 1 + 2^-39 has its last place at 2^-39: adding 2^-40 is half a place and gives 1 + 2^-38,
  // adding 2^-41 is a quarter and is dropped.
  const Row rows[] = {
      {"first dropped bit set, tie away", 1 + Pow2(-39), Pow2(-40)},
      {"first dropped bit clear", 1 + Pow2(-39), Pow2(-41)},
      {"carry into the next power of two", all_ones, 0.5L},
      {"equal exponents", 1.5L, 1.25L},
      {"the smaller first", Pow2(-20), 3.0L},
      {"23 places apart", 1.0L + Pow2(-39), Pow2(-23) * (1 + Pow2(-39))},
      {"24 places apart, by the long double", 1.0L + Pow2(-39), Pow2(-24) * (1 + Pow2(-39))},
      {"60 places apart", 1.0L, Pow2(-60)},
      {"negative operand", 2.0L, -0.75L},
      {"zero operand", 0.0L, 3.0L},
      {"the largest plus one in its last place", Pow2(127) - Pow2(87), Pow2(87)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Real6 a = Real6::Narrow(row.a);
    const Real6 b = Real6::Narrow(row.b);
    // The operands must survive narrowing unchanged, or the sum tested would not be the row's.
    ASSERT_EQ(a.Widen(), row.a);
    ASSERT_EQ(b.Widen(), row.b);
    // This limit is half a last place above the largest value. From here on a sum rounds to 2^127,
    // whose exponent byte would be 127 + 129 = 256.
    if (row.a + row.b >= Pow2(127) - Pow2(86)) {
      EXPECT_THROW(Real6::NarrowedSum(a, b), FloatError);
      continue;
    }
    EXPECT_EQ(Real6::NarrowedSum(a, b).Bytes(), reference(a, b).Bytes());
    EXPECT_EQ(Real6::NarrowedSum(b, a).Bytes(), reference(a, b).Bytes());
  }
}

TEST(Real6Test, Narrowing) {
  struct Row {
    const char* name;
    long double value;
    std::optional<long double> narrowed;  // none: overflow error
  };
  const long double threshold = Pow2(127) - Pow2(86);
  // Rounding comes before the range check. 2^-128 - 2^-169 is a tie that rounds up to the smallest
  // value and is kept, while 2^-128 - 2^-168 already fits 40 bits, stays below the smallest and
  // becomes zero.
  const Row rows[] = {
      {"2.5 + 2^-40 keeps 2.5", 2.5L + Pow2(-40), 2.5L},
      {"2.5 + 2^-39 is a tie, away from zero", 2.5L + Pow2(-39), 2.5L + Pow2(-38)},
      {"negative tie away from zero", -(2.5L + Pow2(-39)), -(2.5L + Pow2(-38))},
      {"carry raises the exponent", 2.0L - Pow2(-40), 2.0L},
      {"rounds up to the smallest", Pow2(-128) - Pow2(-169), Pow2(-128)},
      {"just below the smallest", Pow2(-128) - Pow2(-168), 0.0L},
      {"tiny negative", -Pow2(-140), 0.0L},
      {"below the threshold", threshold - Pow2(63), Pow2(127) - Pow2(87)},
      {"threshold", threshold, std::nullopt},
      {"negative threshold", -threshold, std::nullopt},
      {"infinity", std::numeric_limits<long double>::infinity(), std::nullopt},
      {"minus infinity", -std::numeric_limits<long double>::infinity(), std::nullopt},
      {"NaN", std::numeric_limits<long double>::quiet_NaN(), std::nullopt},
      // The ends of the long double's own range, read from its bits.
      {"negative zero", -0.0L, 0.0L},
      {"long double subnormal", std::numeric_limits<long double>::denorm_min(), 0.0L},
      {"smallest normal long double, negative", -std::numeric_limits<long double>::min(), 0.0L},
      {"largest long double", std::numeric_limits<long double>::max(), std::nullopt},
      {"exactly 2^-128", Pow2(-128), Pow2(-128)},
      {"one below 2^127 with all 64 bits", Pow2(127) - Pow2(63), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.narrowed) {
      EXPECT_THAT([&row] { Real6::Narrow(row.value); },
                  ThrowsMessage<FloatError>(StrEq("Überlauf bei Fließkommaoperation")));
      continue;
    }
    const Real6 real = Real6::Narrow(row.value);
    EXPECT_EQ(real.Widen(), *row.narrowed);
    // -0.0 equals 0.0 in the check above, so only the bytes show that zero keeps no sign.
    if (*row.narrowed == 0) {
      EXPECT_EQ(real.Bytes(), Bytes{});
    }
  }
}

}  // namespace
}  // namespace table
