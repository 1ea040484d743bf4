// SPDX-License-Identifier: MIT
#include "FpgaText.h"

#include "HexDigits.h"
#include "formats/TableFormat.h"

namespace formats {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsPrintable(char16_t c, CommentCharset charset) {
  // The C1 controls, 0x80 to 0x9F, need their own test, as the Latin-1 limit of 0x100 below would
  // let them through.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  return c < (charset == CommentCharset::kAscii ? 0x80 : 0x100);
}

}  // namespace

std::string CommentTitle(std::u16string_view title, CommentCharset charset) {
  std::string text;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const char16_t c = title[i];
    // Only the index moves on: c still holds the high surrogate, which neither charset admits, so
    // the pair gives a single "?".
    if (IsHighSurrogate(c) && i + 1 < title.size() && IsLowSurrogate(title[i + 1])) ++i;
    text += IsPrintable(c, charset) ? static_cast<char>(c) : '?';
  }
  return text;
}

std::string CommentLine(std::string_view marker, std::string_view text) {
  std::string line(marker);
  if (!text.empty()) {
    line += ' ';
    line += text;
  }
  return line + '\n';
}

// Masked to the word's own width, not sign-extended to whole bytes: -3 with 12 bits gives FFD. The
// digit count rounds up, so 10 bits take three digits and -1 becomes 3FF.
std::string HexWord(std::int32_t value, int bits) {
  return HexDigits(TwosComplement(value, bits), (bits + 3) / 4);
}

}  // namespace formats
