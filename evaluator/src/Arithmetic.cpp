/*
 * Carries out one operation of a formula on long double operands and returns the value paired with
 * a fault. Operations that can leave the finite range or their domain pass their raw result
 * through Checked, which reads the fault from it; those that turn finite operands into finite
 * results skip it. Every fault comes with a quiet NaN as its value, and an operator of the wrong
 * arity ends as kInvalid.
 */
#include "Arithmetic.h"

#include <cmath>
#include <limits>

namespace mathfunc {
namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// A pole is an operation that goes to infinity at a finite operand (x/0,
// Ln(0), 0^-1); any other infinite result is an overflow.
Outcome Checked(long double r, bool pole) {
  if (std::isfinite(r)) return {r, Fault::kNone};
  if (std::isnan(r)) return {kNaN, Fault::kInvalid};
  // Only infinities of either sign get here, so the caller's `pole` alone decides.
  return {kNaN, pole ? Fault::kDivByZero : Fault::kOverflow};
}

// Ties to even whatever the current rounding mode is. a - t is exact.
long double RoundHalfEven(long double a) {
  const long double t = std::trunc(a);
  const long double rest = std::fabs(a - t);
  // fmod keeps the sign of t, giving -1 for odd negatives, hence the test against zero. 2.5 stays
  // 2, 3.5 becomes 4, -3.5 becomes -4.
  const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(t, 2.0L) != 0.0L);
  return up ? t + std::copysign(1.0L, a) : t;
}

}  // namespace

Outcome ApplyBinary(Op op, long double a, long double b) {
  switch (op) {
    case Op::kAdd:
      return Checked(a + b, false);
    case Op::kSub:
      return Checked(a - b, false);
    case Op::kMul:
      return Checked(a * b, false);
    case Op::kDiv:
      // Decided before dividing: a division by zero is never carried out.
      if (b == 0.0L) return {kNaN, a == 0.0L ? Fault::kInvalid : Fault::kDivByZero};
      // With b nonzero an infinite quotient means overflow, as in 1e4000 / 1e-4000.
      return Checked(a / b, false);
    case Op::kPow:
      // 0^-1 is infinite with a zero base, so a pole; 10^5000 is an overflow; (-8)^0.5 is NaN, so
      // invalid.
      return Checked(std::pow(a, b), a == 0.0L);
    default:
      return {kNaN, Fault::kInvalid};
  }
}

Outcome ApplyUnary(Op op, long double a) {
  switch (op) {
    case Op::kNeg:
      return {-a, Fault::kNone};
    case Op::kSin:
      return Checked(std::sin(a), false);
    case Op::kCos:
      return Checked(std::cos(a), false);
    case Op::kTan:
      return Checked(std::tan(a), false);
    case Op::kArcSin:
      return Checked(std::asin(a), false);
    case Op::kArcCos:
      return Checked(std::acos(a), false);
    case Op::kArcTan:
      return Checked(std::atan(a), false);
    case Op::kSinh:
      return Checked(std::sinh(a), false);
    case Op::kCosh:
      return Checked(std::cosh(a), false);
    case Op::kTanh:
      return Checked(std::tanh(a), false);
    case Op::kSqrt:
      return Checked(std::sqrt(a), false);
    case Op::kSqr:
      return Checked(a * a, false);
    case Op::kExp:
      return Checked(std::exp(a), false);
    case Op::kLn:
      // Ln(0) is minus infinity, a pole; a negative operand gives NaN and so kInvalid.
      return Checked(std::log(a), a == 0.0L);
    case Op::kLog:
      return Checked(std::log10(a), a == 0.0L);
    case Op::kAbs:
      return {std::fabs(a), Fault::kNone};
    case Op::kSgn:
      // The difference of the two comparisons is 1, 0 or -1; a zero of either sign gives 0.
      return {static_cast<long double>((a > 0.0L) - (a < 0.0L)), Fault::kNone};
    case Op::kInt:
      return {std::trunc(a), Fault::kNone};
    case Op::kFrac:
      // Keeps the operand's sign: -2.75 gives -0.75.
      return {a - std::trunc(a), Fault::kNone};
    case Op::kRound:
      return {RoundHalfEven(a), Fault::kNone};
    case Op::kFloor:
      return {std::floor(a), Fault::kNone};
    case Op::kCeil:
      return {std::ceil(a), Fault::kNone};
    default:
      return {kNaN, Fault::kInvalid};
  }
}

}  // namespace mathfunc
