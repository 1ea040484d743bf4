// SPDX-License-Identifier: MIT
#include "Compiler.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "Lexer.h"
#include "mathfunc/SyntaxError.h"

namespace mathfunc {
namespace {

// Each nesting level (sign, "^" operand, parenthesis, function argument)
// consumes at least one byte, so a 255-byte text stays below this; the limit
// keeps recursion bounded whatever length the text might one day have.
constexpr int kMaxNesting = 256;

// Recursive-descent parser with one token of lookahead that emits the program in postfix order
// while it reads: operands are pushed first, and the operator or function is applied after them.
// Each grammar method starts with its first token in token_ and returns with the first token it
// did not use. Faults leave as SyntaxError, from the constructor too when the first token is bad,
// so callers construct inside their try block. A parser serves one text, since Formula moves the
// program out.
class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  // formula := expr <end>
  Program Formula() {
    if (token_.kind == TokenKind::kEnd) Fail(SyntaxFault::kEmpty);
    try {
      Expr();
    } catch (const std::length_error&) {
      Fail(SyntaxFault::kTooDeep);
    }
    // Expr stops at the first token that cannot continue it: "1)" ends here, "2 X" at the next
    // check.
    if (token_.kind == TokenKind::kClose) Fail(SyntaxFault::kUnopenedClose);
    if (token_.kind != TokenKind::kEnd) Fail(SyntaxFault::kMissingOperator);
    // A member is not moved implicitly on return; without std::move it would be copied.
    return std::move(program_);
  }

 private:
  // Held by Expr and Unary for the length of the call, so the level also falls when an exception
  // unwinds: "(X)" peaks at level 4.
  class Nested {
   public:
    Nested(int& level, std::size_t offset) : level_(level) {
      if (++level_ > kMaxNesting) throw SyntaxError{offset, 1, SyntaxFault::kTooDeep};
    }
    ~Nested() { --level_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    int& level_;
  };

  // The text stops being a formula at the token in hand.
  [[noreturn]] void Fail(SyntaxFault fault) const {
    throw SyntaxError{token_.offset, token_.kind == TokenKind::kEnd ? 0u : 1u, fault};
  }

  void Advance() {
    token_ = lexer_.Next();
    if (token_.kind == TokenKind::kBad)
      throw SyntaxError{token_.offset, token_.length, token_.fault};
  }

  void Expect(TokenKind kind, SyntaxFault fault) {
    if (token_.kind != kind) Fail(fault);
    Advance();
  }

  // expr := term { ("+" | "-") term }
  void Expr() {
    Nested nested(level_, token_.offset);
    Term();
    while (token_.kind == TokenKind::kPlus || token_.kind == TokenKind::kMinus) {
      // Read before Advance overwrites token_. Applying inside the loop groups to the left: "8 - 3
      // - 2" gives 3.
      const Binary op = token_.kind == TokenKind::kPlus ? Binary::kAdd : Binary::kSub;
      Advance();
      Term();
      program_.Apply(op);
    }
  }

  // term := unary { ("*" | "/") unary }
  void Term() {
    Unary();
    while (token_.kind == TokenKind::kStar || token_.kind == TokenKind::kSlash) {
      const Binary op = token_.kind == TokenKind::kStar ? Binary::kMul : Binary::kDiv;
      Advance();
      Unary();
      program_.Apply(op);
    }
  }

  // unary := ("+" | "-") unary | power
  void Unary() {
    Nested nested(level_, token_.offset);
    if (token_.kind == TokenKind::kPlus) {
      Advance();
      Unary();
    } else if (token_.kind == TokenKind::kMinus) {
      Advance();
      Unary();
      // Applied after the operand, powers included, so "-2^2" is -4. Before "::" the lookup skips
      // the method of the same name and finds the type.
      program_.Apply(Unary::kNeg);
    } else {
      Power();
    }
  }

  // power := primary [ "^" unary ]      right-associative through unary
  void Power() {
    Primary();
    if (token_.kind == TokenKind::kCaret) {
      Advance();
      Unary();
      program_.Apply(Binary::kPow);
    }
  }

  // primary := number | "X" | "Pi" | "E" | function "(" expr ")" | "(" expr ")"
  void Primary() {
    // A copy, because Advance replaces token_ while the number or function is still needed.
    const Token token = token_;
    switch (token.kind) {
      case TokenKind::kNumber:
        Advance();
        // A literal such as 1e5000 reads as infinity, but operations expect finite operands, so it
        // gets its own instruction.
        if (std::isinf(token.number)) {
          program_.PushOverflowLiteral();
        } else {
          program_.PushConstant(token.number);
        }
        return;
      case TokenKind::kX:
        Advance();
        program_.PushX();
        return;
      case TokenKind::kConstant:
        Advance();
        program_.PushConstant(token.number);
        return;
      case TokenKind::kFunction:
        Advance();
        Expect(TokenKind::kOpen, SyntaxFault::kMissingArgument);
        Expr();
        Expect(TokenKind::kClose, SyntaxFault::kMissingClose);
        program_.Apply(token.function);
        return;
      case TokenKind::kOpen:
        Advance();
        Expr();
        Expect(TokenKind::kClose, SyntaxFault::kMissingClose);
        return;
      default:
        Fail(SyntaxFault::kMissingOperand);
    }
  }

  Lexer lexer_;
  Token token_{};
  Program program_;
  int level_ = 0;
};

}  // namespace

std::optional<Program> Compile(std::string_view text) {
  try {
    return Parser(text).Formula();
  } catch (const SyntaxError&) {
    return std::nullopt;
  }
}

// Runs the same parse as Compile and drops the program, so the two agree on what is a formula.
std::optional<SyntaxError> FindSyntaxError(std::string_view text) {
  try {
    Parser(text).Formula();
    return std::nullopt;
  } catch (const SyntaxError& error) {
    return error;
  }
}

std::optional<std::size_t> SyntaxErrorOffset(std::string_view text) {
  const std::optional<SyntaxError> error = FindSyntaxError(text);
  if (!error) return std::nullopt;
  return error->offset;
}

}  // namespace mathfunc
