// SPDX-License-Identifier: MIT
#pragma once
// Exp, Ln, the power, Cos, Cosh and Tanh, rounded once to long double.
//
// A binary128 result, a few units in its last place from the exact one,
// rounded to long double is the long double nearest the exact result unless
// it lies within those few units of a point halfway between two long
// doubles: about one argument in 2^44 drawn at random, but every time at
// some simple arguments, where the first terms of the series end exactly
// halfway and the next falls below binary128's last bit: Exp(2^-64),
// Ln(1 - 2^-63), (1 - 2^-64)^0.5; and at thousands of arguments around
// those where a function flattens out right at such a point: Cos and Cosh
// near 2^-32 (1 -+ 2^-65), Tanh near 22.87 (1 - 2^-65). Below 2^-16382
// binary128 itself loses bits, which makes results there meet the same fate
// near the smallest subnormal.
// Where this can happen, these functions work the result out again as an
// unevaluated sum of two binary128 numbers with a known error bound, which
// tells the side of the halfway point; an exact halfway result keeps the
// even neighbour.

namespace mathfunc {

long double ExpRoundedOnce(long double a);
long double LnRoundedOnce(long double a);
long double PowRoundedOnce(long double a, long double b);
long double CosRoundedOnce(long double a);
long double CoshRoundedOnce(long double a);
long double TanhRoundedOnce(long double a);

}  // namespace mathfunc
