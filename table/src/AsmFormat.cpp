// SPDX-License-Identifier: MIT
#include "table/AsmFormat.h"

#include "table/HexDigits.h"
#include "table/TableText.h"

namespace table {
namespace {

class AsmFormat final : public TableFormat {
 public:
  std::string Head(std::u16string_view title, const TableShape&) const override {
    return CommentLine(title) + std::string(kLineEnd);
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    const bool words = shape.bits > 8;
    std::string text;
    // Room for the whole line at once, pad comment included: grown from
    // nothing, the string moved three or four times a line.
    text.reserve(64 + group.size() * 8);
    text = words ? ".dw " : ".db ";
    for (std::size_t j = 0; j < group.size(); ++j) {
      if (j > 0) text += ", ";
      text += '$';
      AppendHex(text, TwosComplement(group[j].value, shape.bits), words ? 4 : 2);
    }
    const bool last = first + group.size() == shape.samples;
    if (last && !words && shape.samples % 2 != 0) {
      text += ", $00  ; pad byte: flash holds whole words";
    }
    text += kLineEnd;
    return text;
  }

  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeAsmFormat() {
  return std::make_unique<AsmFormat>();
}

}  // namespace table
