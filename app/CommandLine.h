// SPDX-License-Identifier: MIT
#pragma once
// The command line. The window takes no arguments; --help and --version are
// answered before Qt starts, so that they work without a display. Qt takes
// its own options (-platform, -style, ...) when the application is made;
// whatever it leaves is refused.

#include <optional>
#include <string>

inline constexpr int kUsageExitCode = 2;

// When an argument asks for the help or the version (the first such one
// counts): the text to print on standard output before ending with exit
// code 0. Otherwise nothing: the window is to start.
std::optional<std::string> InfoOptionText(int argc, const char* const* argv);

// For an argument that neither this program nor Qt takes.
std::string UsageError(const std::string& argument);
