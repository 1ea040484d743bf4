// SPDX-License-Identifier: MIT
// The analysis against the output played clock by clock and transformed
// over its whole period: every spur, the SFDR, the SNR and where the
// strongest spurs lie. For a 2^k-entry table that is the exact method's
// proof; a table of another length goes through that transform itself,
// the accumulator stepped in its own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "analysis/Dds.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using testing::OneSidedPowers;
using testing::PlayedPeriod;
using testing::RandomTable;
using testing::SineTable;

// The transforms round to about 1e-16 of the largest bin, log2 P times over.
// A spur 120 dB below the fundamental (1e-12 in power, 1e-6 in amplitude)
// then still has every power within 1e-9 of itself on both sides (the
// error's share of its power is about 2 * 1e-16 * 24 / 1e-6 ~ 5e-9 at
// worst, far less in practice); below that the two may only differ by as
// much in absolute terms.
constexpr double kFloor = 1e-12;
constexpr double kRelative = 1e-9;

std::vector<std::int32_t> Sawtooth(std::size_t n) {
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < n; ++k) values.push_back(static_cast<std::int32_t>(k * 4000 / n));
  return values;
}

std::vector<std::int32_t> Square(std::size_t n) {
  std::vector<std::int32_t> values(n, 1000);
  std::fill(values.begin() + static_cast<std::ptrdiff_t>(n / 2), values.end(), -1000);
  return values;
}

struct ExactCase {
  const char* name;
  std::function<std::vector<std::int32_t>()> table;
  int accumulator_bits;
  std::uint64_t step;
};

// The bin of harmonic h of the tone, h W' mod P folded into 0 .. P/2; P
// divides 2^64, so arithmetic modulo 2^64 keeps the remainder.
std::uint64_t FoldedBin(std::int64_t h, std::uint64_t odd_step, std::uint64_t period) {
  const std::uint64_t m = static_cast<std::uint64_t>(h) * odd_step % period;
  return std::min(m, period - m);
}

class DdsExactTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(DdsExactTest, EverySpurIsTheFullPeriodTransforms) {
  const ExactCase& c = GetParam();
  const std::vector<std::int32_t> table = c.table();
  const std::vector<double> oracle =
      OneSidedPowers(PlayedPeriod(table, c.accumulator_bits, c.step));
  const std::uint64_t period = 2 * (oracle.size() - 1);
  const std::uint64_t odd_step = c.step >> std::countr_zero(c.step);
  const std::uint64_t fundamental_bin = std::min(odd_step, period - odd_step);
  const double fundamental = oracle[fundamental_bin];

  DdsAnalysisOptions options;
  options.spurs = static_cast<std::size_t>(std::min<std::uint64_t>(period / 2, 5000));
  const DdsResult result = AnalyseDds({1e6, c.accumulator_bits, c.step}, table, options);
  ASSERT_TRUE(std::holds_alternative<DdsFigures>(result));
  const DdsFigures& figures = std::get<DdsFigures>(result);
  EXPECT_EQ(std::uint64_t{1} << figures.period_bits, period);
  EXPECT_EQ(figures.worst_case.has_value(), std::has_single_bit(table.size()));

  // Each listed spur, against the transform's bin.
  std::set<std::uint64_t> listed;
  double previous = std::numeric_limits<double>::infinity();
  const std::uint64_t reached = std::min<std::uint64_t>(table.size(), period);
  std::set<std::uint64_t> harmonic_bins;
  for (std::uint64_t h = 2; h <= reached / 2; ++h) {
    harmonic_bins.insert(FoldedBin(static_cast<std::int64_t>(h), odd_step, period));
  }
  for (const DdsSpur& spur : figures.spurs) {
    SCOPED_TRACE("bin " + std::to_string(spur.bin));
    ASSERT_GE(spur.bin, 1u);
    ASSERT_LE(spur.bin, period / 2);
    EXPECT_NE(spur.bin, fundamental_bin);
    EXPECT_TRUE(listed.insert(spur.bin).second);
    EXPECT_LE(spur.level_dbc, previous);
    previous = spur.level_dbc;
    EXPECT_EQ(spur.frequency_hz, 1e6 * static_cast<double>(spur.bin) / static_cast<double>(period));
    const double ours = fundamental * std::pow(10.0, spur.level_dbc / 10);
    const double theirs = oracle[spur.bin];
    if (std::max(ours, theirs) >= kFloor * fundamental) {
      EXPECT_NEAR(ours / theirs, 1, kRelative);
    } else {
      EXPECT_NEAR(ours, theirs, kRelative * kFloor * fundamental);
    }
    if (spur.source == SpurSource::kTableHarmonic) {
      EXPECT_LE(std::abs(spur.harmonic), static_cast<std::int64_t>(reached / 2));
      EXPECT_EQ(spur.bin, FoldedBin(spur.harmonic, odd_step, period));
    } else {
      EXPECT_FALSE(harmonic_bins.contains(spur.bin));
    }
  }
  // Every spur above the floor is listed when the list reaches below it.
  if (figures.spurs.size() < options.spurs ||
      figures.spurs.back().level_dbc < 10 * std::log10(kFloor)) {
    for (std::uint64_t m = 1; m <= period / 2; ++m) {
      if (m != fundamental_bin && oracle[m] >= 2 * kFloor * fundamental) {
        EXPECT_TRUE(listed.contains(m)) << "bin " << m;
      }
    }
  }

