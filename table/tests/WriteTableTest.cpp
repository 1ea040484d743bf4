// SPDX-License-Identifier: MIT
// The one pipeline behind every table, with a format and an output that
// record what they are given: the order of the steps, the groups, the value
// rule for every shape, and where a fault stops it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RequestFakes.h"
#include "formats/Formats.h"
#include "table/FloatError.h"
#include "table/MathFuncEvaluator.h"
#include "table/SampleValue.h"
#include "table/TableWriter.h"
#include "table/WriteTable.h"
#include "testsupport/Files.h"
#include "testsupport/TableValues.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace table::testing {
namespace {

using formats::Sample;
using formats::TableFormat;
using formats::TableShape;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testsupport::RecordingFormat;

class RecordingOutput final : public TableOutput {
 public:
  void Create() override { steps.push_back("Create"); }
  void Write(std::string_view bytes) override { steps.push_back(std::string(bytes)); }
  void Close() override { steps.push_back("Close"); }
  std::vector<std::string> steps;
};

struct Pipeline {
  RequestOutcome outcome;
  std::vector<std::string> steps;
  std::vector<double> xs;
};

Pipeline WriteWith(FakeEvaluator& evaluator, const TableShape& shape, bool fixed = false) {
  const RecordingFormat format;
  RecordingOutput output;
  const TextSource formula =
      fixed ? TextSource::Fixed(u"F") : TextSource([] { return std::u16string(u"F"); });
  RequestOutcome outcome = RequestOutcome::kWritten;
  try {
    outcome = WriteTable(
        evaluator, formula, [] { return std::u16string(u"T"); }, shape, format, output);
  } catch (const FloatError& error) {
    output.steps.push_back("fault at " + std::to_string(error.Sample()->index));
  }
  return {outcome, output.steps, evaluator.xs};
}

// A fixed text is sampled in blocks of 256, which groups of 3 straddle: the
// groups, and where a fault stops them, are those of a text read anew.
TEST(WriteTableTest, BlocksGiveTheSameGroups) {
  for (const int fault_at : {-1, 255, 256, 300, 599}) {
    SCOPED_TRACE(fault_at);
    const auto result = [fault_at](int k) {
      return k == fault_at ? std::numeric_limits<long double>::infinity()
                           : static_cast<long double>(k);
    };
    FakeEvaluator one_by_one;
    one_by_one.result = result;
    FakeEvaluator in_blocks;
    in_blocks.result = result;
    const Pipeline expected = WriteWith(one_by_one, {600, 16, false});
    const Pipeline run = WriteWith(in_blocks, {600, 16, false}, true);
    EXPECT_EQ(run.steps, expected.steps);
    EXPECT_EQ(run.steps.size(), fault_at < 0 ? 204u : 3u + static_cast<std::size_t>(fault_at) / 3);
  }
}

TEST(WriteTableTest, StepsAndGroups) {
  FakeEvaluator evaluator;
  const Pipeline run = WriteWith(evaluator, {7, 8, false});
  EXPECT_EQ(run.outcome, RequestOutcome::kWritten);
  EXPECT_THAT(run.steps,
              ElementsAre("Create", "head;", "0:0,1,2,;", "3:3,4,5,;", "6:6,;", "tail", "Close"));
}

TEST(WriteTableTest, RefusedFormulaCreatesNothing) {
  FakeEvaluator evaluator;
  evaluator.reject = true;
  const Pipeline run = WriteWith(evaluator, {});
  EXPECT_EQ(run.outcome, RequestOutcome::kFormulaRefused);
  EXPECT_TRUE(run.steps.empty());
  EXPECT_TRUE(run.xs.empty());
}

TEST(WriteTableTest, ValuesAreClampedToTheShapeAndRoundedHalfToEven) {
  struct Row {
    const char* name;
    TableShape shape;
    std::vector<long double> results;
    std::string groups;
  };
  const Row rows[] = {
      {"one bit", {3, 1, false}, {-0.5L, 0.5L, 1.5L}, "0:0,0,1,;"},
      {"one bit, signed", {3, 1, true}, {-1.5L, -0.5L, 0.5L}, "0:-1,0,0,;"},
      {"eight bits, signed", {3, 8, true}, {-128.5L, 126.5L, 127.5L}, "0:-128,126,127,;"},
      {"twelve bits", {3, 12, false}, {4094.5L, 4095.5L, 2.5L}, "0:4094,4095,2,;"},
      {"sixteen bits, signed",
       {3, 16, true},
       {-40000, -32767.5L, 32767.5L},
       "0:-32768,-32768,32767,;"},
      {"sixteen bits", {3, 16, false}, {65535.49L, 1e9L, -3}, "0:65535,65535,0,;"},
      // Below 2^23 the six-byte real keeps 17 bits after the point, above it
      // 16: a value half its last place short of a half narrows onto the
      // half (ties away from zero), which then goes to the even neighbour.
      {"twenty-four bits, signed",
       {3, 24, true},
       {-8388609.5L, 8388607.5L, -8388605.5L + 0x1p-18L},
       "0:-8388608,8388607,-8388606,;"},
      {"twenty-four bits, halves to even",
       {3, 24, true},
       {8388606.5L, 8388605.5L, -8388607.5L},
       "0:8388606,8388606,-8388608,;"},
      {"twenty-four bits",
       {3, 24, false},
       {16777214.5L, 16777215.5L, 16777213.5L - 0x1p-17L},
       "0:16777214,16777215,16777214,;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeEvaluator evaluator;
    evaluator.result = [&row](int k) { return row.results[static_cast<std::size_t>(k)]; };
    const Pipeline run = WriteWith(evaluator, row.shape);
    ASSERT_EQ(run.steps.size(), 5u);
    EXPECT_EQ(run.steps[2], row.groups);
  }
}

// A held table made anew for other bits (a design): the formula's value
// scaled by a power of two, then the same rule, ties to even included.
TEST(WriteTableTest, ScaledValuesFollowTheSameRule) {
  struct Row {
    const char* name;
    long double f;
    int formula_bits;
    TableShape shape;
    std::int32_t value;
  };
  const Row rows[] = {
      {"two bits more, exact", 100.25L, 8, {4, 10, false}, 401},
      {"two bits more, a tie to the even below", 100.125L, 8, {4, 10, false}, 400},
      {"two bits more, a tie to the even above", 100.375L, 8, {4, 10, false}, 402},
      {"four bits fewer", 127.5L, 8, {4, 4, false}, 8},
      {"four bits fewer, clamped", 255, 8, {4, 4, false}, 15},
      {"signed, below every range", -1e300L, 8, {4, 16, true}, -32768},
      {"sixteen bits more, to the widest words", 100.5L, 8, {4, 24, false}, 6586368},
      {"the widest signed words, above every range", 1e300L, 8, {4, 24, true}, 8388607},
      {"one signed bit: less than a half", 3, 12, {4, 1, true}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ScaledSampleValue(row.f, row.formula_bits, row.shape), row.value);
  }
}

// X_k of the narrowed sums for each sample count, worked out apart from the
// code under test (exact rational sums of pi's 400-bit value narrowed to 40
// bits, ties away from zero), as m / 2^e; for 256 they are the reference
// points of the window's table. In both the fixed text's blocks and the text
// read anew one sample at a time.
TEST(WriteTableTest, PositionsAreTheNarrowedSumsOfTheStep) {
  struct Point {
    std::size_t k;
    double numerator;
    int exponent;
  };
  struct Row {
    std::size_t samples;
    std::vector<Point> points;
  };
  const Row rows[] = {
      {2, {{1, 863554413089, -38}}},
      {3, {{1, 143925735515, -36}, {2, 143925735515, -35}}},
      {256,
       {{1, 863554413089, -45},
        {64, 215888603275, -37},
        {128, 863554413087, -38},
        {192, 40479113113, -33},
        {255, 430090576823, -36}}},
      {65536,
       {{1, 863554413089, -53},
        {2, 863554413089, -52},
        {16384, 431777207791, -38},
        {32768, 863554412205, -38},
        {49152, 323832905453, -36},
        {65535, 863541243391, -37}}},
  };
  for (const Row& row : rows) {
    for (const bool fixed : {false, true}) {
      SCOPED_TRACE(std::to_string(row.samples) + (fixed ? " samples, fixed text" : " samples"));
      FakeEvaluator evaluator;
      const Pipeline run = WriteWith(evaluator, {row.samples, 8, false}, fixed);
      ASSERT_EQ(run.xs.size(), row.samples);
      EXPECT_EQ(run.xs[0], 0.0);
      for (const Point& point : row.points) {
        EXPECT_EQ(run.xs[point.k], std::ldexp(point.numerator, point.exponent)) << point.k;
      }
      // Ascending, and the last below 2 pi.
      EXPECT_TRUE(std::is_sorted(run.xs.begin(), run.xs.end()));
      EXPECT_LT(run.xs.back(), 6.283185307179586);
    }
  }
}

TEST(WriteTableTest, AFaultSaysWhereAndLeavesTheOutputOpen) {
  FakeEvaluator evaluator;
  evaluator.result = [](int k) {
    return k == 4 ? std::numeric_limits<long double>::infinity() : static_cast<long double>(k);
  };
  const RecordingFormat format;
  RecordingOutput output;
  try {
    WriteTable(
        evaluator, [] { return std::u16string(u"F"); }, [] { return std::u16string(u"T"); },
        {16, 8, false}, format, output);
    FAIL() << "no FloatError";
  } catch (const FloatError& error) {
    EXPECT_EQ(error.Fault(), FloatFault::kOverflow);
    ASSERT_TRUE(error.Sample().has_value());
    EXPECT_EQ(error.Sample()->index, 4u);
    EXPECT_EQ(static_cast<double>(error.Sample()->x), evaluator.xs[4]);
  }
  EXPECT_THAT(output.steps, ElementsAreArray({"Create", "head;", "0:0,1,2,;"}));
}

// A table held whole goes through the same writing level: the output
// created, the head, the groups, the tail, the output closed.
TEST(WriteTableTest, HeldTableStepsAndGroups) {
  const std::vector<std::int32_t> values = {5, -6, 7, 8};
  RecordingOutput output;
  WriteHeldTable(RecordingFormat(), u"t", {4, 8, true}, testsupport::SamplesOf(values), output);
  EXPECT_THAT(output.steps, ElementsAre("Create", "head;", "0:5,-6,7,;", "3:8,;", "tail", "Close"));
  EXPECT_EQ(HeldTableText(RecordingFormat(), u"t", {4, 8, true}, testsupport::SamplesOf(values)),
            "head;0:5,-6,7,;3:8,;tail");
}

// The samples held in memory are those that the pipeline writes: their X,
// the formula's value and the table value, for a text sampled in blocks;
// written whole, they give the streamed table's every step.
TEST(WriteTableTest, SampledTableHoldsWhatTheTableWrites) {
  const auto result = [](int k) { return 100.5L - 0.75L * k; };
  FakeEvaluator written_evaluator, held_evaluator;
  written_evaluator.result = held_evaluator.result = result;
  const TableShape shape{600, 7, true};
  std::vector<Sample> written;
  const RecordingFormat format;
  RecordingOutput output;
  WriteTable(
      written_evaluator, TextSource::Fixed(u"F"), [] { return std::u16string(u"T"); }, shape,
      format, output, [&written](const Sample& sample, std::size_t) { written.push_back(sample); });
  const std::optional<std::vector<Sample>> held =
      SampledTable(held_evaluator, TextSource::Fixed(u"F"), shape);
  ASSERT_TRUE(held.has_value());
  ASSERT_EQ(held->size(), 600u);
  for (std::size_t k = 0; k < written.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ((*held)[k].x, written[k].x);
    EXPECT_EQ((*held)[k].f, written[k].f);
    EXPECT_EQ((*held)[k].value, written[k].value);
  }
  EXPECT_EQ(held->front().value, 63);  // 100.5 clamped to 2^6 - 1
  EXPECT_EQ((*held)[150].value, -12);  // -12 exactly
  EXPECT_EQ(held->back().value, -64);
  RecordingOutput held_output;
  WriteHeldTable(format, u"T", shape, *held, held_output);
  EXPECT_EQ(held_output.steps, output.steps);

  FakeEvaluator refusing;
  refusing.reject = true;
  EXPECT_FALSE(SampledTable(refusing, TextSource::Fixed(u"F"), shape).has_value());
  EXPECT_TRUE(refusing.xs.empty());
  FakeEvaluator failing;
  failing.result = [](int k) {
    return k == 300 ? std::numeric_limits<long double>::infinity() : static_cast<long double>(k);
  };
  try {
    SampledTable(failing, TextSource::Fixed(u"F"), shape);
    ADD_FAILURE() << "no FloatError";
  } catch (const FloatError& error) {
    ASSERT_TRUE(error.Sample().has_value());
    EXPECT_EQ(error.Sample()->index, 300u);
  }
}

// Measured by fork and wait4, which Windows lacks; AddressSanitizer keeps
// freed memory in quarantine, which would be measured too.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// The peak memory of a child that writes the table of `samples` 16-bit
// values as asm into `dir`, in KiB.
long PeakKibWriting(std::size_t samples, const std::filesystem::path& dir) {
  const pid_t child = ::fork();
  if (child == 0) {
    int status = 0;
    try {
      MathFuncEvaluator evaluator;
      const std::unique_ptr<TableFormat> format = formats::MakeAsmFormat();
      TableFileOutput output(dir / ("t" + std::to_string(samples) + ".txt"));
      WriteTable(
          evaluator, [] { return std::u16string(u"32767 * Sin (X)"); },
          [] { return std::u16string(u"t"); }, {samples, 16, true}, *format, output);
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  int status = -1;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || status != 0) return -1;
  return usage.ru_maxrss;
}

// A table goes to its file group by group: the largest one needs hardly more
// memory than the window's. Held whole, its 464 KiB of text would add at
// least as much; the allocator's own moves stay far below half of it.
TEST(WriteTableTest, LargeTablesAreNotHeldInMemory) {
  testsupport::TempDir dir;
  const long small = PeakKibWriting(256, dir.path());
  const long large = PeakKibWriting(65536, dir.path());
  ASSERT_GT(small, 0);
  ASSERT_GT(large, 0);
  EXPECT_GT(std::filesystem::file_size(dir.path() / "t65536.txt"), 450'000u);
  EXPECT_LT(large - small, 256) << small << " KiB for 256 samples, " << large << " for 65536";
}
#endif

}  // namespace
}  // namespace table::testing
