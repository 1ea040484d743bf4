// SPDX-License-Identifier: MIT
#pragma once
// The command line of morvane-table, in UTF-8 on every host.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ReportOptions.h"
#include "formats/Registry.h"
#include "formats/TableFormat.h"

namespace cli {

struct Options {
  enum class Action { kWriteTable, kHelp, kVersion };
  Action action = Action::kWriteTable;
  std::string formula;  // "-": read from standard input
  std::string title;
  std::string output;  // "-": standard output
  const formats::FormatEntry* format = nullptr;
  std::string name;  // the array's name; empty for a format without one
  formats::TableShape shape;
  ReportOptions report;
};

// A command line that asks for nothing this program does; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of the command line as a UsageError shows it: 'value'.
std::string Quoted(std::string_view text);

// The options after the program's name, as "--option value" or
// "--option=value" (--signed without a value); the format's, the output's
// and the array's defaults filled in. Every option is checked here, before
// anything is read or written.
// Throws UsageError.
Options ParseOptions(const std::vector<std::string_view>& args);

// What --help prints.
std::string HelpText();

}  // namespace cli
