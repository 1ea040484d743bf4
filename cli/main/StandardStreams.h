// SPDX-License-Identifier: MIT
#pragma once
// Standard input and output as byte streams, and the program's own texts. A
// failure throws the IoFailure for its error, as a failing table file does.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// Standard input up to its end or up to `limit` bytes, whichever comes first;
// the rest is left unread, so that an endless input ends the read too.
std::string ReadStandardInput(std::size_t limit);

// `bytes` unchanged (no line-end translation) to standard output, flushed.
void WriteStandardOutput(std::string_view bytes);

// A text of this program (UTF-8, lines ending in LF) to standard output or
// standard error: as its bytes, as on Linux, or on Windows as a console's
// reader needs it: to the console as the characters they stand for, to a
// file or a pipe from a console in its code page with CR LF. A failure on
// standard error is not reported: that is where it would go.
void WriteStandardOutputText(std::string_view text);
void WriteStandardError(std::string_view text) noexcept;

// Whether standard error is a terminal (a console on Windows), where a line
// that is overwritten shows progress; in a file or a pipe it would be noise.
bool StandardErrorIsTerminal();

}  // namespace cli
