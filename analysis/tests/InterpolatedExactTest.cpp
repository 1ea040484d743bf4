// SPDX-License-Identifier: MIT
// The interpolating synthesizer's analysis against its output played clock
// by clock in whole numbers, from the whole table or from the words of its
// quarters, and transformed over its whole period: the spurs, SFDR and SNR
// of a step, and the worst case over every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "InterpolatedOracle.h"
#include "analysis/Interpolation.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using namespace testing;  // the oracles and tables of DdsOracle.h and InterpolatedOracle.h

// As DdsExactTest: the transforms agree to 1e-9 of a line's power down to
// 120 dB below the fundamental, and to as much of that floor below it.
constexpr double kFloor = 1e-12;
constexpr double kRelative = 1e-9;

struct Synthesizer {
  std::vector<std::int32_t> table;
  bool quarter;
  int fraction_bits;
  int accumulator_bits;
};

// One period of the step, each sample worked out from T and D as the
// hardware holds them: whole, or the quarter's words T[1] .. T[N/4] and
// D[0] .. D[N/4 - 1] read by its address logic.
std::vector<double> PlayedByTheSynthesizer(const Synthesizer& s, std::uint64_t step) {
  const std::size_t n = s.table.size();
  const int table_bits = std::countr_zero(n);
  std::vector<std::int32_t> words(s.table.begin() + 1, s.table.begin() + 1 + n / 4);
  std::vector<std::int32_t> difference_words;
  for (std::size_t i = 0; i < n / 4; ++i) {
    difference_words.push_back(static_cast<std::int32_t>(WholeEntry(s.table, i).second));
  }
  return PlayedPeriodOf(s.accumulator_bits, step, [&](std::uint64_t phase) {
    return InterpolatedSample(
        table_bits, s.fraction_bits, s.accumulator_bits, phase, [&](std::size_t i) {
          return s.quarter ? QuarterWordsEntry(s.table[0], words, difference_words, i)
                           : WholeEntry(s.table, i);
        });
  });
}

struct OracleFigures {
  std::vector<double> power;  // one-sided, bins 0 .. P/2
  std::uint64_t fundamental_bin = 0;
  double sfdr_db = 0, snr_db = 0;  // NaN for silence, as the analysis gives them
};

OracleFigures Oracle(const Synthesizer& s, std::uint64_t step) {
  OracleFigures oracle;
  oracle.power = OneSidedPowers(PlayedByTheSynthesizer(s, step));
  const std::uint64_t period = 2 * (oracle.power.size() - 1);
  const std::uint64_t odd = step >> std::countr_zero(step);
  oracle.fundamental_bin = std::min(odd, period - odd);
  const double fundamental = oracle.power[oracle.fundamental_bin];
  double strongest = 0, noise = 0;
  for (std::uint64_t m = 1; m < oracle.power.size(); ++m) {
    if (m == oracle.fundamental_bin) continue;
    strongest = std::max(strongest, oracle.power[m]);
    noise += oracle.power[m];
  }
  const auto decibels = [&](double denominator) {
    if (fundamental == 0) {
      return denominator == 0 ? std::numeric_limits<double>::quiet_NaN()
                              : -std::numeric_limits<double>::infinity();
    }
    return denominator == 0 ? std::numeric_limits<double>::infinity()
                            : 10 * std::log10(fundamental / denominator);
  };
  oracle.sfdr_db = decibels(strongest);
  oracle.snr_db = decibels(noise);
  return oracle;
}

InterpolatedFigures Analysed(const Synthesizer& s, std::uint64_t step, std::size_t spurs) {
  DdsAnalysisOptions options;
  options.spurs = spurs;
  InterpolatedResult result =
      AnalyseInterpolated({1e6, s.accumulator_bits, step}, s.table, s.fraction_bits, options);
  EXPECT_TRUE(std::holds_alternative<InterpolatedFigures>(result));
  return std::get<InterpolatedFigures>(std::move(result));
}

struct StepRow {
  const char* name;
  Synthesizer synthesizer;
  std::uint64_t step;
};

class InterpolatedExactTest : public ::testing::TestWithParam<StepRow> {};

