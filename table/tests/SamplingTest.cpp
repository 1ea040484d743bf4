// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "table/Sampling.h"

namespace table {
namespace {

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

TEST(SamplingTest, FormulaTextIsCutAt255Characters) {
  std::u16string formel(254, u'1');
  formel += u"ä";
  formel += u"9999";
  const FormulaText text = MakeFormulaText(formel);
  EXPECT_EQ(text[0], 255);
  EXPECT_EQ(text[254], '1');
  EXPECT_EQ(text[255], 0xE4);

  EXPECT_EQ(MakeFormulaText(u"")[0], 0);
}

}  // namespace
}  // namespace table
