// SPDX-License-Identifier: MIT
// How the table file is put in place: the system calls in their order, a
// failure of each of them, a kill before each of them, links, and the new
// files that killed runs leave behind.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "CallTable.h"
#include "Leftovers.h"
#include "RequestFakes.h"
#include "ShortWrites.h"
#include "TracingFileSystem.h"
#include "table/IoErrors.h"
#include "table/OutputSet.h"
#include "table/TableFile.h"

namespace table::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs requests that replace a table file on a file system that records system calls by name in
// `files.calls` and asks the hook `files.before` for an error before a call goes ahead. A test
// prepares the folder, sets the hook to fail, kill or disturb a chosen call, runs, and then checks
// the file's bytes and the names left in the folder. The call table gives the expected order, and
// the failure and kill tests take their positions from it. A reset drops the hook but keeps the
// folder's content, so hooks are set after it.
const std::string kOldFile = "; old table\r\n.db $01\r\n";

// The iterator that lists the folder holds a descriptor of its own, which is counted too. Both
// counts that a test compares include it, so only their difference has a meaning.
std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(
      std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

// Filesystems with unnamed files (O_TMPFILE), and those without.
enum class NewFile { kUnnamed, kNamed };

// With `kNamed` the file system refuses the open without a name, which makes the request fall back
// to a named new file.
class TableFileTest : public TracedRequestTest<TracingFileSystem> {
 protected:
  // Files in the folder must survive this: the link test builds its links before the call, and the
  // kill test uses it to keep what the dead run left.
  void Reset(NewFile new_file) {
    TracedRequestTest::Reset();
    files.refuse_unnamed_files = new_file == NewFile::kNamed;
  }
  // The same over the old file.
  void Prepare(NewFile new_file) {
    // A test that needs something else at the table's path, such as a link, calls `Reset` alone
    // and builds its own start.
    Reset(new_file);
    WriteFile(TableFilePath(), kOldFile);
  }
};

// The codes for EIO, ENOSPC and EACCES.
constexpr std::array<int, 3> kErrors = {EIO, ENOSPC, EACCES};
// Paired by position with `kErrors`. A row whose call reports an error differently spells out its
// own three codes: EACCES from the old file's lock is a sharing violation. A code of 0 means that
// the request gets over the error and still puts the new table in place.
constexpr Codes kMapped = {win::kWriteFault, win::kDiskFull, win::kAccessDenied};

using Call = CallRow<NewFile>;

// These lists say in which runs a row's call is made. The unnamed run has 18 rows, with 11 writes
// in one of them, so 28 calls; the named run adds four rows and drops two, which makes 30.
const std::vector<NewFile> kBoth = {NewFile::kUnnamed, NewFile::kNamed};
const std::vector<NewFile> kUnnamedOnly = {NewFile::kUnnamed};
const std::vector<NewFile> kNamedOnly = {NewFile::kNamed};

// Every call of a request over an existing file, in order.
const Call kCalls[] = {
    {"openat", "the name, for writing", kBoth, After::kOldFile, kMapped},
    {"fstat", "the old file's type and permissions", kBoth, After::kOldFile, kMapped},
    {"fcntl",
     "lock the old file",
     kBoth,
     After::kOldFile,
     {win::kWriteFault, win::kDiskFull, win::kSharingViolation}},
    {"readlink", "the old file's real path", kBoth, After::kOldFile, kMapped},
    {"openat", "its folder", kBoth, After::kOldFile, kMapped},
    {"fstatat", "the name still holds the locked file", kBoth, After::kOldFile, kMapped},
    {"getdents", "leftovers of killed runs", kBoth, After::kNewFile, kPassed},
    {"openat", "the new file, without a name", kBoth, After::kOldFile, kMapped},
    {"fcntl", "lock the new file", kUnnamedOnly, After::kOldFile, kMapped},
    {"openat", "the new file, named", kNamedOnly, After::kOldFile, kMapped},
    {"fcntl",
     "lock it (held by a remover: another name)",
     kNamedOnly,
     After::kOldFile,
     {win::kWriteFault, win::kDiskFull, 0}},
    {"fstat", "the named file", kNamedOnly, After::kOldFile, kMapped},
    {"fstatat", "it still has its name", kNamedOnly, After::kOldFile, kMapped},
    {"fchmod", "the old file's permissions", kBoth, After::kOldFile, kMapped},
    {"write", "the buffers of 128 bytes, and the rest", kBoth, After::kOldFile, kMapped, 11},
    {"fdatasync", "the new file's data to the disk", kBoth, After::kOldFile, kMapped},
    {"linkat", "a name for the new file", kUnnamedOnly, After::kOldFile, kMapped},
    {"renameat", "the new file over the old", kBoth, After::kOldFile, kMapped},
    {"fsync", "the folder's entry to the disk", kBoth, After::kNewFile, kMapped},
    {"close", "the new file", kBoth, After::kNewFile, kMapped},
    {"close", "the old file, and its lock", kBoth, After::kNewFile, kPassed},
    {"close", "the folder", kBoth, After::kNewFile, kPassed},
};

// The index in the result is the call's position in a run without errors, the same number that the
// hook receives.
std::vector<const Call*> CallsOf(NewFile new_file) {
  return CallsOn(kCalls, new_file);
}

// A run without errors comes first and pins the order. Only then does a position taken from the
// table stand for the same call in the failing runs.
TEST_F(TableFileTest, EveryCallInOrderAndEachOneFailing) {
  for (const NewFile new_file : {NewFile::kUnnamed, NewFile::kNamed}) {
    SCOPED_TRACE(new_file == NewFile::kUnnamed ? "unnamed new file" : "named new file");
    Prepare(new_file);
    RunTraced();
    // An assertion that ends the test, because with another order the positions below would fail
    // calls other than the ones their rows describe.
    ASSERT_EQ(files.calls, NamesOf(CallsOf(new_file)));

    FailEachCallInTurn(kCalls, new_file, kErrors,
                       [&](std::size_t position, int error, const Call& call, int code) {
                         SCOPED_TRACE(std::strerror(error));
                         Prepare(new_file);
                         // Returning 0 lets the call go ahead; any other value is the error it
                         // fails with. Calls after the failed one go ahead, so the request can
                         // clean up.
                         files.before = [&](std::size_t at) { return at == position ? error : 0; };
                         // Counted after the preparation and before the run, so that a descriptor
                         // which a failure path forgets to close shows up as a difference.
                         const std::size_t descriptors = OpenDescriptors();
                         ExpectFailureCode(code, [this] { RunTraced(); });
                         // A failure leaves the old table only up to the rename. When the folder's
                         // fsync fails, the request reports an error although the new table is
                         // already in place.
                         EXPECT_EQ(
                             ReadFile(TableFilePath()),
                             code != 0 && call.after == After::kOldFile ? kOldFile : NewTable());
                         // A new file that had a name when the call failed must have lost it
                         // again.
                         EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
                         EXPECT_EQ(OpenDescriptors(), descriptors);
                       });
  }
}

// Cutting a write short is no error in itself: the request has to go on with the bytes not taken,
// and give up only when a write takes none.
TEST_F(TableFileTest, WritesThatTakeLessThanTheyAreGiven) {
  for (const ShortWrite& row : kShortWrites) {
    SCOPED_TRACE(row.name);
    Prepare(NewFile::kUnnamed);
    files.write_sizes = WriteSizes(row.sizes);
    ExpectFailureCode(row.code, [this] { RunTraced(); });
    EXPECT_EQ(ReadFile(TableFilePath()), row.code == 0 ? NewTable() : kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
    // With the sizes 100 and 1, the first buffer of 128 bytes goes out as 100, 1 and 27: three
    // writes, and ten more for the rest of the file make 13. The rows that end in a full disk show
    // by their count that the write which took nothing is not repeated.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "write"), row.writes);
  }
}

// The command line's larger buffer changes nothing but the number of write
// calls: the same bytes put in place, and a full disk leaves the old file.
TEST_F(TableFileTest, BufferSizeChangesOnlyTheNumberOfWrites) {
  // Long enough for several of the larger buffers. The loop stops at 200018 bytes, the first
  // length of at least 200000 that ends on a whole line.
  std::string text;
  for (int line = 0; text.size() < 200000; ++line) {
    text += ".dw $" + std::to_string(line) + ", $FFFF\r\n";
  }
  // Division rounded up, since the last, partly filled buffer takes a write too: 200018 bytes make
  // 1563 writes of at most 128 bytes, or 4 of at most 64 KiB.
  const auto calls_for = [&text](std::size_t buffer) {
    return static_cast<std::ptrdiff_t>((text.size() + buffer - 1) / buffer);
  };
  struct Row {
    const char* name;
    std::size_t buffer;
    int error;  // of every write, 0 for none
    std::ptrdiff_t writes;
  };
  const Row rows[] = {
      {"the window's 128 bytes", kWindowBufferSize, 0, calls_for(kWindowBufferSize)},
      {"the command line's 64 KiB", kCommandLineBufferSize, 0, calls_for(kCommandLineBufferSize)},
      {"the command line's 64 KiB, disk full", kCommandLineBufferSize, ENOSPC, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(NewFile::kUnnamed);
    // The call's name is already in the record when the hook is asked, so `files.calls[at]` is the
    // call about to be made.
    files.before = [this, &row](std::size_t at) {
      return files.calls[at] == "write" ? row.error : 0;
    };
    // Errors do not come out of `Create`, `Write` or `Close` here; they wait until
    // `ThrowPendingError` is called. Asking after each step ends the loop soon after the first
    // failed write, which is why the full disk row counts one write.
    ExpectFailureCode(row.error == 0 ? 0 : win::kDiskFull, [this, &row, &text] {
      TableFile file(TableFilePath(), files, row.buffer);
      file.Create();
      file.ThrowPendingError();
      // Pieces of 19 bytes do not divide either buffer evenly (128 is 6 * 19 + 14), so some pieces
      // are split across two buffers.
      for (std::size_t at = 0; at < text.size(); at += 19) {
        file.Write(std::string_view(text).substr(at, 19));
        file.ThrowPendingError();
      }
      file.Close();
      file.ThrowPendingError();
    });
    EXPECT_EQ(ReadFile(TableFilePath()), row.error == 0 ? text : kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "write"), row.writes);
  }
}

// A killed process cannot clean up, so the next request has to do it. The test runs the first
// request in a child and the second in the parent.
TEST_F(TableFileTest, KilledBeforeAnyCallLeavesNothingOnceTheNextRequestHasRun) {
  for (const NewFile new_file : {NewFile::kUnnamed, NewFile::kNamed}) {
    const std::vector<const Call*> calls = CallsOf(new_file);
    for (std::size_t position = 0; position < calls.size(); ++position) {
      SCOPED_TRACE(std::string(new_file == NewFile::kUnnamed ? "unnamed" : "named") +
                   ", killed before " + std::to_string(position) + ": " + calls[position]->call +
                   " " + calls[position]->what);
      Prepare(new_file);
      const pid_t child = ::fork();
      if (child == 0) {
        // Set in the child's copy of the memory only; the parent's hook stays as the reset left
        // it. The position is captured by value.
        files.before = [position](std::size_t at) {
          if (at == position) std::raise(SIGKILL);
          return 0;
        };
        RunTraced();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // If the request got past the chosen position, the child would exit normally, and this stops
      // the test instead of passing without a kill.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      // Either table is right, depending on whether the kill came before or after the rename, but
      // never a mixture or a part of one.
      const std::string left = ReadFile(TableFilePath());
      EXPECT_TRUE(left == kOldFile || left == NewTable());

      // Not `Prepare`, which would write the old table again: the second request has to start from
      // exactly what the dead one left.
      Reset(new_file);
      RunTraced();
      EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
      EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
    }
  }
}

// When the new file's name cannot be removed after a failure, the name stays
// until the next request, which finds it unlocked.
TEST_F(TableFileTest, FailedCleanUpIsFinishedByTheNextRequest) {
  for (const NewFile new_file : {NewFile::kUnnamed, NewFile::kNamed}) {
    Prepare(new_file);
    // The rename fails so that the request must clean up while the new file has a name, which the
    // unnamed kind has just got from `linkat`. The failing `unlinkat` then keeps that name in the
    // folder.
    files.before = [this](std::size_t at) {
      return files.calls[at] == "renameat" || files.calls[at] == "unlinkat" ? EIO : 0;
    };
    EXPECT_THAT([this] { RunTraced(); }, IoFailureWith(29, "I/O-Fehler 29"));
    EXPECT_EQ(NamesIn(dir).size(), 2u);
    EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);

    // Drops the hook and restores the old table, but the name left over stays for the next request
    // to find.
    Prepare(new_file);
    RunTraced();
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  }
}

TEST_F(TableFileTest, LeftoversOfDeadRunsGoButLiveAndForeignFilesStay) {
  // A lock lasts only as long as its descriptor is open, so these are closed after the check, not
  // in the loop.
  std::vector<int> held;
  for (const Leftover& row : kLeftovers) {
    WriteFile(dir / row.name, "; part");
    if (!row.held) continue;
    // Open-file-description locks hold between two opens in one process too.
    const int fd = ::open((dir / row.name).c_str(), O_RDWR | O_CLOEXEC);
    // The zeroed fields lock the whole file from its start, and `l_pid` must be 0 for this kind of
    // lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    held.push_back(fd);
  }
  Run();
  ExpectLeftoversThatStay(dir);
  for (const int fd : held) ::close(fd);
}

// A later request may take a named new file for a dead run's in the moment
// between its creation and its lock; the writer then makes another.
TEST_F(TableFileTest, NamedFileTakenAwayBeforeItsLockIsMadeAgain) {
  Prepare(NewFile::kNamed);
  const std::size_t clean_calls = CallsOf(NewFile::kNamed).size();
  int locks = 0;
  files.before = [&](std::size_t at) {
    // The first `fcntl` locks the old file, the second the new one. The hook runs before the call,
    // so the name is gone by the time the lock is taken. The third, for the replacement, is left
    // undisturbed.
    if (files.calls[at] == "fcntl" && ++locks == 2) {
      for (const std::string& name : NamesIn(dir)) {
        if (name != kTableFileName) std::filesystem::remove(dir / name);
      }
    }
    return 0;
  };
  RunTraced();
  EXPECT_EQ(ReadFile(TableFilePath()), NewTable());
  EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  // Another openat, fcntl, fstat and fstatat for the second name, and a close
  // for the first.
  EXPECT_EQ(files.calls.size(), clean_calls + 5);
}

TEST_F(TableFileTest, Links) {
  enum class Target { kMissing, kOld, kNoFolder };
  struct Row {
    const char* name;
    Target target;
    bool write_fails;
    int code;
    const char* left;  // in the link's file afterwards; nullptr: none
  };
  // Kept in a variable because the rows hold pointers into its text; a temporary would be gone
  // before they are read.
  const std::string new_table = NewTable();
  const Row rows[] = {
      {"to a file: written through", Target::kOld, false, 0, new_table.c_str()},
      {"to a file, failing: the file stays", Target::kOld, true, 29, "; old\r\n"},
      {"dangling: its file is created", Target::kMissing, false, 0, new_table.c_str()},
      {"dangling, failing: nothing is created", Target::kMissing, true, 29, nullptr},
      {"into a missing folder", Target::kNoFolder, false, 3, nullptr},
  };
  const std::filesystem::path project = dir / "project";
  const std::filesystem::path wave = project / "wave.inc";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(project);
    std::filesystem::remove(TableFilePath());
    // A relative target counts from the link's own folder, so it leads to `wave` wherever the test
    // folder is.
    std::filesystem::create_symlink("project/wave.inc", TableFilePath());
    if (row.target != Target::kNoFolder) std::filesystem::create_directory(project);
    if (row.target == Target::kOld) WriteFile(wave, "; old\r\n");
    Reset(NewFile::kUnnamed);
    if (row.write_fails) {
      files.before = [this](std::size_t at) { return files.calls[at] == "write" ? EIO : 0; };
    }
    ExpectFailureCode(row.code, [this] { RunTraced(); });
    // Renaming the new file over the link's own name would turn the link into a plain file, so the
    // link and its target are checked after failures too.
    EXPECT_TRUE(std::filesystem::is_symlink(TableFilePath()));
    EXPECT_EQ(std::filesystem::read_symlink(TableFilePath()), "project/wave.inc");
    if (row.target == Target::kNoFolder) {
      EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
    } else if (row.left == nullptr) {
      EXPECT_THAT(NamesIn(project), IsEmpty());
    } else {
      EXPECT_EQ(ReadFile(wave), row.left);
      EXPECT_THAT(NamesIn(project), ElementsAre("wave.inc"));
    }
  }
  // The file made through a dangling link has the permissions of any new file.
  struct stat status {};
  // The last row left the link without its folder. Making the folder again leaves the link
  // dangling for this run.
  std::filesystem::create_directory(project);
  std::filesystem::remove(wave);
  Run();
  ASSERT_EQ(::stat(wave.c_str(), &status), 0);
  // The mask can be read only by setting it, so it is put back at once. A mask of 022, for
  // example, gives the new file 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(status.st_mode & 07777, 0666u & ~mask);
}

// In a sticky world-writable folder the kernel follows a link only for its
// owner or the folder's; the request must not get past that by resolving
// the link itself.
TEST_F(TableFileTest, LinkTheKernelRefusesToFollow) {
  std::ifstream setting("/proc/sys/fs/protected_symlinks");
  int protected_symlinks = 0;
  setting >> protected_symlinks;
  if (protected_symlinks != 1) GTEST_SKIP() << "fs.protected_symlinks is not 1";
  if (::geteuid() != 0) GTEST_SKIP() << "not root, cannot give a link another owner";
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  // Set separately because the process's mask limits the mode that a new folder gets, but not this
  // call.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::filesystem::path planted = shared / kTableFileName;
  for (const bool target_exists : {true, false}) {
    SCOPED_TRACE(target_exists ? "to an existing file" : "dangling");
    std::filesystem::remove(dir / "victim");
    std::filesystem::remove(planted);
    if (target_exists) WriteFile(dir / "victim", "; mine\r\n");
    std::filesystem::create_symlink("../victim", planted);
    // Changes the owner of the link itself, not of its target. The owner 4242 is neither the
    // folder's nor that of the request, which runs as root, so the kernel refuses to follow.
    ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
    EXPECT_THAT([&] { RunTableRequest(view, entries, planted, evaluator); },
                IoFailureWith(5, "Dateizugriff verweigert"));
    // The dangling case must not create the target, just as the other must not change it.
    EXPECT_EQ(std::filesystem::exists(dir / "victim"), target_exists);
    if (target_exists) {
      EXPECT_EQ(ReadFile(dir / "victim"), "; mine\r\n");
    }
    EXPECT_THAT(NamesIn(shared), ElementsAre(kTableFileName));
  }
}

// `bytes` as the whole of `file`, the one output of a set, as morvane-table
// writes its picture alone.
void WriteAlone(const std::filesystem::path& file, std::string_view bytes, FileSystem& system) {
  // The output is filled and closed first, and the set is committed last. The caller gets an error
  // from these steps as an exception.
  OutputSet set(system);
  TableOutput& output = set.AddFile(file);
  output.Create();
  output.Write(bytes);
  output.Close();
  set.Commit();
}

TEST_F(TableFileTest, AnyBytesPutInPlace) {
  const std::filesystem::path header = dir / "wave.h";
  // The length is given because the text holds a NUL, where a plain conversion would stop. The 16
  // bytes include the literal's closing NUL, so the file must keep two NULs and a byte that is not
  // ASCII.
  const std::string bytes = std::string("#pragma once\n\0\xFF", 16) + std::string(1000, 'x');
  WriteFile(header, "old");
  ::chmod(header.c_str(), 0600);
  WriteAlone(header, bytes, files);
  EXPECT_EQ(ReadFile(header), bytes);
  struct stat status {};
  ASSERT_EQ(::stat(header.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);

  // The data fails to reach the disk before the rename, so the first content must still be there,
  // with no second name beside it.
  files.before = [this](std::size_t at) { return files.calls[at] == "fdatasync" ? EIO : 0; };
  files.calls.clear();
  EXPECT_THAT([&] { WriteAlone(header, "new", files); }, IoFailureWith(29, "I/O-Fehler 29"));
  EXPECT_EQ(ReadFile(header), bytes);
  EXPECT_THAT(NamesIn(dir), ElementsAre("wave.h"));
}

}  // namespace
}  // namespace table::testing
