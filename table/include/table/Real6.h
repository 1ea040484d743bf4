// SPDX-License-Identifier: MIT
#pragma once
// The six-byte real in which the request holds X, the step and every sample
// value: byte 0 the biased exponent (0 = zero), bytes 1..5 the 39 stored
// fraction bits least significant first, bit 7 of byte 5 the sign.
//
// Inline: a table of 65536 values narrows and steps that many times, and
// the calls cost as much as the work.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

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
  // FloatError. By reference: a value already in memory, as a table's values
  // are, is read where it lies instead of being stored again and read back
  // at once, which stalls.
  static Real6 Narrow(const long double& value);

  // Narrow(a.Widen() + b.Widen()). Worked in integers where both are
  // positive and their sum is exact in 64 bits, as between sample positions:
  // through the x87 unit and memory it cost more than evaluating a sine.
  static Real6 NarrowedSum(Real6 a, Real6 b);

  // Exact; the 40-bit significand also fits a double exactly.
  long double Widen() const { return ToDouble(); }
  double ToDouble() const;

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
  // A value with exponent byte e != 0 is (1 + fraction / 2^39) * 2^(e - kExponentBias).
  static constexpr int kExponentBias = 129;

  // Magnitude kept 2^(biased - 168), kept with its leading bit; biased 1 to 255.
  static Real6 Packed(bool negative, int biased, std::uint64_t kept) {
    Real6 real;
    real.bits_ = (negative ? std::uint64_t{1} << 47 : 0) | ((kept - kLeadingBit) << 8) |
                 static_cast<std::uint64_t>(biased);
    return real;
  }
  [[noreturn]] static void ThrowOverflow();

  // The six bytes as one number, byte 0 lowest: held in a register where an
  // array of bytes went through memory piece by piece.
  std::uint64_t bits_ = 0;
};

inline Real6 Real6::Narrow(const long double& value) {
  static_assert(std::endian::native == std::endian::little);
  static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");
  // The x87 format: a 64-bit significand with its leading bit stored, then 15
  // exponent bits (bias 16383) and the sign. Read directly, it gives what
  // frexp would, without the call.
  std::uint64_t significand;
  std::memcpy(&significand, &value, sizeof significand);
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof sign_and_exponent);
  const int stored_exponent = sign_and_exponent & 0x7FFF;
  if (stored_exponent == 0x7FFF) ThrowOverflow();  // infinity, NaN
  // Zero and the subnormals, far below 2^-128.
  if (stored_exponent == 0) return Real6{};

  // The exponent byte of the 1.xxx significand.
  int biased = stored_exponent - 16383 + kExponentBias;
  // The leading 40 bits of the significand and the first dropped one; bits
  // past them are never looked at.
  std::uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
  if (kept == kLeadingBit << 1) {
    kept >>= 1;
    ++biased;
  }
  if (biased <= 0) return Real6{};
  if (biased > 255) ThrowOverflow();
  return Packed((sign_and_exponent & 0x8000) != 0, biased, kept);
}

inline Real6 Real6::NarrowedSum(Real6 a, Real6 b) {
  const auto positive = [](Real6 r) { return r.BiasedExponent() != 0 && !r.IsNegative(); };
  if (!positive(a) || !positive(b)) return Narrow(a.Widen() + b.Widen());
  if (a.BiasedExponent() < b.BiasedExponent()) std::swap(a, b);
  const int shift = a.BiasedExponent() - b.BiasedExponent();
  // Up to 23 the exact sum, with at most 40 + 23 + 1 bits, is what the long
  // double would hold; past it leave it to the long double.
  if (shift > 23) return Narrow(a.Widen() + b.Widen());
  // In units of b's last place.
  const std::uint64_t sum = (a.Significand() << shift) + b.Significand();
  // sum >= 2^40, so at least one bit is dropped: as Narrow, the 40 leading
  // bits plus the first dropped one.
  const int dropped = static_cast<int>(std::bit_width(sum)) - 40;
  std::uint64_t kept = (sum >> dropped) + ((sum >> (dropped - 1)) & 1);
  int biased = b.BiasedExponent() + dropped;
  if (kept == kLeadingBit << 1) {
    kept >>= 1;
    ++biased;
  }
  if (biased > 255) ThrowOverflow();
  return Packed(false, biased, kept);
}

inline double Real6::ToDouble() const {
  if (BiasedExponent() == 0) return 0.0;
  // Every Real6 is a normal double: 39 of its 52 fraction bits, exponent in range.
  const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
  const auto exponent = static_cast<std::uint64_t>(BiasedExponent() - kExponentBias + 1023) << 52;
  return std::bit_cast<double>(sign | exponent | ((Significand() - kLeadingBit) << 13));
}

}  // namespace table
