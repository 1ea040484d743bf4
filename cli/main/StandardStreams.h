#pragma once
// Standard input and output as byte streams. A failure throws the IoFailure
// for its error, as a failing table file does.

#include <string>
#include <string_view>

namespace cli {

// Everything on standard input, up to its end.
std::string ReadStandardInput();

// `bytes` unchanged (no line-end translation) to standard output, flushed.
void WriteStandardOutput(std::string_view bytes);

}  // namespace cli
