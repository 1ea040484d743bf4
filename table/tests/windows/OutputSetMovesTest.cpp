// SPDX-License-Identifier: MIT
// Files put in place together on Windows: a second name of each old file
// first, then the moves. A move that fails puts the files moved before back,
// and every old file is as it was, with nothing else beside it and every
// handle closed; a filesystem without second names is no failure.
#include <gmock/gmock.h>
#include <windows.h>

#include <string>

#include "TracingFileSystem.h"
#include "table/OutputSet.h"
#include "testsupport/Files.h"

namespace table::testing {
namespace {

using ::testing::UnorderedElementsAre;
using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(OutputSetMovesTest, AFailingMovePutsTheOthersBack) {
  struct Row {
    const char* name;
    const char* call;
    int nth;  // which of those calls fails, from 1
    DWORD error;
    bool fails;
  };
  const Row rows[] = {
      {"no failure", "", 0, 0, false},
      {"the first old file's second name", "CreateHardLinkW", 1, ERROR_WRITE_FAULT, true},
      {"no second names on this filesystem", "CreateHardLinkW", 1, ERROR_NOT_SUPPORTED, false},
      {"the first move", "MoveFileExW", 1, ERROR_WRITE_FAULT, true},
      {"the second move", "MoveFileExW", 2, ERROR_WRITE_FAULT, true},
      {"the last move", "MoveFileExW", 3, ERROR_WRITE_FAULT, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::TempDir scratch;
    const std::filesystem::path dir = scratch.path();
    WriteFile(dir / "a.inc", "old a");
    WriteFile(dir / "c.wav", "old c");
    TracingFileSystem files;
    int seen = 0;
    files.before = [&](std::size_t at) -> DWORD {
      return files.calls[at] == row.call && ++seen == row.nth ? row.error : 0;
    };
    bool failed = false;
    try {
      OutputSet set(files);
      TableOutput& a = set.AddFile(dir / "a.inc");
      TableOutput& b = set.AddFile(dir / "b.svg");
      TableOutput& c = set.AddFile(dir / "c.wav");
      for (TableOutput* output : {&a, &b, &c}) {
        output->Create();
        output->Write("new");
        output->Close();
      }
      set.Commit();
    } catch (const OutputSetFailure& failure) {
      failed = true;
      EXPECT_EQ(failure.Code(), 29);
    }
    EXPECT_EQ(failed, row.fails);
    if (row.fails) {
      EXPECT_EQ(ReadFile(dir / "a.inc"), "old a");
      EXPECT_EQ(ReadFile(dir / "c.wav"), "old c");
      EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("a.inc", "c.wav"));
    } else {
      for (const char* name : {"a.inc", "b.svg", "c.wav"}) EXPECT_EQ(ReadFile(dir / name), "new");
      EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("a.inc", "b.svg", "c.wav"));
    }
    EXPECT_EQ(files.open_handles, 0);
  }
}

}  // namespace
}  // namespace table::testing
