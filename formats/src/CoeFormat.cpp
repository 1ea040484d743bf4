// SPDX-License-Identifier: MIT
// The layout of AMD/Xilinx's coefficient file for block and distributed
// memories (Vivado Design Suite User Guide: Designing with IP, UG896, "COE
// File Syntax"): "keyword=value;" statements, the data keyword last, its
// values separated by commas and ended by ";"; any text after a ";" is a
// comment.
#include "FpgaText.h"
#include "formats/Formats.h"

namespace formats {
namespace {

class CoeFormat final : public TableFormat {
 public:
  // The file is ASCII text; a comment runs to the end of its line.
  std::string Head(std::u16string_view title, const TableShape&) const override {
    return CommentLine(";", CommentTitle(title, CommentCharset::kAscii)) +
           "memory_initialization_radix=16;\n"
           "memory_initialization_vector=\n";
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    std::string text;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) text += ", ";
      text += HexWord(group[i].value, shape.bits);
    }
    // A ";" ends the vector: only after the table's last value.
    return text + (first + group.size() == shape.samples ? ";\n" : ",\n");
  }

  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeCoeFormat() {
  return std::make_unique<CoeFormat>();
}

}  // namespace formats
