// SPDX-License-Identifier: MIT
#pragma once
// The six-byte real in which the request holds X, the step and every sample
// value: byte 0 the biased exponent (0 = zero), bytes 1..5 the 39 stored
// fraction bits least significant first, bit 7 of byte 5 the sign.

#include <array>
#include <bit>
#include <cstdint>

namespace table {

class Real6 {
 public:
  using ByteArray = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;
  static constexpr Real6 FromBytes(const ByteArray& bytes) {
    Real6 real;
    for (int i = 5; i >= 0; --i)
      real.bits_ = (real.bits_ << 8) | bytes[static_cast<std::size_t>(i)];
    return real;
  }

  // The 40 leading bits of `value` plus the first dropped bit (ties away from
  // zero, no further bits looked at). Magnitudes that round below 2^-128 give
  // zero; 2^127 - 2^86 and beyond, infinity and NaN throw the overflow
  // FloatError.
  // By reference: a value already in memory, as a table's values are, is
  // read where it lies instead of being stored again and read back at once,
  // which stalls.
  static Real6 Narrow(const long double& value);

  // Narrow(a.Widen() + b.Widen()). Worked in integers where both are
  // positive and their sum is exact in 64 bits, as between sample positions:
  // through the x87 unit and memory it cost more than evaluating a sine.
  static Real6 NarrowedSum(Real6 a, Real6 b);

  // Exact; the 40-bit significand also fits a double exactly.
  long double Widen() const { return ToDouble(); }
  double ToDouble() const {
    if (BiasedExponent() == 0) return 0.0;
    // Every Real6 is a normal double: 39 of its 52 fraction bits, exponent in range.
    const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
    const auto exponent = static_cast<std::uint64_t>(BiasedExponent() - 129 + 1023) << 52;
    return std::bit_cast<double>(sign | exponent | ((Significand() - kLeadingBit) << 13));
  }

  ByteArray Bytes() const {
    ByteArray bytes;
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
    return bytes;
  }

  // |value| = Significand() 2^(BiasedExponent() - 168), the significand with
  // its leading bit (2^39 to 2^40 - 1); zero has the exponent 0.
  int BiasedExponent() const { return static_cast<int>(bits_ & 0xFF); }
  std::uint64_t Significand() const { return ((bits_ >> 8) & kFraction) | kLeadingBit; }
  bool IsNegative() const { return (bits_ >> 47) != 0; }

 private:
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 39;
  static constexpr std::uint64_t kFraction = kLeadingBit - 1;

  // The six bytes as one number, byte 0 lowest: held in a register where an
  // array of bytes went through memory piece by piece.
  std::uint64_t bits_ = 0;
};

}  // namespace table
