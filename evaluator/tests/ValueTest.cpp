// SPDX-License-Identifier: MIT
// Values of valid formulas, worked out by hand. Each expected value is exact
// in long double, or the long double nearest the exact result, written as a
// literal (the functions give the nearest long double: AccuracyTest).
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kE = 2.71828182845904523536028747135266250L;

struct ValueCase {
  std::string_view name;
  std::string_view formula;
  double x;
  long double expected;
};

constexpr ValueCase kCases[] = {
    {"preset at 0", "128 + 127 * Sin (X)", 0.0, 128.0L},
    // sin of the double nearest pi/2 is 1 - 1.9e-33, which rounds to 1.
    {"preset at pi/2", "128 + 127 * Sin (X)", 1.5707963267948966, 255.0L},
    {"times before plus", "1 + 2 * 3", 0.0, 7.0L},
    {"parentheses first", "(1 + 2) * 3", 0.0, 9.0L},
    {"minus is left-associative", "10 - 4 - 3", 0.0, 3.0L},
    {"divide is left-associative", "64 / 4 / 2", 0.0, 8.0L},
    {"mixed times and divide", "12 / 3 * 2", 0.0, 8.0L},
    {"power is right-associative", "2^3^2", 0.0, 512.0L},
    {"power parenthesised left", "(2^3)^2", 0.0, 64.0L},
    {"power before times", "1 - 2 * 3 ^ 2", 0.0, -17.0L},
    {"minus sign below power", "-X^2", 3.0, -9.0L},
    {"minus sign in parentheses", "(-X)^2", 3.0, 9.0L},
    {"signed exponent", "2^-1", 0.0, 0.5L},
    {"signed exponent of X", "2^-X^2", 1.0, 0.5L},
    {"sign after operator", "2 * -X", 3.0, -6.0L},
    {"two signs", "- -X", 3.0, 3.0L},
    {"plus sign", "+X - -1", 2.0, 3.0L},
    {"constant minus X", "10 - X", 3.0, 7.0L},
    {"X minus constant", "X - 10", 3.0, -7.0L},
    {"constant over X", "1 / X", 4.0, 0.25L},
    {"X over constant", "X / 4", 1.0, 0.25L},
    {"constant to the X", "2 ^ X", 3.0, 8.0L},
    {"X to a constant", "X ^ 3", -2.0, -8.0L},
    {"zero to the zero", "0^0", 0.0, 1.0L},
    {"odd root of a negative integer power", "(-2)^3", 0.0, -8.0L},
    {"names lower case", "sin(x)", 0.0, 0.0L},
    {"names upper case", "COS(X)", 0.0, 1.0L},
    {"names mixed case", "aRcCoS(1)", 0.0, 0.0L},
    {"blanks everywhere", "  ( X+1 )*  Sqr ( 2 )  ", 2.0, 12.0L},
    {"no blanks", "X*X+Abs(-X)", -3.0, 12.0L},
    {"integer", "12", 0.0, 12.0L},
    {"decimal", "12.5", 0.0, 12.5L},
    {"leading point", ".5", 0.0, 0.5L},
    {"trailing point", "5.", 0.0, 5.0L},
    {"exponent", "1e3", 0.0, 1000.0L},
    {"exponent upper case signed", "2.5E-2", 0.0, 2.5E-2L},
    {"exponent plus sign", "1e+2", 0.0, 100.0L},
    {"decimal read in long double", "0.1", 0.0, 0.1L},
    {"tiny literal", "1e-5000", 0.0, 0.0L},
    {"Pi", "Pi", 0.0, kPi},
    {"PI upper case", "PI", 0.0, kPi},
    {"E", "E", 0.0, kE},
    {"e lower case", "e", 0.0, kE},
    {"X itself", "X", 0.1, 0.1000000000000000055511151231257827021181583404541015625L},
    {"Sin", "Sin(Pi / 2)", 0.0, 1.0L},
    {"Cos", "Cos(X)", 0.0, 1.0L},
    {"Tan", "Tan(0)", 0.0, 0.0L},
    {"ArcSin", "ArcSin(1)", 0.0, kPi / 2},
    {"ArcCos", "ArcCos(-1)", 0.0, kPi},
    {"ArcTan", "4 * ArcTan(1)", 0.0, kPi},
    {"Sinh", "Sinh(X)", 0.0, 0.0L},
    {"Cosh", "Cosh(X)", 0.0, 1.0L},
    {"Tanh", "Tanh(100)", 0.0, 1.0L},
    {"Sqrt", "Sqrt(2.25)", 0.0, 1.5L},
    {"Sqr", "Sqr(-3)", 0.0, 9.0L},
    {"Exp", "Exp(X)", 0.0, 1.0L},
    {"Ln", "Ln(1)", 0.0, 0.0L},
    {"Log", "Log(1000)", 0.0, 3.0L},
    {"Log of the nearest to 0.001", "Log(0.001)", 0.0, -3.0L},
    {"Log of a quotient, floored", "Floor(Log(1/X))", 1000.0, -3.0L},
    {"power of two", "2^10", 0.0, 1024.0L},
    {"Abs", "Abs(X)", -2.5, 2.5L},
    {"Sgn negative", "Sgn(X)", -3.0, -1.0L},
    {"Sgn zero", "Sgn(X)", 0.0, 0.0L},
    {"Sgn positive", "Sgn(X)", 7.0, 1.0L},
    {"Int towards zero", "Int(X)", -2.75, -2.0L},
    {"Frac keeps the sign", "Frac(X)", -2.75, -0.75L},
    {"Round half down to even", "Round(X)", 2.5, 2.0L},
    {"Round half up to even", "Round(X)", 3.5, 4.0L},
    {"Round negative half", "Round(X)", -2.5, -2.0L},
    {"Round above half", "Round(X)", 2.5000000000000004, 3.0L},
    {"Round below half", "Round(X)", -0.49999999999999994, 0.0L},
    {"Floor", "Floor(X)", -2.5, -3.0L},
    {"Ceil", "Ceil(X)", -2.5, -2.0L},
    {"nested functions", "Sqr(Sin(X)) + Sqr(Cos(X))", 0.0, 1.0L},
    {"deep parentheses", "((((((((((X))))))))))", 4.0, 4.0L},
};

