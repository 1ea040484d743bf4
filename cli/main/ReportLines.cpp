// SPDX-License-Identifier: MIT
#include "ReportLines.h"

#include <fmt/format.h>

#include <algorithm>

#include "Messages.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// Where a figure's value starts, after "  " and the label.
constexpr std::size_t kLabelColumns = 38;

}  // namespace

// The padding is counted in columns, so accented labels line up too. "Samples" has 7, gets 31
// blanks, and its value starts after 2 + 7 + 1 + 31 = 41 columns; a label of 38 or more gets one
// blank and pushes its value right.
std::string Line(std::string_view label, std::string_view value) {
  const std::size_t characters = formats::Utf8Columns(label);
  // At least one blank between a long label and its value.
  const std::size_t blanks = characters < kLabelColumns ? kLabelColumns - characters : 1;
  return fmt::format("  {}:{:{}}{}\n", label, "", blanks, value);
}

std::string Decibels(double value) {
  return catalogue::RoundedDecimal(value, 2) + " dB";
}

// Text wider than `columns` is returned whole, never cut.
std::string Padded(std::string_view text, std::size_t columns) {
  const std::size_t width = formats::Utf8Columns(text);
  return fmt::format("{:{}}{}", "", width < columns ? columns - width : 0, text);
}

// Rows may differ in length: those too short for `column` are passed over, and a column no row has
// is 0 wide.
std::size_t TextColumns::Width(std::size_t column) const {
  std::size_t width = 0;
  for (const std::vector<std::string>& row : rows_) {
    if (column < row.size()) width = std::max(width, formats::Utf8Columns(row[column]));
  }
  return width;
}

std::string TextColumns::Text(std::string_view indent, std::string_view gap) const {
  std::string text;
  for (const std::vector<std::string>& row : rows_) {
    text += indent;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The gap also precedes the first cell, so it adds to the indent.
      text += gap;
      text += Padded(row[i], Width(i));
    }
    text += '\n';
  }
  return text;
}

}  // namespace cli
