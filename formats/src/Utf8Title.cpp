// SPDX-License-Identifier: MIT
#include "Utf8Title.h"

#include "formats/Utf8.h"

namespace formats {

std::string Utf8Title(std::u16string_view title) {
  std::u16string safe(title);
  for (char16_t& c : safe) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) c = u'?';
  }
  return Utf8FromUtf16(safe);
}

}  // namespace formats
