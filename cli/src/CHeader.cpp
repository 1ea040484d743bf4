// SPDX-License-Identifier: MIT
#include "cli/CHeader.h"

#include <stdexcept>

#include "table/TableText.h"

namespace cli {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The title's bytes as the inside of a one-line block comment. They hold no
// line break (TitleBytes turns control characters into "?"); a blank splits
// "*/", which would end the comment early, and "/*", which -Wcomment reports.
std::string CommentText(std::u16string_view titel) {
  const std::string title = table::TitleBytes(titel);
  std::string text;
  for (std::size_t i = 0; i < title.size(); ++i) {
    text += title[i];
    if (i + 1 < title.size()) {
      const char c = title[i];
      const char next = title[i + 1];
      if ((c == '*' && next == '/') || (c == '/' && next == '*')) text += ' ';
    }
  }
  return text;
}

// Prefixed so that it does not meet the guard of a header of the user's own.
std::string GuardName(std::string_view name) {
  std::string guard = "MORVANE_";
  for (const char c : name) guard += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return guard + "_H";
}

}  // namespace

std::string CHeaderText(std::u16string_view titel, std::string_view name,
                        const std::array<std::uint8_t, 256>& table) {
  if (!IsArrayName(name)) throw std::invalid_argument("not a C array name: " + std::string(name));
  const std::string guard = GuardName(name);
  const std::string declaration = "const uint8_t " + std::string(name) + "[256]";

  std::string text = "/* " + CommentText(titel) + " */\n";
  text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  text += "#ifdef __AVR__\n#include <avr/pgmspace.h>\n";
  text +=
      "/* In flash at a 256-byte boundary: the low byte of an entry's address is its number. */\n";
  text += declaration + " PROGMEM __attribute__((aligned(256))) = {\n";
  text += "#else\n" + declaration + " = {\n#endif\n";
  for (std::size_t k = 0; k < table.size(); ++k) {
    text += k % 16 == 0 ? "    0x" : " 0x";
    text += kHexDigits[table[k] >> 4];
    text += kHexDigits[table[k] & 0x0F];
    text += k % 16 == 15 ? ",\n" : ",";
  }
  text += "};\n\n#endif\n";
  return text;
}

}  // namespace cli
