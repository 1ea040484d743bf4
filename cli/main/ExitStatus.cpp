// SPDX-License-Identifier: MIT
#include "ExitStatus.h"

#include "FormulaInput.h"
#include "Messages.h"
#include "catalogue/Wrap.h"

namespace cli {

// Puts exit statuses into words for the user, in the language of the run. Meaning maps one status
// to a translated sentence, and ExitStatusHelp strings those sentences together under a heading,
// in the order in which kExitStatuses lists them. Neither holds any state, so both can be called
// whenever the message catalogue is ready.
std::string Meaning(ExitStatus status) {
  switch (status) {
    case ExitStatus::kWritten:
      return _("The table was written");
    case ExitStatus::kOtherFailure:
      return _("Any other failure");
    case ExitStatus::kUsage:
      // The limit is filled in from kMaxFormulaCharacters, the same constant that Checked in
      // FormulaInput.cpp compares against, so the text follows when the limit changes.
      return Format(_("A wrong command line: no argument at all, a missing or unknown option, a "
                      "value that is not allowed, two outputs on one file, a formula longer than "
                      "{0} characters"),
                    kMaxFormulaCharacters);
    case ExitStatus::kFormulaRejected:
      return _("The formula was refused: what is wrong with it follows");
    case ExitStatus::kDivideByZero:
      return _("Division by zero at some X");
    case ExitStatus::kInvalidOperation:
      return _("An invalid operation at some X, such as Sqrt(-1)");
    case ExitStatus::kOverflow:
      return std::string(
          _("An overflow at some X, or a value of about 1.7E38 or more in magnitude, too large "
            "for the table's number format"));
    case ExitStatus::kFileFailure:
      return std::string(
          _("A file or a standard stream failed: a missing folder, a folder where a file "
            "should be, a read-only file, a file that another run is writing, a full disk and "
            "the like"));
    case ExitStatus::kTableRefused:
      break;
  }
  return std::string(
      _("No table can be what was asked: none reaches the --sfdr target, or the formula's "
        "table lacks the quarter-wave symmetry that --quarter needs; nothing was written"));
}

std::string ExitStatusHelp() {
  std::string text = _("Exit status:") + "\n";
  // A status is listed only if it stands in kExitStatuses; the switch in Meaning adds nothing to
  // the help by itself.
  for (const ExitStatus status : kExitStatuses) {
    text += catalogue::Wrapped(fmt::format("  {}", Code(status)), 5, Meaning(status));
  }
  return text;
}

}  // namespace cli
