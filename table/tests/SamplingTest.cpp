#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "table/Sampling.h"
#include "table/Windows1252.h"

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

TEST(SamplingTest, Windows1252Bytes) {
  struct Row {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  const Row rows[] = {
      {"umlaut", u"Hä", "H\xE4"},
      {"latin-1 range", u"\u00A0\u00FF", "\xA0\xFF"},
      {"euro and Y diaeresis", u"\u20AC\u0178", "\x80\x9F"},
      {"control range is not in the code page", u"\u0081", "?"},
      {"ideograph", u"a\u4E2D", "a?"},
      {"surrogate pair is one character", u"\U0001F600b", "?b"},
      {"lone surrogate", u"\xD800z", "?z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToWindows1252(row.text), row.bytes);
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
