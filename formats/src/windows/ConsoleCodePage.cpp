// SPDX-License-Identifier: MIT
#include "formats/ConsoleCodePage.h"

#include <windows.h>

#include "formats/Utf8.h"

namespace formats {

std::string ForTheConsolesReader(std::string_view utf8) {
  const UINT code_page = ::GetConsoleOutputCP();
  if (code_page == 0) return std::string(utf8);
  std::string lines;
  for (const char c : utf8) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  if (code_page == CP_UTF8 || lines.empty()) return lines;
  const std::u16string utf16 = Utf16FromUtf8(lines);
  const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
  const int length = static_cast<int>(utf16.size());
  const int size = ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                         "?", nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, "?",
                        nullptr);
  return bytes;
}

}  // namespace formats
