// SPDX-License-Identifier: MIT
// How the table file is put in place on Windows: the calls in their order, a
// failure of each of them, attributes, sharing, and the new files that killed
// runs leave behind.
#include <gmock/gmock.h>
#include <windows.h>

#include <algorithm>
#include <array>

#include "../CallTable.h"
#include "../Leftovers.h"
#include "../RequestFakes.h"
#include "../ShortWrites.h"
#include "TracingFileSystem.h"
#include "table/IoErrors.h"
#include "table/OutputSet.h"
#include "table/TableFile.h"

namespace table::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With an old file in place, and without one. Declared before the old file's
// bytes, which its enumerator would otherwise hide.
enum class Before { kOldFile, kNoFile };

// Compared whole after a failed request, so that even a partly overwritten old file shows.
const std::string kOldFile = "; old table\r\n.db $01\r\n";

class TableFileTest : public TracedRequestTest<TracingFileSystem> {
 protected:
  // Brings the folder back to a known start, so that one test can run many cases in a loop.
  // Removing a table file that is not there is no error.
  void Prepare(Before before) {
    Reset();
    std::filesystem::remove(TableFilePath());
    if (before == Before::kOldFile) WriteFile(TableFilePath(), kOldFile);
  }
};

// ERROR_WRITE_FAULT, ERROR_DISK_FULL and ERROR_ACCESS_DENIED, whose codes
// pass as they are.
constexpr std::array<DWORD, 3> kErrors = {ERROR_WRITE_FAULT, ERROR_DISK_FULL, ERROR_ACCESS_DENIED};
// Matched to kErrors by position: these are the numbers of the three errors in the same order.
constexpr Codes kAsTheyAre = {29, 112, 5};

using Call = CallRow<Before>;

// The starting states in which a row's call is expected. Only the placeholder's row is limited to
// kNoFile, so a request without an old file makes one more CreateFileW than one over an old file.
const std::vector<Before> kBoth = {Before::kOldFile, Before::kNoFile};
const std::vector<Before> kNoFileOnly = {Before::kNoFile};

// Every call of a request, in order.
const Call kCalls[] = {
    {"CreateFileW", "the name, for writing", kBoth, After::kOldFile, kAsTheyAre},
    {"CreateFileW", "a placeholder that holds the name", kNoFileOnly, After::kOldFile, kAsTheyAre},
    {"GetFileInformationByHandleEx", "its attributes", kBoth, After::kOldFile, kAsTheyAre},
    {"GetFinalPathNameByHandleW", "where it is", kBoth, After::kOldFile, kAsTheyAre},
    {"FindFiles", "leftovers of killed runs", kBoth, After::kNewFile, kPassed},
    {"CreateFileW", "the new file, hidden", kBoth, After::kOldFile, kAsTheyAre},
    {"WriteFile", "the buffers of 128 bytes, and the rest", kBoth, After::kOldFile, kAsTheyAre, 11},
    {"SetFileInformationByHandle", "the attributes it takes over", kBoth, After::kOldFile,
     kAsTheyAre},
    {"FlushFileBuffers", "the new file to the disk", kBoth, After::kOldFile, kAsTheyAre},
    {"CloseHandle", "the old file, or the placeholder", kBoth, After::kNewFile, kPassed},
    {"MoveFileExW", "the new file over the old", kBoth, After::kOldFile, kAsTheyAre},
    {"CloseHandle", "the new file", kBoth, After::kNewFile, kAsTheyAre},
};

