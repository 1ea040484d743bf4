// SPDX-License-Identifier: MIT
#pragma once
// Qt ends the program with abort() when no platform plugin can start, as
// without a display or a Wayland socket: status 134 and the advice to
// reinstall. While it lives, a GraphicalSessionGuard turns that end into one
// sentence on standard error and exit code 1; the other messages of the start
// are held, and passed on once the start is over.

inline constexpr int kNoGraphicalSessionExitCode = 1;
inline constexpr char kNoGraphicalSession[] =
    "morvane: Das Fenster braucht eine grafische Sitzung (X11 oder Wayland), es fand keine.\n";

class GraphicalSessionGuard {
 public:
  GraphicalSessionGuard();
  ~GraphicalSessionGuard();
  GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
  GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;
};
