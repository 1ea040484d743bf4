// SPDX-License-Identifier: MIT
#include "table/AnsiCodePage.h"

#include "table/Windows1252.h"

namespace table {

std::string ToAnsiCodePage(std::u16string_view text) {
  return ToWindows1252(text);
}

}  // namespace table