// The undisturbed run comes first: it proves that the trace matches the table, and the failures
// after it are aimed by position in that same trace.
TEST_F(TableFileTest, EveryCallInOrderAndEachOneFailing) {
  for (const Before before : {Before::kOldFile, Before::kNoFile}) {
    SCOPED_TRACE(before == Before::kOldFile ? "over an old file" : "without an old file");
    Prepare(before);
    RunTraced();
    // An assertion that ends the test, because with a call too many or too few each later position
    // would point at the wrong row.
    ASSERT_EQ(files.calls, NamesOf(CallsOn(kCalls, before)));

    FailEachCallInTurn(kCalls, before, kErrors,
                       [&](std::size_t position, DWORD error, const Call& call, int code) {
                         SCOPED_TRACE("error " + std::to_string(error));
                         // The run before may have replaced the old file or created one, so every
                         // failure starts from a fresh folder.
                         Prepare(before);
                         // Only the call at this position fails; zero lets all the others go
                         // through.
                         files.before = [&](std::size_t at) { return at == position ? error : 0; };
                         ExpectFailureCode(code, [this] { RunTraced(); });
                         // The new table is expected in two cases: the failure is passed over
                         // (code 0), or it comes once the move is done. When the last CloseHandle
                         // fails with ERROR_DISK_FULL, the request reports 112 although the new
                         // table is already in place.
                         if (code == 0 || call.after == After::kNewFile) {
                           EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
                           EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
                         } else if (before == Before::kOldFile) {
                           EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
                           EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
                         } else {
                           // Neither the placeholder nor the new file may stay behind where there
                           // was no table before.
                           EXPECT_THAT(NamesIn(dir), IsEmpty());
                         }
                         EXPECT_EQ(files.open_handles, 0);
                       });
  }
}

