// SPDX-License-Identifier: MIT
#pragma once
// Where a formula that the evaluator refuses goes wrong, for a caller that
// shows more than MathFunc's Fehler can say.

#include <cstddef>
#include <optional>
#include <string_view>

namespace mathfunc {

// What is wrong where the compiler stopped.
enum class SyntaxFault : unsigned char {
  kEmpty,            // nothing but blanks
  kUnknownName,      // a word that names nothing of the language: "Sinus", "Y", "mod"
  kStrayCharacter,   // a character that no formula holds: ",", "=", a tab, a line break
  kMalformedNumber,  // a number that breaks off: "1.2.3", ".", "1e"
  kMissingOperand,   // an operator, ")" or the end where a value must stand: "1 +", "()"
  kMissingOperator,  // a value where an operator or the end must stand: "2 3", "2X"
  kMissingClose,     // a "(" that no ")" closes
  kUnopenedClose,    // a ")" that no "(" opened
  kMissingArgument,  // a function without its argument in brackets: "Sin X"
  kTooDeep,          // brackets, signs or powers nested deeper than the evaluator goes
};

struct SyntaxError {
  // The byte where the compiler stopped: the start of the first token that
  // cannot stand where it is, or the text's length when the text ends too
  // early.
  std::size_t offset = 0;
  // The bytes of what stands there: the unknown word, the stray character;
  // 0 at the end.
  std::size_t length = 0;
  SyntaxFault fault = SyntaxFault::kEmpty;
};

// For a text that Fehler refuses: where and why. Empty for a formula.
std::optional<SyntaxError> FindSyntaxError(std::string_view text);

// FindSyntaxError's offset alone.
std::optional<std::size_t> SyntaxErrorOffset(std::string_view text);

}  // namespace mathfunc
