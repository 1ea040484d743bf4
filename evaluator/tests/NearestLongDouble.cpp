// SPDX-License-Identifier: MIT
#include "NearestLongDouble.h"

#include <gmp.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <cstring>

#include "MpfrNumber.h"

namespace oracle {
namespace {

// The binary80 grid: its last place is 2^-16445 at the least, and a
// magnitude of 2^16384 is past every finite value.
constexpr long kLeastUnit = -16445;
constexpr long kBeyond = 16384;
constexpr int kBias = 16383;

// The ten bytes of the x87 format: the 64-bit significand with its leading
// bit, then the sign and the 15-bit biased exponent (0 for subnormals).
long double Assembled(bool negative, std::uint64_t significand, int biased_exponent) {
  long double value = 0.0L;
  std::memcpy(&value, &significand, sizeof significand);
  const auto sign_and_exponent =
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased_exponent);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_and_exponent,
              sizeof sign_and_exponent);
  return value;
}

bool SameResult(const Result& a, const Result& b) {
  return a.fault == b.fault && (a.fault != 0 || std::memcmp(&a.value, &b.value, 10) == 0);
}

// A GMP integer that clears itself.
class Integer {
 public:
  Integer() { mpz_init(v_); }
  ~Integer() { mpz_clear(v_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return v_; }

 private:
  mpz_t v_;
};

}  // namespace

Result RoundedToBinary80(mpfr_srcptr x) {
  if (mpfr_nan_p(x)) return {0.0L, FE_INVALID};
  if (mpfr_inf_p(x)) return {0.0L, FE_OVERFLOW};
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_zero_p(x)) return {negative ? -0.0L : 0.0L, 0};

  // |x| = m 2^e exactly, m a whole number of bits(m) bits, so |x| lies in
  // [2^(top - 1), 2^top).
  Integer m;
  const long e = mpfr_get_z_2exp(m.get(), x);
  mpz_abs(m.get(), m.get());
  const long top = e + static_cast<long>(mpz_sizeinbase(m.get(), 2));
  if (top - 1 >= kBeyond) return {0.0L, FE_OVERFLOW};
  // The last place of the long double at that magnitude: 64 bits below the
  // top, or the subnormals' fixed one.
  long unit = std::max(top - 64, kLeastUnit);
  if (e >= unit) {
    mpz_mul_2exp(m.get(), m.get(), static_cast<mp_bitcnt_t>(e - unit));
  } else {
    // Ties to even: up when the first dropped bit is set and another bit
    // below it is, or the kept part is odd.
    const auto dropped = static_cast<mp_bitcnt_t>(unit - e);
    const bool half = mpz_tstbit(m.get(), dropped - 1) != 0;
    const bool beyond_half = mpz_scan1(m.get(), 0) < dropped - 1;
    mpz_fdiv_q_2exp(m.get(), m.get(), dropped);
    if (half && (beyond_half || mpz_odd_p(m.get()))) mpz_add_ui(m.get(), m.get(), 1);
  }
  if (mpz_sgn(m.get()) == 0) return {negative ? -0.0L : 0.0L, 0};
  if (mpz_sizeinbase(m.get(), 2) > 64) {  // carried to 2^64
    mpz_fdiv_q_2exp(m.get(), m.get(), 1);
    ++unit;
  }
  if (unit + static_cast<long>(mpz_sizeinbase(m.get(), 2)) > kBeyond) return {0.0L, FE_OVERFLOW};

  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, m.get());
  // Below 2^63 the value is subnormal: the unit is the least, the exponent field 0.
  const int biased = (significand >> 63) == 0 ? 0 : static_cast<int>(unit + 63 + kBias);
  return {Assembled(negative, significand, biased), 0};
}

Result NearestLongDouble(const Exact& exact) {
  for (mpfr_prec_t precision = 128; precision <= 16384; precision *= 2) {
    mathfunc::MpfrNumber down(0.0L, precision);
    mathfunc::MpfrNumber up(0.0L, precision);
    mpfr_clear_flags();
    exact(down.get(), MPFR_RNDD);
    exact(up.get(), MPFR_RNDU);
    if (mpfr_nan_p(down.get())) return {0.0L, FE_INVALID};
    if (mpfr_divby0_p() != 0) return {0.0L, FE_DIVBYZERO};
    const Result low = RoundedToBinary80(down.get());
    const Result high = RoundedToBinary80(up.get());
    if (SameResult(low, high)) return low;
  }
  return {0.0L, kUndecided};
}

}  // namespace oracle
