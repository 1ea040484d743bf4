// SPDX-License-Identifier: MIT
#include "catalogue/Wrap.h"

namespace catalogue {
namespace {

// Fills lines word by word, breaking only at blanks and measuring in characters, since a letter
// such as "ü" takes two bytes but one column.
constexpr std::size_t kLineWidth = 79;

}  // namespace

std::size_t Columns(std::string_view utf8) {
  std::size_t columns = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;  // not a continuation byte
  }
  return columns;
}

std::string Wrapped(std::string head, std::size_t column, std::string_view text) {
  std::string out;
  std::string line = std::move(head);
  // At least one blank must fit between head and text: a head of 10 columns with `column` 10 gets
  // its own line.
  if (column > 0 && Columns(line) + 1 > column) {
    out += line + "\n";
    line.clear();
  }
  // resize counts bytes, so the missing columns are added to the byte length.
  line.resize(line.size() + column - Columns(line), ' ');
  bool first = true;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    // The first word is never moved down, or an overlong one would leave an empty line before it.
    if (!first && Columns(line) + 1 + Columns(word) > kLineWidth) {
      out += line + "\n";
      line = std::string(column, ' ');
      first = true;
    }
    if (!first) line += ' ';
    line += word;
    first = false;
  }
  return out + line + "\n";
}

}  // namespace catalogue
