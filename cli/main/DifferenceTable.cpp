// SPDX-License-Identifier: MIT
#include "DifferenceTable.h"

#include <variant>

#include "Messages.h"
#include "TableTool.h"
#include "analysis/Interpolation.h"
#include "analysis/QuarterWave.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// Turns a table into the differences between neighbouring samples, with a title for them.
// DifferencesOf takes the integer values, lets the analysis code compute the differences and their
// width, and pairs each one with its sample's x and the matching difference of f. If the analysis
// refuses a width, RefuseTooWide ends the run of DifferencesOf by throwing TableRefused, so no
// partial result is returned.
[[noreturn]] void RefuseTooWide(const analysis::InterpolationRefusal& refusal, std::size_t n) {
  throw TableRefused(
      Format(_("{0}: the difference D[{1}] = T[{2}] - T[{1}] = {3} needs {4} bits, more than the "
               "{5} that a "
               "word holds; nothing was written"),
             "--interpolate", std::to_string(refusal.sample),
             std::to_string((refusal.sample + 1) % n), std::to_string(refusal.difference),
             std::to_string(refusal.difference_bits), std::to_string(analysis::kWidestDifference)));
}

}  // namespace

// With `quarter`, the table must still be the whole one and have quarter-wave symmetry; otherwise
// the std::get below throws std::bad_variant_access.
DifferenceTable DifferencesOf(std::span<const formats::Sample> table, bool quarter) {
  const std::size_t n = table.size();
  std::vector<std::int32_t> values;
  values.reserve(n);
  for (const formats::Sample& sample : table) values.push_back(sample.value);
  std::vector<std::int32_t> differences;
  DifferenceTable result;
  if (quarter) {
    // The caller checked the symmetry.
    const auto wave = std::get<analysis::QuarterWave>(analysis::QuarterOf(values));
    auto tables = analysis::QuarterInterpolationTablesOf(wave);
    if (const auto* refusal = std::get_if<analysis::InterpolationRefusal>(&tables)) {
      // n is the whole table's length here too, as the refused sample's successor is taken modulo
      // n. The call never returns, so the std::get after it finds the tables.
      RefuseTooWide(*refusal, n);
    }
    auto& quarter_tables = std::get<analysis::QuarterInterpolationTables>(tables);
    differences = std::move(quarter_tables.differences);
    // This width cannot be worked out again from the stored words alone: −128 fits 8 bits, but its
    // negation 128 needs 9.
    result.shape.bits = quarter_tables.difference_bits;
  } else {
    auto tables = analysis::InterpolationTablesOf(values);
    if (const auto* refusal = std::get_if<analysis::InterpolationRefusal>(&tables)) {
      RefuseTooWide(*refusal, n);
    }
    auto& whole = std::get<analysis::InterpolationTables>(tables);
    differences = std::move(whole.differences);
    result.shape.bits = whole.difference_bits;
  }
  result.shape.samples = differences.size();
  result.shape.is_signed = true;
  result.samples.reserve(differences.size());
  for (std::size_t i = 0; i < differences.size(); ++i) {
    // The modulo closes the period: with 256 samples, word 255 uses f of sample 0. A quarter's
    // last word, 63, reads sample 64, which lies beyond the quarter but inside the whole table.
    result.samples.push_back({table[i].x, table[(i + 1) % n].f - table[i].f, differences[i]});
  }
  return result;
}

std::u16string DifferenceTitle(std::u16string_view title, std::size_t words, bool quarter) {
  std::string rule = "D[i] = T[i+1] - T[i]";
  // `words` counts only here and must be at least 1, since 0 - 1 would wrap around; 64 words give
  // "i = 0 .. 63".
  if (quarter) rule += ", i = 0 .. " + std::to_string(words - 1);
  const std::u16string text = formats::Utf16FromUtf8(rule);
  return title.empty() ? text : std::u16string(title) + u": " + text;
}

}  // namespace cli
