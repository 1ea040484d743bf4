// SPDX-License-Identifier: MIT
// The transcendental functions and the power against MPFR: each result is the
// long double nearest the exact value (ties to even, in the binary80 format
// with its exponent range and subnormals), or, where that is no finite
// number, the matching fault, worked out by another road than the
// evaluator's own top rung (NearestLongDouble.h). At special points, at a few
// thousand seeded random points per function, and at arguments built to lie
// next to halfway points (HalfwayCases.h).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "HalfwayCases.h"
#include "MathFunc.h"
#include "MpfrNumber.h"
#include "NearestLongDouble.h"
#include "mathfunc/FormulaText.h"

namespace {

using mathfunc::MpfrNumber;

using Limits = std::numeric_limits<long double>;
constexpr int kLeast = -16445;  // binary exponent of the smallest subnormal
constexpr int kMost = 16383;    // and of the largest finite value

using oracle::Result;

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Result NearestOf(MpfrFunction f, long double a) {
  MpfrNumber x(a);
  return oracle::NearestLongDouble(
      [&](mpfr_ptr r, mpfr_rnd_t rounding) { f(r, x.get(), rounding); });
}

Result NearestPower(long double a, long double b) {
  MpfrNumber x(a);
  MpfrNumber y(b);
  return oracle::NearestLongDouble(
      [&](mpfr_ptr r, mpfr_rnd_t rounding) { mpfr_pow(r, x.get(), y.get(), rounding); });
}

// 21 significant digits tell any two long doubles apart, and the evaluator
// reads a literal to the nearest long double, so the literal is `a` exactly.
std::string Literal(long double a) {
  char digits[40];
  std::snprintf(digits, sizeof digits, "%s%.20Le", std::signbit(a) ? "-" : "", std::fabs(a));
  return digits;
}

Result Evaluate(const std::string& formula, double x = 0.0) {
  const auto text = mathfunc::MakeFormulaText(formula);
  std::feclearexcept(FE_ALL_EXCEPT);
  const long double value = F_von_X(text.data(), x);
  const int fault = std::fetestexcept(MATHFUNC_FAULT_FLAGS);
  if (fault != 0 && !std::isnan(value)) return {value, -1};  // a fault must give NaN
  return {fault == 0 ? value : 0.0L, fault};
}

std::string Describe(const Result& r) {
  switch (r.fault) {
    case 0: {
      char text[80];
      std::snprintf(text, sizeof text, "%.21Lg (%La)", r.value, r.value);
      return text;
    }
    case FE_DIVBYZERO:
      return "division by zero";
    case FE_INVALID:
      return "invalid operation";
    case FE_OVERFLOW:
      return "overflow";
    case oracle::kUndecided:
      return "undecided by the oracle";
    default:
      return "flags " + std::to_string(r.fault);
  }
}

// Bit for bit, so that the sign of a zero counts.
::testing::AssertionResult SameResult(const std::string& formula, const Result& got,
                                      const Result& nearest) {
  const bool same = got.fault == nearest.fault &&
                    (got.fault != 0 || std::memcmp(&got.value, &nearest.value, 10) == 0);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << formula << " gave " << Describe(got) << ", nearest is " << Describe(nearest);
}

long double Up(long double a) {
  return std::nextafter(a, Limits::infinity());
}
long double Down(long double a) {
  return std::nextafter(a, -Limits::infinity());
}

struct Point {
  std::string name;
  long double a;
};

// The long double nearest a threshold that `exact` works out at 128 bits,
// and its two neighbours.
template <typename Exact>
void AddAround(std::vector<Point>& points, const std::string& name, Exact exact) {
  MpfrNumber wide(0.0L, 128);
  exact(wide.get());
  const long double a = mpfr_get_ld(wide.get(), MPFR_RNDN);
  points.push_back({"below " + name, Down(a)});
  points.push_back({name, a});
  points.push_back({"above " + name, Up(a)});
}

// The points where any function is worth a look; beyond its domain the
// fault is checked.
std::vector<Point> CommonPoints() {
  const Point positive[] = {
      {"zero", 0.0L},
      {"smallest subnormal", Limits::denorm_min()},
      {"largest subnormal", Down(Limits::min())},
      {"smallest normal", Limits::min()},
      {"2^-33", 0x1p-33L},
      {"a half", 0.5L},
      {"below one", Down(1.0L)},
      {"one", 1.0L},
      {"above one", Up(1.0L)},
      {"two", 2.0L},
      {"ten", 10.0L},
      {"a thousand", 1000.0L},
      {"2^64", 0x1p64L},
      {"largest", Limits::max()},
  };
  std::vector<Point> points;
  // Where the first terms of a series end halfway between two long doubles.
  AddAround(points, "2^-64", [](mpfr_ptr r) { mpfr_set_ld(r, 0x1p-64L, MPFR_RNDN); });
  AddAround(points, "3 * 2^-65", [](mpfr_ptr r) { mpfr_set_ld(r, 0x3p-65L, MPFR_RNDN); });
  AddAround(points, "2^-32", [](mpfr_ptr r) { mpfr_set_ld(r, 0x1p-32L, MPFR_RNDN); });
  AddAround(points, "3 * 2^-32", [](mpfr_ptr r) { mpfr_set_ld(r, 0x3p-32L, MPFR_RNDN); });
  AddAround(points, "2^-31.5", [](mpfr_ptr r) {
    mpfr_set_ld(r, 0x1p-63L, MPFR_RNDN);
    mpfr_sqrt(r, r, MPFR_RNDN);
  });
  AddAround(points, "1 - 2^-63", [](mpfr_ptr r) { mpfr_set_ld(r, 1.0L - 0x1p-63L, MPFR_RNDN); });
  AddAround(points, "1 - 3 * 2^-64",
            [](mpfr_ptr r) { mpfr_set_ld(r, 1.0L - 0x3p-64L, MPFR_RNDN); });
  for (const Point& p : positive) {
    points.push_back(p);
    points.push_back({"negative " + p.name, -p.a});
  }
  return points;
}

// Sines and cosines near zero, tangents near their poles, and the hardest
// arguments to reduce.
std::vector<Point> NearHalfPiMultiples() {
  std::vector<Point> points;
  for (const long double k : {1.0L, 2.0L, 3.0L, 4.0L, 5.0L, 6.0L, 7.0L, 8.0L, 1000.0L, 0x1p32L,
                              0x1p62L, 0x1p100L, 0x1p1000L}) {
    char name[40];
    std::snprintf(name, sizeof name, "%Lg pi/2", k);
    AddAround(points, name, [k](mpfr_ptr r) {
      mpfr_const_pi(r, MPFR_RNDN);
      mpfr_mul_d(r, r, static_cast<double>(k / 2), MPFR_RNDN);  // k / 2 is exact in double
    });
  }
  return points;
}

// Where Exp overflows, goes subnormal and goes to zero; where Sinh and
// Cosh overflow.
std::vector<Point> ExpThresholds() {
  std::vector<Point> points;
  const auto ln = [](long double a) {
    return [a](mpfr_ptr r) {
      mpfr_set_ld(r, a, MPFR_RNDN);
      mpfr_log(r, r, MPFR_RNDN);
    };
  };
  AddAround(points, "ln of the largest", ln(Limits::max()));
  AddAround(points, "ln of the smallest normal", ln(Limits::min()));
  AddAround(points, "ln of the smallest subnormal", ln(Limits::denorm_min()));
  // Below half the smallest subnormal the result is zero.
  AddAround(points, "ln of half the smallest subnormal", [](mpfr_ptr r) {
    mpfr_const_log2(r, MPFR_RNDN);
    mpfr_mul_si(r, r, kLeast - 1, MPFR_RNDN);
  });
  AddAround(points, "ln of twice the largest", [&](mpfr_ptr r) {
    ln(Limits::max())(r);
    MpfrNumber ln2(0.0L, 128);
    mpfr_const_log2(ln2.get(), MPFR_RNDN);
    mpfr_add(r, r, ln2.get(), MPFR_RNDN);
  });
  return points;
}

// Where Tanh rounds to one: 1 - 2^-65 lies halfway between 1 and the long
// double below it.
std::vector<Point> TanhThreshold() {
  std::vector<Point> points;
  AddAround(points, "atanh(1 - 2^-65)", [](mpfr_ptr r) {
    mpfr_set_ld(r, 0x1p-65L, MPFR_RNDN);
    mpfr_ui_sub(r, 1, r, MPFR_RNDN);  // exact at 128 bits
    mpfr_atanh(r, r, MPFR_RNDN);
  });
  return points;
}

std::vector<Point> NearOne() {
  return {{"two below one", Down(Down(1.0L))},
          {"two above one", Up(Up(1.0L))},
          {"1 - 2^-32", 1.0L - 0x1p-32L},
          {"1 + 2^-32", 1.0L + 0x1p-32L},
          {"e", 2.71828182845904523536028747135266250L},
          {"0.1", 0.1L},
          {"1e27", 1e27L}};
}

std::vector<Point> NoMorePoints() {
  return {};
}

// A long double with a random 64-bit significand and a random binary
// exponent in [lo, hi], added to `offset`; `sign` +1, -1, or 0 for either.
struct Band {
  long double offset;
  int lo;
  int hi;
  int sign;
};

long double Draw(std::mt19937_64& random, const Band& band) {
  const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
  const int exponent = band.lo + static_cast<int>(random() % (band.hi - band.lo + 1));
  const long double r = std::ldexp(static_cast<long double>(significand), exponent - 63);
  const int sign = band.sign != 0 ? band.sign : (random() & 1) != 0 ? 1 : -1;
  return band.offset + sign * r;
}

constexpr int kRandomPoints = 3000;  // per function, taken from its bands in turn
constexpr Band kAnySize{0.0L, kLeast, kMost, 0};
constexpr Band kModerate{0.0L, -70, 70, 0};
constexpr Band kExpRange{0.0L, -70, 14, 0};  // past every threshold of Exp

struct FunctionCase {
  const char* name;  // as written in a formula
  MpfrFunction reference;
  std::vector<Band> bands;
  std::vector<Point> (*special)();
};

const FunctionCase kFunctions[] = {
    {"Sin", mpfr_sin, {kModerate, kAnySize}, NearHalfPiMultiples},
    {"Cos", mpfr_cos, {kModerate, kAnySize}, NearHalfPiMultiples},
    {"Tan", mpfr_tan, {kModerate, kAnySize}, NearHalfPiMultiples},
    {"ArcSin",
     mpfr_asin,
     {{0, -70, -1, 0}, {0, kLeast, -1, 0}, {1, -64, -2, -1}, {-1, -64, -2, 1}},
     NoMorePoints},
    {"ArcCos",
     mpfr_acos,
     {{0, -70, -1, 0}, {0, kLeast, -1, 0}, {1, -64, -2, -1}, {-1, -64, -2, 1}},
     NoMorePoints},
    {"ArcTan", mpfr_atan, {kModerate, kAnySize}, NoMorePoints},
    {"Sinh", mpfr_sinh, {kExpRange}, ExpThresholds},
    {"Cosh", mpfr_cosh, {kExpRange}, ExpThresholds},
    {"Tanh", mpfr_tanh, {{0, -70, 6, 0}, kAnySize}, TanhThreshold},
    {"Exp", mpfr_exp, {kExpRange}, ExpThresholds},
    {"Ln", mpfr_log, {{0, kLeast, kMost, 1}, {1, -64, -1, 0}}, NearOne},
    {"Log", mpfr_log10, {{0, kLeast, kMost, 1}, {1, -64, -1, 0}}, NearOne},
};

// gtest names the cases by this.
void PrintTo(const FunctionCase& f, std::ostream* out) {
  *out << f.name;
}

// A fixed seed per function (FNV-1a of its name), the same with every
// standard library.
std::uint64_t Seed(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

class FunctionAccuracyTest : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionAccuracyTest, NearestAtSpecialAndRandomPoints) {
  const FunctionCase& f = GetParam();
  const auto check = [&](const std::string& point, long double a) {
    const std::string formula = std::string(f.name) + "(" + Literal(a) + ")";
    EXPECT_TRUE(SameResult(formula, Evaluate(formula), NearestOf(f.reference, a))) << point;
  };
  for (const Point& p : CommonPoints()) check(p.name, p.a);
  for (const Point& p : f.special()) check(p.name, p.a);
  std::mt19937_64 random(Seed(f.name));
  for (int i = 0; i < kRandomPoints; ++i) {
    check("random", Draw(random, f.bands[static_cast<std::size_t>(i) % f.bands.size()]));
  }
}

INSTANTIATE_TEST_SUITE_P(Each, FunctionAccuracyTest, ::testing::ValuesIn(kFunctions),
                         [](const auto& test) { return std::string(test.param.name); });

std::string PowerFormula(long double a, long double b) {
  return fmt::format("({})^({})", Literal(a), Literal(b));
}

TEST(PowerAccuracyTest, CornerCases) {
  const struct {
    const char* name;
    long double a;
    long double b;
  } cases[] = {
      {"zero to the zero", 0.0L, 0.0L},
      {"zero to a positive", 0.0L, 3.0L},
      {"zero to a negative", 0.0L, -1.0L},
      {"zero to a negative fraction", 0.0L, -0.5L},
      {"negative zero to an odd power", -0.0L, 3.0L},
      {"negative zero to an odd negative power", -0.0L, -1.0L},
      {"negative zero to an even negative power", -0.0L, -2.0L},
      {"negative to a third", -8.0L, 1.0L / 3.0L},
      {"negative to the smallest subnormal", -2.0L, Limits::denorm_min()},
      {"negative to an odd power", -8.0L, 3.0L},
      {"negative to an even power", -2.0L, 64.0L},
      {"negative to a huge even power", -1.5L, 0x1p70L},
      {"minus one to the largest", -1.0L, Limits::max()},
      {"one to the largest", 1.0L, Limits::max()},
      {"two to the tenth", 2.0L, 10.0L},
      {"square root of two", 2.0L, 0.5L},
      {"ten to the 27th", 10.0L, 27.0L},
      {"ten to the -27th", 10.0L, -27.0L},
      {"odd 65-bit power, a tie", 8191.0L, 5.0L},
      {"two to the 16383rd", 2.0L, 16383.0L},
      {"two to the 16384th", 2.0L, 16384.0L},
      {"largest squared", Limits::max(), 2.0L},
      {"largest to the smallest", Limits::max(), Limits::denorm_min()},
      {"ten to the -4951st", 10.0L, -4951.0L},
      {"two to the least exponent", 2.0L, kLeast},
      {"two to one below the least exponent, a tie", 2.0L, kLeast - 1},
      {"two to just above that", 2.0L, Up(kLeast - 1)},
      {"two to just below that", 2.0L, Down(kLeast - 1)},
      {"below one to a half", Down(1.0L), 0.5L},
      {"below one to three halves", Down(1.0L), 1.5L},
      {"above one to a quarter", Up(1.0L), 0.25L},
      {"one plus 2^-32, squared: a tie", 1.0L + 0x1p-32L, 2.0L},
      {"smallest normal to the -1st", Limits::min(), -1.0L},
      {"smallest subnormal to the -1st", Limits::denorm_min(), -1.0L},
      {"a half to the largest", 0.5L, Limits::max()},
      {"two to the negative largest", 2.0L, -Limits::max()},
      {"above one to 2^64", Up(1.0L), 0x1p64L},
      {"below one to 2^65", Down(1.0L), 0x1p65L},
  };
  for (const auto& c : cases) {
    const std::string formula = PowerFormula(c.a, c.b);
    EXPECT_TRUE(SameResult(formula, Evaluate(formula), NearestPower(c.a, c.b))) << c.name;
  }
}

TEST(PowerAccuracyTest, RandomPoints) {
  const struct {
    Band base;
    Band exponent;
  } pairs[] = {
      {{0, -20, 20, 1}, {0, -70, 10, 0}},
      {{1, -64, -1, 0}, {0, 0, 70, 0}},  // near one, to large powers
      {{0, kLeast, kMost, 1}, {0, -70, 0, 0}},
      {{0, -10, 10, -1}, {0, -70, 10, 0}},  // negative: mostly invalid
  };
  std::mt19937_64 random(20240607);
  for (int i = 0; i < kRandomPoints; ++i) {
    const auto& pair = pairs[static_cast<std::size_t>(i) % std::size(pairs)];
    const long double a = Draw(random, pair.base);
    const long double b = Draw(random, pair.exponent);
    const std::string formula = PowerFormula(a, b);
    EXPECT_TRUE(SameResult(formula, Evaluate(formula), NearestPower(a, b)));
  }
  // Negative bases to whole powers.
  for (int i = 0; i < kRandomPoints / 4; ++i) {
    const long double a = Draw(random, {0, -10, 10, -1});
    const long double b = static_cast<long double>(static_cast<int>(random() % 601) - 300);
    const std::string formula = PowerFormula(a, b);
    EXPECT_TRUE(SameResult(formula, Evaluate(formula), NearestPower(a, b)));
  }
}

// The evaluator runs on several threads at once, and its top rung sets
// MPFR's exponent range for each evaluation: that range and MPFR's caches
// must belong to the thread. The same build of MPFR lies in MathFunc.
TEST(MpfrBuild, KeepsItsStatePerThread) {
  EXPECT_TRUE(mpfr_buildopt_tls_p());
}

// Every case lies within a binary128 unit of a halfway point, where rounding
// a binary128 result once more goes wrong half the time.
TEST(HalfwayAccuracyTest, ConstructedArgumentsRoundToTheNearest) {
  struct Count {
    int cases = 0;
    int wrong = 0;
  };
  std::map<std::string, Count> families;
  for (const halfway::Case& c : halfway::Generate()) {
    const Result nearest =
        c.function != nullptr ? NearestOf(c.function, c.a) : NearestPower(c.a, c.b);
    char x[40];
    std::snprintf(x, sizeof x, "%a", c.x);
    const std::string formula = c.formula + " at X = " + x;
    Count& count = families[c.family];
    ++count.cases;
    const auto same = SameResult(formula, Evaluate(c.formula, c.x), nearest);
    if (!same) ++count.wrong;
    EXPECT_TRUE(same) << c.family;
  }
  // Every construction must keep finding its cases, or it hunts no more.
  for (const char* family : {"Sin near 0, double argument",
                             "Sin near 0, argument X / 3",
                             "Tan near 0, double argument",
                             "Tan near 0, argument X / 3",
                             "ArcSin near 0, double argument",
                             "ArcSin near 0, argument X / 3",
                             "ArcTan near 0, double argument",
                             "ArcTan near 0, argument X / 3",
                             "Sinh near 0, double argument",
                             "Sinh near 0, argument X / 3",
                             "Tanh near 0, double argument",
                             "Tanh near 0, argument X / 3",
                             "Cos near 0, double argument",
                             "Cos near 0, argument X / 3",
                             "Cosh near 0, double argument",
                             "Cosh near 0, argument X / 3",
                             "Exp near 0",
                             "Ln near 1",
                             "^ near 1",
                             "whole powers",
                             "whole powers below the normal range"}) {
    EXPECT_GT(families[family].cases, 0) << family;
  }
  for (const auto& [family, count] : families) {
    std::printf("%-44s %5d cases, %d wrongly rounded\n", family.c_str(), count.cases, count.wrong);
  }
}

}  // namespace
