// SPDX-License-Identifier: MIT
// The figures from the FFT against a DFT summed term by term, and against
// what theory gives for a sine's rounding and a sampled square wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "DirectDft.h"
#include "analysis/Figures.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using testing::DirectDecibels;
using testing::DirectPower;

// A table as a generator would make it: the formula's values rounded to the
// nearest step and limited to the range.
struct Table {
  formats::TableShape shape;
  std::vector<std::int32_t> values;
  std::vector<long double> formula;
};

Table MakeTable(const formats::TableShape& shape,
                const std::function<long double(std::size_t)>& f) {
  Table table{shape, {}, {}};
  for (std::size_t k = 0; k < shape.samples; ++k) {
    const long double y = f(k);
    table.formula.push_back(y);
    const long double limited = std::clamp<long double>(y, shape.Lowest(), shape.Highest());
    table.values.push_back(static_cast<std::int32_t>(std::nearbyint(limited)));
  }
  return table;
}

long double Angle(std::size_t k, std::size_t n) {
  return 2 * std::numbers::pi_v<long double> * static_cast<long double>(k) /
         static_cast<long double>(n);
}

// A full-scale sine: its peaks at the ends of the range.
Table FullScaleSine(const formats::TableShape& shape) {
  const long double middle = (static_cast<long double>(shape.Highest()) + shape.Lowest()) / 2;
  const long double amplitude = (static_cast<long double>(shape.Highest()) - shape.Lowest()) / 2;
  return MakeTable(shape, [&](std::size_t k) {
    return middle + amplitude * std::sin(static_cast<double>(Angle(k, shape.samples)));
  });
}

// The spectral figures summed term by term.
struct DirectFigures {
  double fundamental, thd_db, sfdr_db, quantization_sfdr_db;
};

DirectFigures Direct(const Table& table) {
  const std::size_t n = table.values.size();
  std::vector<long double> t(n), e(n);
  for (std::size_t k = 0; k < n; ++k) {
    t[k] = table.values[k];
    e[k] = t[k] -
           std::clamp<long double>(table.formula[k], table.shape.Lowest(), table.shape.Highest());
  }
  const std::vector<long double> p = DirectPower(t), q = DirectPower(e);
  long double sum = 0, largest = 0, largest_error = 0;
  for (std::size_t m = 2; m < p.size(); ++m) {
    sum += p[m];
    largest = std::max(largest, p[m]);
    largest_error = std::max(largest_error, q[m]);
  }
  return {2 * std::sqrt(static_cast<double>(p[1])) / static_cast<double>(n),
          DirectDecibels(sum / p[1]), DirectDecibels(p[1] / largest),
          DirectDecibels(p[1] / largest_error)};
}

// Both transforms lose about a unit of double precision (1.1e-16) per stage
// relative to the largest bin; the smallest bin a figure rests on is the
// largest spur of a 16-bit sine, about 2^-16 / sqrt(N) = 2.4e-7 of the
// fundamental's amplitude, so its power is off by at most ~2 * 12 * 1.1e-16 /
// 2.4e-7 = 1.1e-8 relatively: 5e-8 dB. A 24-bit sine's spur is 256 times
// smaller, where that worst case would allow 1.2e-5 dB; the stages' errors do
// not all add in one direction, and the 24-bit rows come within 1.6e-8 dB,
// in double arithmetic that is the same on every x86-64. The sums behind THD
// and SNR are far above that.
constexpr double kDecibelBound = 1e-7;

// Infinite figures (no rounding error at all) are infinite in both.
void ExpectSameDecibels(double figure, double direct) {
  if (std::isfinite(direct)) {
    EXPECT_NEAR(figure, direct, kDecibelBound);
  } else {
    EXPECT_EQ(figure, direct);
  }
}

void ExpectMatchesDirect(const Table& table) {
  const TableFigures figures = AnalyseTable(table.shape, table.values, table.formula);
  const DirectFigures direct = Direct(table);
  EXPECT_NEAR(figures.fundamental, direct.fundamental, 1e-12 * direct.fundamental);
  ExpectSameDecibels(figures.thd_db, direct.thd_db);
  ExpectSameDecibels(figures.sfdr_db, direct.sfdr_db);
  ExpectSameDecibels(figures.quantization_sfdr_db, direct.quantization_sfdr_db);
}

