// SPDX-License-Identifier: MIT
#pragma once
// Turns formula text into a Program, or tells that it is a syntax error.

#include <optional>
#include <string_view>

#include "Program.h"

namespace mathfunc {

// Empty when the text is not a formula of the language (docs/formula.md);
// SyntaxErrorOffset (mathfunc/SyntaxError.h) then tells where it goes wrong.
std::optional<Program> Compile(std::string_view text);

}  // namespace mathfunc
