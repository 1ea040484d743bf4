// SPDX-License-Identifier: MIT
// Texts that are no formula: Fehler gives true, and F_von_X gives NaN with
// the invalid-operation flag, since it cannot evaluate them either.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <string_view>

#include "MathFunc.h"
#include "MathFuncText.h"

namespace {

struct SyntaxCase {
  std::string_view name;
  std::string_view formula;
};

using namespace std::string_view_literals;

constexpr SyntaxCase kCases[] = {
    {"empty", ""},
    {"blanks only", "   "},
    {"unknown name", "Foo(X)"},
    {"unknown variable", "Y + 1"},
    {"name with digits", "X2"},
    {"missing right operand", "1 +"},
    {"missing left operand", "* 2"},
    {"operator doubled", "2 ** 3"},
    {"caret doubled", "2 ^^ 3"},
    {"caret without exponent", "2^"},
    {"empty parentheses", "()"},
    {"empty argument", "Sin()"},
    {"two arguments", "Sin(1, 2)"},
    {"missing operator between numbers", "2 3"},
    {"missing operator between names", "X X"},
    {"unclosed parenthesis", "(1 + 2"},
    {"unclosed argument", "Sin (X"},
    {"unopened parenthesis", "1 + 2)"},
    {"parentheses reversed", ")X("},
    {"function without parentheses", "Sin X"},
    {"function alone", "Sin"},
    {"constant called", "Pi(2)"},
    {"implicit product with name", "2X"},
    {"implicit product with blank", "2 X"},
    {"implicit product with function", "2 Sin(X)"},
    {"implicit product of parentheses", "(2)(3)"},
    {"number before parenthesis", "2(3)"},
    {"two decimal points", "1.2.3"},
    {"point alone", "."},
    {"exponent without digits", "1e"},
    {"exponent sign without digits", "1e+"},
    {"comma as decimal point", "1,5"},
    {"tab", "1\t+ 2"},
    {"line feed", "1 + 2\n"},
    {"NUL inside the length", "1\0+ 2"sv},
    {"Windows-1252 letter", "2\xB2"},
    {"DEL", "X\x7F"},
    {"equals sign", "X = 1"},
};

TEST(SyntaxErrorTest, TableOfTexts) {
  for (const SyntaxCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto text = mathfunc::MakeFormulaText(c.formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 1) << '"' << c.formula << '"';
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isnan(F_von_X(text.data(), 1.0))) << '"' << c.formula << '"';
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), FE_INVALID);
  }
}

// Nesting as deep as 255 bytes allow is still a formula: recursion is
// bounded by the text, not cut short.
TEST(SyntaxErrorTest, DeepestNestingIsAccepted) {
  const std::string parens = std::string(127, '(') + "X" + std::string(127, ')');
  const std::string signs = std::string(254, '-') + "X";
  for (const std::string& formula : {parens, signs}) {
    const auto text = mathfunc::MakeFormulaText(formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 0) << formula;
    EXPECT_EQ(F_von_X(text.data(), 2.0), 2.0L) << formula;
  }
}

}  // namespace
