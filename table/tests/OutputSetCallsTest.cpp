// SPDX-License-Identifier: MIT
// Files put in place together (OutputSet) through the host's calls: every
// call in order, each one failing, and a kill before each one. After a
// failure every old file is as it was and nothing else is there, or, past
// the last rename's sync, every file is new; after a kill each file is its
// old or its new self, and the next run leaves nothing else.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "TracingFileSystem.h"
#include "table/IoErrors.h"
#include "table/OutputSet.h"
#include "testsupport/Files.h"

namespace table::testing {
namespace {

using ::testing::UnorderedElementsAre;
using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::WriteFile;

const std::string kOldA = "; old a\n";
const std::string kNewA = "; new a\n";
const std::string kNewB = "<svg/>\n";

// What the folder holds after the call failed.
enum class Left {
  kOld,               // the run fails: a.inc old, no b.svg, nothing else
  kNew,               // the run passes: both new, nothing else
  kNewReported,       // the run fails, but both are new, and nothing else
  kNewAndSecondName,  // the run passes, both new, and the old a.inc under a temporary name
};

struct SetCall {
  const char* call;
  const char* what;
  std::size_t output;  // whose call it is: 0 a.inc, 1 b.svg
  Left left;
};

// A set of a.inc, which replaces an old file, and b.svg, which is new, each
// written in one piece, on a filesystem with unnamed files.
const SetCall kSetCalls[] = {
    {"openat", "a: the name, for writing", 0, Left::kOld},
    {"fstat", "a: the old file's type and permissions", 0, Left::kOld},
    {"fcntl", "a: lock the old file", 0, Left::kOld},
    {"readlink", "a: the old file's real path", 0, Left::kOld},
    {"openat", "a: its folder", 0, Left::kOld},
    {"fstatat", "a: the name still holds the locked file", 0, Left::kOld},
    {"getdents", "a: leftovers of killed runs", 0, Left::kNew},
    {"openat", "a: the new file, without a name", 0, Left::kOld},
    {"fcntl", "a: lock the new file", 0, Left::kOld},
    {"fchmod", "a: the old file's permissions", 0, Left::kOld},
    {"openat", "b: the name, for writing (there is none)", 1, Left::kOld},
    {"fstatat", "b: a link by that name", 1, Left::kOld},
    {"openat", "b: the folder", 1, Left::kOld},
    {"getdents", "b: leftovers of killed runs", 1, Left::kNew},
    {"openat", "b: the new file, without a name", 1, Left::kOld},
    {"fcntl", "b: lock the new file", 1, Left::kOld},
    {"write", "a: its bytes, at its close", 0, Left::kOld},
    {"fdatasync", "a: on the disk", 0, Left::kOld},
    {"write", "b: its bytes, at its close", 1, Left::kOld},
    {"fdatasync", "b: on the disk", 1, Left::kOld},
    {"linkat", "a: a name for the new file", 0, Left::kOld},
    {"linkat", "a: a second name for the old file", 0, Left::kOld},
    {"linkat", "b: a name for the new file", 1, Left::kOld},
    {"renameat", "a: the new file over the old", 0, Left::kOld},
    {"renameat", "b: the new file to its name", 1, Left::kOld},
    {"fsync", "a: the folder's entries on the disk", 0, Left::kOld},
    {"fsync", "b: the folder's entries on the disk", 1, Left::kOld},
    {"close", "a: the new file", 0, Left::kNewReported},
    {"unlinkat", "a: the old file's second name", 0, Left::kNewAndSecondName},
    {"close", "a: the old file, and its lock", 0, Left::kNew},
    {"close", "a: the folder", 0, Left::kNew},
    {"close", "b: the new file", 1, Left::kNewReported},
    {"close", "b: the folder", 1, Left::kNew},
};

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(
      std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

class OutputSetCallsTest : public ::testing::Test {
 protected:
  void Prepare() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    WriteFile(dir / "a.inc", kOldA);
    files = TracingFileSystem{};
  }

  void RunSet() {
    OutputSet set(files);
    TableOutput& a = set.AddFile(dir / "a.inc");
    TableOutput& b = set.AddFile(dir / "b.svg");
    a.Create();  // makes both
    a.Write(kNewA);
    a.Close();
    b.Create();
    b.Write(kNewB);
    b.Close();
    set.Commit();
  }

  void ExpectOld() {
    EXPECT_EQ(ReadFile(dir / "a.inc"), kOldA);
    EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("a.inc"));
  }
  void ExpectNew() {
    EXPECT_EQ(ReadFile(dir / "a.inc"), kNewA);
    EXPECT_EQ(ReadFile(dir / "b.svg"), kNewB);
    EXPECT_THAT(NamesIn(dir), UnorderedElementsAre("a.inc", "b.svg"));
  }

