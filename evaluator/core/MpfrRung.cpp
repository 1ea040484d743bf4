// SPDX-License-Identifier: MIT
#include "MpfrRung.h"

#include <mpfr.h>

#include <limits>

#include "MpfrNumber.h"

namespace mathfunc {
namespace {

// MPFR's significands lie in [1/2, 1): the smallest subnormal long double
// 2^-16445 is 0.5 * 2^-16444, and every finite one lies below 2^16384.
constexpr mpfr_exp_t kLeast = -16444;
constexpr mpfr_exp_t kMost = 16384;

// The binary80 exponent range for one evaluation, then the caller's again:
// the range and MPFR's constant caches belong to the thread (the library is
// built thread-safe), and other code in the process may use MPFR too. The
// caches go, so that a thread that ends leaves nothing behind.
class Binary80Range {
 public:
  Binary80Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kLeast);
    mpfr_set_emax(kMost);
  }
  ~Binary80Range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  }
  Binary80Range(const Binary80Range&) = delete;
  Binary80Range& operator=(const Binary80Range&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// `compute` rounds the exact result to 64 bits (MPFR's ternary value says
// which way); subnormalizing rounds it to the subnormal grid from the exact
// value, not from the 64 bits.
template <typename Compute>
long double Rounded(Compute compute) {
  const Binary80Range range;
  MpfrNumber result;
  const int inexact = compute(result.get());
  mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
  return mpfr_get_ld(result.get(), MPFR_RNDN);
}

using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Function MpfrFunction(Unary op) {
  switch (op) {
    case Unary::kSin:
      return mpfr_sin;
    case Unary::kCos:
      return mpfr_cos;
    case Unary::kTan:
      return mpfr_tan;
    case Unary::kArcSin:
      return mpfr_asin;
    case Unary::kArcCos:
      return mpfr_acos;
    case Unary::kArcTan:
      return mpfr_atan;
    case Unary::kSinh:
      return mpfr_sinh;
    case Unary::kCosh:
      return mpfr_cosh;
    case Unary::kTanh:
      return mpfr_tanh;
    case Unary::kExp:
      return mpfr_exp;
    case Unary::kLn:
      return mpfr_log;
    case Unary::kLog:
      return mpfr_log10;
    default:
      return nullptr;
  }
}

}  // namespace

long double NearestByMpfr(Unary op, long double a) {
  const Function f = MpfrFunction(op);
  if (f == nullptr) return std::numeric_limits<long double>::quiet_NaN();  // no such function
  MpfrNumber x(a);
  return Rounded([&](mpfr_ptr r) { return f(r, x.get(), MPFR_RNDN); });
}

long double PowerByMpfr(long double a, long double b) {
  MpfrNumber x(a);
  MpfrNumber y(b);
  return Rounded([&](mpfr_ptr r) { return mpfr_pow(r, x.get(), y.get(), MPFR_RNDN); });
}

}  // namespace mathfunc
