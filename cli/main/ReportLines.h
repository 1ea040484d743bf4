// SPDX-License-Identifier: MIT
#pragma once
// The pieces the report's text is laid out with: a figure's line, its value
// in one column, and tables of columns that the widest entry sets.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// "  label:" and the value at the report's value column (counted in
// characters, not bytes), LF.
std::string Line(std::string_view label, std::string_view value);

// A number as the report writes a decibel figure: two places and " dB".
std::string Decibels(double value);

// Rows of cells, each column right-aligned to its widest cell.
class TextColumns {
 public:
  void Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  // Each row: `indent`, then every cell after `gap`, LF.
  std::string Text(std::string_view indent, std::string_view gap) const;
  // The width of column `column`, in characters.
  std::size_t Width(std::size_t column) const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

// `text` right-aligned in `columns` characters.
std::string Padded(std::string_view text, std::size_t columns);

}  // namespace cli
