// How the table file is put in place on Windows: the calls in their order, a
// failure of each of them, attributes, sharing, and the new files that killed
// runs leave behind.
#include <gmock/gmock.h>
#include <windows.h>

#include <algorithm>
#include <array>

#include "../RequestFakes.h"
#include "TracingFileSystem.h"
#include "table/IoErrors.h"
#include "table/TableFile.h"

namespace table::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kOldFile = "; old table\r\n.db $01\r\n";

// With an old file in place, and without one.
enum class Before { kOldFile, kNoFile };

class TableFileTest : public RequestTest {
 protected:
  void Prepare(Before before) {
    view = FakeView{};
    evaluator = FakeEvaluator{};
    files = TracingFileSystem{};
    std::filesystem::remove(TableFilePath());
    if (before == Before::kOldFile) WriteFile(TableFilePath(), kOldFile);
  }
  void RunTraced() { RunTableRequest(view, tabelle, TableFilePath(), evaluator, files); }
  std::string NewTable() const { return ExpectedFile("Sinustabelle", Ascending()); }

  TracingFileSystem files;
};

// What the name holds after a failure of the call.
enum class After { kAsBefore, kNewFile };
// Codes for ERROR_WRITE_FAULT, ERROR_DISK_FULL and ERROR_ACCESS_DENIED pass as
// they are; 0: the request gets past the failure.
using Codes = std::array<int, 3>;
constexpr std::array<DWORD, 3> kErrors = {ERROR_WRITE_FAULT, ERROR_DISK_FULL, ERROR_ACCESS_DENIED};
constexpr Codes kAsTheyAre = {29, 112, 5};
constexpr Codes kPassed = {0, 0, 0};

struct Call {
  const char* call;
  const char* what;
  std::vector<Before> paths;
  After after;
  Codes codes;
  int times = 1;
};

const std::vector<Before> kBoth = {Before::kOldFile, Before::kNoFile};
const std::vector<Before> kNoFileOnly = {Before::kNoFile};

// Every call of a request, in order.
const Call kCalls[] = {
    {"CreateFileW", "the name, for writing", kBoth, After::kAsBefore, kAsTheyAre},
    {"CreateFileW", "a placeholder that holds the name", kNoFileOnly, After::kAsBefore, kAsTheyAre},
    {"GetFileInformationByHandleEx", "its attributes", kBoth, After::kAsBefore, kAsTheyAre},
    {"GetFinalPathNameByHandleW", "where it is", kBoth, After::kAsBefore, kAsTheyAre},
    {"FindFiles", "leftovers of killed runs", kBoth, After::kNewFile, kPassed},
    {"CreateFileW", "the new file, hidden", kBoth, After::kAsBefore, kAsTheyAre},
    {"WriteFile", "the buffers of 128 bytes, and the rest", kBoth, After::kAsBefore, kAsTheyAre,
     11},
    {"SetFileInformationByHandle", "the attributes it takes over", kBoth, After::kAsBefore,
     kAsTheyAre},
    {"FlushFileBuffers", "the new file to the disk", kBoth, After::kAsBefore, kAsTheyAre},
    {"CloseHandle", "the old file, or the placeholder", kBoth, After::kNewFile, kPassed},
    {"MoveFileExW", "the new file over the old", kBoth, After::kAsBefore, kAsTheyAre},
    {"CloseHandle", "the new file", kBoth, After::kNewFile, kAsTheyAre},
};

std::vector<const Call*> CallsOf(Before before) {
  std::vector<const Call*> calls;
  for (const Call& call : kCalls) {
    if (std::find(call.paths.begin(), call.paths.end(), before) == call.paths.end()) continue;
    for (int i = 0; i < call.times; ++i) calls.push_back(&call);
  }
  return calls;
}

std::vector<std::string> NamesOf(const std::vector<const Call*>& calls) {
  std::vector<std::string> names;
  for (const Call* call : calls) names.emplace_back(call->call);
  return names;
}

TEST_F(TableFileTest, EveryCallInOrderAndEachOneFailing) {
  for (const Before before : {Before::kOldFile, Before::kNoFile}) {
    SCOPED_TRACE(before == Before::kOldFile ? "over an old file" : "without an old file");
    const std::vector<const Call*> calls = CallsOf(before);
    const std::vector<std::string> as_before = before == Before::kOldFile
                                                   ? std::vector<std::string>{kTableFileName}
                                                   : std::vector<std::string>{};
    Prepare(before);
    RunTraced();
    ASSERT_EQ(files.calls, NamesOf(calls));

    for (std::size_t position = 0; position < calls.size(); ++position) {
      const Call& call = *calls[position];
      for (std::size_t e = 0; e < kErrors.size(); ++e) {
        SCOPED_TRACE(std::to_string(position) + ": " + call.call + " " + call.what + ", error " +
                     std::to_string(kErrors[e]));
        Prepare(before);
        files.before = [&](std::size_t at) { return at == position ? kErrors[e] : 0; };
        const int code = call.codes[e];
        if (code == 0) {
          EXPECT_NO_THROW(RunTraced());
        } else {
          EXPECT_THAT([this] { RunTraced(); }, IoFailureWith(code, IoMessage(code)));
        }
        if (code == 0 || call.after == After::kNewFile) {
          EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
          EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
        } else {
          EXPECT_EQ(NamesIn(dir), as_before);
          if (before == Before::kOldFile) {
            EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
          }
        }
        EXPECT_EQ(files.open_handles, 0);
      }
    }
  }
}

