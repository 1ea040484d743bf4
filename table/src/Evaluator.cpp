// SPDX-License-Identifier: MIT
#include "table/Evaluator.h"

#include <cfenv>

#include "MathFuncFlags.h"

namespace table {

std::size_t Evaluator::F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                                    std::span<long double> ys) {
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Exception flags are sticky: without this, an earlier fault would be charged to this sample.
    mathfunc::ClearFaultFlags();
    ys[i] = F_von_X(formel, xs[i]);
    // The faulting ys[i] is already written but not counted.
    if (std::fetestexcept(MATHFUNC_FAULT_FLAGS) != 0) return i;
  }
  return xs.size();
}

}  // namespace table
