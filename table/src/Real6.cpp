// SPDX-License-Identifier: MIT
#include "table/Real6.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "table/FloatError.h"

namespace table {
namespace {

// Narrow reads the long double's integers in place.
static_assert(std::endian::native == std::endian::little);
static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 39;
// A value with exponent byte e != 0 is (1 + fraction / 2^39) * 2^(e - kExponentBias).
constexpr int kExponentBias = 129;

// The six bytes of a value of magnitude kept 2^(biased - 168), kept with its
// leading bit.
std::uint64_t Pack(bool negative, int biased, std::uint64_t kept) {
  return (negative ? std::uint64_t{1} << 47 : 0) | ((kept - kLeadingBit) << 8) |
         static_cast<std::uint64_t>(biased);
}

}  // namespace

Real6 Real6::Narrow(const long double& value) {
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

  Real6 real;
  real.bits_ = Pack((sign_and_exponent & 0x8000) != 0, biased, kept);
  return real;
}

Real6 Real6::NarrowedSum(Real6 a, Real6 b) {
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
  if (biased > 255) return Narrow(a.Widen() + b.Widen());  // the overflow, as Narrow reports it
  Real6 real;
  real.bits_ = Pack(false, biased, kept);
  return real;
}

}  // namespace table
