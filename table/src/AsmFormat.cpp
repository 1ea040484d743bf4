// SPDX-License-Identifier: MIT
#include "table/AsmFormat.h"

#include <algorithm>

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
    const int digits = words ? 4 : 2;
    const bool pad = !words && shape.samples % 2 != 0 && first + group.size() == shape.samples;
    // ".db $XX, $XX": written in place, as a line appended piece by piece
    // cost more than the sampling behind it.
    const std::size_t n = group.size();
    std::string text;
    text.reserve(64 + n * 8);  // the pad comment and the line end included
    text.resize(n == 0 ? 4 : 2 + n * static_cast<std::size_t>(3 + digits));
    char* out = text.data();
    out = std::copy_n(words ? ".dw " : ".db ", 4, out);
    for (std::size_t j = 0; j < group.size(); ++j) {
      if (j > 0)
        out = std::copy_n(", $", 3, out);
      else
        *out++ = '$';
      out = PutHex(out, TwosComplement(group[j].value, shape.bits), digits);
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

}  // namespace table
