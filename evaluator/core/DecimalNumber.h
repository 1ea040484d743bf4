// SPDX-License-Identifier: MIT
#pragma once
// Number literals of the formula language to long double.

#include <string_view>

namespace mathfunc {

// The long double nearest the decimal literal (digits, one optional ".",
// optional exponent; checked by the lexer), infinite beyond the range. "." is
// the decimal point whatever locale the program has set: the host
// application switches LC_NUMERIC to the user's.
long double ReadDecimal(std::string_view literal);

}  // namespace mathfunc
