// SPDX-License-Identifier: MIT
// Texts that are no formula: Fehler gives true, and F_von_X gives NaN with
// the invalid-operation flag, since it cannot evaluate them either.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"
#include "mathfunc/SyntaxError.h"

namespace {

struct SyntaxCase {
  std::string_view name;
  std::string_view formula;
  std::size_t offset;  // where the compiler stops: the byte it cannot take
};

using namespace std::string_view_literals;

constexpr SyntaxCase kCases[] = {
    {"empty", "", 0},
    {"blanks only", "   ", 3},
    {"unknown name", "Foo(X)", 0},
    {"unknown variable", "Y + 1", 0},
    {"name with digits", "X2", 0},
    {"missing right operand", "1 +", 3},
    {"missing left operand", "* 2", 0},
    {"operator doubled", "2 ** 3", 3},
    {"caret doubled", "2 ^^ 3", 3},
    {"caret without exponent", "2^", 2},
    {"empty parentheses", "()", 1},
    {"empty argument", "Sin()", 4},
    {"two arguments", "Sin(1, 2)", 5},
    {"missing operator between numbers", "2 3", 2},
    {"missing operator between names", "X X", 2},
    {"unclosed parenthesis", "(1 + 2", 6},
    {"unclosed argument", "Sin (X", 6},
    {"unopened parenthesis", "1 + 2)", 5},
    {"parentheses reversed", ")X(", 0},
    {"function without parentheses", "Sin X", 4},
    {"function alone", "Sin", 3},
    {"constant called", "Pi(2)", 2},
    {"implicit product with name", "2X", 1},
    {"implicit product with blank", "2 X", 2},
    {"implicit product with function", "2 Sin(X)", 2},
    {"implicit product of parentheses", "(2)(3)", 3},
    {"number before parenthesis", "2(3)", 1},
    {"two decimal points", "1.2.3", 3},
    {"point alone", ".", 0},
    {"exponent without digits", "1e", 2},
    {"exponent sign without digits", "1e+", 3},
    {"comma as decimal point", "1,5", 1},
    {"tab", "1\t+ 2", 1},
    {"line feed", "1 + 2\n", 5},
    {"NUL inside the length", "1\0+ 2"sv, 1},
    {"Windows-1252 letter", "2\xB2", 1},
    {"DEL", "X\x7F", 1},
    {"equals sign", "X = 1", 2},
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
    EXPECT_EQ(mathfunc::SyntaxErrorOffset(c.formula), c.offset) << '"' << c.formula << '"';
  }
}

// Errors past the first token and words that are no name, as a user meets
// them, and texts that are formulas: no position.
TEST(SyntaxErrorTest, OffsetOfTheFirstWrongToken) {
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("X mod Pi"), 2u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("2Pi*X"), 1u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("128\n+ X"), 3u);
  // Nested too deep: where the 129th parenthesis opens.
  EXPECT_EQ(mathfunc::SyntaxErrorOffset(std::string(200, '(') + "X" + std::string(200, ')')), 128u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("128 + 127 * Sin (X)"), std::nullopt);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset(std::string(127, '(') + "X" + std::string(127, ')')),
            std::nullopt);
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
