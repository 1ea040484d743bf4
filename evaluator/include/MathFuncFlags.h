// SPDX-License-Identifier: MIT
#pragma once
// For C++ callers of F_von_X: the fault flags it reports, lowered before a
// call so that the flags after it are the call's own.

#include <cfenv>

#include "MathFunc.h"

namespace mathfunc {

inline void ClearFaultFlags() {
  // Testing first is much cheaper than clearing, which rewrites the whole x87 environment.
  if (std::fetestexcept(MATHFUNC_FAULT_FLAGS) != 0) std::feclearexcept(MATHFUNC_FAULT_FLAGS);
}

}  // namespace mathfunc
