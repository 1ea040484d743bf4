// SPDX-License-Identifier: MIT
#pragma once
// The difference table that an interpolating synthesizer reads beside its
// table (analysis/Interpolation.h), as the table's own format writes it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TableFormat.h"

namespace cli {

struct DifferenceTable {
  // N words (N/4 for a quarter) of the fewest bits that hold every
  // difference the synthesizer reads, signed.
  formats::TableShape shape;
  // Word i: D[i] = T[i+1] - T[i] as its value, the X of T[i], and as f the
  // difference of the formula's values that the table's samples hold.
  std::vector<formats::Sample> samples;
};

// D of the whole table `table` (N = 2^k samples), or with `quarter` its
// first N/4 words, whose width also holds their negations. Throws
// TableRefused for a difference wider than analysis::kWidestDifference bits.
DifferenceTable DifferencesOf(std::span<const formats::Sample> table, bool quarter);

// The difference table's title: the table's, and what its words are.
std::u16string DifferenceTitle(std::u16string_view title, std::size_t words, bool quarter);

}  // namespace cli
