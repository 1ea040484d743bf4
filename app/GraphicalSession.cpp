// SPDX-License-Identifier: MIT
#include "GraphicalSession.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "ConsoleText.h"

namespace {

QtMessageHandler previous = nullptr;
std::vector<std::pair<QtMsgType, QString>> held;

void HoldOrEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    // Qt's own lines (which plugin failed, and why) say less than this one.
    // Nothing may unwind into Qt's frames: without the catalogue's text,
    // the code's own.
    try {
      WriteConsoleText(ConsoleStream::kError, NoGraphicalSessionMessage());
    } catch (...) {
      std::fputs("morvane: The window needs a graphical session (X11 or Wayland) and found none.\n",
                 stderr);
    }
    std::_Exit(kNoGraphicalSessionExitCode);
  }
  held.emplace_back(type, message);
}

}  // namespace

GraphicalSessionGuard::GraphicalSessionGuard() {
  previous = qInstallMessageHandler(HoldOrEnd);
}

GraphicalSessionGuard::~GraphicalSessionGuard() {
  qInstallMessageHandler(previous);
  for (const auto& [type, message] : held) {
    if (previous != nullptr) {
      previous(type, QMessageLogContext(), message);
    } else {
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
  }
  held.clear();
}
