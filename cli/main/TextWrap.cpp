// SPDX-License-Identifier: MIT
#include "TextWrap.h"

#include "formats/Utf8.h"

namespace cli {
namespace {

constexpr std::size_t kLineWidth = 79;

}  // namespace

std::string Wrapped(std::string head, std::size_t column, std::string_view text) {
  std::string out;
  std::string line = std::move(head);
  // One blank must fit between `head` and `column`: for column 10, a head of 9 columns stays on
  // the line and one of 10 gets its own.
  if (column > 0 && formats::Utf8Columns(line) + 1 > column) {
    out += line + "\n";
    line.clear();
  }
  line.resize(line.size() + column - formats::Utf8Columns(line), ' ');
  bool first = true;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    // The first word of a line is taken whatever its length, so a word wider than the room
    // overflows its line instead of being split or leaving an empty line before it.
    if (!first && formats::Utf8Columns(line) + 1 + formats::Utf8Columns(word) > kLineWidth) {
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

}  // namespace cli
