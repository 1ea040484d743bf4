// SPDX-License-Identifier: MIT
// A full disk while the table is written: the failure comes at the check
// after the data line during which a buffer could not be handed over, and the
// old table survives.
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "RequestFakes.h"
#include "table/IoErrors.h"

namespace table::testing {
namespace {

using ::testing::ElementsAre;

const std::string kOldFile = "; old\r\n";

class DiskFullTest : public RequestTest {
 protected:
  void TearDown() override {
    if (mounted_) ::umount2(dir.c_str(), MNT_DETACH);
    RequestTest::TearDown();
  }

  // The table file's directory becomes a filesystem of one page, which the
  // old file takes.
  bool MountFullFilesystem(std::string& reason) {
    if (::geteuid() != 0) {
      reason = "not root, cannot mount a small tmpfs";
      return false;
    }
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=4k") != 0) {
      reason = std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
      return false;
    }
    mounted_ = true;
    return true;
  }

  void ExpectFailedAfterLine(int line) {
    const int samples = 16 * line;
    for (int k = 0; k < 256; ++k) {
      ASSERT_EQ(entries[k], k < samples ? Ascending()[k] : OldEntries()[k]) << "entry " << k;
    }
    EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  }

 private:
  bool mounted_ = false;
};

TEST_F(DiskFullTest, SmallFilesystem) {
  std::string reason;
  if (!MountFullFilesystem(reason)) GTEST_SKIP() << reason;
  WriteFile(TableFilePath(), kOldFile);
  // "; Sinustabelle" and data line 1 take 100 bytes, so the first buffer of
  // 128 is handed over during data line 2.
  EXPECT_THAT([this] { Run(); }, IoFailureWith(win::kDiskFull, "I/O-Fehler 112"));
  ExpectFailedAfterLine(2);
  EXPECT_THAT(view.calls, ElementsAre("BlankField"));
}

// A file-size limit of 200 bytes: the second buffer, filled during data line
// 3, is only partly taken before the write fails.
TEST_F(DiskFullTest, FileSizeLimitInAChildProcess) {
  WriteFile(TableFilePath(), kOldFile);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    int code = -1;
    if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
      try {
        Run();
        code = 0;
      } catch (const IoFailure& failure) {
        code = failure.Code();
      }
    }
    (void)!::write(pipe_ends[1], &code, sizeof code);
    (void)!::write(pipe_ends[1], entries.data(), entries.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  int code = -2;
  ASSERT_EQ(::read(pipe_ends[0], &code, sizeof code), static_cast<ssize_t>(sizeof code));
  ASSERT_NE(code, -1) << "setrlimit failed in the child";
  std::size_t got = 0;
  while (got < entries.size()) {
    const ssize_t n = ::read(pipe_ends[0], entries.data() + got, entries.size() - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(code, win::kDiskFull);
  ExpectFailedAfterLine(3);
}

}  // namespace
}  // namespace table::testing
