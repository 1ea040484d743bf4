// SPDX-License-Identifier: MIT
#pragma once
// The functions Sin ... Log and the power, each the long double nearest its
// exact result (ties to even), by a ladder of evaluations (Ziv's strategy):
// every rung either decides the rounding within its proven error bound or
// hands the argument one rung up.
//
// 1. binary128 (libquadmath), a few units in its last place from the exact
//    result (kFirstRungUnits below). Rounded as it stands unless it lies
//    within those units of a point halfway between two long doubles: about
//    one argument in 2^44 at random, but every time near the exact points of
//    a function, where its
//    series is the argument plus a tail that falls on a halfway point (the
//    odd functions near 0: Sin(4.2308135722580824e-10)), one plus such a
//    tail (Cos, Cosh, Exp near 0; Tanh near +-1), a tail alone (Ln near 1,
//    the power near 1), for exact values longer than 113 bits (squares and
//    cubes of 64-bit whole numbers), and near the smallest subnormal, where
//    binary128 itself loses bits.
// 2. Where those families meet halfway points: the result again, as an
//    unevaluated sum of two binary128 numbers (the argument and its series'
//    tail, one and the difference from it, or an exact whole power) with an
//    error bound near 2^-100 of the smaller part, decided by Nearest().
// 3. MPFR (MpfrRung.h), which always decides; exact ties end here.

namespace mathfunc {

// How many binary128 units from the exact result the first rung takes
// libquadmath's results to be. Measured, not proven: no bound is proven for
// libquadmath's functions, so FirstRungTest.cpp hunts each one's largest
// error where its argument reduction, its tables' breakpoints and its
// function's structure put it, holds the largest it finds to a quarter of
// these, and checks the rung's decisions there against MPFR. The unary
// functions come to about 2 units. The power's error grows with the
// magnitude of its result's exponent (its logarithm carries a relative error
// near 2^-122): about 26 units towards either end of the long double range.
inline constexpr unsigned kFirstRungUnits = 16;
inline constexpr unsigned kPowerFirstRungUnits = 128;

long double SinRoundedOnce(long double a);
long double CosRoundedOnce(long double a);
// Of X itself, a double: the fast rung reads it without the x87 unit.
long double SinRoundedOnce(double a);
long double CosRoundedOnce(double a);
long double TanRoundedOnce(long double a);
long double ArcSinRoundedOnce(long double a);
long double ArcCosRoundedOnce(long double a);
long double ArcTanRoundedOnce(long double a);
long double SinhRoundedOnce(long double a);
long double CoshRoundedOnce(long double a);
long double TanhRoundedOnce(long double a);
long double ExpRoundedOnce(long double a);
long double LnRoundedOnce(long double a);
long double LogRoundedOnce(long double a);
long double PowRoundedOnce(long double a, long double b);

}  // namespace mathfunc
