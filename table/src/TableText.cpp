// SPDX-License-Identifier: MIT
#include "table/TableText.h"

#include "table/Windows1252.h"

namespace table {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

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

std::string DataLine(const Table& tabelle, std::size_t line) {
  std::string text = ".db ";
  for (std::size_t j = 0; j < kEntriesPerLine; ++j) {
    if (j > 0) text += ", ";
    const std::uint8_t entry = tabelle[line * kEntriesPerLine + j];
    text += '$';
    text += kHexDigits[entry >> 4];
    text += kHexDigits[entry & 0x0F];
  }
  return text;
}

std::string TableText(std::u16string_view titel, const Table& tabelle) {
  std::string text = CommentLine(titel);
  text += kLineEnd;
  for (std::size_t line = 0; line < tabelle.size() / kEntriesPerLine; ++line) {
    text += DataLine(tabelle, line);
    text += kLineEnd;
  }
  return text;
}

}  // namespace table
