// SPDX-License-Identifier: MIT
// Arithmetic faults: F_von_X gives NaN and leaves exactly the matching flag
// raised; the first fault met decides.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string_view>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"

namespace {

// Each case runs a formula through the evaluator and then reads the floating-point exception
// flags, the state that the tests and F_von_X share. The table test takes a formula through
// Definiere and Fehler first, so a syntax error cannot pass for an arithmetic fault. The flags are
// set to a known state just before F_von_X and read right after it, since other floating-point
// work in between could change them.
struct FaultCase {
  std::string_view name;
  std::string_view formula;
  double x;
  // Exactly one FE_ bit: it is compared for equality, so a second raised flag fails the case too.
  int flag;
};

// Sizes matter here: 1.1e4932 fits an 80-bit long double, whose maximum is about 1.19e4932, so
// only the sum 2.2e4932 overflows. In "0 * Ln(X)" at 0, carrying on with minus infinity would add
// FE_INVALID, and the case would fail.
constexpr FaultCase kCases[] = {
    {"divide by zero", "1/0", 0.0, FE_DIVBYZERO},
    {"divide by zero X", "X/0", -1.0, FE_DIVBYZERO},
    {"divide by X at zero", "1/X", 0.0, FE_DIVBYZERO},
    {"divide by negative zero", "1/-X", 0.0, FE_DIVBYZERO},
    {"Ln at zero", "Ln(0)", 0.0, FE_DIVBYZERO},
    {"Log at zero", "Log(X)", 0.0, FE_DIVBYZERO},
    {"zero to a negative power", "0^-1", 0.0, FE_DIVBYZERO},
    {"X to a negative power at zero", "X^-1", 0.0, FE_DIVBYZERO},
    {"zero by zero", "0/0", 0.0, FE_INVALID},
    {"X by X at zero", "X/X", 0.0, FE_INVALID},
    {"Sqrt of negative", "Sqrt(-1)", 0.0, FE_INVALID},
    {"Ln of negative", "Ln(-1)", 0.0, FE_INVALID},
    {"Log of negative", "Log(-X)", 2.0, FE_INVALID},
    {"ArcSin beyond 1", "ArcSin(2)", 0.0, FE_INVALID},
    {"ArcCos beyond -1", "ArcCos(X)", -1.5, FE_INVALID},
    {"fractional power of negative", "(-8)^(1/3)", 0.0, FE_INVALID},
    {"Exp too large", "Exp(20000)", 0.0, FE_OVERFLOW},
    {"Sinh too large", "Sinh(X)", 20000.0, FE_OVERFLOW},
    {"Cosh too large", "Cosh(-X)", 20000.0, FE_OVERFLOW},
    {"product too large", "1e3000 * 1e3000", 0.0, FE_OVERFLOW},
    {"sum too large", "1.1e4932 + 1.1e4932", 0.0, FE_OVERFLOW},
    {"quotient too large", "1e4000 / 1e-4000", 0.0, FE_OVERFLOW},
    {"Sqr too large", "Sqr(1e3000)", 0.0, FE_OVERFLOW},
    {"power too large", "10^5000", 0.0, FE_OVERFLOW},
    {"power of X too large", "10^X", 5000.0, FE_OVERFLOW},
    {"X to a power too large", "X^5000", 10.0, FE_OVERFLOW},
    {"literal too large", "1e5000", 0.0, FE_OVERFLOW},
    {"first fault wins, pole first", "1/0 + Sqrt(-1)", 0.0, FE_DIVBYZERO},
    {"first fault wins, invalid first", "Sqrt(-1) + 1/0", 0.0, FE_INVALID},
    {"fault not hidden by what follows", "1 / Exp(20000)", 0.0, FE_OVERFLOW},
    {"fault not hidden by times zero", "0 * Ln(X)", 0.0, FE_DIVBYZERO},
    {"fault inside a function", "Int(X/0)", 1.0, FE_DIVBYZERO},
};

TEST(FaultTest, TableOfFaults) {
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto text = mathfunc::MakeFormulaText(c.formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 0) << c.formula;
    // Cleared after Definiere, so F_von_X itself must raise the flag, even for the literal 1e5000.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isnan(F_von_X(text.data(), c.x))) << c.formula;
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), c.flag) << c.formula;
  }
}

// Success clears even flags that were raised before the call or that the
// C library raises along the way (underflow to zero, for one).
TEST(FaultTest, SuccessLeavesNoFlag) {
  // Results are compared exactly: 1e-4000 is far below the last place of 1, so 1/1e4000 - 1 rounds
  // to -1.
  const struct {
    std::string_view formula;
    long double expected;
  } cases[] = {{"1", 1.0L}, {"Exp(-20000)", 0.0L}, {"2^-20000", 0.0L}, {"1/1e4000 - 1", -1.0L}};
  for (const auto& c : cases) {
    const auto text = mathfunc::MakeFormulaText(c.formula);
    // Without stale flags raised here, the zero check below would not show that F_von_X clears
    // them.
    std::feraiseexcept(MATHFUNC_FAULT_FLAGS);
    EXPECT_EQ(F_von_X(text.data(), 0.0), c.expected) << c.formula;
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), 0) << c.formula;
  }
}

// A fault at one X does not stick to the formula: the next X evaluates.
TEST(FaultTest, DependsOnX) {
  const auto text = mathfunc::MakeFormulaText("1/X");
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isnan(F_von_X(text.data(), 0.0)));
  EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), FE_DIVBYZERO);
  // Drops the first call's FE_DIVBYZERO, so the last check judges the second call alone.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(F_von_X(text.data(), 4.0), 0.25L);
  EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), 0);
}

}  // namespace
