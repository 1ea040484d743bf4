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

// Puts malformed formulas through both ways of learning about an error: Definiere, Fehler and
// F_von_X, which only tell that the text is unusable, and SyntaxErrorOffset and FindSyntaxError,
// which tell where and why. Each table row pairs a text with the position, kind and length
// expected, and one loop checks them all. Fehler takes no text, so Definiere has to come before
// it. The later tests cover the other side, formulas that must be accepted up to the nesting
// limit.
struct SyntaxCase {
  std::string_view name;
  std::string_view formula;
  // Counted in bytes from 0, so an error at the end of the text has the text's length as its
  // offset: 3 for "1 +".
  std::size_t offset;  // where the compiler stops: the byte it cannot take
  mathfunc::SyntaxFault fault;
  std::size_t length;  // of what stands there: an unknown word's bytes, 0 at the end
};

using namespace std::string_view_literals;

// The kind depends on what the compiler expects at that point. A closing parenthesis is
// kMissingOperand where an operand is due, as in ")X(", but kUnopenedClose after a complete
// operand, as in "1 + 2)". The row with a NUL needs the sv suffix: built from a plain literal, the
// view would end at the NUL and hold "1", a valid formula.
constexpr SyntaxCase kCases[] = {
    {"empty", "", 0, mathfunc::SyntaxFault::kEmpty, 0},
    {"blanks only", "   ", 3, mathfunc::SyntaxFault::kEmpty, 0},
    {"unknown name", "Foo(X)", 0, mathfunc::SyntaxFault::kUnknownName, 3},
    {"unknown variable", "Y + 1", 0, mathfunc::SyntaxFault::kUnknownName, 1},
    {"name with digits", "X2", 0, mathfunc::SyntaxFault::kUnknownName, 2},
    {"missing right operand", "1 +", 3, mathfunc::SyntaxFault::kMissingOperand, 0},
    {"missing left operand", "* 2", 0, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"operator doubled", "2 ** 3", 3, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"caret doubled", "2 ^^ 3", 3, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"caret without exponent", "2^", 2, mathfunc::SyntaxFault::kMissingOperand, 0},
    {"empty parentheses", "()", 1, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"empty argument", "Sin()", 4, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"two arguments", "Sin(1, 2)", 5, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"missing operator between numbers", "2 3", 2, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"missing operator between names", "X X", 2, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"unclosed parenthesis", "(1 + 2", 6, mathfunc::SyntaxFault::kMissingClose, 0},
    {"unclosed argument", "Sin (X", 6, mathfunc::SyntaxFault::kMissingClose, 0},
    {"unopened parenthesis", "1 + 2)", 5, mathfunc::SyntaxFault::kUnopenedClose, 1},
    {"parentheses reversed", ")X(", 0, mathfunc::SyntaxFault::kMissingOperand, 1},
    {"function without parentheses", "Sin X", 4, mathfunc::SyntaxFault::kMissingArgument, 1},
    {"function alone", "Sin", 3, mathfunc::SyntaxFault::kMissingArgument, 0},
    {"constant called", "Pi(2)", 2, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"implicit product with name", "2X", 1, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"implicit product with blank", "2 X", 2, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"implicit product with function", "2 Sin(X)", 2, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"implicit product of parentheses", "(2)(3)", 3, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"number before parenthesis", "2(3)", 1, mathfunc::SyntaxFault::kMissingOperator, 1},
    {"two decimal points", "1.2.3", 3, mathfunc::SyntaxFault::kMalformedNumber, 1},
    {"point alone", ".", 0, mathfunc::SyntaxFault::kMalformedNumber, 1},
    {"exponent without digits", "1e", 2, mathfunc::SyntaxFault::kMalformedNumber, 0},
    {"exponent sign without digits", "1e+", 3, mathfunc::SyntaxFault::kMalformedNumber, 0},
    {"comma as decimal point", "1,5", 1, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"tab", "1\t+ 2", 1, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"line feed", "1 + 2\n", 5, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"NUL inside the length", "1\0+ 2"sv, 1, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"Windows-1252 letter", "2\xB2", 1, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"DEL", "X\x7F", 1, mathfunc::SyntaxFault::kStrayCharacter, 1},
    {"equals sign", "X = 1", 2, mathfunc::SyntaxFault::kStrayCharacter, 1},
};

TEST(SyntaxErrorTest, TableOfTexts) {
  for (const SyntaxCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto text = mathfunc::MakeFormulaText(c.formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 1) << '"' << c.formula << '"';
    // Drops flags left by earlier calls, so that the test below sees what F_von_X raised. Within
    // the mask FE_INVALID must stand alone; a second fault flag fails the row.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isnan(F_von_X(text.data(), 1.0))) << '"' << c.formula << '"';
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), FE_INVALID);
    EXPECT_EQ(mathfunc::SyntaxErrorOffset(c.formula), c.offset) << '"' << c.formula << '"';
    const std::optional<mathfunc::SyntaxError> error = mathfunc::FindSyntaxError(c.formula);
    // ASSERT, not EXPECT, because the next lines dereference `error`. A failure here ends the
    // whole test, and the rows after it are not run.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->fault, c.fault) << '"' << c.formula << '"';
    EXPECT_EQ(error->length, c.length) << '"' << c.formula << '"';
  }
}

// Errors past the first token and words that are no name, as a user meets
// them, and texts that are formulas: no position.
TEST(SyntaxErrorTest, OffsetOfTheFirstWrongToken) {
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("X mod Pi"), 2u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("2Pi*X"), 1u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("128\n+ X"), 3u);
  // The word stands where an operator is due, yet the unknown name is what gets reported. In "X
  // X", with a known name at the same offset, the fault is kMissingOperator.
  EXPECT_EQ(mathfunc::FindSyntaxError("X mod Pi")->fault, mathfunc::SyntaxFault::kUnknownName);
  // Nested too deep: where the 129th parenthesis opens.
  EXPECT_EQ(mathfunc::SyntaxErrorOffset(std::string(200, '(') + "X" + std::string(200, ')')), 128u);
  EXPECT_EQ(mathfunc::SyntaxErrorOffset("128 + 127 * Sin (X)"), std::nullopt);
  // 127 pairs around X make 255 bytes and stay below the depth refused above.
  EXPECT_EQ(mathfunc::SyntaxErrorOffset(std::string(127, '(') + "X" + std::string(127, ')')),
            std::nullopt);
}

// Nesting as deep as 255 bytes allow is still a formula: recursion is
// bounded by the text, not cut short.
TEST(SyntaxErrorTest, DeepestNestingIsAccepted) {
  const std::string parens = std::string(127, '(') + "X" + std::string(127, ')');
  // An even number of signs, so they cancel and the formula gives X itself; with 254 of them and
  // the X the text is again 255 bytes.
  const std::string signs = std::string(254, '-') + "X";
  for (const std::string& formula : {parens, signs}) {
    const auto text = mathfunc::MakeFormulaText(formula);
    Definiere(text.data());
    EXPECT_EQ(Fehler(), 0) << formula;
    // Both formulas reduce to X, and negation is exact, so the result can be compared for
    // equality.
    EXPECT_EQ(F_von_X(text.data(), 2.0), 2.0L) << formula;
  }
}

}  // namespace
