// SPDX-License-Identifier: MIT
#pragma once
// Qt ends the program with abort() when no platform plugin can start, as
// without a display or a Wayland socket: status 134 and the advice to
// reinstall. While it lives, a GraphicalSessionGuard turns that end into one
// sentence on standard error (NoGraphicalSessionMessage, CommandLine.h) and
// exit code 1; the other messages of the start are held, and passed on once
// the start is over.

inline constexpr int kNoGraphicalSessionExitCode = 1;

class GraphicalSessionGuard {
 public:
  GraphicalSessionGuard();
  ~GraphicalSessionGuard();
  GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
  GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;
};
