// SPDX-License-Identifier: MIT
#include "table/Real6.h"

#include "table/FloatError.h"

namespace table {

void Real6::ThrowOverflow() {
  throw FloatError(FloatFault::kOverflow);
}

}  // namespace table
