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

std::string BlockCommentTitle(std::u16string_view title) {
  const std::string utf8 = Utf8Title(title);
  std::string text;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    text += utf8[i];
    if (i + 1 < utf8.size()) {
      const char c = utf8[i];
      const char next = utf8[i + 1];
      if ((c == '*' && next == '/') || (c == '/' && next == '*')) text += ' ';
    }
  }
  return text;
}

}  // namespace formats
