/*
 * Turns a formula into postfix code and evaluates it with a small value stack. Emit takes operands
 * before their operator and shortens the code as it goes: starts_ tells it where each pending
 * value's code begins, so it can spot an operand that is a lone constant. Run then walks code_
 * once per evaluation without changing it. Both leave arithmetic and fault detection to ApplyUnary
 * and ApplyBinary, except that Run negates directly.
 */
#include "Program.h"

#include <limits>
#include <stdexcept>

#include "Arithmetic.h"

namespace mathfunc {
namespace {

bool IsLeaf(Op op) {
  return op == Op::kConst || op == Op::kX || op == Op::kOverflowLiteral;
}

bool IsBinary(Op op) {
  // Depends on kAdd to kPow standing together in the enum.
  return op >= Op::kAdd && op <= Op::kPow;
}

Op WithConstantRight(Op op) {
  switch (op) {
    case Op::kAdd:
      return Op::kAddConst;
    case Op::kSub:
      return Op::kSubConst;
    case Op::kMul:
      return Op::kMulConst;
    case Op::kDiv:
      return Op::kDivConst;
    default:
      return Op::kPowConst;
  }
}

// c + x and c * x are x + c and x * c, bit for bit.
Op WithConstantLeft(Op op) {
  switch (op) {
    case Op::kAdd:
      return Op::kAddConst;
    case Op::kSub:
      return Op::kConstSub;
    case Op::kMul:
      return Op::kMulConst;
    case Op::kDiv:
      return Op::kConstDiv;
    default:
      return Op::kConstPow;
  }
}

}  // namespace

void Program::Emit(Op op, long double value) {
  if (IsLeaf(op)) {
    // Checked before either vector changes, so a throw leaves the program as it was.
    if (starts_.size() >= kStackLimit) throw std::length_error("formula too deep");
    starts_.push_back(code_.size());
    code_.push_back({op, value});
    return;
  }
  if (!IsBinary(op)) {
    // Compound operands end in an operator, so a constant in last place is the whole operand.
    // starts_ stays as it is, since the result begins where the operand did.
    if (code_.back().op == Op::kConst) {
      const Outcome folded = ApplyUnary(op, code_.back().value);
      if (folded.fault == Fault::kNone) {
        code_.back().value = folded.value;
        return;
      }
    }
    code_.push_back({op, 0.0L});
    return;
  }
  const std::size_t right = starts_.back();
  // The left operand's start stays behind as the start of the result.
  starts_.pop_back();
  const std::size_t left = starts_.back();
  const bool left_constant = right == left + 1 && code_[left].op == Op::kConst;
  const bool right_constant = right + 1 == code_.size() && code_[right].op == Op::kConst;
  if (left_constant && right_constant) {
    const Outcome folded = ApplyBinary(op, code_[left].value, code_[right].value);
    if (folded.fault == Fault::kNone) {
      code_.pop_back();
      code_.back().value = folded.value;
      return;
    }
    // A faulting constant expression stays, to fault at run time in its turn.
  }
  if (right_constant) {
    code_.back() = {WithConstantRight(op), code_.back().value};
  } else if (left_constant) {
    const long double constant = code_[left].value;
    // Constants cannot fault, so moving one past the right operand keeps the order of faults: 2 -
    // Sin(X) goes from 2, X, Sin to X, Sin, kConstSub 2.
    code_.erase(code_.begin() + static_cast<std::ptrdiff_t>(left));
    code_.push_back({WithConstantLeft(op), constant});
  } else {
    code_.push_back({op, 0.0L});
  }
}

Outcome Program::Run(long double x) const {
  long double below[kStackLimit];  // the values under the top one
  std::size_t n = 0;
  long double top = 0.0L;
  for (const Instr& in : code_) {
    Outcome r;
    switch (in.op) {
      case Op::kConst:
        // The first push stores the placeholder zero in below[0], so n equals the number of values
        // held and kStackLimit slots suffice.
        below[n++] = top;
        top = in.value;
        continue;
      case Op::kX:
        below[n++] = top;
        top = x;
        continue;
      case Op::kOverflowLiteral:
        return {std::numeric_limits<long double>::quiet_NaN(), Fault::kOverflow};
      case Op::kNeg:
        top = -top;
        continue;
      case Op::kAdd:
      case Op::kSub:
      case Op::kMul:
      case Op::kDiv:
      case Op::kPow:
        // The right operand was pushed last, so it is on top and the left one lies below.
        r = ApplyBinary(in.op, below[--n], top);
        break;
      case Op::kAddConst:
        r = ApplyBinary(Op::kAdd, top, in.value);
        break;
      case Op::kSubConst:
        r = ApplyBinary(Op::kSub, top, in.value);
        break;
      case Op::kMulConst:
        r = ApplyBinary(Op::kMul, top, in.value);
        break;
      case Op::kDivConst:
        r = ApplyBinary(Op::kDiv, top, in.value);
        break;
      case Op::kPowConst:
        r = ApplyBinary(Op::kPow, top, in.value);
        break;
      case Op::kConstSub:
        r = ApplyBinary(Op::kSub, in.value, top);
        break;
      case Op::kConstDiv:
        r = ApplyBinary(Op::kDiv, in.value, top);
        break;
      case Op::kConstPow:
        r = ApplyBinary(Op::kPow, in.value, top);
        break;
      default:
        r = ApplyUnary(in.op, top);
        break;
    }
    if (r.fault != Fault::kNone) return r;
    top = r.value;
  }
  return {top, Fault::kNone};
}

}  // namespace mathfunc
