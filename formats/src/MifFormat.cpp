// SPDX-License-Identifier: MIT
// The layout of Intel's memory initialization file (Quartus Prime Help,
// "Memory Initialization File (.mif) Definition"): the DEPTH, WIDTH,
// ADDRESS_RADIX and DATA_RADIX statements, then "address : data;" pairs
// between CONTENT BEGIN and END; comments run from "--" to the end of the
// line or between two "%".
#include "FpgaText.h"
#include "HexDigits.h"
#include "formats/Formats.h"

namespace formats {
namespace {

// As many hex digits as the highest address needs.
int AddressDigits(std::size_t samples) {
  int digits = 1;
  for (std::size_t last = samples - 1; last > 0xF; last >>= 4) ++digits;
  return digits;
}

class MifFormat final : public TableFormat {
 public:
  // The file is ASCII text. A "%" in the "--" comment would open the other
  // kind of comment for a reader that looks for it anywhere: it becomes "?".
  std::string Head(std::u16string_view title, const TableShape& shape) const override {
    std::string comment = CommentTitle(title, CommentCharset::kAscii);
    for (char& c : comment) {
      if (c == '%') c = '?';
    }
    return CommentLine("--", comment) + "DEPTH = " + std::to_string(shape.samples) +
           ";\nWIDTH = " + std::to_string(shape.bits) +
           ";\nADDRESS_RADIX = HEX;\nDATA_RADIX = HEX;\nCONTENT\nBEGIN\n";
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    const int digits = AddressDigits(shape.samples);
    std::string text;
    for (std::size_t i = 0; i < group.size(); ++i) {
      text += "    " + HexDigits(static_cast<std::uint32_t>(first + i), digits) + " : " +
              HexWord(group[i].value, shape.bits) + ";\n";
    }
    return text;
  }

  std::string Tail(const TableShape&) const override { return "END;\n"; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeMifFormat() {
  return std::make_unique<MifFormat>();
}

}  // namespace formats
