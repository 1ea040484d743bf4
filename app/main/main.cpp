#include <QApplication>
#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = AnswerInfoOption(argc, argv, std::cout)) {
    return *answered;
  }
  QApplication application(argc, argv);
  // Qt has taken its own options out of argv; the window takes none.
  if (argc > 1) {
    std::cerr << UsageError(argv[1]);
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
