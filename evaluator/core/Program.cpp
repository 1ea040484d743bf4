// SPDX-License-Identifier: MIT
#include "Program.h"

#include <limits>
#include <stdexcept>

#include "Arithmetic.h"

namespace mathfunc {

// Builds postfix code, folding constants on the way, and then runs it. While building, starts_
// mirrors the run-time stack, so Apply can find where each operand's code begins and whether it is
// a lone constant. Run and RunPair walk code_ through Execute, which keeps the top value apart
// from those below. The limit here also bounds Lane::below, since folding and fusing never make
// the running stack deeper than the one counted here.
void Program::Push(Instr instr) {
  if (starts_.size() >= kStackLimit) throw std::length_error("formula too deep");
  starts_.push_back(code_.size());
  code_.push_back(instr);
}

void Program::PushConstant(long double value) {
  Push({Step::kConstant, {}, {}, value});
}

void Program::PushX() {
  Push({Step::kX, {}, {}, 0.0L});
}

void Program::PushOverflowLiteral() {
  Push({Step::kOverflowLiteral, {}, {}, 0.0L});
}

bool Program::IsConstant(std::size_t begin, std::size_t end) const {
  return end == begin + 1 && code_[begin].step == Step::kConstant;
}

// Needs a value on the stack. Its entry in starts_ stays, because the result takes the operand's
// place.
void Program::Apply(Unary op) {
  if (IsConstant(starts_.back(), code_.size())) {
    const Outcome folded = ApplyUnary(op, code_.back().value);
    if (folded.fault == Fault::kNone) {
      code_.back().value = folded.value;
      return;
    }
  }
  // A constant operation that faults is also emitted, so its fault arises when the code runs, not
  // while it is built.
  code_.push_back({Step::kUnary, op, {}, 0.0L});
}

void Program::Apply(Binary op) {
  const std::size_t right = starts_.back();
  // Only the right operand's start goes; the left one's becomes the start of the result.
  starts_.pop_back();
  const std::size_t left = starts_.back();
  const bool left_constant = IsConstant(left, right);
  const bool right_constant = IsConstant(right, code_.size());
  if (left_constant && right_constant) {
    const Outcome folded = ApplyBinary(op, code_[left].value, code_[right].value);
    if (folded.fault == Fault::kNone) {
      // For 2 + 3 the code [2, 3] shrinks to [2], whose value then becomes 5.
      code_.pop_back();
      code_.back().value = folded.value;
      return;
    }
  }
  Fuse(op, left, left_constant, right_constant);
}

// The operands' code is in place: left from `left`, then right up to the end.
void Program::Fuse(Binary op, std::size_t left, bool left_constant, bool right_constant) {
  // Two constants whose folding faulted also come here: the left stays a push, and the right moves
  // into the operation.
  if (right_constant) {
    code_.back() = {Step::kBinaryConstantRight, {}, op, code_.back().value};
    return;
  }
  if (left_constant) {
    const long double constant = code_[left].value;
    // The right operand's code moves down by one and now begins at `left`, as starts_ already
    // says. For 1 - X, [1, X] becomes [X], then [X, csub(1)].
    code_.erase(code_.begin() + static_cast<std::ptrdiff_t>(left));
    // c + x and c * x are x + c and x * c, bit for bit: one form for both.
    const bool commutes = op == Binary::kAdd || op == Binary::kMul;
    code_.push_back(
        {commutes ? Step::kBinaryConstantRight : Step::kBinaryConstantLeft, {}, op, constant});
    return;
  }
  code_.push_back({Step::kBinary, {}, op, 0.0L});
}

[[gnu::always_inline]] inline bool Program::Execute(const Instr& in, Lane& lane) {
  Outcome r{};
  switch (in.step) {
    case Step::kConstant:
      if (lane.has_top) lane.below[lane.n++] = lane.top;
      lane.top = in.value;
      lane.has_top = true;
      lane.top_is_x = false;
      return true;
    case Step::kX:
      if (lane.has_top) lane.below[lane.n++] = lane.top;
      lane.top = lane.x;
      lane.has_top = true;
      lane.top_is_x = true;
      return true;
    case Step::kOverflowLiteral:
      // This overwrites the top instead of pushing, which loses nothing that matters because the
      // fault ends the run.
      r = {std::numeric_limits<long double>::quiet_NaN(), Fault::kOverflow};
      break;
    case Step::kUnary:
      r = lane.top_is_x ? ApplyUnaryToX(in.unary, lane.x) : ApplyUnary(in.unary, lane.top);
      break;
    case Step::kBinary:
      // The left operand was pushed first, so it lies below and the right one is on top.
      r = ApplyBinary(in.binary, lane.below[--lane.n], lane.top);
      break;
    case Step::kBinaryConstantRight:
      r = ApplyBinary(in.binary, lane.top, in.value);
      break;
    case Step::kBinaryConstantLeft:
      r = ApplyBinary(in.binary, in.value, lane.top);
      break;
  }
  lane.top = r.value;
  // A result is no longer X itself, so the next function must take it from `top`, not from lane.x.
  lane.top_is_x = false;
  lane.fault = r.fault;
  return r.fault == Fault::kNone;
}

long double Program::Run(double x, Fault& fault) const {
  Lane lane(x);
  for (const Instr& in : code_) {
    if (!Execute(in, lane)) break;
  }
  fault = lane.fault;
  return lane.top;
}

bool Program::RunPair(double x0, double x1, long double& y0, long double& y1) const {
  Lane first(x0);
  Lane second(x1);
  for (const Instr& in : code_) {
    // The second lane runs even if the first has faulted; the pair is given up only after both.
    const bool sound = Execute(in, first);
    if (!Execute(in, second) || !sound) return false;
  }
  // Written only once all the code has run, so a false return leaves y0 and y1 untouched.
  y0 = first.top;
  y1 = second.top;
  return true;
}

}  // namespace mathfunc
