// SPDX-License-Identifier: MIT
#include "formats/AnsiCodePage.h"

#include <windows.h>

#include <climits>
#include <string>

namespace formats {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Characters beyond the 16-bit range are in no ANSI code page but UTF-8:
// one "?" for a pair, whatever Windows would make of its two halves.
std::u16string OneCharacterPerSurrogatePair(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSurrogate(text[i])) {
      plain.push_back(text[i]);
      continue;
    }
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsSurrogate(text[i + 1]) &&
        !IsHighSurrogate(text[i + 1])) {
      ++i;
    }
    plain.push_back(u'?');
  }
  return plain;
}

std::string Convert(UINT codePage, DWORD flags, const char* unknown, std::u16string_view text) {
  if (text.empty()) return {};
  if (text.size() > INT_MAX / 4) return std::string(text.size(), '?');
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, flags, wide, length, nullptr, 0, unknown, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, wide, length, bytes.data(), size, unknown, nullptr);
  return bytes;
}

}  // namespace

std::string ToAnsiCodePage(std::u16string_view text) {
  const UINT codePage = GetACP();
  // UTF-8 as the system's code page lacks no character, and takes neither
  // the flag nor a default character.
  if (codePage == CP_UTF8) return Convert(codePage, 0, nullptr, text);
  // No "best fit" (an "ł" made "l"): a character the code page lacks shows
  // as "?", as it does on other systems.
  return Convert(codePage, WC_NO_BEST_FIT_CHARS, "?", OneCharacterPerSurrogatePair(text));
}

}  // namespace formats
