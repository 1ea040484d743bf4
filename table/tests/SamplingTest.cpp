// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "table/FormulaSource.h"
#include "table/SampleValue.h"

namespace table {
namespace {

using formats::TableShape;

long double Pow2(int e) {
  return std::ldexp(1.0L, e);
}

TEST(SamplingTest, SampleByteNarrowsClampsAndRoundsHalvesToEven) {
  struct Row {
    const char* name;
    long double result;
    int byte;
  };
  const Row rows[] = {
      {"1000", 1000, 255},
      {"-0.4", -0.4L, 0},
      {"255.5", 255.5L, 255},
      {"0.5", 0.5L, 0},
      {"1.5", 1.5L, 2},
      {"2.5", 2.5L, 2},
      {"127.5", 127.5L, 128},
      {"254.5", 254.5L, 254},
      {"2.5 + 2^-40 narrows to 2.5", 2.5L + Pow2(-40), 2},
      {"2.5 + 2^-39 narrows above 2.5", 2.5L + Pow2(-39), 3},
      {"254.5 + 2^-34 narrows to 254.5", 254.5L + Pow2(-34), 254},
      {"tiny negative", -Pow2(-140), 0},
      {"just below a half", 99.5L - Pow2(-20), 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SampleByte(Real6::Narrow(row.result)), row.byte);
  }
}

// The value rule, worked in integers, against the same rule in long double
// arithmetic for every shape, at values built to sit on, just beside and
// between the halfway points, at the ends of each range and beyond them.
// The reference rounds with the processor's own rounding to a whole number,
// exact in its default mode, to nearest with ties to even.
TEST(SamplingTest, SampleValueIsTheClampedValueRoundedHalfToEven) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  const auto reference = [](Real6 y, const TableShape& shape) {
    long double value = y.Widen();
    value = std::min(std::max(value, static_cast<long double>(shape.Lowest())),
                     static_cast<long double>(shape.Highest()));
    return static_cast<std::int32_t>(std::nearbyint(value));
  };
  std::vector<long double> values = {0, 1e30L, -1e30L, Pow2(-100), 0.25L, 0.75L};
  // Whole numbers to twice the widest range, each with the offsets that the
  // six-byte real still tells apart from a half up there (2^-15 at 2^25).
  for (int whole = -(1 << 25); whole <= 1 << 25; whole += 1 + std::abs(whole) / 64) {
    for (const long double offset : {0.0L, 0.5L, 0.5L - Pow2(-15), 0.5L + Pow2(-15), 0.25L}) {
      values.push_back(whole + offset);
      values.push_back(whole - offset);
    }
  }
  // The ends of every range, the halves beside them, and the nearest values
  // to those halves that the six-byte real holds at 24 bits (2^-16 apart).
  for (int bits = 1; bits <= formats::kMostBits; ++bits) {
    for (const bool is_signed : {false, true}) {
      const TableShape shape{256, bits, is_signed};
      for (const long double edge :
           {static_cast<long double>(shape.Lowest()), static_cast<long double>(shape.Highest())}) {
        for (const long double offset : {0.0L, 0.5L, -0.5L, 0.5L - Pow2(-16), -0.5L + Pow2(-16),
                                         0.5L + Pow2(-16), -0.5L - Pow2(-16), 1.0L, -1.0L}) {
          values.push_back(edge + offset);
        }
      }
    }
  }
  for (int bits = 1; bits <= formats::kMostBits; ++bits) {
    for (const bool is_signed : {false, true}) {
      const TableShape shape{256, bits, is_signed};
      for (const long double value : values) {
        const Real6 y = Real6::Narrow(value);
        ASSERT_EQ(SampleValue(y, shape), reference(y, shape))
            << bits << (is_signed ? " bits signed, " : " bits, ") << static_cast<double>(value);
      }
    }
  }
}

TEST(SamplingTest, FormulaTextIsCutAt255Characters) {
  std::u16string formula(254, u'1');
  formula += u"ä";
  formula += u"9999";
  const FormulaText text = MakeFormulaText(formula);
  EXPECT_EQ(text[0], 255);
  EXPECT_EQ(text[254], '1');
  EXPECT_EQ(text[255], 0xE4);

  EXPECT_EQ(MakeFormulaText(u"")[0], 0);
}

}  // namespace
}  // namespace table
