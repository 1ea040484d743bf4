// SPDX-License-Identifier: MIT
#pragma once
// Every option of morvane-table as one row: its name, the form of its value,
// its help text and its check. The parser, --help, the manual page and the
// shell completion are all made from these rows, so an option is added by
// adding its row (and the translations of its texts).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Given;  // what the options given so far hold (Options.cpp)

// What a shell offers for an option's value.
enum class Completion { kNothing, kFile, kWords };

// --help's sections, in this order.
enum class Section { kTable, kWorth, kSynthesizer, kProgram };

struct OptionRow {
  std::string_view name;   // "--samples"
  std::string_view value;  // "N", "FILE"; "" for an option that takes none
  Section section;
  Completion completion;
  // The words that may stand for the value (Completion::kWords), in --help's order.
  std::vector<std::string_view> (*words)();
  // The help text in the run's language, its limits and defaults filled in.
  std::string (*help)();
  // Checks the value ("" for an option without one) and keeps it; throws UsageError.
  void (*take)(std::string_view value, Given& given);
};

std::span<const OptionRow> OptionRows();

// nullptr for a name that no row has.
const OptionRow* FindOption(std::string_view name);

// The heading of a section of --help.
std::string SectionHeading(Section section);

// Whether `text` is a whole number from `lowest` to `highest` in decimal
// digits: no sign, blank, exponent or base prefix, so that a value reads the
// same in every locale and shell.
bool IsWholeNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest);

}  // namespace cli
