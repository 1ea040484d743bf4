// SPDX-License-Identifier: MIT
#include "table/TableText.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "table/AnsiCodePage.h"
#include "table/AsmFormat.h"

namespace table {

// Builds the table's text in memory from a title and finished table entries. The entries are
// wrapped as samples, since a format takes only those, and then passed through head, groups and
// tail in that order.
std::string TitleBytes(std::u16string_view titel) {
  std::string bytes = ToAnsiCodePage(titel);
  for (char& c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A line break kept in the title would end the comment line early.
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return bytes;
}

std::string CommentLine(std::u16string_view titel) {
  std::string line = "; ";
  line += TitleBytes(titel);
  return line;
}

std::string WholeText(const TableFormat& format, std::u16string_view titel, const Table& tabelle) {
  const TableShape shape;
  std::vector<Sample> samples;
  for (const std::uint8_t entry : tabelle) samples.push_back({Real6{}, 0.0L, entry});
  std::string text = format.Head(titel, shape);
  for (std::size_t first = 0; first < samples.size(); first += format.GroupSize()) {
    // The last group may be short: 10 samples in groups of 8 give 8, then min(8, 10 - 8) = 2.
    text += format.Values(
        std::span(samples).subspan(first, std::min(format.GroupSize(), samples.size() - first)),
        first, shape);
  }
  return text + format.Tail(shape);
}

std::string TableText(std::u16string_view titel, const Table& tabelle) {
  return WholeText(*MakeAsmFormat(), titel, tabelle);
}

}  // namespace table
