// SPDX-License-Identifier: MIT
// The layout that $readmemh reads (IEEE 1364-2005, 17.2.9): hex words
// separated by white space, comments of both kinds allowed. One word a line,
// so that line k + 2 holds entry k.
#include "FpgaText.h"
#include "formats/Formats.h"

namespace formats {
namespace {

class VerilogFormat final : public TableFormat {
 public:
  // Verilog source text is ASCII (IEEE 1364-2005, 3.1); a "//" comment ends
  // only at the end of its line, which the title cannot hold.
  std::string Head(std::u16string_view title, const TableShape&) const override {
    return CommentLine("//", CommentTitle(title, CommentCharset::kAscii));
  }

  std::string Values(std::span<const Sample> group, std::size_t,
                     const TableShape& shape) const override {
    std::string text;
    for (const Sample& sample : group) text += HexWord(sample.value, shape.bits) + '\n';
    return text;
  }

  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeVerilogFormat() {
  return std::make_unique<VerilogFormat>();
}

}  // namespace formats
