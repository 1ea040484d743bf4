// SPDX-License-Identifier: MIT
#pragma once
// An MPFR number that clears itself: for the top rung, and for the tests
// that hold results to MPFR's.

#include <mpfr.h>

#include <limits>

namespace mathfunc {

class MpfrNumber {
 public:
  // `value` exactly, at a precision of at least a long double's 64 bits.
  explicit MpfrNumber(long double value = 0.0L,
                      mpfr_prec_t precision = std::numeric_limits<long double>::digits) {
    mpfr_init2(v_, precision);
    mpfr_set_ld(v_, value, MPFR_RNDN);
  }
  ~MpfrNumber() { mpfr_clear(v_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;

  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

}  // namespace mathfunc
