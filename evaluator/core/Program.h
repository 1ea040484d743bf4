// SPDX-License-Identifier: MIT
#pragma once
// The compiled form of a formula: postfix code for a small stack machine.

#include <cstddef>
#include <string>
#include <vector>

#include "mathfunc/Fault.h"

namespace mathfunc {

// The operations of one operand: the sign and the functions.
enum class Unary : unsigned char {
  kNeg,
  kSin,
  kCos,
  kTan,
  kArcSin,
  kArcCos,
  kArcTan,
  kSinh,
  kCosh,
  kTanh,
  kSqrt,
  kSqr,
  kExp,
  kLn,
  kLog,
  kAbs,
  kSgn,
  kInt,
  kFrac,
  kRound,
  kFloor,
  kCeil,
};

// The operations of two operands.
enum class Binary : unsigned char { kAdd, kSub, kMul, kDiv, kPow };

struct Outcome {
  long double value;
  Fault fault;
};

// Every push consumes at least one byte of formula text, so a 255-byte text
// never needs more; the program refuses to grow past it all the same.
inline constexpr std::size_t kStackLimit = 256;

class Program {
 public:
  // The parser calls these in postfix order, operands first. An operation on
  // constant operands is worked out at once, unless that faults; a constant
  // operand of a binary operation is folded into its instruction. The pushes
  // throw std::length_error past kStackLimit values.
  void PushConstant(long double value);
  void PushX();
  // A number literal beyond the long double range: an overflow when reached.
  void PushOverflowLiteral();
  void Apply(Unary op);
  void Apply(Binary op);

  // Runs the code for X = x and stops at the first fault, as a trap would:
  // then `fault` is set and the value is NaN. The value comes back in a
  // register, where a struct holding it went through memory and was read
  // back at once, which stalls.
  long double Run(double x, Fault& fault) const;

  // Runs the code for two values of X side by side, each operation for one
  // then for the other, so that the processor works on the second while the
  // first waits. False when either faults; which one faulted first, and
  // where, is then for Run to tell.
  bool RunPair(double x0, double x1, long double& y0, long double& y1) const;

  // The code as text, one word per instruction, e.g. "X sin mulc(127) addc(128)".
  std::string Dump() const;

 private:
  enum class Step : unsigned char {
    kConstant,
    kX,
    kOverflowLiteral,
    kUnary,
    kBinary,
    // A binary operation with one operand a constant held in the instruction:
    // saves a push and a dispatch.
    kBinaryConstantRight,  // top op constant
    kBinaryConstantLeft,   // constant op top
  };
  struct Instr {
    Step step;
    Unary unary;
    Binary binary;
    long double value;
  };

  // The machine's state for one value of X.
  struct Lane {
    explicit Lane(double at) : x(at) {}
    double x;
    long double top = 0.0L;
    // The first push has nothing to put below: an 80-bit store saved per run.
    bool has_top = false;
    bool top_is_x = false;  // then an operation on it may take x as it is
    Fault fault = Fault::kNone;
    std::size_t n = 0;
    long double below[kStackLimit];  // the values under the top one, left unset
  };
  // One instruction on one lane; false at a fault, which the lane then holds.
  static bool Execute(const Instr& in, Lane& lane);

  void Push(Instr instr);
  // The operand whose code runs from `begin` to `end` is one constant.
  bool IsConstant(std::size_t begin, std::size_t end) const;
  void Fuse(Binary op, std::size_t left, bool left_constant, bool right_constant);

  std::vector<Instr> code_;
  // Where the code of each value now on the stack begins.
  std::vector<std::size_t> starts_;
};

}  // namespace mathfunc
