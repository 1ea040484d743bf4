// SPDX-License-Identifier: MIT
// Which samples a quarter-wave table keeps, the table rebuilt from them,
// and the first sample of a table that breaks the symmetry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/QuarterWave.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

// Checks the split of a periodic table into a midpoint and its first quarter, and the way back.
// The symmetric rows go through QuarterOf and then Rebuilt, which must return the very table that
// went in; the broken rows must come back as a refusal that carries the figures of the first
// sample at fault. The last tests hold the limits on the number of samples: counts that don't
// divide by four, and a table of 65536. QuarterOf returns a variant, so each test settles which
// alternative it holds before reading it.
struct SymmetricRow {
  const char* name;
  std::vector<std::int32_t> values;
  std::int32_t midpoint;
  std::vector<std::int32_t> quarter;
};

class QuarterWaveTest : public ::testing::TestWithParam<SymmetricRow> {};

TEST_P(QuarterWaveTest, KeepsSamplesOneToTheQuarterAndRebuildsTheTable) {
  const SymmetricRow& row = GetParam();
  const auto result = QuarterOf(row.values);
  // The message's std::get is evaluated only if the assertion fails; with a QuarterWave in the
  // variant it would throw.
  ASSERT_TRUE(std::holds_alternative<QuarterWave>(result))
      << "sample " << std::get<QuarterWaveRefusal>(result).sample;
  const QuarterWave& wave = std::get<QuarterWave>(result);
  EXPECT_EQ(wave.midpoint, row.midpoint);
  EXPECT_EQ(wave.quarter, row.quarter);
  EXPECT_EQ(Rebuilt(wave), row.values);
}

// FourSamples is the smallest case: one stored word, 9, and sample 3 is that word turned about the
// midpoint, 2 * 3 - 9 = -3.
INSTANTIATE_TEST_SUITE_P(
    Tables, QuarterWaveTest,
    ::testing::Values(
        // round(100 sin(2 pi k / 8)) and round(128 + 127 sin(2 pi k / 8)).
        SymmetricRow{"SignedSine", {0, 71, 100, 71, 0, -71, -100, -71}, 0, {71, 100}},
        SymmetricRow{"UnsignedSine", {128, 218, 255, 218, 128, 38, 1, 38}, 128, {218, 255}},
        SymmetricRow{"FourSamples", {3, 9, 3, -3}, 3, {9}},
        // A triangle, symmetric as a sine is.
        SymmetricRow{"Triangle",
                     {8, 10, 12, 14, 16, 14, 12, 10, 8, 6, 4, 2, 0, 2, 4, 6},
                     8,
                     {10, 12, 14, 16}}),
    testsupport::RowName());

// What a refusal must report: the index at fault, the value there, the value the symmetry asks
// for, the earlier index this comes from, and whether it was turned about the midpoint. In
// SecondHalf sample 6 holds 2; it mirrors sample 2, which is 255, so 2 * 128 - 255 = 1 was
// expected.
struct BrokenRow {
  const char* name;
  std::vector<std::int32_t> values;
  std::size_t sample;
  std::int32_t value, expected;
  std::size_t mirrored;
  bool turned;
};

class QuarterWaveBreakTest : public ::testing::TestWithParam<BrokenRow> {};

TEST_P(QuarterWaveBreakTest, NamesTheFirstSampleThatBreaksIt) {
  const BrokenRow& row = GetParam();
  const auto result = QuarterOf(row.values);
  ASSERT_TRUE(std::holds_alternative<QuarterWaveRefusal>(result));
  const QuarterWaveRefusal& refusal = std::get<QuarterWaveRefusal>(result);
  EXPECT_EQ(refusal.reason, QuarterWaveRefusal::Reason::kAsymmetric);
  EXPECT_EQ(refusal.sample, row.sample);
  EXPECT_EQ(refusal.value, row.value);
  EXPECT_EQ(refusal.expected, row.expected);
  EXPECT_EQ(refusal.mirrored, row.mirrored);
  EXPECT_EQ(refusal.turned, row.turned);
}

// SecondQuarter breaks twice, at sample 3 and again at sample 7 (39 for 38), so it also shows that
// the lower index is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Tables, QuarterWaveBreakTest,
    ::testing::Values(
        BrokenRow{"SecondQuarter", {128, 218, 255, 217, 128, 38, 1, 39}, 3, 217, 218, 1, false},
        BrokenRow{"SecondHalf", {128, 218, 255, 218, 128, 38, 2, 38}, 6, 2, 1, 2, true},
        BrokenRow{"Middle", {128, 218, 255, 218, 127, 38, 1, 38}, 4, 127, 128, 0, false},
        // 127.5 + 127.5 sin rounded: halves of the range meet at no whole number.
        BrokenRow{"UnevenMidpoint", {128, 218, 255, 218, 128, 37, 0, 37}, 5, 37, 38, 1, true},
        // A cosine is even about sample 0, not turned over.
        BrokenRow{"Cosine", {255, 128, 1, 128}, 2, 1, 255, 0, false}),
    testsupport::RowName());

TEST(QuarterWaveSamplesTest, NeedsAMultipleOfFour) {
  // Even counts that have a half but no whole quarter. The values are all zero, so asymmetry can't
  // be the cause and the reason has to be the count.
  for (const std::size_t n : {2u, 6u, 10u}) {
    const std::vector<std::int32_t> values(n, 0);
    const auto result = QuarterOf(values);
    ASSERT_TRUE(std::holds_alternative<QuarterWaveRefusal>(result));
    EXPECT_EQ(std::get<QuarterWaveRefusal>(result).reason, QuarterWaveRefusal::Reason::kSamples);
  }
}

// The largest table, a signed 16-bit sine whose halves mirror each other
// to the last sample.
TEST(QuarterWaveSamplesTest, LargestTableIsAQuarterOfItsSize) {
  constexpr std::size_t kSamples = 65536;
  std::vector<std::int32_t> values(kSamples);
  // One sine value goes to both k and N/2 - k, so the mirrored samples are equal by construction,
  // whatever sin rounds to. The bound is inclusive: at k = N/4 = 16384 both indices meet on the
  // peak.
  for (std::size_t k = 0; k <= kSamples / 4; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / kSamples;
    values[k] = values[kSamples / 2 - k] =
        static_cast<std::int32_t>(std::lround(32767 * std::sin(angle)));
  }
  // Starts at 1 because sample N/2 was already written as the mirror of sample 0. With a midpoint
  // of 0, turning a value over is plain negation.
  for (std::size_t k = 1; k < kSamples / 2; ++k) values[kSamples / 2 + k] = -values[k];
  const auto result = QuarterOf(values);
  ASSERT_TRUE(std::holds_alternative<QuarterWave>(result));
  EXPECT_EQ(std::get<QuarterWave>(result).quarter.size(), kSamples / 4);
  EXPECT_EQ(std::get<QuarterWave>(result).quarter.back(), 32767);
  EXPECT_EQ(Rebuilt(std::get<QuarterWave>(result)), values);
}

}  // namespace
}  // namespace analysis
