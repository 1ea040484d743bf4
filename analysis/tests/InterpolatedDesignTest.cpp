// SPDX-License-Identifier: MIT
// The interpolating synthesizer's design against an exhaustive search of
// its own: every N, B and F of a small space analysed exactly, the design
// with the fewest ROM bits that meets the target taken from them all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DdsOracle.h"
#include "InterpolatedOracle.h"
#include "analysis/InterpolatedDesign.h"
#include "analysis/Interpolation.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using testing::CountedWidth;
using testing::FormulaSine;
using testing::WholeEntry;

// Both searches get these limits, the exhaustive one in its loops and the design through its
// request, so they cover the same space. A whole space holds at most 6 lengths x 10 widths x 16
// values of F = 960 candidates, few enough to analyse them all.
constexpr std::size_t kLargestSamples = 64;
constexpr int kLargestBits = 10;

// All three fields form the key of the cache in AllCandidates. A further field that changes a
// table or its figures has to join that key, or two spaces would share one list.
struct Space {
  bool is_signed;
  bool quarter;
  int accumulator_bits;
};

// One table at one F. The F values of a table repeat its difference_bits and rom_bits, since
// neither depends on F; only the worst case can differ.
struct Exhaustive {
  std::size_t samples;
  int bits, fraction_bits, difference_bits;
  std::uint64_t rom_bits;
  DdsWorstCase worst;
};

// Both the exhaustive search and the design's callback take their tables from here, which is what
// allows their figures to be compared for equality.
std::vector<std::int32_t> Make(const Space& space, std::size_t samples, int bits) {
  return FormulaSine(samples, bits, space.is_signed);
}

// QuarterOf answers with a variant; any alternative but QuarterWave means that the table can't be
// rebuilt from its quarter.
bool Symmetric(const std::vector<std::int32_t>& table) {
  return std::holds_alternative<QuarterWave>(QuarterOf(table));
}

// Every candidate of the space, in no order the design shares: each table
// made, its D counted out, every F analysed as AnalyseInterpolated does.
const std::vector<Exhaustive>& AllCandidates(const Space& space) {
  // Kept for the life of the process, so cases with the same space pay for its analysis once. Map
  // nodes don't move when others are added, so the returned reference, and pointers into a filled
  // list, stay valid.
  static std::map<std::tuple<bool, bool, int>, std::vector<Exhaustive>> cache;
  auto& all = cache[{space.is_signed, space.quarter, space.accumulator_bits}];
  if (!all.empty()) return all;
  for (int bits = kLargestBits; bits >= 1; --bits) {
    // A quarter table needs N/4 >= 1 entry, hence the floor of 4; a whole one goes down to 2.
    for (std::size_t samples = kLargestSamples; samples >= (space.quarter ? 4u : 2u);
         samples /= 2) {
      const std::vector<std::int32_t> table = Make(space, samples, bits);
      // A table without the symmetry leaves no candidate at all. The test relies on that: Find
      // must then return null for a row marked kNoTable.
      if (space.quarter && !Symmetric(table)) continue;
      std::vector<std::int64_t> differences;
      // D is counted over all N differences even for a quarter table, so that both forms of a
      // table get the same D.
      for (std::size_t i = 0; i < samples; ++i) differences.push_back(WholeEntry(table, i).second);
      const int difference_bits = CountedWidth(differences);
      // Each entry stores a value and its difference. With N = 64, B = 10 and a D of 8, that is 64
      // * 18 = 1152 bits whole and 16 * 18 = 288 as quarters.
      const std::uint64_t rom_bits = (space.quarter ? samples / 4 : samples) *
                                     static_cast<std::uint64_t>(bits + difference_bits);
      for (int fraction_bits = 16; fraction_bits >= 1; --fraction_bits) {
        // Only the worst case over every step is read from the result, so the step of 1 given here
        // is no more than a valid one.
        const InterpolatedResult result =
            AnalyseInterpolated({1e6, space.accumulator_bits, 1}, table, fraction_bits, {});
        // std::get throws if the analysis refuses the input, so a refusal fails the test instead
        // of dropping a candidate unnoticed.
        const auto& figures = std::get<InterpolatedFigures>(result);
        all.push_back(
            {samples, bits, fraction_bits, difference_bits, rom_bits, *figures.dds.worst_case});
      }
    }
  }
  return all;
}

// Silent tables have NaN figures, and NaN differs from itself under ==. Everything else,
// infinities included, has to be equal to the last bit.
bool Same(double x, double y) {
  return x == y || (std::isnan(x) && std::isnan(y));
}

// Samples, bits and F together name at most one candidate of a space, so the first match is the
// only one. The pointer leads into the list passed in.
const Exhaustive* Find(const std::vector<Exhaustive>& all, std::size_t samples, int bits,
                       int fraction_bits) {
  for (const Exhaustive& c : all) {
    if (c.samples == samples && c.bits == bits && c.fraction_bits == fraction_bits) return &c;
  }
  return nullptr;
}

