// SPDX-License-Identifier: MIT
#include "table/Real6.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "table/FloatError.h"

namespace table {
namespace {

// The byte copies below read and write the host's integers in place.
static_assert(std::endian::native == std::endian::little);
static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 39;
// A value with exponent byte e != 0 is (1 + fraction / 2^39) * 2^(e - kExponentBias).
constexpr int kExponentBias = 129;

}  // namespace

Real6 Real6::Narrow(long double value) {
  // The x87 format: a 64-bit significand with its leading bit stored, then 15
  // exponent bits (bias 16383) and the sign. Read directly, it gives what
  // frexp would, without the call.
  std::array<unsigned char, sizeof(long double)> bits;
  std::memcpy(bits.data(), &value, sizeof value);
  std::uint64_t significand;
  std::memcpy(&significand, bits.data(), sizeof significand);
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, bits.data() + 8, sizeof sign_and_exponent);
  const int stored_exponent = sign_and_exponent & 0x7FFF;
  if (stored_exponent == 0x7FFF) throw FloatError(FloatFault::kOverflow);  // infinity, NaN
  // Zero and the subnormals, far below 2^-128.
  if (stored_exponent == 0) return Real6{};

  // As frexp counts it: the significand read as a fraction in [0.5, 1).
  int exponent = stored_exponent - 16382;
  // The leading 64 bits of the significand; bits past them are never looked at.
  std::uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
  if (kept == kLeadingBit << 1) {
    kept >>= 1;
    ++exponent;
  }
  // frexp's fraction is half the 1.xxx significand, so its exponent is one more.
  const int biased = exponent - 1 + kExponentBias;
  if (biased <= 0) return Real6{};
  if (biased > 255) throw FloatError(FloatFault::kOverflow);

  const std::uint64_t stored = kept - kLeadingBit;
  Real6 real;
  real.bytes_[0] = static_cast<std::uint8_t>(biased);
  std::memcpy(real.bytes_.data() + 1, &stored, 5);
  if (sign_and_exponent & 0x8000) real.bytes_[5] |= 0x80;
  return real;
}

long double Real6::Widen() const {
  if (bytes_[0] == 0) return 0.0L;
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes_.data() + 1, 5);
  stored &= (std::uint64_t{1} << 39) - 1;
  // Every Real6 is a normal double: 39 of its 52 fraction bits, exponent in range.
  const std::uint64_t sign = static_cast<std::uint64_t>(bytes_[5] >> 7) << 63;
  const std::uint64_t exponent = static_cast<std::uint64_t>(bytes_[0] - kExponentBias + 1023) << 52;
  return std::bit_cast<double>(sign | exponent | (stored << 13));
}

}  // namespace table
