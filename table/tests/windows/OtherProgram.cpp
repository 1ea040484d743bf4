// SPDX-License-Identifier: MIT
#include "../OtherProgram.h"

namespace table::testing {

int RunAsOtherProgram(const std::function<int()>& work) {
  return work();
}

}  // namespace table::testing