struct SineCase {
  const char* name;
  formats::TableShape shape;
};

class FullScaleSineTest : public ::testing::TestWithParam<SineCase> {};

TEST_P(FullScaleSineTest, MatchesTheDirectDftAndTheoryOfRounding) {
  const Table table = FullScaleSine(GetParam().shape);
  ExpectMatchesDirect(table);
  const TableFigures figures = AnalyseTable(table.shape, table.values, table.formula);
  // Rounding noise of a full-scale sine: 6.02 B + 1.76 dB, within what a
  // finite, periodic error departs from a uniform one.
  EXPECT_NEAR(figures.quantization_snr_db, 6.02 * table.shape.bits + 1.76, 0.5);
  EXPECT_LE(figures.max_error_lsb, 0.5);
  EXPECT_EQ(figures.clamped, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FullScaleSineTest,
                         ::testing::Values(SineCase{"N4096B8", {4096, 8, false}},
                                           SineCase{"N4096B12", {4096, 12, false}},
                                           SineCase{"N4096B16", {4096, 16, false}},
                                           SineCase{"N4096B16Signed", {4096, 16, true}},
                                           SineCase{"N4096B24", {4096, 24, false}},
                                           SineCase{"N4096B24Signed", {4096, 24, true}},
                                           // Prime lengths and a length with a large prime
                                           // factor: the chirp transform.
                                           SineCase{"N4093B12", {4093, 12, false}},
                                           SineCase{"N4094B12", {4094, 12, true}},
                                           SineCase{"N1000B10", {1000, 10, false}}),
                         testsupport::RowName());

// A sampled square of +-A, N even: for odd m, T_m = 2A sum_(k < N/2) w^(km)
// = 4A / (1 - w^m), so P_m = 4A^2 / sin^2(pi m / N); even m give 0. Over odd
// m in 1 .. N-1, sum csc^2(pi m / N) = (N^2 - 1)/3 - ((N/2)^2 - 1)/3 = N^2/4;
// bins m and N - m are equal, so bins 1 .. N/2 hold half of it, plus half of
// csc^2(pi/2) = 1 when N/2 itself is odd.
TEST(SquareWaveTest, HarmonicsFollowTheSampledSquare) {
  for (const std::size_t n : {std::size_t{256}, std::size_t{4096}, std::size_t{250}}) {
    SCOPED_TRACE(n);
    const formats::TableShape shape{n, 8, true};
    const Table table = MakeTable(shape, [n](std::size_t k) { return k < n / 2 ? 127 : -127; });
    ExpectMatchesDirect(table);
    const TableFigures figures = AnalyseTable(shape, table.values, table.formula);
    const long double s1 = std::sin(std::numbers::pi / static_cast<double>(n));
    const long double s3 = std::sin(3 * std::numbers::pi / static_cast<double>(n));
    const long double odd_sum =
        static_cast<long double>(n * n) / 8 + ((n / 2) % 2 == 1 ? 0.5L : 0.0L);
    EXPECT_NEAR(figures.thd_db, DirectDecibels((odd_sum - 1 / (s1 * s1)) * s1 * s1), 1e-9);
    EXPECT_NEAR(figures.sfdr_db, DirectDecibels(s3 * s3 / (s1 * s1)), 1e-9);
    EXPECT_NEAR(figures.fundamental,
                static_cast<double>(4 * 127 / (static_cast<long double>(n) * s1)), 1e-9);
    EXPECT_EQ(figures.dc, 0);
    // No rounding at all: nothing for the rounding figures to measure.
    EXPECT_EQ(figures.max_error_lsb, 0);
    EXPECT_EQ(figures.quantization_snr_db, std::numeric_limits<double>::infinity());
    EXPECT_EQ(figures.quantization_sfdr_db, std::numeric_limits<double>::infinity());
  }
}

TEST(ClampedTest, CountsTheSamplesBeyondTheRangeAndMeasuresFromTheLimit) {
  const formats::TableShape shape{256, 8, true};
  // A quarter beyond full scale: the peaks are cut.
  const Table table = MakeTable(shape, [](std::size_t k) {
    return 1.25L * 127 * std::sin(static_cast<double>(Angle(k, 256)));
  });
  const TableFigures figures = AnalyseTable(shape, table.values, table.formula);
  std::size_t beyond = 0;
  for (const long double y : table.formula) beyond += y > 127 || y < -128;
  EXPECT_EQ(figures.clamped, beyond);
  EXPECT_GT(figures.clamped, 0u);
  // Measured from the limit, not from the formula.
  EXPECT_LE(figures.max_error_lsb, 0.5);
  ExpectMatchesDirect(table);
}

// A table that repeats one period P times holds the one period's spectrum in
// every P-th bin and nothing between: measured against its strongest bin,
// its figures are the one period's.
TEST(SeveralPeriodsTest, FiguresAreThoseOfOnePeriod) {
  struct Row {
    const char* name;
    formats::TableShape one;  // the period's shape
    std::size_t periods;
  };
  const Row rows[] = {
      {"two periods of 256, 8 bits", {256, 8, false}, 2},
      {"three periods of 1000, 12 bits signed", {1000, 12, true}, 3},
      {"five periods of 64, 16 bits", {64, 16, false}, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Table one = FullScaleSine(row.one);
    Table repeated{{row.one.samples * row.periods, row.one.bits, row.one.is_signed}, {}, {}};
    for (std::size_t p = 0; p < row.periods; ++p) {
      repeated.values.insert(repeated.values.end(), one.values.begin(), one.values.end());
      repeated.formula.insert(repeated.formula.end(), one.formula.begin(), one.formula.end());
    }
    const TableFigures expected = AnalyseTable(one.shape, one.values, one.formula);
    const TableFigures figures = AnalyseTable(repeated.shape, repeated.values, repeated.formula);
    EXPECT_EQ(expected.periods, 1u);
    EXPECT_EQ(figures.periods, row.periods);
    EXPECT_NEAR(figures.fundamental, expected.fundamental, 1e-12 * expected.fundamental);
    ExpectSameDecibels(figures.thd_db, expected.thd_db);
    ExpectSameDecibels(figures.sfdr_db, expected.sfdr_db);
    ExpectSameDecibels(figures.quantization_snr_db, expected.quantization_snr_db);
    ExpectSameDecibels(figures.quantization_sfdr_db, expected.quantization_sfdr_db);
    EXPECT_EQ(figures.max_error_lsb, expected.max_error_lsb);
  }
}

// A silent table has no strongest component: one period, nothing to measure.
TEST(SeveralPeriodsTest, ASilentTableCountsOnePeriod) {
  const Table table = MakeTable({256, 8, false}, [](std::size_t) { return 100.0L; });
  const TableFigures figures = AnalyseTable(table.shape, table.values, table.formula);
  EXPECT_EQ(figures.periods, 1u);
  EXPECT_EQ(figures.fundamental, 0);
  EXPECT_TRUE(std::isnan(figures.sfdr_db));
}

// N = 2 and 3 have no bin above the fundamental: no harmonic distortion
// (-inf dB) and nothing to limit the spur-free range (+inf).
TEST(NoHarmonicsTest, TwoAndThreeSamplesGiveInfiniteFigures) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const std::size_t n : {std::size_t{2}, std::size_t{3}}) {
    SCOPED_TRACE(n);
    const Table table =
        MakeTable({n, 8, false}, [](std::size_t k) { return k == 0 ? 200.3L : 10.6L; });
    const TableFigures figures = AnalyseTable(table.shape, table.values, table.formula);
    EXPECT_EQ(figures.thd_db, -inf);
    EXPECT_EQ(figures.sfdr_db, inf);
    EXPECT_EQ(figures.quantization_sfdr_db, inf);
    EXPECT_TRUE(std::isfinite(figures.quantization_snr_db));
  }
}

TEST(DecibelsTest, LimitsOfARatio) {
  EXPECT_EQ(Decibels(1, 0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Decibels(0, 1), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Decibels(0, 0)));
  EXPECT_EQ(Decibels(100, 1), 20);
}

}  // namespace
}  // namespace analysis
