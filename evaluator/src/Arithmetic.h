// The operations of the formula language in long double, each telling its
// fault from the values: operands are always finite (evaluation stops at the
// first fault), so a non-finite result, together with the operation and its
// operands, says which fault it was. Inline, for the evaluation loop.
#ifndef MATHFUNC_ARITHMETIC_H
#define MATHFUNC_ARITHMETIC_H

#include <cmath>
#include <limits>

#include "Program.h"

namespace mathfunc {

namespace detail {

inline constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// A pole is an operation that goes to infinity at a finite operand (x/0,
// Ln(0), 0^-1); any other infinite result is an overflow.
inline Outcome Checked(long double r, bool pole) {
  // Cheaper than isfinite on x87, and false for NaN as well.
  if (std::fabs(r) <= std::numeric_limits<long double>::max()) return {r, Fault::kNone};
  if (std::isnan(r)) return {detail::kNaN, Fault::kInvalid};
  return {detail::kNaN, pole ? Fault::kDivByZero : Fault::kOverflow};
}

// Ties to even whatever the current rounding mode is. a - t is exact.
inline long double RoundHalfEven(long double a) {
  const long double t = std::trunc(a);
  const long double rest = std::fabs(a - t);
  const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(t, 2.0L) != 0.0L);
  return up ? t + std::copysign(1.0L, a) : t;
}

}  // namespace detail

inline Outcome ApplyBinary(Op op, long double a, long double b) {
  switch (op) {
    case Op::kAdd:
      return detail::Checked(a + b, false);
    case Op::kSub:
      return detail::Checked(a - b, false);
    case Op::kMul:
      return detail::Checked(a * b, false);
    case Op::kDiv:
      // Decided before dividing: a division by zero is never carried out.
      if (b == 0.0L) return {detail::kNaN, a == 0.0L ? Fault::kInvalid : Fault::kDivByZero};
      return detail::Checked(a / b, false);
    case Op::kPow:
      return detail::Checked(std::pow(a, b), a == 0.0L);
    default:
      return {detail::kNaN, Fault::kInvalid};
  }
}

inline Outcome ApplyUnary(Op op, long double a) {
  switch (op) {
    case Op::kNeg:
      return {-a, Fault::kNone};
    case Op::kSin:
      return detail::Checked(std::sin(a), false);
    case Op::kCos:
      return detail::Checked(std::cos(a), false);
    case Op::kTan:
      return detail::Checked(std::tan(a), false);
    case Op::kArcSin:
      return detail::Checked(std::asin(a), false);
    case Op::kArcCos:
      return detail::Checked(std::acos(a), false);
    case Op::kArcTan:
      return detail::Checked(std::atan(a), false);
    case Op::kSinh:
      return detail::Checked(std::sinh(a), false);
    case Op::kCosh:
      return detail::Checked(std::cosh(a), false);
    case Op::kTanh:
      return detail::Checked(std::tanh(a), false);
    case Op::kSqrt:
      return detail::Checked(std::sqrt(a), false);
    case Op::kSqr:
      return detail::Checked(a * a, false);
    case Op::kExp:
      return detail::Checked(std::exp(a), false);
    case Op::kLn:
      return detail::Checked(std::log(a), a == 0.0L);
    case Op::kLog:
      return detail::Checked(std::log10(a), a == 0.0L);
    case Op::kAbs:
      return {std::fabs(a), Fault::kNone};
    case Op::kSgn:
      return {static_cast<long double>((a > 0.0L) - (a < 0.0L)), Fault::kNone};
    case Op::kInt:
      return {std::trunc(a), Fault::kNone};
    case Op::kFrac:
      return {a - std::trunc(a), Fault::kNone};
    case Op::kRound:
      return {detail::RoundHalfEven(a), Fault::kNone};
    case Op::kFloor:
      return {std::floor(a), Fault::kNone};
    case Op::kCeil:
      return {std::ceil(a), Fault::kNone};
    default:
      return {detail::kNaN, Fault::kInvalid};
  }
}

}  // namespace mathfunc

#endif
