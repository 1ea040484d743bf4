// SPDX-License-Identifier: MIT
#pragma once
// Every option of morvane-table as one row: its name, the form of its value,
// its help text, its check, and how it relates to the other options (which
// it needs, which it excludes, what a word given as its value needs, which
// format it needs, whether it needs the table analysis). The parser, the
// checks, --help, the manual page and the shell completion are all made from
// these rows, so an option is added by adding its row (and the translations
// of its texts).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Registry.h"

namespace cli {

struct Given;  // what the options given so far hold (Options.cpp)

// What a shell offers for an option's value.
enum class Completion { kNothing, kFile, kWords };

// --help's sections, in this order.
enum class Section { kTable, kWorth, kSynthesizer, kProgram };

// Options that an option needs: all of them ("--clock needs --accumulator"),
// or any one ("--spurs needs --step or --frequency"). A refusal names the
// whole group.
struct Need {
  enum class Of { kAll, kAny };
  Of of;
  std::vector<std::string_view> options;
};

// The formats an option goes with, such as those that name their table for
// --name.
struct FormatNeed {
  bool (*fits)(const formats::FormatEntry& format);
  // Why `format` does not fit, in the run's language; nullptr for "OPTION
  // needs --format" and the formats that fit.
  std::string (*refusal)(std::string_view option, const formats::FormatEntry& format);
};

// The range of a whole-number value; checked before `take` sees the value.
struct WholeRange {
  std::uint64_t lowest = 0;
  std::uint64_t highest = 0;  // 0: no whole number
  std::string_view word{};    // a word that may stand instead of a number ("auto"); "" for none
};

// What an option needs when its value is a word: "--interpolate auto needs
// --sfdr".
struct WordNeed {
  std::string_view word;
  Need need;
  // Why `asking` ("--interpolate auto") needs them, in the run's language;
  // nullptr for "--interpolate auto needs --sfdr".
  std::string (*refusal)(std::string_view asking, const Need& need) = nullptr;
};

struct OptionRow {
  std::string_view name;   // "--samples"
  std::string_view value;  // "N", "FILE"; "" for an option that takes none
  Section section;
  Completion completion = Completion::kNothing;
  // The words that may stand for the value (Completion::kWords), in --help's order.
  std::vector<std::string_view> (*words)() = nullptr;
  // Whether --help and the manual page list every format, with its help
  // text and default file, under the option.
  bool lists_formats = false;
  // The help text in the run's language, its limits and defaults filled in.
  std::string (*help)() = nullptr;
  WholeRange range{};
  // Keeps the value ("" for an option without one), checked against `range`
  // where it has one; throws UsageError for any other value it refuses.
  void (*take)(std::string_view value, Given& given) = nullptr;

  // How it goes with the others, checked once every option is read.
  bool needs_analysis = false;         // only a build with the table analysis has it
  std::vector<Need> needs{};           // in the order they are checked
  std::vector<WordNeed> word_needs{};  // checked after `needs`
  std::vector<std::string_view> excludes{};
  // Why an excluded option does not go with this one; nullptr for "A and B
  // do not go together".
  std::string (*excluded)(std::string_view option, std::string_view other) = nullptr;
  std::string_view goes_with{};  // given alone, either one is refused
  const FormatNeed* format_need = nullptr;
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

// Whether `text` is a whole number of `range`, or its word.
bool IsInRange(std::string_view text, const WholeRange& range);

// The value of a whole number that IsWholeNumber has accepted.
std::uint64_t WholeNumber(std::string_view text);

// The refusal of a value outside its row's range.
std::string OutOfRange(std::string_view option, std::string_view text, WholeRange range);

}  // namespace cli
