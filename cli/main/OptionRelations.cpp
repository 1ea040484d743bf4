// SPDX-License-Identifier: MIT
#include "OptionRelations.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages.h"
#include "Options.h"

namespace cli {
namespace {

bool IsGiven(const GivenOptions& given, std::string_view name) {
  const OptionRow* row = FindOption(name);
  // A misspelt name in the option table stops the program here; taken as "not given" it would give
  // a wrong refusal or none.
  if (row == nullptr) throw std::logic_error("a relation names no option: " + std::string(name));
  return given.contains(row);
}

bool IsMet(const GivenOptions& given, const Need& need) {
  const auto is_given = [&given](std::string_view name) { return IsGiven(given, name); };
  // A whole group is met only by all its options, the other kind by a single one. An empty group
  // would be met as kAll and never as kAny.
  return need.of == Need::Of::kAll ? std::ranges::all_of(need.options, is_given)
                                   : std::ranges::any_of(need.options, is_given);
}

// "--spurs needs --report", "--step needs --clock and --accumulator": the
// option and the whole group it lacks.
std::string Lacking(std::string_view option, const Need& need) {
  if (need.of == Need::Of::kAny) return Format(_("{0} needs {1}"), option, Listed(need.options));
  // A sentence for each size, so that a translation can order the words freely. A row that needs a
  // larger whole group also needs a new case here.
  switch (need.options.size()) {
    case 1:
      return Format(_("{0} needs {1}"), option, need.options[0]);
    case 2:
      return Format(_("{0} needs {1} and {2}"), option, need.options[0], need.options[1]);
    default:
      throw std::logic_error("no message for a need of this many options");
  }
}

// Options that lack one of the same options together: "--clock and
// --accumulator need --step, --frequency or --sfdr". A group needed whole is
// named with the option that asks for it alone.
std::string Lacking(const GivenOptions& given, const OptionRow& row, const Need& need) {
  // Gathers in table order the given options that ask for the same group, `row` itself among them.
  // With --clock and --accumulator but no use for them, both ask for kUse and both are named.
  std::vector<std::string_view> lacking;
  for (const OptionRow& other : OptionRows()) {
    const bool same = std::ranges::any_of(other.needs, [&need](const Need& its) {
      return its.of == need.of && its.options == need.options;
    });
    if (given.contains(&other) && same) lacking.push_back(other.name);
  }
  if (need.of == Need::Of::kAll || lacking.size() == 1) return Lacking(row.name, need);
  // Three or more options sharing one unmet group have no sentence; a table that allows this needs
  // a new message.
  if (lacking.size() != 2) throw std::logic_error("no message for this many options lacking");
  return Format(_("{0} and {1} need {2}"), lacking[0], lacking[1], Listed(need.options));
}

// Two options named in the table's order.
std::pair<std::string_view, std::string_view> InTableOrder(const OptionRow& a, const OptionRow& b) {
  // Comparing addresses gives the table's order only because both rows are elements of the one
  // array; a copy of a row would not do.
  return &a < &b ? std::pair{a.name, b.name} : std::pair{b.name, a.name};
}

// Asks the registry, so a format added there appears in the refusal if it fits.
std::string FormatsFitting(const FormatNeed& need) {
  std::vector<std::string_view> fitting;
  for (const formats::FormatEntry& entry : formats::Formats()) {
    if (need.fits(entry)) fitting.push_back(entry.name);
  }
  return "--format " + Listed(fitting);
}

void CheckRow(const GivenOptions& given, const OptionRow& row, const formats::FormatEntry& format) {
  // The checks run in a fixed order and the first one broken throws: exclusions, needs, needs of a
  // word, partners, format. That an option is excluded is thus said before what it lacks.
  for (const std::string_view other : row.excludes) {
    if (!IsGiven(given, other)) continue;
    // A row with its own wording explains the conflict, as --sfdr does for --samples. The general
    // sentence names both in table order, whichever row asked.
    if (row.excluded != nullptr) throw UsageError(row.excluded(row.name, other));
    const auto [first, second] = InTableOrder(row, *FindOption(other));
    throw UsageError(Format(_("{0} and {1} do not go together"), first, second));
  }
  for (const Need& need : row.needs) {
    if (!IsMet(given, need)) throw UsageError(Lacking(given, row, need));
  }
  for (const WordNeed& word_need : row.word_needs) {
    // at() throws for a row that was not given; CheckRelations calls this function for given rows
    // only.
    if (given.at(&row) != word_need.word || IsMet(given, word_need.need)) continue;
    // Option and word together take the option's place in the sentence, as in "--interpolate auto
    // needs --sfdr".
    const std::string asking = std::string(row.name) + " " + std::string(word_need.word);
    throw UsageError(word_need.refusal != nullptr ? word_need.refusal(asking, word_need.need)
                                                  : Lacking(asking, word_need.need));
  }
  // Partners name each other in the table: --wav alone and --tone alone both give "--wav and
  // --tone go together".
  if (!row.goes_with.empty() && !IsGiven(given, row.goes_with)) {
    const auto [first, second] = InTableOrder(row, *FindOption(row.goes_with));
    throw UsageError(Format(_("{0} and {1} go together"), first, second));
  }
  if (row.format_need != nullptr && !row.format_need->fits(format)) {
    throw UsageError(row.format_need->refusal != nullptr
                         ? row.format_need->refusal(row.name, format)
                         : Format(_("{0} needs {1}"), row.name, FormatsFitting(*row.format_need)));
  }
}

}  // namespace

void CheckRelations(const GivenOptions& given, const formats::FormatEntry& format) {
  // From the last row up, by iterators: clang 14 cannot take libstdc++ 12's
  // reverse_view of a span.
  const auto rows = OptionRows();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (given.contains(&*row)) CheckRow(given, *row, format);
  }
}

// The first in the table's order, not in that of the command line.
const OptionRow* FirstNeedingAnalysis(const GivenOptions& given) {
  for (const OptionRow& row : OptionRows()) {
    if (row.needs_analysis && given.contains(&row)) return &row;
  }
  return nullptr;
}

}  // namespace cli
