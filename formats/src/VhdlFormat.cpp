// SPDX-License-Identifier: MIT
// The table as a VHDL package that VHDL-93 and every later standard analyse:
// an array type of numeric_std's unsigned (or signed) words and a constant of
// it, given as a positional aggregate of bit string literals.
#include <stdexcept>

#include "FpgaText.h"
#include "formats/Formats.h"
#include "formats/TableFormat.h"

namespace formats {
namespace {

// A word of whole hex digits as x"..", any other as a binary string of
// exactly `bits` characters: both fit unsigned(bits - 1 downto 0) in
// VHDL-93, where a hex literal always counts four bits a digit, and both
// analyse at once, which calls of to_unsigned for 65536 words would not.
std::string Literal(std::int32_t value, int bits) {
  if (bits % 4 == 0) return "x\"" + HexWord(value, bits) + '"';
  const std::uint32_t word = TwosComplement(value, bits);
  std::string text = "\"";
  for (int bit = bits - 1; bit >= 0; --bit) text += ((word >> bit) & 1) != 0 ? '1' : '0';
  return text + '"';
}

class VhdlFormat final : public TableFormat {
 public:
  explicit VhdlFormat(std::string name) : name_(std::move(name)) {
    if (!IsVhdlName(name_)) throw std::invalid_argument("not a VHDL name: " + name_);
  }

  // VHDL-93 reads ISO 8859-1 (IEEE 1076-1993, 13.1) and lets a comment hold
  // any of its graphic characters (13.8); a comment ends only at the end of
  // its line.
  std::string Head(std::u16string_view title, const TableShape& shape) const override {
    const std::string word = shape.is_signed ? "signed" : "unsigned";
    std::string text = CommentLine("--", CommentTitle(title, CommentCharset::kLatin1));
    text += "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n\n";
    text += "package " + name_ + "_pkg is\n";
    text += "  type " + name_ + "_t is array (0 to " + std::to_string(shape.samples - 1) + ") of " +
            word + "(" + std::to_string(shape.bits - 1) + " downto 0);\n";
    text += "  constant " + name_ + " : " + name_ + "_t := (\n";
    return text;
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    std::string text = "    ";
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) text += ", ";
      text += Literal(group[i].value, shape.bits);
    }
    return text + (first + group.size() == shape.samples ? "\n" : ",\n");
  }

  std::string Tail(const TableShape&) const override {
    return "  );\nend package " + name_ + "_pkg;\n";
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<TableFormat> MakeVhdlFormat(std::string name) {
  return std::make_unique<VhdlFormat>(std::move(name));
}

}  // namespace formats
