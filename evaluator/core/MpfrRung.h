// SPDX-License-Identifier: MIT
#pragma once
// The top rung of every function's ladder: MPFR, which always decides. It
// raises its working precision itself until the result rounds the same way
// at the end of the interval its error allows (its own Ziv loop), so its
// results are correctly rounded at any target precision; asked for 64 bits
// in binary80's exponent range and subnormalized, that is the long double
// nearest the exact result, ties to even. Slow (microseconds, more for huge
// arguments of Sin, Cos and Tan), so the rungs below hand on only the rare
// arguments they cannot decide.

#include "Program.h"

namespace mathfunc {

// op is one of the functions Sin ... Log.
long double NearestByMpfr(Unary op, long double a);
long double PowerByMpfr(long double a, long double b);

}  // namespace mathfunc
