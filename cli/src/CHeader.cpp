#include "cli/CHeader.h"

#include <stdexcept>

namespace cli {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The title as the inside of a one-line block comment. A control character
// becomes "?" (a line break would leave the comment's line); a blank splits
// "*/", which would end the comment early, and "/*", which -Wcomment reports.
std::string CommentText(std::string_view title) {
  std::string text;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto c = static_cast<unsigned char>(title[i]);
    text += (c < 0x20 || c == 0x7F) ? '?' : title[i];
    if (i + 1 < title.size()) {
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

std::string CHeaderText(std::string_view title, std::string_view name,
                        const std::array<std::uint8_t, 256>& table) {
  if (!IsArrayName(name)) throw std::invalid_argument("not a C array name: " + std::string(name));
  const std::string guard = GuardName(name);
  const std::string declaration = "const uint8_t " + std::string(name) + "[256]";

  std::string text = "/* " + CommentText(title) + " */\n";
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