// An empty fraction_bits leaves F to the search; a value pins it.
struct DesignCase {
  const char* name;
  Space space;
  double target;
  std::optional<int> fraction_bits;
  // Few: most played tables wait for the truncation bound.
  std::size_t cheap_played_entries = InterpolatedDesignRequest{}.cheap_played_entries;
};

class InterpolatedDesignTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(InterpolatedDesignTest, SpendsNoMoreThanTheExhaustiveSearch) {
  const DesignCase& c = GetParam();
  const std::vector<Exhaustive>& all = AllCandidates(c.space);
  // The order of preference: fewest ROM bits, then fewer samples, narrower entries and smaller F.
  // F costs no ROM, so the F values of one table tie on the first three, and the smallest that
  // meets the target wins. The design must break ties in the same way, as its choice is compared
  // field by field.
  const auto key = [](const Exhaustive& x) {
    return std::tuple(x.rom_bits, x.samples, x.bits, x.fraction_bits);
  };
  const Exhaustive* cheapest = nullptr;
  const Exhaustive* best = nullptr;
  for (const Exhaustive& x : all) {
    if (c.fraction_bits && x.fraction_bits != *c.fraction_bits) continue;
    // A NaN figure fails this comparison, so a silent table never counts as meeting the target.
    if (x.worst.sfdr_db >= c.target && (!cheapest || key(x) < key(*cheapest))) cheapest = &x;
    // NaN is kept out explicitly: once held as best, it would stay there, since no figure compares
    // greater than it.
    if (!std::isnan(x.worst.sfdr_db) && (!best || x.worst.sfdr_db > best->worst.sfdr_db)) {
      best = &x;
    }
  }

  InterpolatedDesignRequest request;
  request.target_sfdr_db = c.target;
  request.accumulator_bits = c.space.accumulator_bits;
  request.fraction_bits = c.fraction_bits;
  request.quarter = c.space.quarter;
  // The same floor as in AllCandidates; a different one would let the design weigh tables that
  // Find doesn't know.
  request.smallest_samples = c.space.quarter ? 4 : 2;
  request.largest_samples = kLargestSamples;
  request.largest_bits = kLargestBits;
  request.cheap_played_entries = c.cheap_played_entries;
  std::vector<double> progress;
  const InterpolatedDesign design = DesignInterpolated(
      request, [&](std::size_t samples, int bits) { return Make(c.space, samples, bits); },
      [&](double done) { progress.push_back(done); });
  ASSERT_FALSE(design.refusal.has_value());
  ASSERT_FALSE(progress.empty());
  // Progress may repeat a value but not fall back, and it has to end at exactly 1.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1);

  // Every row's figure: exact as the analysis gives it, or a bound of
  // every F it covers that rules them out.
  for (const InterpolatedCandidate& row : design.weighed) {
    // One row can stand for a run of F values, so its claim is checked at each F of the run.
    for (int f = row.fraction_bits; f <= row.last_fraction_bits; ++f) {
      SCOPED_TRACE(std::to_string(row.samples) + " x " + std::to_string(row.bits) +
                   ", F = " + std::to_string(f));
      const Exhaustive* x = Find(all, row.samples, row.bits, f);
      if (row.weighing == Weighing::kNoTable) {
        EXPECT_EQ(x, nullptr);
        continue;
      }
      ASSERT_NE(x, nullptr);
      EXPECT_EQ(row.difference_bits, x->difference_bits);
      EXPECT_EQ(row.rom_bits, x->rom_bits);
      if (row.weighing == Weighing::kExact) {
        EXPECT_TRUE(Same(row.worst_sfdr_db, x->worst.sfdr_db));
        EXPECT_EQ(row.worst_sfdr_step, x->worst.sfdr_step);
        ASSERT_TRUE(row.worst_snr_db.has_value());
        EXPECT_TRUE(Same(*row.worst_snr_db, x->worst.snr_db));
        // For a silent table both sides are false, as NaN >= target is false.
        EXPECT_EQ(row.meets, x->worst.sfdr_db >= c.target);
      } else {
        // A row that isn't exact must justify skipping its candidates: its bound lies below the
        // target, yet not below the true figure. For a target of 45 dB and a true 43 dB, a bound
        // of 44 passes, while 42 or 45 fails. The 1e-9 dB allows for rounding.
        EXPECT_LT(row.worst_sfdr_db, c.target);
        if (!std::isnan(x->worst.sfdr_db)) {
          EXPECT_GE(row.worst_sfdr_db, x->worst.sfdr_db - 1e-9);
        }
        EXPECT_FALSE(row.meets);
      }
    }
  }

