// SPDX-License-Identifier: MIT
#include <QApplication>
#include <optional>

#include "Application.h"
#include "CommandLine.h"
#include "ConsoleText.h"
#include "GraphicalSession.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  if (const std::optional<std::string> info = InfoOptionText(argc, argv)) {
    WriteConsoleText(ConsoleStream::kOutput, *info);
    return 0;
  }
  // Refused here, as Qt would abort without a display before leaving it.
  if (const std::optional<std::string> unknown = ArgumentNotForQt(argc, argv)) {
    WriteConsoleText(ConsoleStream::kError, UsageError(*unknown));
    return kUsageExitCode;
  }
  std::optional<GraphicalSessionGuard> start_guard(std::in_place);
  QApplication application(argc, argv);
  start_guard.reset();
  // Qt has taken its own options out of argv; the window takes none.
  if (argc > 1) {
    WriteConsoleText(ConsoleStream::kError, UsageError(argv[1]));
    return kUsageExitCode;
  }
  PrepareApplication(application);
  TForm1 form;
  Form1 = &form;
  form.show();
  const int code = application.exec();
  Form1 = nullptr;
  return code;
}