  testsupport::TempDir scratch;
  const std::filesystem::path dir = scratch.path() / "set";
  TracingFileSystem files;
};

TEST_F(OutputSetCallsTest, EveryCallInOrderAndEachOneFailing) {
  Prepare();
  RunSet();
  ExpectNew();
  std::vector<std::string> names;
  for (const SetCall& call : kSetCalls) names.emplace_back(call.call);
  ASSERT_EQ(files.calls, names);

  for (std::size_t position = 0; position < std::size(kSetCalls); ++position) {
    const SetCall& call = kSetCalls[position];
    SCOPED_TRACE(std::to_string(position) + ": " + call.call + " " + call.what);
    Prepare();
    files.before = [position](std::size_t at) { return at == position ? EIO : 0; };
    const std::size_t descriptors = OpenDescriptors();
    bool failed = false;
    try {
      RunSet();
    } catch (const OutputSetFailure& failure) {
      failed = true;
      EXPECT_EQ(failure.Code(), win::kWriteFault);
      EXPECT_EQ(failure.Output(), call.output);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    switch (call.left) {
      case Left::kOld:
        EXPECT_TRUE(failed);
        ExpectOld();
        break;
      case Left::kNew:
      case Left::kNewReported:
        EXPECT_EQ(failed, call.left == Left::kNewReported);
        ExpectNew();
        break;
      case Left::kNewAndSecondName: {
        EXPECT_FALSE(failed);
        EXPECT_EQ(ReadFile(dir / "a.inc"), kNewA);
        EXPECT_EQ(ReadFile(dir / "b.svg"), kNewB);
        std::vector<std::string> left = NamesIn(dir);
        ASSERT_EQ(left.size(), 3u);
        for (const std::string& name : left) {
          if (name != "a.inc" && name != "b.svg") {
            EXPECT_EQ(ReadFile(dir / name), kOldA) << name;
          }
        }
        // The next run removes it.
        files = TracingFileSystem{};
        RunSet();
        ExpectNew();
        break;
      }
    }
  }
}

TEST_F(OutputSetCallsTest, KilledBeforeAnyCallLeavesEachFileOldOrNew) {
  for (std::size_t position = 0; position < std::size(kSetCalls); ++position) {
    SCOPED_TRACE(std::to_string(position) + ": " + kSetCalls[position].call + " " +
                 kSetCalls[position].what);
    Prepare();
    const pid_t child = ::fork();
    if (child == 0) {
      files.before = [position](std::size_t at) {
        if (at == position) std::raise(SIGKILL);
        return 0;
      };
      RunSet();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::string a = ReadFile(dir / "a.inc");
    EXPECT_TRUE(a == kOldA || a == kNewA) << a;
    if (std::filesystem::exists(dir / "b.svg")) {
      EXPECT_EQ(ReadFile(dir / "b.svg"), kNewB);
    }
    for (const std::string& name : NamesIn(dir)) {
      if (name == "a.inc" || name == "b.svg") continue;
      EXPECT_TRUE(name.starts_with(".a.inc.") || name.starts_with(".b.svg.")) << name;
    }

    files = TracingFileSystem{};
    RunSet();
    ExpectNew();
  }
}

}  // namespace
}  // namespace table::testing
