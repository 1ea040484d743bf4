// SPDX-License-Identifier: MIT
// Outputs put in place together (OutputSet), on every host: the delivered
// ones get their bytes once every file is complete and before any is in
// place, and a failure of any output leaves every old file as it was and
// nothing new.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "table/IoErrors.h"
#include "table/OutputSet.h"
#include "testsupport/Files.h"

namespace table::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::WriteFile;

const std::string kOldTable = "; old table\r\n";
const std::string kOldPlot = "<svg>old</svg>";

class OutputSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "t.inc", kOldTable);
    WriteFile(dir / "p.svg", kOldPlot);
  }
  void ExpectOld() {
    EXPECT_EQ(ReadFile(dir / "t.inc"), kOldTable);
    EXPECT_EQ(ReadFile(dir / "p.svg"), kOldPlot);
    EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("t.inc", "p.svg"));
  }

  testsupport::TempDir scratch;
  const std::filesystem::path dir = scratch.path();
};

TEST_F(OutputSetTest, DeliveredOutputsGetTheirBytesOnceEveryFileIsComplete) {
  OutputSet set;
  TableOutput& table = set.AddFile(dir / "t.inc");
  std::vector<std::string> delivered;
  TableOutput& standard_output = set.AddDelivered([&](std::string_view bytes) {
    delivered.emplace_back(bytes);
    // Nothing is in place yet, and nothing is in the way of it.
    EXPECT_EQ(ReadFile(dir / "t.inc"), kOldTable);
    EXPECT_EQ(ReadFile(dir / "p.svg"), kOldPlot);
  });
  TableOutput& plot = set.AddFile(dir / "p.svg");
  table.Create();
  table.Write("; new ");
  table.Write("table\r\n");
  table.Close();
  standard_output.Create();
  standard_output.Write("report ");
  standard_output.Write("text\n");
  standard_output.Close();
  EXPECT_THAT(delivered, IsEmpty());
  plot.Create();
  plot.Write("<svg>new</svg>");
  plot.Close();
  set.Commit();
  EXPECT_THAT(delivered, ::testing::ElementsAre("report text\n"));
  EXPECT_EQ(ReadFile(dir / "t.inc"), "; new table\r\n");
  EXPECT_EQ(ReadFile(dir / "p.svg"), "<svg>new</svg>");
  EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("t.inc", "p.svg"));
}

// Each failure in turn of the third of three outputs, once the first two are
// complete: the table, the plot, and a third that fails.
TEST_F(OutputSetTest, AFailureOfAnyOutputLeavesEveryOldFile) {
  std::filesystem::create_directory(dir / "folder");
  struct Row {
    const char* name;
    std::function<TableOutput&(OutputSet&)> third;
    int code;
  };
  const Row rows[] = {
      {"a delivered output that fails",
       [](OutputSet& set) -> TableOutput& {
         return set.AddDelivered([](std::string_view) { throw IoFailure(win::kDiskFull); });
       },
       win::kDiskFull},
      {"a file in a folder that does not exist",
       [this](OutputSet& set) -> TableOutput& { return set.AddFile(dir / "gone" / "w.wav"); },
       win::kPathNotFound},
      {"a folder by the file's name",
       [this](OutputSet& set) -> TableOutput& { return set.AddFile(dir / "folder"); },
       win::kAccessDenied},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      OutputSet set;
      TableOutput& table = set.AddFile(dir / "t.inc");
      TableOutput& plot = set.AddFile(dir / "p.svg");
      TableOutput& third = row.third(set);
      for (TableOutput* output : {&table, &plot, &third}) {
        output->Create();
        output->Write("new");
        output->Close();
      }
      set.Commit();
      ADD_FAILURE() << "no failure";
    } catch (const OutputSetFailure& failure) {
      EXPECT_EQ(failure.Code(), row.code);
      EXPECT_EQ(failure.Output(), 2u);
    }
    std::filesystem::remove(dir / "folder");
    ExpectOld();
    std::filesystem::create_directory(dir / "folder");
  }
}

}  // namespace
}  // namespace table::testing