  if (cheapest) {
    ASSERT_TRUE(design.chosen.has_value());
    const InterpolatedCandidate& chosen = design.weighed[*design.chosen];
    EXPECT_EQ(chosen.samples, cheapest->samples);
    EXPECT_EQ(chosen.bits, cheapest->bits);
    EXPECT_EQ(chosen.fraction_bits, cheapest->fraction_bits);
    EXPECT_EQ(chosen.rom_bits, cheapest->rom_bits);
    EXPECT_TRUE(chosen.meets);
    EXPECT_FALSE(design.best.has_value());
    // Every candidate before it in the order of ROM was weighed.
    for (const Exhaustive& x : all) {
      // Only candidates that come before the cheapest in the key's order must have been weighed;
      // the design is free to stop there. This shows that nothing cheaper was skipped without a
      // row.
      if (key(x) >= key(*cheapest) || (c.fraction_bits && x.fraction_bits != *c.fraction_bits)) {
        continue;
      }
      bool covered = false;
      for (const InterpolatedCandidate& row : design.weighed) {
        covered |= row.samples == x.samples && row.bits == x.bits &&
                   row.fraction_bits <= x.fraction_bits &&
                   x.fraction_bits <= row.last_fraction_bits;
      }
      EXPECT_TRUE(covered) << x.samples << " x " << x.bits << ", F = " << x.fraction_bits;
    }
  } else {
    // With no candidate at the target, the design reports the best it found, which must be an
    // exact figure and may fall short of the true best by up to kBestWithin. The space needs at
    // least one table that isn't silent, or there is no best to compare with.
    EXPECT_FALSE(design.chosen.has_value());
    ASSERT_TRUE(design.best.has_value());
    const InterpolatedCandidate& found = design.weighed[*design.best];
    EXPECT_EQ(found.weighing, Weighing::kExact);
    EXPECT_GE(found.worst_sfdr_db, best->worst.sfdr_db - kBestWithin);
  }
}

// The expected design doesn't depend on cheap_played_entries, so rows that differ only in it, such
// as Unsigned45 and Unsigned45FewCheap, must reach the same choice.
INSTANTIATE_TEST_SUITE_P(
    Targets, InterpolatedDesignTest,
    ::testing::Values(DesignCase{"Unsigned20", {false, false, 12}, 20, {}},
                      DesignCase{"Unsigned45", {false, false, 12}, 45, {}},
                      DesignCase{"Unsigned60", {false, false, 12}, 60, {}},
                      DesignCase{"UnsignedAtTheTop", {false, false, 12}, 64.3, {}},
                      DesignCase{"Unsigned45FewCheap", {false, false, 12}, 45, {}, 8},
                      DesignCase{"Unsigned60FewCheap", {false, false, 12}, 60, {}, 8},
                      DesignCase{"UnsignedBeyondReachFewCheap", {false, false, 12}, 70, {}, 8},
                      DesignCase{"UnsignedBeyondReach", {false, false, 12}, 200, {}},
                      DesignCase{"SignedFixedFraction", {true, false, 12}, 40, 2},
                      DesignCase{"SignedFixedFractionFewCheap", {true, false, 12}, 40, 5, 8},
                      DesignCase{"SignedFixedBeyondReach", {true, false, 12}, 200, 3},
                      DesignCase{"Quarter55", {false, true, 12}, 55, {}},
                      DesignCase{"QuarterBeyondReach", {true, true, 12}, 200, {}},
                      DesignCase{"QuarterFewCheap", {false, true, 12}, 50, {}, 8},
                      // A narrower than the largest tables: F plays nothing there.
                      DesignCase{"NarrowAccumulator", {true, false, 5}, 30, {}},
                      DesignCase{"NarrowBeyondReach", {true, false, 5}, 200, {}}),
    testsupport::RowName());

