// SPDX-License-Identifier: MIT
#pragma once
// The command line of morvane-table, in UTF-8 on every host, read by the rows
// of OptionTable.h.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ReportOptions.h"
#include "formats/Registry.h"
#include "formats/TableFormat.h"

namespace cli {

struct InterpolationOptions {
  // F, analysis::kFewestFractionBits .. analysis::kMostFractionBits; none
  // for --interpolate auto, which --sfdr chooses.
  std::optional<int> fraction_bits;
  std::string difference_output;  // "-": standard output
  std::string difference_name;    // its array's name; empty for a format without one
};

struct Options {
  // kUsage: no argument at all, as a double-click starts a program, which
  // writes nothing: the table file in that folder may be someone's work.
  enum class Action { kWriteTable, kHelp, kVersion, kUsage };
  Action action = Action::kWriteTable;
  std::string formula;  // "-": read from standard input
  std::string title;
  std::string output;  // "-": standard output
  const formats::FormatEntry* format = nullptr;
  std::string name;  // the array's name; empty for a format without one
  formats::TableShape shape;
  // --quarter: only samples 1 to N/4 are written; the table must have
  // quarter-wave symmetry.
  bool quarter = false;
  // --interpolate: a synthesizer that interpolates between the table's
  // entries, whose difference table is written beside the table.
  std::optional<InterpolationOptions> interpolation;
  ReportOptions report;
};

// A command line that asks for nothing this program does; what() says why,
// in the run's language.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the rows have taken: the options, and the values that can only be
// checked once every option is known.
struct Given {
  Options options;
  std::optional<std::string> formula, title, format, name, output;
  std::optional<double> clock;
  std::optional<int> accumulator;
  // Its range follows from --accumulator: checked once both are known.
  std::optional<std::string> step;
  std::optional<double> frequency;
  std::optional<std::size_t> spurs;
  std::optional<double> sfdr;
  std::optional<double> tone, seconds;
  std::optional<std::string> difference_output;
};

// The options after the program's name, as "--option value" or
// "--option=value" (an option without a value alone); the window's formula
// and title, the format's file and the array's name where none is given.
// Every option is checked here, before anything is read or written.
// Throws UsageError.
Options ParseOptions(const std::vector<std::string_view>& args);

// What --help prints, in the run's language.
std::string HelpText();

// What a run without any argument prints: how to ask for a table.
std::string UsageText();

}  // namespace cli
