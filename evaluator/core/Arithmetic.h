// SPDX-License-Identifier: MIT
#pragma once
// The operations of the formula language in long double, each telling its
// fault from the values: operands are always finite (evaluation stops at the
// first fault), so a non-finite result, together with the operation and its
// operands, says which fault it was. Inline, for the evaluation loop.
//
// The transcendental functions and the power give the long double nearest
// the exact result, the same bits on every CPU, unlike the x87 instructions
// behind the C library's long double functions: RoundedOnce.h tells how.

#include <cmath>
#include <limits>

#include "Program.h"
#include "RoundHalfEven.h"
#include "RoundedOnce.h"

namespace mathfunc {

namespace detail {

inline constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// A pole is an operation that goes to infinity at a finite operand (x/0,
// Ln(0), 0^-1); any other infinite result is an overflow.
inline Outcome Checked(long double r, bool pole) {
  // Cheaper than isfinite on x87, and false for NaN as well; infinity as a
  // float is a 4-byte load where the largest long double is a 10-byte one.
  if (std::fabs(r) < std::numeric_limits<float>::infinity()) return {r, Fault::kNone};
  if (std::isnan(r)) return {detail::kNaN, Fault::kInvalid};
  return {detail::kNaN, pole ? Fault::kDivByZero : Fault::kOverflow};
}

}  // namespace detail

[[gnu::always_inline]] inline Outcome ApplyBinary(Binary op, long double a, long double b) {
  switch (op) {
    case Binary::kAdd:
      return detail::Checked(a + b, false);
    case Binary::kSub:
      return detail::Checked(a - b, false);
    case Binary::kMul:
      return detail::Checked(a * b, false);
    case Binary::kDiv:
      // Decided before dividing: a division by zero is never carried out.
      if (b == 0.0L) return {detail::kNaN, a == 0.0L ? Fault::kInvalid : Fault::kDivByZero};
      return detail::Checked(a / b, false);
    case Binary::kPow:
      return detail::Checked(PowRoundedOnce(a, b), a == 0.0L);
  }
  return {detail::kNaN, Fault::kInvalid};  // not reached: every operation returns above
}

[[gnu::always_inline]] inline Outcome ApplyUnary(Unary op, long double a) {
  using detail::Checked;
  switch (op) {
    case Unary::kNeg:
      return {-a, Fault::kNone};
    case Unary::kSin:
      return Checked(SinRoundedOnce(a), false);
    case Unary::kCos:
      return Checked(CosRoundedOnce(a), false);
    case Unary::kTan:
      return Checked(TanRoundedOnce(a), false);
    case Unary::kArcSin:
      return Checked(ArcSinRoundedOnce(a), false);
    case Unary::kArcCos:
      return Checked(ArcCosRoundedOnce(a), false);
    case Unary::kArcTan:
      return Checked(ArcTanRoundedOnce(a), false);
    case Unary::kSinh:
      return Checked(SinhRoundedOnce(a), false);
    case Unary::kCosh:
      return Checked(CoshRoundedOnce(a), false);
    case Unary::kTanh:
      return Checked(TanhRoundedOnce(a), false);
    case Unary::kSqrt:
      return Checked(std::sqrt(a), false);
    case Unary::kSqr:
      return Checked(a * a, false);
    case Unary::kExp:
      return Checked(ExpRoundedOnce(a), false);
    case Unary::kLn:
      return Checked(LnRoundedOnce(a), a == 0.0L);
    case Unary::kLog:
      return Checked(LogRoundedOnce(a), a == 0.0L);
    case Unary::kAbs:
      return {std::fabs(a), Fault::kNone};
    case Unary::kSgn:
      return {static_cast<long double>((a > 0.0L) - (a < 0.0L)), Fault::kNone};
    case Unary::kInt:
      return {std::trunc(a), Fault::kNone};
    case Unary::kFrac:
      return {a - std::trunc(a), Fault::kNone};
    case Unary::kRound:
      return {RoundHalfEven(a), Fault::kNone};
    case Unary::kFloor:
      return {std::floor(a), Fault::kNone};
    case Unary::kCeil:
      return {std::ceil(a), Fault::kNone};
  }
  return {detail::kNaN, Fault::kInvalid};  // not reached: every operation returns above
}

// The same with X itself as the operand, still a double: Sin and Cos read
// it without the x87 unit.
[[gnu::always_inline]] inline Outcome ApplyUnaryToX(Unary op, double x) {
  if (op == Unary::kSin) return detail::Checked(SinRoundedOnce(x), false);
  if (op == Unary::kCos) return detail::Checked(CosRoundedOnce(x), false);
  return ApplyUnary(op, x);
}

}  // namespace mathfunc
