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
  return op >= Op::kAdd && op <= Op::kPow;
}

}  // namespace

void Program::Emit(Op op, long double value) {
  const std::size_t n = code_.size();
  if (IsLeaf(op)) {
    if (++depth_ > kStackLimit) throw std::length_error("formula too deep");
    code_.push_back({op, value});
    return;
  }
  if (IsBinary(op)) {
    --depth_;
    if (n >= 2 && code_[n - 2].op == Op::kConst && code_[n - 1].op == Op::kConst) {
      const Outcome folded = ApplyBinary(op, code_[n - 2].value, code_[n - 1].value);
      if (folded.fault == Fault::kNone) {
        code_.pop_back();
        code_.back().value = folded.value;
        return;
      }
    }
  } else if (n >= 1 && code_[n - 1].op == Op::kConst) {
    const Outcome folded = ApplyUnary(op, code_[n - 1].value);
    if (folded.fault == Fault::kNone) {
      code_.back().value = folded.value;
      return;
    }
  }
  // A faulting constant expression stays in the code, so that it faults at
  // run time in its place among the others.
  code_.push_back({op, value});
}

Outcome Program::Run(long double x) const {
  long double stack[kStackLimit];
  std::size_t n = 0;
  for (const Instr& in : code_) {
    switch (in.op) {
      case Op::kConst:
        stack[n++] = in.value;
        break;
      case Op::kX:
        stack[n++] = x;
        break;
      case Op::kOverflowLiteral:
        return {std::numeric_limits<long double>::quiet_NaN(), Fault::kOverflow};
      case Op::kAdd:
      case Op::kSub:
      case Op::kMul:
      case Op::kDiv:
      case Op::kPow: {
        --n;
        const Outcome r = ApplyBinary(in.op, stack[n - 1], stack[n]);
        if (r.fault != Fault::kNone) return r;
        stack[n - 1] = r.value;
        break;
      }
      default: {
        const Outcome r = ApplyUnary(in.op, stack[n - 1]);
        if (r.fault != Fault::kNone) return r;
        stack[n - 1] = r.value;
        break;
      }
    }
  }
  return {stack[0], Fault::kNone};
}

}  // namespace mathfunc
