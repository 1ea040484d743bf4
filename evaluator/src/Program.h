// The compiled form of a formula: postfix code for a small stack machine.
#ifndef MATHFUNC_PROGRAM_H
#define MATHFUNC_PROGRAM_H

#include <cstddef>
#include <vector>

namespace mathfunc {

enum class Fault : unsigned char { kNone, kDivByZero, kInvalid, kOverflow };

enum class Op : unsigned char {
  kConst,
  kX,
  kOverflowLiteral,  // a number literal beyond the long double range
  kNeg,
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,
  // A binary operation with one operand a constant folded in: saves a push
  // and a dispatch. "Const" after the name: x op c; before it: c op x.
  kAddConst,
  kSubConst,
  kMulConst,
  kDivConst,
  kPowConst,
  kConstSub,
  kConstDiv,
  kConstPow,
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

struct Outcome {
  long double value;
  Fault fault;
};

// Every push consumes at least one byte of formula text, so a 255-byte text
// never needs more; Emit refuses to grow past it all the same.
inline constexpr std::size_t kStackLimit = 256;

class Program {
 public:
  // Appends an instruction in postfix order (operands first); only the
  // operations up to kPow are emitted this way. Folds constant operands into
  // the instruction, or the whole instruction into a constant when that does
  // not fault. Throws std::length_error past kStackLimit values.
  void Emit(Op op, long double value = 0.0L);

  // Runs the code for X = x and stops at the first fault, as a trap would.
  Outcome Run(long double x) const;

 private:
  struct Instr {
    Op op;
    long double value;
  };
  std::vector<Instr> code_;
  // Where the code of each value now on the stack begins.
  std::vector<std::size_t> starts_;
};

}  // namespace mathfunc

#endif
