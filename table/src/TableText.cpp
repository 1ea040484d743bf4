// SPDX-License-Identifier: MIT
#include "table/TableText.h"

#include "table/Windows1252.h"

namespace table {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kEntriesPerLine = 16;

}  // namespace

std::string TitleBytes(std::u16string_view titel) {
  std::string bytes = ToWindows1252(titel);
  for (char& c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return bytes;
}

std::string CommentLine(std::u16string_view titel) {
  std::string line = "; ";
  line += TitleBytes(titel);
  return line;
}

std::string DataLine(std::span<const std::uint8_t, 16> entries) {
  std::string line = ".db ";
  for (std::size_t j = 0; j < entries.size(); ++j) {
    if (j > 0) line += ", ";
    line += '$';
    line += kHexDigits[entries[j] >> 4];
    line += kHexDigits[entries[j] & 0x0F];
  }
  return line;
}

std::string TableText(std::u16string_view titel, const Table& tabelle) {
  std::string text = CommentLine(titel);
  text += kLineEnd;
  for (std::size_t first = 0; first < tabelle.size(); first += kEntriesPerLine) {
    text += DataLine(std::span<const std::uint8_t, 16>(tabelle.data() + first, kEntriesPerLine));
    text += kLineEnd;
  }
  return text;
}

}  // namespace table
