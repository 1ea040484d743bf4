// SPDX-License-Identifier: MIT
// Runs of samples cut anywhere give the format the same groups as the whole
// table handed over at once: a group that runs straddle is written once it is
// complete, a short last group only when the table is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/GroupedWriter.h"
#include "testsupport/TableValues.h"

namespace formats {
namespace {

using testsupport::RecordingFormat;

TEST(GroupedWriterTest, RunsCutAnywhereGiveTheSameGroups) {
  struct Row {
    const char* name;
    std::vector<std::size_t> runs;  // their lengths, in order
    std::vector<std::string> groups;
  };
  const std::vector<std::string> seven = {"0:0,1,2,;", "3:3,4,5,;", "6:6,;"};
  const Row rows[] = {
      {"one run", {7}, seven},
      {"one sample a run", {1, 1, 1, 1, 1, 1, 1}, seven},
      {"runs of two straddle every group", {2, 2, 2, 1}, seven},
      {"a run that ends a group, then one that begins the next", {3, 4}, seven},
      {"a pending group completed and one more whole", {2, 5}, seven},
      {"empty runs between", {0, 4, 0, 3, 0}, seven},
      {"no remainder", {4, 2}, {"0:0,1,2,;", "3:3,4,5,;"}},
      {"nothing", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::int32_t> values;
    for (const std::size_t n : row.runs) {
      for (std::size_t i = 0; i < n; ++i)
        values.push_back(static_cast<std::int32_t>(values.size()));
    }
    const std::vector<Sample> samples = testsupport::SamplesOf(values);
    const RecordingFormat format;
    const TableShape shape{values.size(), 8, false};
    GroupedWriter writer(format, shape);
    std::vector<std::string> written;
    const auto write = [&written](std::string_view text) { written.emplace_back(text); };
    std::size_t first = 0;
    for (const std::size_t n : row.runs) {
      writer.Take(std::span(samples).subspan(first, n), write);
      first += n;
    }
    writer.Finish(write);
    EXPECT_EQ(written, row.groups);
  }
}

}  // namespace
}  // namespace formats
