// SPDX-License-Identifier: MIT
#pragma once
// Arguments built, not drawn, so that a function's exact result lies within
// one binary128 unit of a point halfway between two long doubles: where a
// binary128 result rounded once more picks the wrong neighbour about half
// the time. Each family starts from a function's expansion at an exact point
// (x + c x^3 near 0 for the odd functions, 1 + c x^2 for Cos and Cosh, the
// series of Exp near 0 and Ln near 1, powers near 1, whole powers of 64-bit
// bases, such powers below the normal range), solves for the argument that
// puts the expansion's tail on a halfway point, and keeps those of the
// nearby arguments a formula can reach that MPFR confirms.

#include <mpfr.h>

#include <string>
#include <vector>

namespace halfway {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Case {
  std::string family;   // which construction, for counting and messages
  std::string formula;  // in X
  double x;
  // The operands the formula hands its last operation: the function's
  // argument `a`, or the power's base `a` and exponent `b`.
  MpfrFunction function;  // nullptr for the power
  long double a;
  long double b;
};

// Every family's cases. Leaves MPFR's exponent range as it found it.
std::vector<Case> Generate();

}  // namespace halfway
