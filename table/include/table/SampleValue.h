// SPDX-License-Identifier: MIT
#pragma once
// The value-to-entry rule: a narrowed value clamped to the table's range and
// rounded to a whole number, halves to even.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formats/TableFormat.h"
#include "table/Real6.h"

namespace table {

// Clamped to shape.Lowest() .. shape.Highest(), then rounded to a whole
// number with ties to even. Worked in integers: in long double arithmetic
// the rule cost as much as all the rest of a sample but the formula; inline,
// as it runs for every sample.
inline std::int32_t SampleValue(Real6 y, const formats::TableShape& shape) {
  // The 40-bit significand of a value in range keeps its half's bit.
  static_assert(formats::kMostBits < 39);
  if (y.BiasedExponent() == 0) return 0;  // zero lies in every range
  // |y| = significand 2^(exponent - 39), the significand 40 bits long.
  const std::uint64_t significand = y.Significand();
  const int exponent = y.BiasedExponent() - 129;
  std::int64_t magnitude = 0;
  if (exponent >= formats::kMostBits) {
    // 2^kMostBits or more: beyond every range, clamped below.
    magnitude = std::int64_t{1} << (formats::kMostBits + 1);
  } else if (exponent >= -1) {        // below 1/2 it rounds to zero
    const int shift = 39 - exponent;  // 40 - kMostBits to 40
    const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t whole = significand >> shift;
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;  // ties to even
    magnitude = static_cast<std::int64_t>(whole);
  }
  // The bounds are whole numbers, so rounding first and clamping then gives
  // what clamping first would.
  const std::int64_t value = y.IsNegative() ? -magnitude : magnitude;
  if (value > shape.Highest()) return shape.Highest();
  if (value < shape.Lowest()) return shape.Lowest();
  return static_cast<std::int32_t>(value);
}

// The value `f` of a formula written for `formula_bits` bits, as an entry of
// `shape`: f 2^(shape.bits - formula_bits), narrowed and made an entry as
// above. The scaling is exact, so it commutes with the narrowing. Held
// first within 2^(kMostBits + 4): beyond every range, which ends below
// 2^kMostBits, yet far from the overflow of a Real6 at 2^127.
inline std::int32_t ScaledSampleValue(long double f, int formula_bits,
                                      const formats::TableShape& shape) {
  constexpr long double kBeyondEveryRange = std::int64_t{1} << (formats::kMostBits + 4);
  const long double scaled =
      std::clamp(std::ldexp(f, shape.bits - formula_bits), -kBeyondEveryRange, kBeyondEveryRange);
  return SampleValue(Real6::Narrow(scaled), shape);
}

// The window's value: clamped to 0..255 and rounded as above.
inline std::uint8_t SampleByte(Real6 y) {
  return static_cast<std::uint8_t>(SampleValue(y, formats::TableShape{}));
}

}  // namespace table
