// SPDX-License-Identifier: MIT
#pragma once
// The command line. The window takes no arguments; --help and --version are
// answered before Qt starts, so that they work without a display, and so is
// an argument that is neither ours nor one of Qt's: Qt would need a display
// before it could leave it to us. Qt takes its own options (-platform,
// -style, ...) when the application is made; whatever it leaves after all
// (an option of a platform other than the one in use) is refused then.

#include <optional>
#include <string>

inline constexpr int kUsageExitCode = 2;

// When an argument asks for the help or the version (the first such one
// counts): the text to print on standard output before ending with exit
// code 0. Otherwise nothing: the window is to start.
std::optional<std::string> InfoOptionText(int argc, const char* const* argv);

// The first argument that is no option of Qt's (nor the value of one):
// refused before Qt starts. Nothing when all are Qt's.
std::optional<std::string> ArgumentNotForQt(int argc, const char* const* argv);

// For an argument that neither this program nor Qt takes.
std::string UsageError(const std::string& argument);

// The one line said when no platform plugin can start (GraphicalSession.h).
std::string NoGraphicalSessionMessage();

// The texts above are in the run's language (catalogue/), as morvane-table's
// messages are; the window's own texts are German always.
