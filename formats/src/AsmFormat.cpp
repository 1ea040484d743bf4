// SPDX-License-Identifier: MIT
#include <algorithm>

#include "HexDigits.h"
#include "LineEnd.h"
#include "TableBytes.h"
#include "formats/AnsiCodePage.h"
#include "formats/Formats.h"

namespace formats {
namespace {

// The title as the file holds it: in the ANSI code page (formats/AnsiCodePage.h).
// Besides the characters the code page lacks, the control characters (below
// U+0020, and U+007F) become "?", so that a pasted line break cannot add a line.
std::string TitleBytes(std::u16string_view title) {
  std::string bytes = ToAnsiCodePage(title);
  for (char& c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return bytes;
}

class AsmFormat final : public TableFormat {
 public:
  std::string Head(std::u16string_view title, const TableShape&) const override {
    std::string line = "; ";
    line += TitleBytes(title);
    // avra reads an odd number of "\" at a line's end as a line continuation,
    // even in a comment, and would take the first data line into it; a blank
    // after them ends the line as it should. Every other title stays as it is.
    const std::size_t last = line.find_last_not_of('\\');
    if ((line.size() - 1 - last) % 2 == 1) line += ' ';
    line += kLineEnd;
    return line;
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    const bool words = shape.bits > 8;
    const int digits = words ? 4 : 2;
    // A value of four bytes is two .dw words, low word first: avra has no
    // directive for a double word, and flash holds each word low byte first,
    // so the bytes are the bin format's either way.
    const std::size_t words_a_value = BytesPerValue(shape) == 4 ? 2 : 1;
    const bool pad = !words && shape.samples % 2 != 0 && first + group.size() == shape.samples;
    // ".db $XX, $XX": written in place, as a line appended piece by piece
    // cost more than the sampling behind it.
    const std::size_t n = group.size() * words_a_value;
    std::string text;
    text.reserve(64 + n * 8);  // the pad comment and the line end included
    text.resize(n == 0 ? 4 : 2 + n * static_cast<std::size_t>(3 + digits));
    char* out = text.data();
    out = std::copy_n(words ? ".dw " : ".db ", 4, out);
    for (std::size_t j = 0; j < group.size(); ++j) {
      // Sign-extended to the whole .db byte or .dw word(s), as the bin format.
      const std::uint32_t value = TwosComplement(group[j].value, WordBits(shape));
      for (std::size_t w = 0; w < words_a_value; ++w) {
        if (j > 0 || w > 0)
          out = std::copy_n(", $", 3, out);
        else
          *out++ = '$';
        out = PutHex(out, value >> (16 * w), digits);
      }
    }
    if (pad) text += ", $00  ; pad byte: flash holds whole words";
    text += kLineEnd;
    return text;
  }

  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeAsmFormat() {
  return std::make_unique<AsmFormat>();
}

}  // namespace formats
