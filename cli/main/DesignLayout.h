// SPDX-License-Identifier: MIT
#pragma once
// What the text of a design shares, plain or interpolating: its first lines
// and the table of its candidates, one column a thing a candidate shows.

#include <functional>
#include <string>
#include <vector>

#include "ReportLines.h"

namespace cli {

// "Design", the target and the rule for B bits.
std::string DesignHead(double target_sfdr_db, int accumulator_bits, int formula_bits);

// The line above the candidates: every one weighed, or the best of each N.
std::string CandidatesHeading(bool all_candidates);

template <typename Candidate>
struct CandidateColumn {
  std::string heading;
  std::function<std::string(const Candidate&)> cell;
};

// The headings and a row for each of `shown`, indented under the heading.
template <typename Candidate>
std::string CandidatesTable(const std::vector<CandidateColumn<Candidate>>& columns,
                            const std::vector<Candidate>& shown) {
  TextColumns table;
  std::vector<std::string> headings;
  for (const CandidateColumn<Candidate>& column : columns) headings.push_back(column.heading);
  table.Add(headings);
  for (const Candidate& candidate : shown) {
    std::vector<std::string> cells;
    for (const CandidateColumn<Candidate>& column : columns) {
      cells.push_back(column.cell(candidate));
    }
    table.Add(cells);
  }
  return table.Text("  ", "  ");
}

}  // namespace cli
