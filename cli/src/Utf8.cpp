#include "cli/Utf8.h"

#include <cstddef>

namespace cli {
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

}  // namespace cli
