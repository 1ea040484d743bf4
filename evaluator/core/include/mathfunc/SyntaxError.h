// SPDX-License-Identifier: MIT
#pragma once
// Where a formula that the evaluator refuses goes wrong, for a caller that
// shows more than MathFunc's Fehler can say.

#include <cstddef>
#include <optional>
#include <string_view>

namespace mathfunc {

// For a text that Fehler refuses: the offset of the byte where the compiler
// stopped, i.e. the start of the first token that cannot stand where it is, or
// the text's length when the text ends too early. Empty for a formula.
std::optional<std::size_t> SyntaxErrorOffset(std::string_view text);

}  // namespace mathfunc
