// SPDX-License-Identifier: MIT
// The waveform examples and the traps of docs/formula.md against the table the program
// makes of them, so that the documentation cannot drift from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Listing.h"
#include "TableSource.h"
#include "testsupport/Files.h"

namespace examples {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

// One example: "**Name**", the formula as an indented code block, and a table
// with the rows "| k | ..." and "| byte | ...".
struct DocWaveform {
  std::string name;
  std::string formula;
  // Sample numbers and, at the same index in bytes, the table entry the page gives for each. The
  // two rows are parsed separately, so their lengths agree only once the test has checked them.
  std::vector<int> k;
  std::vector<int> bytes;
};

// Splits the row at its bars: "| k | 0 | 64 |" gives 0 and 64. Cells of blanks alone are skipped;
// other text without a leading number makes std::stoi throw.
std::vector<int> Cells(const std::string& row) {
  std::vector<int> numbers;
  std::istringstream cells(row);
  std::string cell;
  std::getline(cells, cell, '|');  // before the first bar
  std::getline(cells, cell, '|');  // the row's name
  while (std::getline(cells, cell, '|')) {
    if (cell.find_first_not_of(' ') != std::string::npos) numbers.push_back(std::stoi(cell));
  }
  return numbers;
}

// A bold line opens a new entry, and the lines after it fill the last entry opened, so the name
// must come before the formula and the rows.
std::vector<DocWaveform> ReadWaveforms() {
  std::istringstream lines(
      ReadFile(std::filesystem::path(MORVANE_SOURCE_DIR) / "docs" / "formula.md"));
  std::vector<DocWaveform> waveforms;
  bool in_section = false;
  for (std::string line; std::getline(lines, line);) {
    // A "### " heading does not match here, so subheadings leave the section as it is; another "##
    // " heading ends it.
    if (line.rfind("## ", 0) == 0) in_section = line == "## Waveforms" || line == "## Traps";
    if (!in_section) continue;
    if (line.rfind("**", 0) == 0) {
      waveforms.push_back({line.substr(2, line.find("**", 2) - 2), "", {}, {}});
    } else if (waveforms.empty()) {
      // Text between the section heading and the first bold line has no entry to go to, and back()
      // must not be called on an empty vector.
      continue;
    } else if (line.rfind("    ", 0) == 0 && waveforms.back().formula.empty()) {
      // Only the first indented line counts as the formula; later ones are passed over.
      waveforms.back().formula = line.substr(line.find_first_not_of(' '));
    } else if (line.rfind("| k |", 0) == 0) {
      waveforms.back().k = Cells(line);
    } else if (line.rfind("| byte |", 0) == 0) {
      waveforms.back().bytes = Cells(line);
    }
  }
  return waveforms;
}

// The pointer refers into the caller's vector, so that vector must outlive it and stay unchanged.
// The first of equal names wins; no match gives nullptr.
const DocWaveform* Find(const std::vector<DocWaveform>& waveforms, const std::string& name) {
  const auto it = std::find_if(waveforms.begin(), waveforms.end(),
                               [&](const DocWaveform& waveform) { return waveform.name == name; });
  return it == waveforms.end() ? nullptr : &*it;
}

Table TableOf(const std::string& formula) {
  TempDir dir;
  return ReadAsmTable(WriteAsmTable(dir.path(), formula, "Formel"));
}

TEST(FormulaDocTest, EachWaveformListsTheBytesOfItsFormula) {
  const std::vector<DocWaveform> waveforms = ReadWaveforms();
  std::vector<std::string> names;
  for (const DocWaveform& waveform : waveforms) names.push_back(waveform.name);
  // Pins names and order, so an example that the parser skips fails here instead of going
  // untested.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Sqr is the square", "Log is to base 10", "Sgn(Sin(X)) is no even square wave",
                "A peak beyond 255 is cut flat", "Sine", "Full-range sine", "Square", "Pulse",
                "Triangle", "Sawtooth", "Rectified sine", "Two tones"}));
  for (const DocWaveform& waveform : waveforms) {
    SCOPED_TRACE(waveform.name + ": " + waveform.formula);
    // Without rows both lists would be empty and compare equal, so the example would pass
    // unchecked.
    ASSERT_FALSE(waveform.k.empty());
    ASSERT_EQ(waveform.k.size(), waveform.bytes.size());
    const Table table = TableOf(waveform.formula);
    std::vector<int> actual;
    for (const int k : waveform.k) actual.push_back(table.at(k));
    EXPECT_EQ(actual, waveform.bytes);
  }
}

// The first `high` bytes 255, the others 0.
Table Pulse(int high) {
  Table table{};
  std::fill(table.begin(), table.begin() + high, 255);
  return table;
}

// The middle at sample 0, high from 1 to 128, low after.
Table SignOfSine() {
  // Pulse(129) sets entries 0 to 128, then entry 0 is overwritten. Entry 128 stays high because
  // the double nearest pi lies just below pi, where the sine is still positive.
  Table table = Pulse(129);
  table[0] = 128;
  return table;
}

Table Ramp() {
  Table table{};
  for (int k = 0; k < 256; ++k) table[k] = static_cast<std::uint8_t>(k);
  return table;
}

// What the text says of a whole table, beyond the bytes it lists.
TEST(FormulaDocTest, WholeTablesAreAsDescribed) {
  struct Row {
    const char* name;
    Table table;
  };
  // Each name must equal the page's bold text exactly, since Find compares whole strings.
  const Row rows[] = {
      {"Square", Pulse(128)},
      {"Pulse", Pulse(64)},
      {"Sawtooth", Ramp()},
      {"Sgn(Sin(X)) is no even square wave", SignOfSine()},
  };
  const std::vector<DocWaveform> waveforms = ReadWaveforms();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DocWaveform* waveform = Find(waveforms, row.name);
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(Listing(TableOf(waveform->formula)), Listing(row.table)) << waveform->formula;
  }
}

// Both ends matter: 128 + 127 * Sin(X) also reaches 255 but goes down only to 1.
TEST(FormulaDocTest, FullRangeSineReachesBothEnds) {
  const std::vector<DocWaveform> waveforms = ReadWaveforms();
  const DocWaveform* waveform = Find(waveforms, "Full-range sine");
  ASSERT_NE(waveform, nullptr);
  const Table table = TableOf(waveform->formula);
  EXPECT_EQ(*std::min_element(table.begin(), table.end()), 0);
  EXPECT_EQ(*std::max_element(table.begin(), table.end()), 255);
}

}  // namespace
}  // namespace examples