// Hidden and system files stay so; the archive bit marks the new content.
TEST_F(TableFileTest, NewFileTakesOverTheAttributes) {
  struct Row {
    const char* name;
    DWORD old_attributes;  // 0: no old file
    DWORD new_attributes;
  };
  const Row rows[] = {
      {"no old file", 0, FILE_ATTRIBUTE_ARCHIVE},
      {"plain", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
      {"hidden", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"hidden system file", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(row.old_attributes == 0 ? Before::kNoFile : Before::kOldFile);
    if (row.old_attributes != 0) {
      ASSERT_TRUE(::SetFileAttributesW(TableFilePath().c_str(), row.old_attributes));
    }
    RunTraced();
    EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
    EXPECT_EQ(::GetFileAttributesW(TableFilePath().c_str()), row.new_attributes);
    ::SetFileAttributesW(TableFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(TableFileTest, NewFileIsHiddenWhileItIsWritten) {
  Prepare(Before::kOldFile);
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
  struct Row {
    const char* name;
    bool held;  // by a run that is still writing it
    bool stays;
  };
  const Row rows[] = {
      {".DDS-Tabelle.txt.0123456789abcdef", false, false},
      {".DDS-Tabelle.txt.fedcba9876543210", true, true},
      {".DDS-Tabelle.txt.bak", false, true},
      // Names differ in more than case: Windows does not tell case apart.
      {".DDS-Tabelle.txt.00000000000000AB", false, true},
      {".DDS-Tabelle.txt.0123456789abcdef0", false, true},
      {".wave.inc.0123456789abcdef", false, true},
  };
  std::vector<HANDLE> held;
  for (const Row& row : rows) {
    WriteFile(dir / row.name, "; part");
    if (!row.held) continue;
    // As a writing run holds its new file.
    held.push_back(::CreateFileW((dir / row.name).c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
  }
  Run();
  for (const Row& row : rows) {
    EXPECT_EQ(std::filesystem::exists(dir / row.name), row.stays) << row.name;
  }
  for (const HANDLE file : held) ::CloseHandle(file);
}

// A reader that still holds the old file when the new one is to take its
// place: Windows replaces no open file, so the request fails and the old file
// stays.
TEST_F(TableFileTest, ReaderThatHoldsTheOldFileThroughTheMove) {
  Prepare(Before::kOldFile);
  HANDLE reader = INVALID_HANDLE_VALUE;
  files.before = [&](std::size_t at) -> DWORD {
    if (files.calls[at] == "CreateFileW" && at > 0 && reader == INVALID_HANDLE_VALUE) {
      reader =
          ::CreateFileW(TableFilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return 0;
  };
  EXPECT_THROW(RunTraced(), IoFailure);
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
  if (error) GTEST_SKIP() << "no symbolic link could be made here: " << error.message();
  Run();
  EXPECT_TRUE(std::filesystem::is_symlink(TableFilePath()));
  EXPECT_EQ(ReadFile(project / "wave.inc"), NewTable());
  EXPECT_THAT(NamesIn(project), ElementsAre("wave.inc"));
}

TEST_F(TableFileTest, KilledBeforeAnyCallLeavesNothingOnceTheNextRequestHasRun) {
  GTEST_SKIP() << "no fork on Windows to kill a request half-way; what a killed run leaves "
                  "is removed as LeftoversOfDeadRunsGoButLiveAndForeignFilesStay shows";
}

TEST_F(TableFileTest, ReplaceFileContentsPutsAnyBytesInPlace) {
  const std::filesystem::path header = dir / "wave.h";
  const std::string bytes = std::string("#pragma once\n\0\xFF", 16) + std::string(1000, 'x');
  WriteFile(header, "old");
  ASSERT_TRUE(::SetFileAttributesW(header.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ReplaceFileContents(header, bytes);
  EXPECT_EQ(ReadFile(header), bytes);
  EXPECT_EQ(::GetFileAttributesW(header.c_str()), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);

  files.before = [this](std::size_t at) -> DWORD {
    return files.calls[at] == "FlushFileBuffers" ? ERROR_WRITE_FAULT : 0;
  };
  EXPECT_THAT([&] { ReplaceFileContents(header, "new", files); },
              IoFailureWith(29, "I/O-Fehler 29"));
  EXPECT_EQ(ReadFile(header), bytes);
  EXPECT_THAT(NamesIn(dir), ElementsAre("wave.h"));
}

}  // namespace
}  // namespace table::testing
