// The operations of the formula language in long double, each telling its
// fault from the values: operands are always finite (evaluation stops at the
// first fault), so a non-finite result, together with the operation and its
// operands, says which fault it was.
#ifndef MATHFUNC_ARITHMETIC_H
#define MATHFUNC_ARITHMETIC_H

#include "Program.h"

namespace mathfunc {

// kAdd, kSub, kMul, kDiv, kPow.
Outcome ApplyBinary(Op op, long double a, long double b);

// kNeg and the functions.
Outcome ApplyUnary(Op op, long double a);

}  // namespace mathfunc

#endif