TEST_P(InterpolatedExactTest, EverySpurIsTheFullPeriodTransforms) {
  const StepRow& row = GetParam();
  const Synthesizer& s = row.synthesizer;
  if (s.quarter) {
    ASSERT_TRUE(std::holds_alternative<QuarterWave>(QuarterOf(s.table)));
  }
  const OracleFigures oracle = Oracle(s, row.step);
  const double fundamental = oracle.power[oracle.fundamental_bin];
  const InterpolatedFigures figures = Analysed(s, row.step, 30);

  std::vector<std::int64_t> differences;
  for (std::size_t i = 0; i < s.table.size(); ++i) {
    differences.push_back(WholeEntry(s.table, i).second);
  }
  EXPECT_EQ(figures.difference_bits, CountedWidth(differences));
  EXPECT_EQ(std::uint64_t{1} << figures.dds.period_bits, 2 * (oracle.power.size() - 1));
  EXPECT_NEAR(figures.dds.sfdr_db, oracle.sfdr_db, 10 * kRelative);
  EXPECT_NEAR(figures.dds.snr_db, oracle.snr_db, 10 * kRelative);
  ASSERT_FALSE(figures.dds.spurs.empty());
  for (const DdsSpur& spur : figures.dds.spurs) {
    SCOPED_TRACE("bin " + std::to_string(spur.bin));
    ASSERT_LT(spur.bin, oracle.power.size());
    EXPECT_NE(spur.bin, oracle.fundamental_bin);
    const double ours = fundamental * std::pow(10.0, spur.level_dbc / 10);
    const double theirs = oracle.power[spur.bin];
    if (std::max(ours, theirs) >= kFloor * fundamental) {
      EXPECT_NEAR(ours / theirs, 1, kRelative);
    } else {
      EXPECT_NEAR(ours, theirs, kRelative * kFloor * fundamental);
    }
  }
  // The list holds the strongest lines: none left out is stronger than its last.
  std::vector<double> others;
  for (std::uint64_t m = 1; m < oracle.power.size(); ++m) {
    if (m != oracle.fundamental_bin) others.push_back(oracle.power[m]);
  }
  std::sort(others.begin(), others.end(), std::greater<>());
  const double last = fundamental * std::pow(10.0, figures.dds.spurs.back().level_dbc / 10);
  if (figures.dds.spurs.size() < others.size()) {
    EXPECT_LE(others[figures.dds.spurs.size()], last * (1 + kRelative));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InterpolatedExactTest,
    ::testing::Values(
        // d <= 0: the period reaches at most every played entry.
        StepRow{"NoDroppedBits", {SineTable(64, 0, 2047), false, 4, 20}, std::uint64_t{43} << 10},
        StepRow{"FewerClocksThanPlayed",
                {SineTable(64, 0, 2047), false, 4, 20},
                std::uint64_t{5} << 13},
        StepRow{"NarrowerThanTheTable", {RandomTable(64, -1000, 1000, 1), false, 5, 5}, 3},
        StepRow{"FractionCutByTheAccumulator", {RandomTable(16, 0, 4095, 2), false, 8, 9}, 0x15},
        // d > 0.
        StepRow{"OneDroppedBit", {FormulaSine(64, 14, true), false, 4, 11}, 0x1F3},
        StepRow{"ManyDroppedBits", {FormulaSine(64, 16, false), false, 3, 16}, 0x3A5B},
        StepRow{"SignedRandom", {RandomTable(32, -30000, 30000, 3), false, 2, 14}, 0x1235},
        StepRow{"Accumulator40",
                {RandomTable(16, 0, 65535, 4), false, 6, 40},
                std::uint64_t{0xABCD} << 24},
        StepRow{"Accumulator64",
                {FormulaSine(256, 16, true), false, 4, 64},
                std::uint64_t{0x9E37} << 49},
        // From the quarters' words.
        StepRow{
            "QuarterSigned", {FormulaSine(64, 12, true), true, 5, 24}, std::uint64_t{0x7FF1} << 9},
        StepRow{"QuarterUnsigned",
                {FormulaSine(128, 18, false), true, 3, 32},
                std::uint64_t{0x3FFF} << 18},
        StepRow{"QuarterUndropped", {FormulaSine(32, 10, false), true, 6, 11}, 0x2D}),
    testsupport::RowName());

struct WorstRow {
  const char* name;
  Synthesizer synthesizer;
};

class InterpolatedWorstCaseTest : public ::testing::TestWithParam<WorstRow> {};

// Every step 1 .. 2^A - 1 played over its whole period: the lowest SFDR and
// SNR of them all, and the smallest step with that SFDR.
TEST_P(InterpolatedWorstCaseTest, IsTheLowestOverEveryStep) {
  const Synthesizer& s = GetParam().synthesizer;
  double lowest_sfdr = std::numeric_limits<double>::quiet_NaN(), lowest_snr = lowest_sfdr;
  std::uint64_t worst_step = 0;
  for (std::uint64_t step = 1; step < (std::uint64_t{1} << s.accumulator_bits); ++step) {
    const OracleFigures oracle = Oracle(s, step);
    if (!std::isnan(oracle.sfdr_db) &&
        (std::isnan(lowest_sfdr) || oracle.sfdr_db < lowest_sfdr - 1e-9)) {
      lowest_sfdr = oracle.sfdr_db;
      worst_step = step;
    }
    if (!std::isnan(oracle.snr_db) && !(oracle.snr_db >= lowest_snr)) lowest_snr = oracle.snr_db;
  }
  const InterpolatedFigures figures = Analysed(s, 1, 0);
  ASSERT_TRUE(figures.dds.worst_case.has_value());
  EXPECT_NEAR(figures.dds.worst_case->sfdr_db, lowest_sfdr, 1e-8);
  EXPECT_EQ(figures.dds.worst_case->sfdr_step, worst_step);
  EXPECT_NEAR(figures.dds.worst_case->snr_db, lowest_snr, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Synthesizers, InterpolatedWorstCaseTest,
    ::testing::Values(WorstRow{"TruncatedSine", {FormulaSine(16, 10, true), false, 3, 9}},
                      WorstRow{"TruncatedRandom", {RandomTable(8, 0, 255, 5), false, 2, 10}},
                      WorstRow{"QuarterSine", {FormulaSine(32, 12, false), true, 4, 10}},
                      WorstRow{"FractionCutByTheAccumulator",
                               {FormulaSine(16, 12, true), false, 8, 9}},
                      WorstRow{"NarrowerThanTheTable", {RandomTable(64, -50, 50, 6), false, 2, 5}}),
    testsupport::RowName());

// Beyond an exhaustive search: only a step's trailing zeros change its
// levels, and among the widths that drop bits the one that drops one is
// the worst, so the worst case is the lowest of the steps 2^s that drop at
// most two bits below the played table, each played over its period.
TEST(InterpolatedWorstCaseTest, IsTheLowestOfTheWidthsAtWideAccumulators) {
  for (const Synthesizer& s : {Synthesizer{FormulaSine(64, 16, true), false, 6, 64},
                               Synthesizer{RandomTable(16, -9000, 9000, 7), false, 4, 40},
                               Synthesizer{FormulaSine(128, 14, false), true, 3, 33}}) {
    SCOPED_TRACE("A = " + std::to_string(s.accumulator_bits));
    const int played_bits = std::countr_zero(s.table.size()) + s.fraction_bits;
    double lowest = std::numeric_limits<double>::infinity();
    std::uint64_t worst_step = 0;
    for (int period_bits = played_bits + 2; period_bits >= 1; --period_bits) {
      const std::uint64_t step = std::uint64_t{1} << (s.accumulator_bits - period_bits);
      const double sfdr = Oracle(s, step).sfdr_db;
      if (sfdr < lowest - 1e-9) {
        lowest = sfdr;
        worst_step = step;
      }
    }
    const InterpolatedFigures figures = Analysed(s, 0x12345, 0);
    ASSERT_TRUE(figures.dds.worst_case.has_value());
    EXPECT_NEAR(figures.dds.worst_case->sfdr_db, lowest, 1e-8);
    EXPECT_EQ(figures.dds.worst_case->sfdr_step, worst_step);
  }
}

}  // namespace
}  // namespace analysis
