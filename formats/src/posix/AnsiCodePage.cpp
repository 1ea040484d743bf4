// SPDX-License-Identifier: MIT
#include "formats/AnsiCodePage.h"

#include "formats/Windows1252.h"

namespace formats {

std::string ToAnsiCodePage(std::u16string_view text) {
  return ToWindows1252(text);
}

}  // namespace formats
