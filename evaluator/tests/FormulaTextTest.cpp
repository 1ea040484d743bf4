// SPDX-License-Identifier: MIT
// The formula text as the library reads it: only the bytes the length byte
// counts, compiled afresh whenever those bytes change.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"

namespace {

TEST(FormulaTextTest, BytesAfterTheLengthAreIgnored) {
  // Length 5 covers "1 + 2"; the rest would be "* 9" or a syntax error.
  const unsigned char valued[] =
      "\x05"
      "1 + 2 * 9";
  const unsigned char broken[] =
      "\x01"
      "X +";
  Definiere(valued);
  EXPECT_EQ(Fehler(), 0);
  EXPECT_EQ(F_von_X(valued, 0.0), 3.0L);
  Definiere(broken);
  EXPECT_EQ(Fehler(), 0);
  EXPECT_EQ(F_von_X(broken, 7.0), 7.0L);
}

TEST(FormulaTextTest, NothingPastTheLengthIsRead) {
  // Exactly as long as the length says, on the heap: a read beyond it is
  // caught by the address sanitizer run.
  auto* text = new unsigned char[4]{3, 'X', '*', '2'};
  Definiere(text);
  EXPECT_EQ(Fehler(), 0);
  EXPECT_EQ(F_von_X(text, 1.5), 3.0L);
  delete[] text;
}

TEST(FormulaTextTest, ChangedBytesAtTheSameAddressAreRecompiled) {
  auto text = mathfunc::MakeFormulaText("X + 1");
  EXPECT_EQ(F_von_X(text.data(), 2.0), 3.0L);
  text[5] = '5';
  EXPECT_EQ(F_von_X(text.data(), 2.0), 7.0L);
  text[0] = 3;  // "X +", now a syntax error
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isnan(F_von_X(text.data(), 2.0)));
  EXPECT_EQ(std::fetestexcept(FE_INVALID), FE_INVALID);
  text[0] = 5;
  EXPECT_EQ(F_von_X(text.data(), 2.0), 7.0L);
}

TEST(FormulaTextTest, LongTextIsCutAfter255Bytes) {
  // 254 blanks and "X" fill the 255 bytes; the "+ 1" beyond them is dropped.
  const auto text = mathfunc::MakeFormulaText(std::string(254, ' ') + "X + 1");
  EXPECT_EQ(text[0], 255);
  EXPECT_EQ(F_von_X(text.data(), 2.0), 2.0L);
}

TEST(FormulaTextTest, FehlerJudgesTheTextLastDefined) {
  const auto good = mathfunc::MakeFormulaText("Sin(X)");
  const auto bad = mathfunc::MakeFormulaText("Sin X");
  Definiere(bad.data());
  Definiere(good.data());
  EXPECT_EQ(Fehler(), 0);
  Definiere(bad.data());
  // Evaluating another text in between does not change the judgement.
  EXPECT_EQ(F_von_X(good.data(), 0.0), 0.0L);
  EXPECT_EQ(Fehler(), 1);
}

}  // namespace
