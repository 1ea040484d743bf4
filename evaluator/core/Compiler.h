// SPDX-License-Identifier: MIT
#pragma once
// Turns formula text into a Program, or tells that it is a syntax error.

#include <cstddef>
#include <optional>
#include <string_view>

#include "Program.h"

namespace mathfunc {

// Empty when the text is not a formula of the language (docs/formula.md).
std::optional<Program> Compile(std::string_view text);

// For a text that Compile refuses: the offset of the byte where the compiler
// stopped, i.e. the start of the first token that cannot stand where it is, or
// the text's length when the text ends too early. Empty for a formula.
std::optional<std::size_t> SyntaxErrorOffset(std::string_view text);

}  // namespace mathfunc
