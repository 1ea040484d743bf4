// SPDX-License-Identifier: MIT
// The interpolating synthesizer's tables: D and its width, the played table
// against the synthesizer's output at every phase, the quarters read back
// as the whole tables, the refusals, and the figures of the design that
// the documentation quotes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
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

InterpolationTables Whole(const std::vector<std::int32_t>& table) {
  auto tables = InterpolationTablesOf(table);
  EXPECT_TRUE(std::holds_alternative<InterpolationTables>(tables));
  return std::get<InterpolationTables>(std::move(tables));
}

std::vector<std::int32_t> Played(const InterpolationTables& tables, int fraction_bits,
                                 int accumulator_bits) {
  auto played = PlayedTable(tables, fraction_bits, accumulator_bits);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::int32_t>>(played));
  return std::get<std::vector<std::int32_t>>(std::move(played));
}

TEST(TwosComplementBitsTest, IsTheFewestBitsThatHoldTheValue) {
  struct Row {
    std::int64_t value;
    int bits;
  };
  for (const Row row : {Row{0, 1}, Row{-1, 1}, Row{1, 2}, Row{-2, 2}, Row{2, 3}, Row{127, 8},
                        Row{-128, 8}, Row{128, 9}, Row{-129, 9}, Row{(1 << 23) - 1, 24},
                        Row{-(1 << 23), 24}, Row{1 << 23, 25}, Row{-(1 << 23) - 1, 25}}) {
    EXPECT_EQ(TwosComplementBits(row.value), row.bits) << row.value;
    EXPECT_EQ(CountedWidth({row.value}), row.bits) << row.value;
  }
}

// A hand-worked table: D wraps, and the played values round r D / 2^F by
// the floor of the shifted sum, also where it is negative (-5 / 4 gives -2,
// where a quotient toward zero gives -1).
TEST(InterpolationTablesTest, DifferencesWrapAndPlayedValuesRoundByTheFloor) {
  const InterpolationTables tables = Whole({0, 10, 3, -4});
  EXPECT_EQ(tables.differences, (std::vector<std::int32_t>{10, -7, -7, 4}));
  EXPECT_EQ(tables.difference_bits, 5);
  EXPECT_EQ(Played(tables, 2, 32),
            (std::vector<std::int32_t>{0, 3, 5, 8, 10, 8, 7, 5, 3, 1, 0, -2, -4, -3, -2, -1}));
}

struct PhaseRow {
  const char* name;
  std::vector<std::int32_t> table;
  int fraction_bits, accumulator_bits;
  int played_bits;
};

class PlayedTableTest : public ::testing::TestWithParam<PhaseRow> {};

