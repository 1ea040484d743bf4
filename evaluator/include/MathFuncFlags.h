// SPDX-License-Identifier: MIT
#pragma once
// For C++ on either side of F_von_X: lowering the fault flags by which it
// reports a fault, as it does itself on success.

#include <cfenv>

#include "MathFunc.h"

namespace mathfunc {

inline void ClearFaultFlags() {
  // Testing first is much cheaper than clearing, which rewrites the whole x87 environment.
  if (std::fetestexcept(MATHFUNC_FAULT_FLAGS) != 0) std::feclearexcept(MATHFUNC_FAULT_FLAGS);
}

}  // namespace mathfunc
