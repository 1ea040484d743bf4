// SPDX-License-Identifier: MIT
#include "formats/Utf8.h"

#include <cstddef>

namespace formats {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// A lead byte's sequence: its length, the bits it carries, and the range its
// second byte must lie in (narrower than 80..BF where that rules out overlong
// forms, surrogates and values above U+10FFFF).
struct Lead {
  std::size_t length = 0;  // 0: no sequence starts with this byte
  char32_t bits = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu};
  if (byte == 0xE0) return {3, 0, 0xA0};
  if (byte == 0xED) return {3, byte & 0x0Fu, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, byte & 0x0Fu};
  if (byte == 0xF0) return {4, 0, 0x90};
  if (byte == 0xF4) return {4, byte & 0x07u, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, byte & 0x07u};
  return {};
}

void Append(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
    return;
  }
  c -= 0x10000;
  text += static_cast<char16_t>(0xD800 + (c >> 10));
  text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

void Append(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
    return;
  }
  const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  constexpr unsigned char kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLeadMarks[length] | (c >> (6 * (length - 1))));
  for (std::size_t shift = 6 * (length - 1); shift > 0; shift -= 6) {
    text += static_cast<char>(0x80 | ((c >> (shift - 6)) & 0x3F));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      text += static_cast<char16_t>(byte);
      ++i;
      continue;
    }
    Lead lead = LeadOf(byte);
    char32_t c = lead.bits;
    std::size_t taken = 1;
    for (; taken < lead.length && i + taken < utf8.size(); ++taken) {
      const auto next = static_cast<unsigned char>(utf8[i + taken]);
      if (next < lead.low || next > lead.high) break;
      c = (c << 6) | (next & 0x3Fu);
      lead.low = 0x80;
      lead.high = 0xBF;
    }
    i += taken;
    Append(text, taken == lead.length ? c : kReplacement);
  }
  return text;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string text;
  text.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    Append(text, c);
  }
  return text;
}

std::size_t Utf8Columns(std::string_view utf8) {
  std::size_t columns = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;  // not a continuation byte
  }
  return columns;
}

}  // namespace formats
