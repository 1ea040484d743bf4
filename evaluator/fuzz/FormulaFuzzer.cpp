// SPDX-License-Identifier: MIT
// Any byte string of up to 255 bytes is safe formula text: no crash, no hang,
// nothing read past the length, and a formula that Fehler accepts gives at
// every X either a finite value with no fault flag raised, or NaN with
// exactly one of them.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "MathFunc.h"

namespace {

bool IsOneFlag(int flags) {
  return flags == FE_DIVBYZERO || flags == FE_INVALID || flags == FE_OVERFLOW;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = size < 255 ? size : 255;
  // Exactly 1 + length bytes on the heap, so any read past them is caught.
  const std::unique_ptr<unsigned char[]> text(new unsigned char[1 + length]);
  text[0] = static_cast<unsigned char>(length);
  if (length > 0) std::memcpy(text.get() + 1, data, length);

  Definiere(text.get());
  const bool rejected = Fehler() != 0;
  // X at the ends of the table's range and beyond, where poles and the
  // domains of Ln, Sqrt and ArcSin are met.
  for (const double x : {0.0, 1.5707963267948966, 6.258641614447697, -2.5, 1e300}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double y = F_von_X(text.get(), x);
    const int flags = std::fetestexcept(MATHFUNC_FAULT_FLAGS);
    if (rejected) {
      Check(std::isnan(y) && flags == FE_INVALID);
    } else if (flags == 0) {
      Check(std::isfinite(y));
    } else {
      Check(std::isnan(y) && IsOneFlag(flags));
    }
  }
  return 0;
}
