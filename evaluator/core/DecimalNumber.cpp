// SPDX-License-Identifier: MIT
#include "DecimalNumber.h"

#include <clocale>
#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <locale.h>
#include <stdlib.h>
#endif

namespace mathfunc {

#if defined(_WIN32)

// MinGW has no strtold_l, and its strtold (correctly rounded, unlike the
// Microsoft runtime's, which stops at double) reads the decimal point of the
// current locale. So the literal is handed over written with that point.
long double ReadDecimal(std::string_view literal) {
  std::string copy(literal);
  const std::size_t point = copy.find('.');
  if (point != std::string::npos) copy.replace(point, 1, std::localeconv()->decimal_point);
  return std::strtold(copy.c_str(), nullptr);
}

#else

long double ReadDecimal(std::string_view literal) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string copy(literal);
  return strtold_l(copy.c_str(), nullptr, c_locale);
}

#endif

}  // namespace mathfunc