// Each row spoils one part of a request that is otherwise valid, so the refusal can be traced to
// that part. The numeric limits are tried just outside both ends: 0 and 65 for the accumulator, 0
// and 17 for F, 0 and 25 for the table's bits.
TEST(InterpolatedDesignRefusalTest, NamesWhatCannotBeSearched) {
  using Refusal = InterpolatedDesign::Refusal;
  struct Row {
    const char* name;
    InterpolatedDesignRequest request;
    Refusal refusal;
  };
  const auto with = [](auto change) {
    InterpolatedDesignRequest request;
    request.target_sfdr_db = 60;
    request.accumulator_bits = 32;
    change(request);
    return request;
  };
  const std::vector<Row> rows{
      {"Target", with([](auto& r) { r.target_sfdr_db = std::numeric_limits<double>::quiet_NaN(); }),
       Refusal::kTarget},
      {"NoAccumulator", with([](auto& r) { r.accumulator_bits = 0; }), Refusal::kAccumulator},
      {"WideAccumulator", with([](auto& r) { r.accumulator_bits = 65; }), Refusal::kAccumulator},
      {"NoFraction", with([](auto& r) { r.fraction_bits = 0; }), Refusal::kFractionBits},
      {"WideFraction", with([](auto& r) { r.fraction_bits = 17; }), Refusal::kFractionBits},
      {"OneSample", with([](auto& r) { r.smallest_samples = 1; }), Refusal::kSamples},
      {"NoPowerOfTwo", with([](auto& r) { r.largest_samples = 1000; }), Refusal::kSamples},
      {"OutOfOrder", with([](auto& r) { r.smallest_samples = 1024, r.largest_samples = 512; }),
       Refusal::kSamples},
      {"NoBits", with([](auto& r) { r.largest_bits = 0; }), Refusal::kBits},
      {"WideBits", with([](auto& r) { r.largest_bits = 25; }), Refusal::kBits},
  };
  for (const Row& row : rows) {
    // The callback fails the test when called: a request has to be refused before any table is
    // asked for.
    const InterpolatedDesign design =
        DesignInterpolated(row.request, [](std::size_t, int) -> std::vector<std::int32_t> {
          ADD_FAILURE() << "no table is made";
          return {};
        });
    EXPECT_EQ(design.refusal, row.refusal) << row.name;
    EXPECT_TRUE(design.weighed.empty()) << row.name;
  }
}

// A 24-bit table whose differences need 25 bits is weighed, never chosen,
// and a constant one is silent at every F.
TEST(InterpolatedDesignRefusalTest, PassesOverDifferencesTooWide) {
  InterpolatedDesignRequest request;
  request.target_sfdr_db = 1;
  request.accumulator_bits = 12;
  // A single length leaves one table per width, hence the 24 rows expected below.
  request.smallest_samples = 4;
  request.largest_samples = 4;
  request.largest_bits = 24;
  const InterpolatedDesign design =
      DesignInterpolated(request, [](std::size_t, int bits) -> std::vector<std::int32_t> {
        if (bits < 24) return {7, 7, 7, 7};
        // The differences run from 16777215 to -16777215. Signed 24 bits end at 8388607, while 25
        // bits reach 16777215, so D is 25.
        return {0, 16777215, 16777215, 0};
      });
  // The silent rows have no figure to meet even 1 dB or to rank as best, and the 24-bit row is
  // passed over, so neither index is set.
  EXPECT_FALSE(design.chosen.has_value());
  EXPECT_FALSE(design.best.has_value());
  ASSERT_EQ(design.weighed.size(), 24u);
  for (const InterpolatedCandidate& row : design.weighed) {
    SCOPED_TRACE(row.bits);
    EXPECT_EQ(row.fraction_bits, 1);
    EXPECT_EQ(row.last_fraction_bits, 16);
    if (row.bits < 24) {
      EXPECT_EQ(row.weighing, Weighing::kExact);
      EXPECT_TRUE(std::isnan(row.worst_sfdr_db));
    } else {
      EXPECT_EQ(row.weighing, Weighing::kDifferenceTooWide);
      EXPECT_EQ(row.difference_bits, 25);
      // The ROM is worked out even for a table that is passed over: 4 * 49 = 196 bits.
      EXPECT_EQ(row.rom_bits, 4u * (24 + 25));
    }
  }
}

// The design that the documentation quotes: 110 dB at a 32-bit accumulator
// from the command line's 128 + 127 Sin (X) takes 1024 entries of 18 bits,
// differences of 11 bits and 9 fraction bits, whole and as quarters.
TEST(InterpolatedDesignHeadlineTest, Reaches110DecibelsIn29696RomBits) {
  // Storing quarters changes only the ROM: 1024 * (18 + 11) = 29696 bits whole, 256 * 29 = 7424 as
  // quarters. The limits of the search are left at the request's defaults, so a change to those
  // can move this result.
  for (const bool quarter : {false, true}) {
    InterpolatedDesignRequest request;
    request.target_sfdr_db = 110;
    request.accumulator_bits = 32;
    request.quarter = quarter;
    const InterpolatedDesign design = DesignInterpolated(
        request, [](std::size_t samples, int bits) { return FormulaSine(samples, bits, false); });
    ASSERT_TRUE(design.chosen.has_value());
    const InterpolatedCandidate& chosen = design.weighed[*design.chosen];
    EXPECT_EQ(chosen.samples, 1024u);
    EXPECT_EQ(chosen.bits, 18);
    EXPECT_EQ(chosen.fraction_bits, 9);
    EXPECT_EQ(chosen.difference_bits, 11);
    EXPECT_EQ(chosen.rom_bits, quarter ? 7424u : 29696u);
  }
}

}  // namespace
}  // namespace analysis
