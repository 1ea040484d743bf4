// SPDX-License-Identifier: MIT
// morvane-table: the window's table request from the command line, for build
// scripts. Quiet on success; a failure is told on standard error, in the
// run's language, with an exit status of its own.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "ExitStatus.h"
#include "FaultPlace.h"
#include "FormulaInput.h"
#include "Messages.h"
#include "Options.h"
#include "OutputFile.h"
#include "StandardStreams.h"
#include "TableTool.h"
#include "catalogue/ProgramFolder.h"
#include "formats/Utf8.h"
#include "table/FloatError.h"
#include "table/IoErrors.h"
#include "table/WriteTable.h"

namespace {

using cli::Code;
using cli::ExitStatus;

constexpr std::string_view kPrefix = "morvane-table: ";

ExitStatus StatusOf(table::FloatFault fault) {
  switch (fault) {
    case table::FloatFault::kDivideByZero:
      return ExitStatus::kDivideByZero;
    case table::FloatFault::kInvalid:
      return ExitStatus::kInvalidOperation;
    case table::FloatFault::kOverflow:
      break;
  }
  return ExitStatus::kOverflow;
}

// The window's messages, as the command line says them.
std::string FaultMessage(table::FloatFault fault) {
  switch (fault) {
    case table::FloatFault::kDivideByZero:
      return _("Floating-point division by zero");
    case table::FloatFault::kInvalid:
      return _("Invalid floating-point operation");
    case table::FloatFault::kOverflow:
      break;
  }
  return _("Floating-point overflow");
}

int Fail(std::string_view message, ExitStatus status) {
  cli::WriteStandardError(std::string(kPrefix) + std::string(message) + "\n");
  return Code(status);
}

int Run(const std::vector<std::string_view>& args) {
  const cli::Options options = cli::ParseOptions(args);
  switch (options.action) {
    case cli::Options::Action::kHelp:
      cli::WriteStandardOutputText(cli::HelpText());
      return Code(ExitStatus::kWritten);
    case cli::Options::Action::kVersion:
      cli::WriteStandardOutputText("morvane-table " MORVANE_VERSION "\n");
      return Code(ExitStatus::kWritten);
    case cli::Options::Action::kUsage:
      cli::WriteStandardError(cli::UsageText());
      return Code(ExitStatus::kUsage);
    case cli::Options::Action::kWriteTable:
      break;
  }
  cli::CheckOutputPlace("--output", options.output);
  if (!options.report.plot.empty()) cli::CheckOutputPlace("--plot", options.report.plot);
  if (!options.report.wav.empty()) cli::CheckOutputPlace("--wav", options.report.wav);
  std::u16string formula;
  try {
    formula = cli::FormulaOf(options.formula, cli::ReadStandardInput);
  } catch (const table::IoFailure& error) {
    return Fail(cli::StandardInputFailureMessage(error.Code()), ExitStatus::kFileFailure);
  }
  cli::LimitedValues limited;
  try {
    if (cli::WriteTable(options, formula, &limited) == table::RequestOutcome::kFormulaRefused) {
      Fail(_("Error: check the formula's syntax!"), ExitStatus::kFormulaRejected);
      cli::WriteStandardError(cli::RefusalPlace(formula, kPrefix));
      return Code(ExitStatus::kFormulaRejected);
    }
  } catch (const table::FloatError& error) {
    Fail(FaultMessage(error.Fault()), StatusOf(error.Fault()));
    if (error.Sample()) Fail(cli::SamplePlace(*error.Sample()), StatusOf(error.Fault()));
    return Code(StatusOf(error.Fault()));
  }
  // Written all the same: the table is what was asked for, but not the
  // formula's.
  if (limited.Count() > 0) cli::WriteStandardError(std::string(kPrefix) + limited.Note() + "\n");
  return Code(ExitStatus::kWritten);
}

// `args` in UTF-8, without the program's name.
int Main(const std::vector<std::string_view>& args) {
  try {
    catalogue::LoadCatalogueOfThisRun();
    return Run(args);
  } catch (const cli::UsageError& error) {
    Fail(error.what(), ExitStatus::kUsage);
    cli::WriteStandardError(cli::Format(_("Try '{0} --help'."), "morvane-table") + "\n");
    return Code(ExitStatus::kUsage);
  } catch (const cli::FormulaTooLong& error) {
    return Fail(error.what(), ExitStatus::kUsage);
  } catch (const cli::FormulaOfLines& error) {
    return Fail(error.what(), ExitStatus::kFormulaRejected);
  } catch (const cli::OutputFailure& error) {
    return Fail(error.what(), ExitStatus::kFileFailure);
  } catch (const cli::TableRefused& error) {
    return Fail(error.what(), ExitStatus::kTableRefused);
  } catch (const std::exception& error) {
    return Fail(error.what(), ExitStatus::kOtherFailure);
  }
}

}  // namespace

#ifdef _WIN32
// Windows hands main's argv over in the ANSI code page, which lacks most of
// the characters that a title or a file name may hold; wmain (linked with
// -municode) gets them as they were typed, in UTF-16.
int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> utf8;
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view arg = argv[i];
    utf8.push_back(formats::Utf8FromUtf16(std::u16string(arg.begin(), arg.end())));
  }
  return Main(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char* argv[]) {
  return Main(std::vector<std::string_view>(argv + 1, argv + argc));
}
#endif
