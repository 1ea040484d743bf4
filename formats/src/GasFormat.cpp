// SPDX-License-Identifier: MIT
// The GNU assembler's data directives (the GNU as manual, "Assembler
// Directives"), which avr-as and the ARM and RISC-V assemblers share: .byte,
// .2byte and .4byte, hex numbers as 0x..., a C block comment. The label makes the
// table's address known to the program that links it.
#include <stdexcept>
#include <utility>

#include "HexDigits.h"
#include "TableBytes.h"
#include "Utf8Title.h"
#include "formats/Formats.h"

namespace formats {
namespace {

class GasFormat final : public TableFormat {
 public:
  explicit GasFormat(std::string name) : name_(std::move(name)) {
    if (!IsArrayName(name_)) throw std::invalid_argument("not a label for the table: " + name_);
  }

  std::string Head(std::u16string_view title, const TableShape&) const override {
    return "/* " + BlockCommentTitle(title) + " */\n\t.global " + name_ + "\n" + name_ + ":\n";
  }

  // A signed value sign-extended to its byte or word (2 or 4 bytes), as in the bin format,
  // so that the assembled bytes are the bin file's.
  std::string Values(std::span<const Sample> group, std::size_t,
                     const TableShape& shape) const override {
    const int digits = WordBits(shape) / 4;
    std::string text = BytesPerValue(shape) == 4   ? "\t.4byte "
                       : BytesPerValue(shape) == 2 ? "\t.2byte "
                                                   : "\t.byte ";
    for (std::size_t j = 0; j < group.size(); ++j) {
      text += j > 0 ? ", 0x" : "0x";
      AppendHex(text, TwosComplement(group[j].value, WordBits(shape)), digits);
    }
    return text + "\n";
  }

  std::string Tail(const TableShape&) const override { return {}; }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<TableFormat> MakeGasFormat(std::string name) {
  return std::make_unique<GasFormat>(std::move(name));
}

}  // namespace formats
