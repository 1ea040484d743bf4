// SPDX-License-Identifier: MIT
#include "cli/Formats.h"
#include "cli/Utf8.h"

namespace cli {

std::string Utf8Title(std::u16string_view titel) {
  std::u16string safe(titel);
  for (char16_t& c : safe) {
    // A line feed, a tab or U+2028 each becomes one "?", which keeps the title on one line.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) c = u'?';
  }
  return Utf8FromUtf16(safe);
}

}  // namespace cli
