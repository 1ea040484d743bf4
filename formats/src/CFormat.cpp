// SPDX-License-Identifier: MIT
#include <stdexcept>
#include <utility>

#include "HexDigits.h"
#include "TableBytes.h"
#include "Utf8Title.h"
#include "formats/Formats.h"

namespace formats {
namespace {

std::string UpperCase(std::string_view name) {
  std::string upper;
  for (const char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return upper;
}

class CFormat final : public TableFormat {
 public:
  explicit CFormat(std::string name) : name_(std::move(name)) {
    if (!IsArrayName(name_)) throw std::invalid_argument("not a C array name: " + name_);
  }

  std::string Head(std::u16string_view title, const TableShape& shape) const override {
    // Prefixed so that it does not meet the guard of a header of the user's own.
    const std::string guard = "MORVANE_" + UpperCase(name_) + "_H";
    // The fixed-width type of the bytes that the bin format gives a value.
    const std::string type =
        std::string(shape.is_signed ? "int" : "uint") + std::to_string(WordBits(shape)) + "_t ";
    const std::string declaration =
        "const " + type + name_ + "[" + std::to_string(shape.samples) + "]";
    // Only 256 bytes fill a 256-byte page exactly, so that an entry's number is
    // its address's low byte.
    const bool page = shape.samples == 256 && shape.bits <= 8;

    std::string text = "/* " + BlockCommentTitle(title) + " */\n";
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    text += "#define " + UpperCase(name_) + "_SAMPLES " + std::to_string(shape.samples) + "\n";
    text += "#define " + UpperCase(name_) + "_BITS " + std::to_string(shape.bits) + "\n\n";
    text += "#ifdef __AVR__\n#include <avr/pgmspace.h>\n";
    if (page) {
      text +=
          "/* In flash at a 256-byte boundary: the low byte of an entry's address is its "
          "number. */\n";
      text += declaration + " PROGMEM __attribute__((aligned(256))) = {\n";
    } else {
      text += declaration + " PROGMEM = {\n";
    }
    text += "#else\n" + declaration + " = {\n#endif\n";
    return text;
  }

  std::string Values(std::span<const Sample> group, std::size_t,
                     const TableShape& shape) const override {
    std::string text;
    for (std::size_t j = 0; j < group.size(); ++j) {
      text += j == 0 ? "    " : " ";
      if (shape.is_signed) {
        // C has a sign: the value as it is, which every compiler converts without a warning.
        text += std::to_string(group[j].value);
      } else {
        text += "0x";
        AppendHex(text, static_cast<std::uint32_t>(group[j].value), WordBits(shape) / 4);
      }
      text += ',';
    }
    return text + "\n";
  }

  std::string Tail(const TableShape&) const override { return "};\n\n#endif\n"; }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<TableFormat> MakeCFormat(std::string name) {
  return std::make_unique<CFormat>(std::move(name));
}

}  // namespace formats
