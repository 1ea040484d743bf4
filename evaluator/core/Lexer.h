// SPDX-License-Identifier: MIT
#pragma once
// Splits formula text into tokens; blanks between tokens are skipped.

#include <cstddef>
#include <string_view>

#include "Program.h"
#include "mathfunc/SyntaxError.h"

namespace mathfunc {

enum class TokenKind : unsigned char {
  kEnd,
  kBad,  // a byte or word that belongs to no token of the language
  kNumber,
  kX,
  kConstant,
  kFunction,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kCaret,
  kOpen,
  kClose,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  long double number = 0.0L;     // kNumber (infinite when beyond range), kConstant
  Unary function = Unary::kSin;  // kFunction
  // Where the token starts; for kBad, the byte that cannot stand there (the
  // text's length when the text ends inside a token).
  std::size_t offset = 0;
  // kBad: what is wrong there, and how many bytes it takes (an unknown word's).
  SyntaxFault fault = SyntaxFault::kStrayCharacter;
  std::size_t length = 1;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}
  Token Next();

 private:
  Token Scan();
  Token Number();
  Token Name();
  bool At(std::size_t i, bool (*test)(char)) const;

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace mathfunc
