// SPDX-License-Identifier: MIT
#include "table/SamplePositions.h"

#include <numbers>

namespace table {

Real6 SampleStep(std::size_t samples) {
  // Divided in long double, so that the coarser rounding to Real6 comes last.
  return Real6::Narrow(2 * std::numbers::pi_v<long double> / static_cast<long double>(samples));
}

}  // namespace table
