// SPDX-License-Identifier: MIT
#include "HalfwayCases.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "MpfrNumber.h"

namespace halfway {
namespace {

using mathfunc::MpfrNumber;

constexpr mpfr_prec_t kWide = 256;  // far past binary128's 113 bits
constexpr long kLeast = -16445;     // binary exponent of the smallest subnormal long double
constexpr int kNeighbours = 2;      // arguments tried on either side of a solution

// The checks below reach under the binary80 range, to which a caller may
// have narrowed MPFR's.
class FullExponentRange {
 public:
  FullExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  ~FullExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  FullExponentRange(const FullExponentRange&) = delete;
  FullExponentRange& operator=(const FullExponentRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// Within one binary128 unit of a long double halfway point: 2^-49 of a long
// double unit, for normal and subnormal values alike, the two formats' grids
// being 49 bits apart in both ranges.
bool NearHalfway(mpfr_ptr exact) {
  if (!mpfr_regular_p(exact)) return false;
  const long quantum = std::max<long>(mpfr_get_exp(exact) - 64, kLeast);
  MpfrNumber t(0.0L, kWide);
  mpfr_abs(t.get(), exact, MPFR_RNDN);
  mpfr_mul_2si(t.get(), t.get(), -quantum, MPFR_RNDN);
  mpfr_frac(t.get(), t.get(), MPFR_RNDN);
  mpfr_sub_d(t.get(), t.get(), 0.5, MPFR_RNDN);
  mpfr_abs(t.get(), t.get(), MPFR_RNDN);
  return mpfr_cmp_ui_2exp(t.get(), 1, -49) <= 0;
}

bool FunctionNearHalfway(MpfrFunction f, long double a) {
  MpfrNumber y(a, kWide);
  f(y.get(), y.get(), MPFR_RNDN);
  return NearHalfway(y.get());
}

bool PowerNearHalfway(long double a, long double b) {
  MpfrNumber y(a, kWide);
  MpfrNumber exponent(b, kWide);
  mpfr_pow(y.get(), y.get(), exponent.get(), MPFR_RNDN);
  return NearHalfway(y.get());
}

double Step(double x, int steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, INFINITY);
  for (; steps < 0; ++steps) x = std::nextafter(x, -INFINITY);
  return x;
}

// x / 3 rounded to long double, as the formula's division does it.
long double ThirdOf(double x) {
  mpfr_t third;
  mpfr_init2(third, 64);
  mpfr_set_d(third, x, MPFR_RNDN);
  mpfr_div_ui(third, third, 3, MPFR_RNDN);
  const long double a = mpfr_get_ld(third, MPFR_RNDN);
  mpfr_clear(third);
  return a;
}

struct Named {
  const char* name;
  MpfrFunction f;
};

// For an argument `solution` that puts the function on a halfway point: the
// doubles around it, and the long doubles that F(X / 3) reaches around it.
void AddAround(std::vector<Case>& cases, const Named& function, const std::string& family,
               mpfr_ptr solution) {
  const std::string name = function.name;
  const double x = mpfr_get_d(solution, MPFR_RNDN);
  for (int k = -kNeighbours; k <= kNeighbours; ++k) {
    const double candidate = Step(x, k);
    if (FunctionNearHalfway(function.f, candidate)) {
      cases.push_back(
          {family + ", double argument", name + "(X)", candidate, function.f, candidate, 0.0L});
    }
  }
  MpfrNumber thrice(0.0L, kWide);
  mpfr_mul_ui(thrice.get(), solution, 3, MPFR_RNDN);
  const double x3 = mpfr_get_d(thrice.get(), MPFR_RNDN);
  for (int k = -kNeighbours; k <= kNeighbours; ++k) {
    const double candidate = Step(x3, k);
    const long double a = ThirdOf(candidate);
    if (FunctionNearHalfway(function.f, a)) {
      cases.push_back(
          {family + ", argument X / 3", name + "(X / 3)", candidate, function.f, a, 0.0L});
    }
  }
}

// The j-th halfway points past a function's value at an exact point, j
// small: farther out, neighbouring arguments move the result by more than a
// binary128 unit and rarely meet one.
constexpr int kHalfwayIndices[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 23, 32};

// sin, tan, asin, atan, sinh, tanh: x + c x^3 + ..., x itself a long double.
// The tail |f(x) - x| meets (j + 1/2) units of x where |c| x^3 is about
// that; Newton's method on the tail with MPFR does the rest.
void AddOddNearZero(std::vector<Case>& cases) {
  const struct {
    Named function;
    long inverse_c;  // 1 / |c|
  } odd[] = {{{"Sin", mpfr_sin}, 6},     {{"Tan", mpfr_tan}, 3},   {{"ArcSin", mpfr_asin}, 6},
             {{"ArcTan", mpfr_atan}, 3}, {{"Sinh", mpfr_sinh}, 6}, {{"Tanh", mpfr_tanh}, 3}};
  for (const auto& [function, inverse_c] : odd) {
    const std::string family = std::string(function.name) + " near 0";
    for (long e = -34; e <= -24; ++e) {  // x in [2^e, 2^(e+1))
      for (const int j : kHalfwayIndices) {
        MpfrNumber target(0.0L, kWide);  // (j + 1/2) units of x
        mpfr_set_ui_2exp(target.get(), static_cast<unsigned long>(2 * j + 1), e - 64, MPFR_RNDN);
        MpfrNumber x(0.0L, kWide);
        mpfr_mul_ui(x.get(), target.get(), static_cast<unsigned long>(inverse_c), MPFR_RNDN);
        mpfr_cbrt(x.get(), x.get(), MPFR_RNDN);
        for (int newton = 0; newton < 3; ++newton) {
          MpfrNumber tail(0.0L, kWide);
          function.f(tail.get(), x.get(), MPFR_RNDN);
          mpfr_sub(tail.get(), tail.get(), x.get(), MPFR_RNDN);
          mpfr_abs(tail.get(), tail.get(), MPFR_RNDN);
          mpfr_sub(tail.get(), tail.get(), target.get(), MPFR_RNDN);
          MpfrNumber slope(0.0L, kWide);  // of the tail: 3 |c| x^2
          mpfr_sqr(slope.get(), x.get(), MPFR_RNDN);
          mpfr_mul_ui(slope.get(), slope.get(), 3, MPFR_RNDN);
          mpfr_div_ui(slope.get(), slope.get(), static_cast<unsigned long>(inverse_c), MPFR_RNDN);
          mpfr_div(tail.get(), tail.get(), slope.get(), MPFR_RNDN);
          mpfr_sub(x.get(), x.get(), tail.get(), MPFR_RNDN);
        }
        if (mpfr_get_exp(x.get()) != e + 1) continue;  // not in the binade it was solved for
        AddAround(cases, function, family, x.get());
        mpfr_neg(x.get(), x.get(), MPFR_RNDN);
        AddAround(cases, function, family, x.get());
      }
    }
  }
}

// cos x = 1 - x^2/2 + ..., cosh x = 1 + x^2/2 + ...: the arguments of the
// j-th halfway points below and above 1.
void AddEvenNearZero(std::vector<Case>& cases) {
  for (const int j : kHalfwayIndices) {
    MpfrNumber below(0.0L, kWide);
    mpfr_set_ui_2exp(below.get(), static_cast<unsigned long>(2 * j + 1), -65, MPFR_RNDN);
    mpfr_ui_sub(below.get(), 1, below.get(), MPFR_RNDN);
    mpfr_acos(below.get(), below.get(), MPFR_RNDN);
    AddAround(cases, {"Cos", mpfr_cos}, "Cos near 0", below.get());
    MpfrNumber above(0.0L, kWide);
    mpfr_set_ui_2exp(above.get(), static_cast<unsigned long>(2 * j + 1), -64, MPFR_RNDN);
    mpfr_add_ui(above.get(), above.get(), 1, MPFR_RNDN);
    mpfr_acosh(above.get(), above.get(), MPFR_RNDN);
    AddAround(cases, {"Cosh", mpfr_cosh}, "Cosh near 0", above.get());
  }
}

// e^x = 1 + x + x^2/2 + ...: for x an odd multiple of half a unit of 1 the
// first two terms end halfway, and x^2/2 stays below a binary128 unit.
void AddExpNearZero(std::vector<Case>& cases) {
  for (int k = 0; k < 32; ++k) {
    for (const double x : {std::ldexp(2 * k + 1, -64), -std::ldexp(2 * k + 1, -65)}) {
      if (FunctionNearHalfway(mpfr_exp, x)) {
        cases.push_back({"Exp near 0", "Exp(X)", x, mpfr_exp, x, 0.0L});
      }
    }
  }
}

// ln(1 + d) = d - d^2/2 + ..., 1 + d a long double: 1 + X in the formula.
// Log and ArcCos are tried at the same arguments.
void AddNearOne(std::vector<Case>& cases) {
  const Named near_one[] = {{"Ln", mpfr_log}, {"Log", mpfr_log10}, {"ArcCos", mpfr_acos}};
  for (const Named& function : near_one) {
    const std::string name = function.name;
    for (int m = 1; m <= 64; ++m) {
      const double up = std::ldexp(m, -63);
      const double down = std::ldexp(m, -64);
      if (FunctionNearHalfway(function.f, 1.0L + up)) {
        cases.push_back({name + " near 1", name + "(1 + X)", up, function.f, 1.0L + up, 0.0L});
      }
      if (FunctionNearHalfway(function.f, 1.0L - down)) {
        cases.push_back({name + " near 1", name + "(1 - X)", down, function.f, 1.0L - down, 0.0L});
      }
    }
  }
}

// (1 + d)^b = 1 + b d + ...: for b = 1/2, an odd multiple of 2^-63 for d
// halves to an odd multiple of 2^-64, halfway above 1.
void AddPowerNearOne(std::vector<Case>& cases) {
  const char* const exponents[] = {"0.5", "0.25", "1.5", "-0.5", "-1", "2", "3", "0.75"};
  for (const char* exponent : exponents) {
    const long double b = std::strtold(exponent, nullptr);
    for (int m = 1; m <= 64; ++m) {
      const double up = std::ldexp(m, -63);
      const double down = std::ldexp(m, -64);
      if (PowerNearHalfway(1.0L + up, b)) {
        cases.push_back(
            {"^ near 1", "(1 + X)^" + std::string(exponent), up, nullptr, 1.0L + up, b});
      }
      if (PowerNearHalfway(1.0L - down, b)) {
        cases.push_back(
            {"^ near 1", "(1 - X)^" + std::string(exponent), down, nullptr, 1.0L - down, b});
      }
    }
  }
}

// (K 2^s + B)^n for small odd K and B: the cross term n K^(n-1) B 2^((n-1)s)
// falls on the halfway bit for the right s, and the rest stays below it; the
// exact power has up to 192 bits, which binary128 cannot hold. `scale`
// moves the base by 2^scale (a power of two in the formula), to bring the
// power below the normal range.
void AddWholePowers(std::vector<Case>& cases, const std::string& family, int n,
                    std::initializer_list<int> scales) {
  for (const int scale : scales) {
    for (const unsigned long k : {3UL, 5UL, 7UL, 9UL, 11UL, 13UL, 15UL, 17UL}) {
      for (int s = 1; std::ldexp(static_cast<double>(k), s) < 0x1p63; ++s) {
        for (const long b : {1L, 3L, 5L, 7L, 15L, 127L}) {
          for (const long signed_b : {b, -b}) {
            const double x = std::ldexp(static_cast<double>(k), s);
            const long double base =
                std::ldexp(static_cast<long double>(x) + static_cast<long double>(signed_b), scale);
            if (!PowerNearHalfway(base, n)) continue;
            std::string formula = "(X " + std::string(signed_b < 0 ? "- " : "+ ") +
                                  std::to_string(std::labs(signed_b)) + ")";
            if (scale != 0) formula = "(" + formula + " * 2^" + std::to_string(scale) + ")";
            cases.push_back({family, formula + "^" + std::to_string(n), x, nullptr, base,
                             static_cast<long double>(n)});
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<Case> Generate() {
  const FullExponentRange full_range;
  std::vector<Case> cases;
  AddOddNearZero(cases);
  AddEvenNearZero(cases);
  AddExpNearZero(cases);
  AddNearOne(cases);
  AddPowerNearOne(cases);
  AddWholePowers(cases, "whole powers", 2, {0});
  AddWholePowers(cases, "whole powers", 3, {0});
  // Where the cross term meets the halfway bit of the subnormal grid and
  // the terms below it stay under a binary128 unit.
  AddWholePowers(cases, "whole powers below the normal range", 2, {-8248, -8250, -8252, -8254});
  AddWholePowers(cases, "whole powers below the normal range", 3, {-5520, -5522});
  return cases;
}

}  // namespace halfway
