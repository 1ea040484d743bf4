// SPDX-License-Identifier: MIT
#pragma once
// An MPFR number that clears itself, for the tests that hold results to
// MPFR's.

#include <mpfr.h>

#include <limits>

class Mpfr {
 public:
  explicit Mpfr(long double value = 0.0L,
                mpfr_prec_t precision = std::numeric_limits<long double>::digits) {
    mpfr_init2(v_, precision);
    mpfr_set_ld(v_, value, MPFR_RNDN);  // exact: at least 64 bits
  }
  ~Mpfr() { mpfr_clear(v_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};
