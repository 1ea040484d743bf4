// SPDX-License-Identifier: MIT
#pragma once
// The six-byte real in which the request holds X, the step and every sample
// value: byte 0 the biased exponent (0 = zero), bytes 1..5 the 39 stored
// fraction bits least significant first, bit 7 of byte 5 the sign.

#include <array>
#include <cstdint>

namespace table {

class Real6 {
 public:
  using ByteArray = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;
  static constexpr Real6 FromBytes(const ByteArray& bytes) {
    Real6 real;
    real.bytes_ = bytes;
    return real;
  }

  // The 40 leading bits of `value` plus the first dropped bit (ties away from
  // zero, no further bits looked at). Magnitudes that round below 2^-128 give
  // zero; 2^127 - 2^86 and beyond, infinity and NaN throw the overflow
  // FloatError.
  static Real6 Narrow(long double value);

  // Exact; the 40-bit significand also fits a double exactly.
  long double Widen() const;

  const ByteArray& Bytes() const { return bytes_; }

 private:
  ByteArray bytes_{};
};

}  // namespace table
