// SPDX-License-Identifier: MIT
#include "Lexer.h"

#include <numbers>

#include "DecimalNumber.h"
#include "FunctionNames.h"

namespace mathfunc {
namespace {

// Turns formula text into tokens one call at a time. Next skips blanks and hands over to Scan,
// which picks Number, Name or a single-character token by the first byte. They share pos_, which
// moves past each good token, while faults come back as kBad tokens carrying their own place. At
// the end of the text pos_ stays put, so further calls keep giving kEnd.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsWordChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsExponentMark(char c) {
  return c == 'e' || c == 'E';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}
// The language is printable ASCII; anything else, tabs and Windows-1252
// letters included, is an error rather than something to guess at.
bool IsPrintable(char c) {
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned, they fail the second.
  return c >= 0x20 && c <= 0x7E;
}

Token Bad(std::size_t offset, SyntaxFault fault, std::size_t length = 1) {
  Token token{TokenKind::kBad};
  token.offset = offset;
  token.fault = fault;
  token.length = length;
  return token;
}

// Only `word` is folded to lower case, so `lower` must already be in lower case or nothing
// matches.
bool SameName(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

}  // namespace

// The bound is tested before the byte is read, so scans can run up to the end of a text that has
// no terminator.
bool Lexer::At(std::size_t i, bool (*test)(char)) const {
  return i < text_.size() && test(text_[i]);
}

Token Lexer::Next() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  const std::size_t start = pos_;
  Token token = Scan();
  // A bad token keeps its own offset, which may lie past the start: "1.2.3" starts at 0 but is bad
  // at 3.
  if (token.kind != TokenKind::kBad) token.offset = start;
  return token;
}

Token Lexer::Scan() {
  if (pos_ == text_.size()) return {TokenKind::kEnd};
  const char c = text_[pos_];
  if (!IsPrintable(c)) return Bad(pos_, SyntaxFault::kStrayCharacter);
  if (IsDigit(c) || c == '.') return Number();
  if (IsLetter(c)) return Name();
  ++pos_;
  switch (c) {
    case '+':
      return {TokenKind::kPlus};
    case '-':
      return {TokenKind::kMinus};
    case '*':
      return {TokenKind::kStar};
    case '/':
      return {TokenKind::kSlash};
    case '^':
      return {TokenKind::kCaret};
    case '(':
      return {TokenKind::kOpen};
    case ')':
      return {TokenKind::kClose};
    default:
      return Bad(pos_ - 1, SyntaxFault::kStrayCharacter);
  }
}

// number := digits [ "." [digits] ] [ exponent ] | "." digits [ exponent ]
// exponent := ("e" | "E") [ "+" | "-" ] digits
Token Lexer::Number() {
  const std::size_t begin = pos_;
  std::size_t i = pos_;
  std::size_t mantissa_digits = 0;
  for (; At(i, IsDigit); ++i) ++mantissa_digits;
  if (At(i, [](char ch) { return ch == '.'; })) {
    for (++i; At(i, IsDigit); ++i) ++mantissa_digits;
  }
  // "1." and ".5" both pass with one digit counted; a lone "." has none and is bad at the dot
  // itself.
  if (mantissa_digits == 0) return Bad(begin, SyntaxFault::kMalformedNumber);
  if (At(i, IsExponentMark)) {
    ++i;
    if (At(i, IsSign)) ++i;
    // "1e+" ends inside the exponent: offset 3, the text's length, and length 0, as there is no
    // byte to point at.
    if (!At(i, IsDigit)) return Bad(i, SyntaxFault::kMalformedNumber, i < text_.size() ? 1 : 0);
    while (At(i, IsDigit)) ++i;
  }
  // "1.2.3", "2X", "1e3e": a number runs straight into something that cannot
  // follow it; that is where the text goes wrong.
  if (At(i, IsWordChar)) return Bad(i, SyntaxFault::kMissingOperator);
  if (At(i, [](char ch) { return ch == '.'; })) return Bad(i, SyntaxFault::kMalformedNumber);
  pos_ = i;
  return {TokenKind::kNumber, ReadDecimal(text_.substr(begin, i - begin))};
}

// A word of letters, digits and underscores, compared without regard to case.
Token Lexer::Name() {
  const std::size_t begin = pos_;
  while (At(pos_, IsWordChar)) ++pos_;
  const std::string_view word = text_.substr(begin, pos_ - begin);
  // The whole word must match, never a prefix: "sinx" is an unknown name of length 4, not sin
  // followed by x.
  if (SameName(word, "x")) return {TokenKind::kX};
  if (SameName(word, "pi")) return {TokenKind::kConstant, std::numbers::pi_v<long double>};
  if (SameName(word, "e")) return {TokenKind::kConstant, std::numbers::e_v<long double>};
  for (const FunctionName& f : kFunctionNames) {
    if (SameName(word, f.name)) return {TokenKind::kFunction, 0.0L, f.op};
  }
  return Bad(begin, SyntaxFault::kUnknownName, word.size());
}

}  // namespace mathfunc
