// SPDX-License-Identifier: MIT
#pragma once
// The exit statuses of morvane-table and what each means: main returns them,
// and --help and the manual page list them from here.

#include <string>
#include <string_view>

namespace cli {

enum class ExitStatus : int {
  kWritten = 0,
  kOtherFailure = 1,
  kUsage = 2,
  kFormulaRejected = 3,
  kDivideByZero = 4,
  kInvalidOperation = 5,
  kOverflow = 6,
  kFileFailure = 7,
};

inline constexpr ExitStatus kExitStatuses[] = {
    ExitStatus::kWritten,         ExitStatus::kOtherFailure, ExitStatus::kUsage,
    ExitStatus::kFormulaRejected, ExitStatus::kDivideByZero, ExitStatus::kInvalidOperation,
    ExitStatus::kOverflow,        ExitStatus::kFileFailure,
};

constexpr int Code(ExitStatus status) {
  return static_cast<int>(status);
}

// One sentence, without its full stop, in the run's language.
std::string Meaning(ExitStatus status);

// The list for --help: "Exit status:", then each status with its meaning,
// wrapped to fit 80 columns.
std::string ExitStatusHelp();

}  // namespace cli
