// SPDX-License-Identifier: MIT
// Accumulators up to 64 bits: spurs at the right bins where a product of
// bin and step overflows 64 bits, the same figures for the same period at
// any width, memory that does not grow with the width, the refusals and
// the progress of a long transform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "analysis/Dds.h"
#include "testsupport/NamedRows.h"

#ifndef _WIN32
#include "AllocationPeak.h"
#endif

namespace analysis {
namespace {

using testsupport::PrintTo;

using testing::RandomTable;
using testing::SineTable;

DdsFigures Analysed(const Synthesizer& dds, const std::vector<std::int32_t>& table,
                    std::size_t spurs) {
  DdsAnalysisOptions options;
  options.spurs = spurs;
  DdsResult result = AnalyseDds(dds, table, options);
  EXPECT_TRUE(std::holds_alternative<DdsFigures>(result));
  return std::get<DdsFigures>(std::move(result));
}

// A 64-bit accumulator with an odd step: the fundamental's strongest images
// lie at m' = N - 1 and N + 1, that is at bins (N -+ 1) W mod 2^64, folded.
TEST(DdsWidthTest, SpursOfA64BitAccumulatorLieAtTheirBins) {
  const std::vector<std::int32_t> table = SineTable(1024, 0, 32767);
  const std::uint64_t step = 0x9E3779B97F4A7C15;
  const DdsFigures figures = Analysed({1e8, 64, step}, table, 2);
  EXPECT_EQ(figures.period_bits, 64);
  EXPECT_EQ(DdsPeriodText(figures.period_bits), "18446744073709551616");
  ASSERT_EQ(figures.spurs.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // Unsigned arithmetic is modulo 2^64: m = m' W mod 2^64, folded.
    const std::uint64_t image = i == 0 ? 1023 : 1025;
    const std::uint64_t m = image * step;
    const std::uint64_t bin = m <= std::uint64_t{1} << 63 ? m : 0 - m;
    const DdsSpur& spur = figures.spurs[static_cast<std::size_t>(i)];
    EXPECT_EQ(spur.bin, bin);
    EXPECT_EQ(spur.source, SpurSource::kPhaseTruncation);
    EXPECT_EQ(spur.harmonic, i == 0 ? -1 : 1);  // m' = -1 + N and 1 + N
    // clock bin / 2^64 to the double's precision.
    const long double exact = 1e8L * static_cast<long double>(bin) / 18446744073709551616.0L;
    EXPECT_NEAR(spur.frequency_hz / static_cast<double>(exact), 1, 1e-15);
    EXPECT_NEAR(spur.level_dbc, -20 * std::log10(static_cast<double>(image)), 1e-6);
  }
}

// Only the period counts: W = W' 2^s on A bits plays as W' on A - s bits.
TEST(DdsWidthTest, TrailingZerosPlayAsANarrowerAccumulator) {
  const std::vector<std::int32_t> table = RandomTable(256, -2048, 2047, 9);
  const DdsFigures wide = Analysed({1e6, 64, std::uint64_t{0x9ABCD} << 44}, table, 20);
  const DdsFigures narrow = Analysed({1e6, 20, 0x9ABCD}, table, 20);
  EXPECT_EQ(wide.f_out_hz, narrow.f_out_hz);
  EXPECT_EQ(wide.period_bits, narrow.period_bits);
  EXPECT_EQ(wide.sfdr_db, narrow.sfdr_db);
  EXPECT_EQ(wide.snr_db, narrow.snr_db);
  ASSERT_EQ(wide.spurs.size(), narrow.spurs.size());
  for (std::size_t i = 0; i < wide.spurs.size(); ++i) {
    EXPECT_EQ(wide.spurs[i].bin, narrow.spurs[i].bin);
    EXPECT_EQ(wide.spurs[i].frequency_hz, narrow.spurs[i].frequency_hz);
    EXPECT_EQ(wide.spurs[i].level_dbc, narrow.spurs[i].level_dbc);
    EXPECT_EQ(wide.spurs[i].source, narrow.spurs[i].source);
    EXPECT_EQ(wide.spurs[i].harmonic, narrow.spurs[i].harmonic);
  }
}

#ifndef _WIN32
// The exact analysis keeps a few arrays of N entries, whatever A is: the
// same bytes at its peak for every width at which the same widths are
// looked at for the worst case (A >= k + 2), and twice as many for twice N.
TEST(DdsWidthTest, MemoryDoesNotGrowWithTheAccumulator) {
  const auto peak = [](std::size_t n, int accumulator_bits) {
    const std::vector<std::int32_t> table = SineTable(n, 0, 32767);
    const testing::AllocationPeak counted;
    Analysed({1e6, accumulator_bits, std::uint64_t{0x5555555555555555} >> (64 - accumulator_bits)},
             table, 100);
    return counted.Bytes();
  };
  const std::size_t at_14 = peak(4096, 14);
  for (const int accumulator_bits : {24, 32, 48, 64}) {
    EXPECT_EQ(peak(4096, accumulator_bits), at_14) << "A = " << accumulator_bits;
  }
  EXPECT_LT(at_14, 4096 * 200u);
  EXPECT_LT(peak(8192, 64), 2.1 * static_cast<double>(at_14));
}
#endif

struct RefusalRow {
  const char* name;
  Synthesizer dds;
  std::size_t samples;
  DdsRefusal::Reason reason;
  std::uint64_t largest_step = 0;
  int period_bits = 0;
};

class DdsRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(DdsRefusalTest, NamesItsReasonAndFigures) {
  const RefusalRow& row = GetParam();
  const std::optional<DdsRefusal> refusal = DdsRefusalFor(row.dds, row.samples);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->reason, row.reason);
  EXPECT_EQ(refusal->largest_step, row.largest_step);
  EXPECT_EQ(refusal->period_bits, row.period_bits);
  const std::vector<std::int32_t> table(row.samples, 1);
  const DdsResult result = AnalyseDds(row.dds, table, {});
  ASSERT_TRUE(std::holds_alternative<DdsRefusal>(result));
  EXPECT_EQ(std::get<DdsRefusal>(result).reason, row.reason);
}

using Reason = DdsRefusal::Reason;
INSTANTIATE_TEST_SUITE_P(
    Settings, DdsRefusalTest,
    ::testing::Values(
        RefusalRow{"ClockZero", {0, 8, 1}, 256, Reason::kClock},
        RefusalRow{"ClockNotANumber", {std::nan(""), 8, 1}, 256, Reason::kClock},
        RefusalRow{"AccumulatorZero", {1e6, 0, 1}, 256, Reason::kAccumulator},
        RefusalRow{"Accumulator65", {1e6, 65, 1}, 256, Reason::kAccumulator},
        RefusalRow{"StepZero", {1e6, 8, 0}, 256, Reason::kStep, 255},
        RefusalRow{"StepFullTurn", {1e6, 8, 256}, 256, Reason::kStep, 255},
        RefusalRow{"StepOf64Bits", {1e6, 64, 0}, 256, Reason::kStep, 0xFFFFFFFFFFFFFFFF},
        RefusalRow{"OneSample", {1e6, 8, 1}, 1, Reason::kSamples},
        // 1000 samples over 2^25 clocks: beyond the transform's bound.
        RefusalRow{
            "LongPeriodOfAnOddLength", {1e6, 32, 0x80}, 1000, Reason::kPeriodTooLong, 0, 25}),
    testsupport::RowName());

// At the bound itself, and for a power of two far beyond it: analysed.
TEST(DdsRefusalTest, PowerOfTwoTablesHaveNoBound) {
  EXPECT_FALSE(DdsRefusalFor({1e6, 64, 1}, 1024).has_value());
  EXPECT_FALSE(DdsRefusalFor({1e6, 64, 0xFFFFFFFFFFFFFFFF}, 2).has_value());
  EXPECT_FALSE(DdsRefusalFor({1e6, 24, 1}, 1000).has_value());
  EXPECT_TRUE(DdsRefusalFor({1e6, 25, 1}, 1000).has_value());
}

// A transform of 2^22 clocks reports its progress, rising to 1.
TEST(DdsProgressTest, LongTransformReportsRisingFractions) {
  std::vector<double> reported;
  DdsAnalysisOptions options;
  options.progress = [&](double done) { reported.push_back(done); };
  const std::vector<std::int32_t> table = SineTable(1000, 0, 100);
  ASSERT_TRUE(std::holds_alternative<DdsFigures>(AnalyseDds({1e6, 22, 1}, table, options)));
  ASSERT_GE(reported.size(), 4u);
  EXPECT_GT(reported.front(), 0);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.back(), 1);
}

}  // namespace
}  // namespace analysis
