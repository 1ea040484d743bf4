// SPDX-License-Identifier: MIT
#pragma once
// The command line of morvane-table, in UTF-8 on every host.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ReportOptions.h"

namespace cli {

enum class Format { kAsm, kC };

struct Options {
  enum class Action { kWriteTable, kHelp, kVersion };
  Action action = Action::kWriteTable;
  std::string formula;  // "-": read from standard input
  std::string title;
  std::string output;  // "-": standard output
  Format format = Format::kAsm;
  std::string name;  // the C array's name
  ReportOptions report;
};

// A command line that asks for nothing this program does; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options after the program's name, as "--option value" or
// "--option=value"; the output's and the array's defaults filled in.
// Throws UsageError.
Options ParseOptions(std::vector<std::string_view> args);

// What --help prints.
std::string_view HelpText();

}  // namespace cli
