// morvane-table: the window's table request from the command line, for build
// scripts. Quiet on success; a failure is one line on standard error and an
// exit status of its own.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Options.h"
#include "StandardStreams.h"
#include "TableTool.h"
#include "table/FloatError.h"
#include "table/IoErrors.h"
#include "table/TableRequest.h"

namespace {

enum ExitStatus : int {
  kWritten = 0,
  kOtherFailure = 1,
  kUsage = 2,
  kFormulaRejected = 3,
  kDivideByZero = 4,
  kInvalidOperation = 5,
  kOverflow = 6,
  kFileFailure = 7,
};

ExitStatus StatusOf(table::FloatFault fault) {
  switch (fault) {
    case table::FloatFault::kDivideByZero:
      return kDivideByZero;
    case table::FloatFault::kInvalid:
      return kInvalidOperation;
    case table::FloatFault::kOverflow:
      break;
  }
  return kOverflow;
}

ExitStatus Fail(std::string_view message, ExitStatus status) {
  std::fprintf(stderr, "morvane-table: %.*s\n", static_cast<int>(message.size()), message.data());
  return status;
}

int Run(const std::vector<std::string_view>& args) {
  const cli::Options options = cli::ParseOptions(args);
  switch (options.action) {
    case cli::Options::Action::kHelp:
      cli::WriteStandardOutput(cli::HelpText());
      return kWritten;
    case cli::Options::Action::kVersion:
      cli::WriteStandardOutput("morvane-table " MORVANE_VERSION "\n");
      return kWritten;
    case cli::Options::Action::kWriteTable:
      break;
  }
  if (!cli::WriteTable(options)) return Fail(table::kFormulaRejected, kFormulaRejected);
  return kWritten;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const cli::UsageError& error) {
    Fail(error.what(), kUsage);
    std::fputs("Try 'morvane-table --help'.\n", stderr);
    return kUsage;
  } catch (const table::FloatError& error) {
    return Fail(error.what(), StatusOf(error.Fault()));
  } catch (const table::IoFailure& error) {
    return Fail(error.what(), kFileFailure);
  } catch (const std::exception& error) {
    return Fail(error.what(), kOtherFailure);
  }
}