TEST_F(TableFileTest, WritesThatTakeLessThanTheyAreGiven) {
  for (const ShortWrite& row : kShortWrites) {
    SCOPED_TRACE(row.name);
    Prepare(Before::kOldFile);
    files.write_sizes = WriteSizes(row.sizes);
    ExpectFailureCode(row.code, [this] { RunTraced(); });
    // A request that fails on a short write must not have touched the old file; one that recovers
    // must give the full table, with no bytes lost or doubled.
    EXPECT_EQ(ReadFile(TableFilePath()), row.code == 0 ? NewTable() : kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
    // The number of writes tells whether a short one was followed by another or ended the request,
    // which the file's content alone would not show.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "WriteFile"), row.writes);
    EXPECT_EQ(files.open_handles, 0);
  }
}

// Hidden and system files stay so; the archive bit marks the new content.
TEST_F(TableFileTest, NewFileTakesOverTheAttributes) {
  struct Row {
    const char* name;
    DWORD old_attributes;  // 0: no old file
    DWORD new_attributes;
  };
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so the plain file ends with the archive bit
  // alone and not with both.
  const Row rows[] = {
      {"no old file", 0, FILE_ATTRIBUTE_ARCHIVE},
      {"plain", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
      {"hidden", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"hidden system file", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Zero can mean that there is no old file, since Windows reports an existing file without
    // other attributes as FILE_ATTRIBUTE_NORMAL, not as 0.
    Prepare(row.old_attributes == 0 ? Before::kNoFile : Before::kOldFile);
    if (row.old_attributes != 0) {
      ASSERT_TRUE(::SetFileAttributesW(TableFilePath().c_str(), row.old_attributes));
    }
    RunTraced();
    EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
    // Compared for equality, not bit by bit: a plain file that came out hidden, as the new one is
    // while it is written, would fail here.
    EXPECT_EQ(::GetFileAttributesW(TableFilePath().c_str()), row.new_attributes);
    ::SetFileAttributesW(TableFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(TableFileTest, NewFileIsHiddenWhileItIsWritten) {
  Prepare(Before::kOldFile);
  // Stays 0 if no second file is seen in the folder, and then the check at the end fails too.
  DWORD attributes = 0;
  files.before = [&](std::size_t at) -> DWORD {
    if (files.calls[at] != "FlushFileBuffers") return 0;
    for (const std::string& name : NamesIn(dir)) {
      if (name != kTableFileName) attributes = ::GetFileAttributesW((dir / name).c_str());
    }
    return 0;
  };
  RunTraced();
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(TableFileTest, LeftoversOfDeadRunsGoButLiveAndForeignFilesStay) {
  std::vector<HANDLE> held;
  for (const Leftover& row : kLeftovers) {
    WriteFile(dir / row.name, "; part");
    // A process's handles are closed when it ends, so a file that nobody holds looks like one left
    // by a dead run.
    if (!row.held) continue;
    // As a writing run holds its new file.
    held.push_back(::CreateFileW((dir / row.name).c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
  }
  Run();
  ExpectLeftoversThatStay(dir);
  for (const HANDLE file : held) ::CloseHandle(file);
  // One deleted while it was held would go only now.
  ExpectLeftoversThatStay(dir);
}

// A reader that still holds the old file when the new one is to take its
// place: Windows replaces no open file, so the request fails and the old file
// stays.
TEST_F(TableFileTest, ReaderThatHoldsTheOldFileThroughTheMove) {
  Prepare(Before::kOldFile);
  HANDLE reader = INVALID_HANDLE_VALUE;
  files.before = [&](std::size_t at) -> DWORD {
    // Call 0 opens the old file itself. The reader comes in just before the next CreateFileW,
    // which over an old file is the one for the new file, and only once.
    if (files.calls[at] == "CreateFileW" && at > 0 && reader == INVALID_HANDLE_VALUE) {
      // Sharing writes is needed because the request already has this file open for writing.
      // Without FILE_SHARE_DELETE, the file cannot be replaced while the reader is open.
      reader =
          ::CreateFileW(TableFilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return 0;
  };
  EXPECT_THROW(RunTraced(), IoFailure);
  // Makes sure that the reader really was there, as the request could also have thrown for another
  // reason.
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ::CloseHandle(reader);
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  EXPECT_EQ(files.open_handles, 0);
}

TEST_F(TableFileTest, LinkIsWrittenThrough) {
  const std::filesystem::path project = dir / "project";
  std::filesystem::create_directory(project);
  WriteFile(project / "wave.inc", "; old\r\n");
  std::error_code error;
  std::filesystem::create_symlink(project / "wave.inc", TableFilePath(), error);
  // Windows may refuse symbolic links to an ordinary account, which says nothing about the table
  // file.
  if (error) GTEST_SKIP() << "no symbolic link could be made here: " << error.message();
  Run();
  // A move onto the link's own name would leave a plain file there and the project's file
  // unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(TableFilePath()));
  EXPECT_EQ(ReadFile(project / "wave.inc"), NewTable());
  EXPECT_THAT(NamesIn(project), ElementsAre("wave.inc"));
}

// As morvane-table writes its picture alone: the one output of a set.
TEST_F(TableFileTest, AnyBytesPutInPlace) {
  const std::filesystem::path header = dir / "wave.h";
  // The length is given because the text holds a zero byte, at which a plain C string would end
  // after 13 characters. The 16 are those 13, the zero, 0xFF and the literal's own closing zero;
  // with the 1000 that follow, 1016 bytes.
  const std::string bytes = std::string("#pragma once\n\0\xFF", 16) + std::string(1000, 'x');
  WriteFile(header, "old");
  ASSERT_TRUE(::SetFileAttributesW(header.c_str(), FILE_ATTRIBUTE_HIDDEN));
  {
    // The set is destroyed before the checks, so they see what is left once its cleanup has run
    // too.
    OutputSet set;
    TableOutput& output = set.AddFile(header);
    output.Create();
    output.Write(bytes);
    output.Close();
    set.Commit();
  }
  EXPECT_EQ(ReadFile(header), bytes);
  // The hidden bit comes from the old header and the archive bit is added, the same rule as for
  // the table.
  EXPECT_EQ(::GetFileAttributesW(header.c_str()), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_THAT(NamesIn(dir), ElementsAre("wave.h"));
}

}  // namespace
}  // namespace table::testing
