// SPDX-License-Identifier: MIT
#pragma once
// What the program says before any window opens (--help, --version, a refused
// argument), to standard output or standard error. On Linux through stdio.
// On Windows the window is a program without a console of its own, started
// from cmd.exe without waiting for it: it writes into the console it was
// started from, as characters, or, sent to a file or a pipe from there, in
// that console's code page with CR LF, for type and more to show; started
// with neither (from the Explorer), it shows the text in a box.

#include <string_view>

enum class ConsoleStream { kOutput, kError };

void WriteConsoleText(ConsoleStream stream, std::string_view text);