  // The strongest spurs, in their places; the SFDR; the SNR.
  std::vector<double> others;
  double noise = 0;
  for (std::uint64_t m = 1; m <= period / 2; ++m) {
    if (m != fundamental_bin) {
      others.push_back(oracle[m]);
      noise += oracle[m];
    }
  }
  std::sort(others.begin(), others.end(), std::greater<>());
  for (std::size_t i = 0; i < std::min<std::size_t>(10, figures.spurs.size()); ++i) {
    if (others[i] >= kFloor * fundamental) {
      EXPECT_NEAR(oracle[figures.spurs[i].bin] / others[i], 1, kRelative) << "spur " << i;
    }
  }
  if (others.empty()) {
    EXPECT_EQ(figures.sfdr_db, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(figures.worst_spur_hz.has_value());
    EXPECT_TRUE(figures.spurs.empty());
  } else {
    EXPECT_NEAR(figures.sfdr_db, 10 * std::log10(fundamental / others[0]), 10 * kRelative);
    ASSERT_TRUE(figures.worst_spur_hz.has_value());
    ASSERT_FALSE(figures.spurs.empty());
    EXPECT_EQ(*figures.worst_spur_hz, figures.spurs[0].frequency_hz);
  }
  if (noise > 0) {
    EXPECT_NEAR(figures.snr_db, 10 * std::log10(fundamental / noise), 10 * kRelative);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DdsExactTest,
    ::testing::Values(
        // d <= 0: the accumulator reaches every entry or fewer, no truncation.
        ExactCase{"FewerClocksThanEntries", [] { return SineTable(256, 128, 127); }, 6, 1},
        ExactCase{"AsManyClocksAsEntries", [] { return RandomTable(256, 0, 255, 1); }, 8, 3},
        ExactCase{"TrailingZerosUntruncated", [] { return Sawtooth(64); }, 10, 3 << 4},
        // d > 0.
        ExactCase{"OneDroppedBit", [] { return SineTable(256, 0, 32767); }, 9, 77},
        ExactCase{"TruncatedSine", [] { return SineTable(256, 128, 127); }, 16, 3},
        ExactCase{"TruncatedRandomSigned", [] { return RandomTable(64, -2048, 2047, 2); }, 20,
                  0x9ABCD},
        ExactCase{"TrailingZerosTruncated", [] { return RandomTable(4096, 0, 4095, 3); }, 24,
                  0x12345 << 4},
        ExactCase{"OddSymmetricSquare", [] { return Square(32); }, 18, 0x1F3},
        ExactCase{"AboveHalfTheClock", [] { return Sawtooth(128); }, 14, (1 << 14) - 5},
        // W = 2^(A-1): two clocks a period, the tone at half the clock.
        ExactCase{"HalfTheClock", [] { return SineTable(256, 128, 127); }, 12, 1 << 11},
        ExactCase{"TwoEntries",
                  [] {
                    return std::vector<std::int32_t>{200, 20};
                  },
                  10, 5},
        ExactCase{"TwoEntriesTwoClocks",
                  [] {
                    return std::vector<std::int32_t>{-7, 9};
                  },
                  1, 1},
        ExactCase{"Period2To24", [] { return RandomTable(1024, -32768, 32767, 4); }, 24, 0x5A5A5B},
        // No power of two.
        ExactCase{"HundredEntries", [] { return SineTable(100, 0, 2047); }, 14, 77},
        ExactCase{"ThreeEntries",
                  [] {
                    return std::vector<std::int32_t>{5, -1, 9};
                  },
                  6, 5 << 1},
        ExactCase{"ThousandEntriesTruncated", [] { return RandomTable(1000, 0, 255, 8); }, 20,
                  0xABCDF}),
    testsupport::RowName());

}  // namespace
}  // namespace analysis
