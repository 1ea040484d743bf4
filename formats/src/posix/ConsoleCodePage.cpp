// SPDX-License-Identifier: MIT
#include "formats/ConsoleCodePage.h"

namespace formats {

std::string ForTheConsolesReader(std::string_view utf8) {
  return std::string(utf8);
}

}  // namespace formats
