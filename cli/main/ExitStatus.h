// SPDX-License-Identifier: MIT
#pragma once
// The exit statuses of morvane-table and what each means: main returns them,
// --help lists them, and a test holds the manual page to the same words.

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

struct ExitStatusMeaning {
  ExitStatus status;
  std::string_view meaning;  // one sentence, without its full stop
};

inline constexpr ExitStatusMeaning kExitStatuses[] = {
    {ExitStatus::kWritten, "The table was written"},
    {ExitStatus::kOtherFailure, "Any other failure"},
    {ExitStatus::kUsage,
     "A wrong command line: a missing or unknown option, a value that is not allowed, "
     "a formula longer than 255 characters"},
    {ExitStatus::kFormulaRejected,
     "The formula was refused: \"Fehler: Formelsyntax \u00FCberpr\u00FCfen!\""},
    {ExitStatus::kDivideByZero,
     "Division by zero at some X: \"Flie\u00DFkommadivision durch Null\""},
    {ExitStatus::kInvalidOperation,
     "An invalid operation at some X, such as Sqrt(-1): \"Fehler bei "
     "Flie\u00DFkommaoperation\""},
    {ExitStatus::kOverflow,
     "An overflow at some X, or a value of about 1.7E38 or more in magnitude, too large for "
     "the table's number format: \"\u00DCberlauf bei Flie\u00DFkommaoperation\""},
    {ExitStatus::kFileFailure,
     "The file or a standard stream failed: \"Dateizugriff verweigert\" (a read-only file), "
     "\"Ung\u00FCltiger Dateiname\" (a missing folder), \"I/O-Fehler 32\" (the file is being "
     "written by another run), \"I/O-Fehler 112\" (the disk is full) and the like"},
};

constexpr int Code(ExitStatus status) {
  return static_cast<int>(status);
}

// The list for --help: "Exit status:", then each status with its meaning,
// wrapped to fit 80 columns.
std::string ExitStatusHelp();

}  // namespace cli