// Every phase of the accumulator: the synthesizer's output, worked out in
// whole numbers, is the played table's entry that a plain synthesizer
// behind the same accumulator reads, (phase 2^played_bits) >> A.
TEST_P(PlayedTableTest, IsWhatTheSynthesizerPutsOutAtEveryPhase) {
  const PhaseRow& row = GetParam();
  const std::vector<std::int32_t> played =
      Played(Whole(row.table), row.fraction_bits, row.accumulator_bits);
  ASSERT_EQ(played.size(), std::size_t{1} << row.played_bits);
  EXPECT_EQ(PlayedBits(row.table.size(), row.fraction_bits, row.accumulator_bits), row.played_bits);
  const int table_bits = std::countr_zero(row.table.size());
  for (std::uint64_t phase = 0; phase < (std::uint64_t{1} << row.accumulator_bits); ++phase) {
    const std::int64_t sample =
        InterpolatedSample(table_bits, row.fraction_bits, row.accumulator_bits, phase,
                           [&](std::size_t i) { return WholeEntry(row.table, i); });
    const std::uint64_t entry = (phase << row.played_bits) >> row.accumulator_bits;
    ASSERT_EQ(played[entry], sample) << "phase " << phase;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Accumulators, PlayedTableTest,
    ::testing::Values(
        // A < k: every other entry of T; A = k: T.
        PhaseRow{"NarrowerThanTheTable", RandomTable(64, -500, 500, 1), 4, 5, 6},
        PhaseRow{"AsWideAsTheTable", RandomTable(64, -500, 500, 2), 4, 6, 6},
        // k < A < k + F: the F - (A - k) missing bits of r are zero.
        PhaseRow{"FewerBitsThanTheFraction", RandomTable(16, 0, 4095, 3), 7, 9, 9},
        PhaseRow{"AllOfTheFraction", SineTable(32, 0, 2047), 5, 10, 10},
        // A > k + F: the bits below r are dropped.
        PhaseRow{"BitsBelowTheFraction", SineTable(16, 128, 127), 3, 12, 7},
        PhaseRow{"LargeDifferences", {-4194304, 4194303, 0, 5}, 16, 18, 18}),
    testsupport::RowName());

// F beyond A - k plays what A - k plays (Interpolation.h), and the step of
// 2^(F - j) entries of F's played table plays j's: the design's bound.
TEST(PlayedTableTest, FewerFractionBitsPlayEveryFewerEntry) {
  const InterpolationTables tables = Whole(RandomTable(32, -100000, 100000, 4));
  const std::vector<std::int32_t> finest = Played(tables, 11, 64);
  for (int j = 1; j <= 11; ++j) {
    SCOPED_TRACE("F = " + std::to_string(j));
    const std::vector<std::int32_t> played = Played(tables, j, 64);
    for (std::size_t e = 0; e < played.size(); ++e) {
      ASSERT_EQ(played[e], finest[e << (11 - j)]) << e;
    }
    EXPECT_EQ(Played(tables, 16, 5 + j), played);
  }
}

struct QuarterRow {
  const char* name;
  std::vector<std::int32_t> table;
  int difference_bits;
};

class QuarterTablesTest : public ::testing::TestWithParam<QuarterRow> {};

// The quarter's words: T[1] .. T[N/4] and D[0] .. D[N/4 - 1]; read by the
// synthesizer's address logic they give every T[i] and D[i], and the
// quarter plays the whole table's played table.
TEST_P(QuarterTablesTest, ReadBackAsTheWholeTables) {
  const QuarterRow& row = GetParam();
  const std::size_t n = row.table.size();
  const auto wave = QuarterOf(row.table);
  ASSERT_TRUE(std::holds_alternative<QuarterWave>(wave));
  auto quarters = QuarterInterpolationTablesOf(std::get<QuarterWave>(wave));
  ASSERT_TRUE(std::holds_alternative<QuarterInterpolationTables>(quarters));
  const QuarterInterpolationTables& quarter = std::get<QuarterInterpolationTables>(quarters);
  const InterpolationTables whole = Whole(row.table);

  ASSERT_EQ(quarter.differences.size(), n / 4);
  std::vector<std::int64_t> all_differences;
  for (std::size_t i = 0; i < n; ++i) {
    const Entry expected = WholeEntry(row.table, i);
    all_differences.push_back(expected.second);
    if (i < n / 4) {
      EXPECT_EQ(quarter.differences[i], expected.second) << i;
      EXPECT_EQ(quarter.table.quarter[i], row.table[i + 1]) << i;
    }
    EXPECT_EQ(
        QuarterWordsEntry(quarter.table.midpoint, quarter.table.quarter, quarter.differences, i),
        expected)
        << i;
    const TableEntry entry = QuarterEntry(quarter, i);
    EXPECT_EQ(Entry(entry.value, entry.difference), expected) << i;
  }
  EXPECT_EQ(CountedWidth(all_differences), row.difference_bits);
  EXPECT_EQ(whole.difference_bits, row.difference_bits);
  EXPECT_EQ(quarter.difference_bits, row.difference_bits);
  for (const int fraction_bits : {1, 4}) {
    for (const int accumulator_bits : {3, 20}) {
      EXPECT_EQ(std::get<std::vector<std::int32_t>>(
                    PlayedTable(quarter, fraction_bits, accumulator_bits)),
                Played(whole, fraction_bits, accumulator_bits));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, QuarterTablesTest,
    ::testing::Values(QuarterRow{"SignedSine", FormulaSine(64, 12, true), 9},
                      QuarterRow{"UnsignedSine", FormulaSine(256, 18, false), 13},
                      QuarterRow{"FourEntries", {3, 9, 3, -3}, 4},
                      // Dq = {-8, 0} fits 4 bits, but the second quarter reads 8.
                      QuarterRow{"NegatedDifferenceIsWider", {0, -8, -8, -8, 0, 8, 8, 8}, 5},
                      QuarterRow{
                          "Triangle", {8, 10, 12, 14, 16, 14, 12, 10, 8, 6, 4, 2, 0, 2, 4, 6}, 3}),
    testsupport::RowName());

TEST(InterpolationRefusalTest, GivesTheReasonAndItsFigures) {
  using Reason = InterpolationRefusal::Reason;
  const auto refusal_for = [](std::size_t samples, int fraction_bits, int accumulator_bits) {
    return InterpolationRefusalFor(samples, fraction_bits, accumulator_bits);
  };
  EXPECT_EQ(refusal_for(64, 0, 32)->reason, Reason::kFractionBits);
  EXPECT_EQ(refusal_for(64, 17, 32)->fraction_bits, 17);
  EXPECT_EQ(refusal_for(96, 4, 32)->reason, Reason::kSamples);
  EXPECT_EQ(refusal_for(1, 4, 32)->samples, 1u);
  // 2^12 entries and 13 fraction bits play 2^25 entries, or 2^24 at A = 24.
  const auto too_large = refusal_for(4096, 13, 32);
  ASSERT_TRUE(too_large.has_value());
  EXPECT_EQ(too_large->reason, Reason::kPlayedTooLarge);
  EXPECT_EQ(too_large->played_bits, 25);
  EXPECT_FALSE(refusal_for(4096, 13, 24).has_value());
  EXPECT_FALSE(refusal_for(65536, 16, 16).has_value());

  // A 24-bit unsigned table whose first difference needs 25 bits.
  const auto wide = InterpolationTablesOf(std::vector<std::int32_t>{0, 16777215, 16777215, 0});
  ASSERT_TRUE(std::holds_alternative<InterpolationRefusal>(wide));
  const InterpolationRefusal& refusal = std::get<InterpolationRefusal>(wide);
  EXPECT_EQ(refusal.reason, Reason::kDifferenceTooWide);
  EXPECT_EQ(refusal.sample, 0u);
  EXPECT_EQ(refusal.difference, 16777215);
  EXPECT_EQ(refusal.difference_bits, 25);
  // Its quarter reads the same difference negated: -2^23 fits 24 bits, 2^23 not.
  const auto wide_quarter = QuarterInterpolationTablesOf(QuarterWave{0, {-8388608}});
  ASSERT_TRUE(std::holds_alternative<InterpolationRefusal>(wide_quarter));
  EXPECT_EQ(std::get<InterpolationRefusal>(wide_quarter).difference_bits, 25);

  const Synthesizer dds{1e6, 32, 1};
  EXPECT_TRUE(std::holds_alternative<DdsRefusal>(
      AnalyseInterpolated({1e6, 32, 0}, SineTable(64, 0, 100), 4, {})));
  EXPECT_TRUE(std::holds_alternative<InterpolationRefusal>(
      AnalyseInterpolated(dds, SineTable(64, 0, 100), 17, {})));
  EXPECT_TRUE(std::holds_alternative<InterpolationRefusal>(
      AnalyseInterpolated(dds, std::vector<std::int32_t>{0, 16777215, 16777215, 0}, 4, {})));
}

// 1024 entries of 18 bits (the command line's 128 + 127 Sin (X) in 18
// bits), 9 fraction bits: every step of a 32-bit accumulator keeps 110.47
// dB, the level of the fundamental's image at one bit dropped below the
// 2^19 played entries, tan(pi / 2^20), at the step 2^(32 - 20).
TEST(InterpolatedHeadlineTest, KeepsEveryStepAbove110Decibels) {
  const std::vector<std::int32_t> table = FormulaSine(1024, 18, false);
  const InterpolatedResult result = AnalyseInterpolated({50e6, 32, 85899346}, table, 9, {});
  ASSERT_TRUE(std::holds_alternative<InterpolatedFigures>(result));
  const InterpolatedFigures& figures = std::get<InterpolatedFigures>(result);
  EXPECT_EQ(figures.difference_bits, 11);
  EXPECT_EQ(figures.played_bits, 19);
  EXPECT_EQ(InterpolationRomBits(1024, 18, 11, false), 29696u);
  EXPECT_EQ(InterpolationRomBits(1024, 18, 11, true), 7424u);
  ASSERT_TRUE(figures.dds.worst_case.has_value());
  EXPECT_NEAR(figures.dds.worst_case->sfdr_db,
              -20 * std::log10(std::tan(std::numbers::pi / (1 << 20))), 1e-9);
  EXPECT_EQ(figures.dds.worst_case->sfdr_step, 4096u);
}

}  // namespace
}  // namespace analysis