TEST(ValueTest, TableOfFormulas) {
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto text = mathfunc::MakeFormulaText(c.formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 0) << c.formula;
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(F_von_X(text.data(), c.x), c.expected) << c.formula << " at X = " << c.x;
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), 0) << c.formula;
  }
}

// 10^k is exact in long double up to k = 27, so its Log is k; the Log of the
// long double nearest 10^-k lies less than half a unit in the last place
// from -k.
TEST(ValueTest, LogOfPowersOfTen) {
  for (int k = 0; k <= 27; ++k) {
    const std::string power = "1e" + std::to_string(k);
    for (const std::string& formula :
         {"Log(" + power + ")", std::string("Log(10^X)"), "-Log(1/" + power + ")"}) {
      const auto text = mathfunc::MakeFormulaText(formula);
      EXPECT_EQ(F_von_X(text.data(), k), static_cast<long double>(k)) << formula << ", k = " << k;
    }
  }
}

// The host application sets LC_NUMERIC to the user's; the numbers of a
// formula keep "." as their decimal point all the same.
TEST(ValueTest, PointStaysTheDecimalPointInACommaLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
      break;
    }
  }
  long double value = 0.0L;
  if (comma) {
    const auto text = mathfunc::MakeFormulaText("1.5 + X");
    Definiere(text.data());
    value = F_von_X(text.data(), 0.25);
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(value, 1.75L);
}

// Sin and Cos of X itself read the double as it came; of anything else, the
// long double on the stack. The two must meet, and the shortcut must not
// take a value that only began as X: each formula at X against a plain
// Sin(X) or Cos(X) at the value its operand has.
TEST(ValueTest, XItselfAndXComputedGiveTheSameValues) {
  struct Row {
    const char* name;
    const char* formula;
    const char* reference;
    double (*operand)(double x);  // exact in double for the X below
  };
  const Row rows[] = {
      {"sine of 1 X", "Sin(1 * X)", "Sin(X)", [](double x) { return x; }},
      {"cosine of X 1", "Cos(X * 1)", "Cos(X)", [](double x) { return x; }},
      {"sine of a product of X", "Sin(2 * X)", "Sin(X)", [](double x) { return 2 * x; }},
      {"sine of a sum of X", "Sin(X + X)", "Sin(X)", [](double x) { return 2 * x; }},
      {"cosine of X plus one", "Cos(X + 1)", "Cos(X)", [](double x) { return x + 1; }},
      {"sine of X above another X", "X * 0 + Sin(X + 0.5)", "Sin(X)",
       [](double x) { return x + 0.5; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto formula = mathfunc::MakeFormulaText(row.formula);
    const auto reference = mathfunc::MakeFormulaText(row.reference);
    for (const double x : {0.0, 0.25, 0.5, 1.5, 3.0, 6.25, 1024.0}) {
      const double at = row.operand(x);
      EXPECT_EQ(F_von_X(formula.data(), x), F_von_X(reference.data(), at)) << "X = " << x;
    }
  }
}

// Products that are exact in 64 bits but not in 53 show the arithmetic is
// long double throughout: (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits,
// (2^31 + 1)^2 = 2^62 + 2^32 + 1 fits.
TEST(ValueTest, ComputedInLongDouble) {
  const auto text = mathfunc::MakeFormulaText("Sqr(X + 1) - 2^62");
  EXPECT_EQ(F_von_X(text.data(), 2147483648.0), 4294967297.0L);
}

}  // namespace
