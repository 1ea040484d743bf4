// SPDX-License-Identifier: MIT
#include "table/Real6.h"

#include <bit>
#include <cmath>

#include "table/FloatError.h"

namespace table {
namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 39;
// A value with exponent byte e != 0 is (1 + fraction / 2^39) * 2^(e - kExponentBias).
constexpr int kExponentBias = 129;

}  // namespace

Real6 Real6::Narrow(long double value) {
  if (!std::isfinite(value)) throw FloatError(FloatFault::kOverflow);
  if (value == 0) return Real6{};

  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  // The leading 64 bits of the significand; bits past them are never looked at.
  const auto significand = static_cast<std::uint64_t>(fraction * 0x1p64L);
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
  for (int i = 0; i < 5; ++i) real.bytes_[1 + i] = static_cast<std::uint8_t>(stored >> (8 * i));
  if (std::signbit(value)) real.bytes_[5] |= 0x80;
  return real;
}

long double Real6::Widen() const {
  if (bytes_[0] == 0) return 0.0L;
  std::uint64_t stored = bytes_[5] & 0x7F;
  for (int i = 4; i >= 1; --i) stored = (stored << 8) | bytes_[i];
  // Every Real6 is a normal double: 39 of its 52 fraction bits, exponent in range.
  const std::uint64_t sign = static_cast<std::uint64_t>(bytes_[5] >> 7) << 63;
  const std::uint64_t exponent = static_cast<std::uint64_t>(bytes_[0] - kExponentBias + 1023) << 52;
  return std::bit_cast<double>(sign | exponent | (stored << 13));
}

}  // namespace table
