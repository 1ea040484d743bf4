// SPDX-License-Identifier: MIT
#include "table/TableFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <vector>

#include "BufferedBytes.h"
#include "TemporaryName.h"
#include "table/IoErrors.h"

namespace table {
namespace {

constexpr int kOpenFlags = O_NOCTTY | O_CLOEXEC;
// Enough for any honest race; beyond it someone keeps changing the file.
constexpr int kAttempts = 16;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::uint64_t RandomBits() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator();
}

}  // namespace

TableFile::~TableFile() {
  DiscardNamedFile();
  if (fd_ >= 0) system_.Close(fd_);
  ReleaseTarget();
}

void TableFile::FailWithErrno(int error) {
  Fail(WindowsCodeFromErrno(error));
}

void TableFile::Create() {
  Lookup lookup = Lookup::kChanged;
  for (int attempt = 0; attempt < kAttempts && lookup == Lookup::kChanged; ++attempt) {
    ReleaseTarget();
    lookup = OpenTarget();
  }
  if (lookup == Lookup::kFailed) return;
  if (lookup == Lookup::kChanged) return Fail(win::kSharingViolation);
  RemoveLeftovers();
  CreateNewFile();
}

// The old file is opened for writing although it is only replaced: that way a
// file the user may not write gives "access denied" here, before any sample
// is taken, even though the rename would get past it. Opening lets the kernel
// follow a link, with the protection it gives in shared folders.
TableFile::Lookup TableFile::OpenTarget() {
  old_fd_ = system_.OpenAt(AT_FDCWD, file_.c_str(), O_WRONLY | O_NONBLOCK | kOpenFlags, 0);
  if (old_fd_ >= 0) return LockTarget(false);
  if (errno != ENOENT) {
    FailWithErrno(errno);
    return Lookup::kFailed;
  }
  struct stat link {};
  if (system_.FstatAt(AT_FDCWD, file_.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(link.st_mode)) return CreatePlaceholder();
    return Lookup::kChanged;  // it has come into being meanwhile
  }
  if (errno != ENOENT) {
    FailWithErrno(errno);
    return Lookup::kFailed;
  }
  // No old file: the new one goes beside the name. With no inode to lock,
  // concurrent first requests each put a complete file in place and the last
  // one stays.
  const std::filesystem::path folder = file_.parent_path();
  return OpenFolder(folder.empty() ? "." : folder, file_.filename()) ? Lookup::kFound
                                                                     : Lookup::kFailed;
}

// A dangling link: creating through it lets the kernel say where its file
// goes, or refuse. The empty placeholder is made with no permissions at all,
// which tells it from a file someone else has made meanwhile; the new file
// replaces it, and a failed request removes it again.
TableFile::Lookup TableFile::CreatePlaceholder() {
  old_fd_ =
      system_.OpenAt(AT_FDCWD, file_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | kOpenFlags, 0);
  if (old_fd_ < 0) {
    FailWithErrno(errno);
    return Lookup::kFailed;
  }
  return LockTarget(true);
}

TableFile::Lookup TableFile::LockTarget(bool created) {
  struct stat status {};
  if (system_.Fstat(old_fd_, &status) != 0) {
    FailWithErrno(errno);
    return Lookup::kFailed;
  }
  placeholder_ =
      created && S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0 && status.st_size == 0;
  if (!placeholder_) {
    // A file without any write bit is read-only for root too, as a read-only
    // file is for every user on Windows; anything but a plain file is in the way.
    if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
      Fail(win::kAccessDenied);
      return Lookup::kFailed;
    }
    old_mode_ = status.st_mode & 07777;
  }
  if (system_.Lock(old_fd_, F_WRLCK) != 0) {
    if (errno == EAGAIN || errno == EACCES) {
      Fail(win::kSharingViolation);
    } else {
      FailWithErrno(errno);
    }
    return Lookup::kFailed;
  }
  std::string real_path;
  if (system_.PathOf(old_fd_, real_path) != 0) {
    FailWithErrno(errno);
    return Lookup::kFailed;
  }
  const std::filesystem::path real(real_path);
  if (!OpenFolder(real.parent_path(), real.filename())) return Lookup::kFailed;
  // The lock is worth something only on the file that the name still holds.
  const int error = NameHolds(name_, status);
  if (error == ENOENT) return Lookup::kChanged;
  if (error != 0) {
    FailWithErrno(error);
    return Lookup::kFailed;
  }
  return Lookup::kFound;
}

bool TableFile::OpenFolder(const std::filesystem::path& folder, std::string name) {
  folder_fd_ = system_.OpenAt(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags, 0);
  if (folder_fd_ < 0) {
    FailWithErrno(errno);
    return false;
  }
  name_ = std::move(name);
  return true;
}

// The placeholder goes only while it is still ours: at the name and empty.
void TableFile::ReleaseTarget() {
  if (placeholder_ && folder_fd_ >= 0) {
    struct stat held {};
    if (system_.Fstat(old_fd_, &held) == 0 && held.st_size == 0 && NameHolds(name_, held) == 0) {
      system_.UnlinkAt(folder_fd_, name_.c_str());
    }
  }
  placeholder_ = false;
  old_mode_.reset();
  // Nothing was written through these: closing them cannot lose anything.
  if (old_fd_ >= 0) system_.Close(old_fd_);
  if (folder_fd_ >= 0) system_.Close(folder_fd_);
  old_fd_ = -1;
  folder_fd_ = -1;
}

// New files of runs that were killed before putting theirs in place. A run
// holds a write lock on its new file for as long as it lives, so a file whose
// lock can be had has no writer any more. Best effort: whatever cannot be
// removed now is tried again by the next request.
void TableFile::RemoveLeftovers() {
  std::vector<std::string> names;
  if (system_.ListFolder(folder_fd_, names) != 0) return;
  for (const std::string& name : names) {
    if (!IsTemporaryName(name, name_)) continue;
    const int fd = system_.OpenAt(folder_fd_, name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | kOpenFlags, 0);
    if (fd < 0) continue;
    struct stat held {};
    if (system_.Fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && system_.Lock(fd, F_RDLCK) == 0 &&
        NameHolds(name, held) == 0) {
      system_.UnlinkAt(folder_fd_, name.c_str());
    }
    system_.Close(fd);
  }
}

int TableFile::NameHolds(const std::string& name, const struct stat& held) {
  struct stat now {};
  if (system_.FstatAt(folder_fd_, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return SameFile(held, now) ? 0 : ENOENT;
}

void TableFile::CreateNewFile() {
#ifdef O_TMPFILE
  fd_ = system_.OpenAt(folder_fd_, ".", O_TMPFILE | O_WRONLY | kOpenFlags, 0666);
  if (fd_ >= 0) {
    if (system_.Lock(fd_, F_WRLCK) != 0) return FailWithErrno(errno);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return FailWithErrno(errno);
  }
#endif
  // Filesystems without unnamed files get a named one.
  if (fd_ < 0) CreateNamedFile();
  if (fd_ >= 0 && old_mode_ && system_.Fchmod(fd_, *old_mode_) != 0) FailWithErrno(errno);
}

// Between creating a name and locking it, a later request may take the file
// for a dead run's and remove it; the name is then made again.
void TableFile::CreateNamedFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(name_, RandomBits());
    const int fd =
        system_.OpenAt(folder_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FailWithErrno(errno);
    }
    if (system_.Lock(fd, F_WRLCK) != 0) {
      const int error = errno;
      // The name is still ours or on its way out; either way it goes.
      system_.UnlinkAt(folder_fd_, name.c_str());
      system_.Close(fd);
      if (error == EAGAIN || error == EACCES) continue;  // held by a remover
      return FailWithErrno(error);
    }
    struct stat held {};
    const int error = system_.Fstat(fd, &held) == 0 ? NameHolds(name, held) : errno;
    if (error == 0) {
      fd_ = fd;
      new_name_ = name;
      return;
    }
    if (error != ENOENT) system_.UnlinkAt(folder_fd_, name.c_str());
    system_.Close(fd);
    if (error != ENOENT) return FailWithErrno(error);
  }
  Fail(win::kSharingViolation);
}

void TableFile::NameNewFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(name_, RandomBits());
    if (system_.LinkAt(fd_, folder_fd_, name.c_str()) == 0) {
      new_name_ = name;
      return;
    }
    if (errno != EEXIST) return FailWithErrno(errno);
  }
  FailWithErrno(EEXIST);
}

// Removed while still locked, so no later request can mistake it for a dead
// run's. If the removal fails, the name stays; once this run lets go of the
// lock, the next request in the folder removes it.
void TableFile::DiscardNamedFile() {
  if (new_name_.empty()) return;
  system_.UnlinkAt(folder_fd_, new_name_.c_str());
  new_name_.clear();
}

void TableFile::FlushBuffer() {
  std::size_t done = 0;
  while (done < count_) {
    const ssize_t written = system_.Write(fd_, buffer_.data() + done, count_ - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      FailWithErrno(errno);
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  count_ = 0;
}

void TableFile::Write(std::string_view bytes) {
  if (pending_ != 0 || fd_ < 0) return;
  AppendBuffered(buffer_, count_, bytes, [this] {
    FlushBuffer();
    return pending_ == 0;
  });
}

// The data reaches the disk before the name points to it, and the folder's
// entry after, so that a power cut leaves the old file or the whole new one.
// A failure up to the rename leaves the old file in place. After it the new
// file is complete and in place, and only whether its entry has reached the
// disk is in doubt; the failure is still reported.
void TableFile::Close() {
  if (pending_ != 0 || fd_ < 0) return;
  if (count_ > 0) FlushBuffer();
  if (pending_ != 0) return;
  if (system_.Fdatasync(fd_) != 0) return FailWithErrno(errno);
  if (new_name_.empty()) NameNewFile();
  if (pending_ != 0) return;
  if (system_.RenameAt(folder_fd_, new_name_.c_str(), folder_fd_, name_.c_str()) != 0) {
    return FailWithErrno(errno);
  }
  new_name_.clear();
  placeholder_ = false;  // the new file has taken its place
  // EINVAL: the filesystem cannot sync a folder, and there is nothing more to do.
  if (system_.Fsync(folder_fd_) != 0 && errno != EINVAL) FailWithErrno(errno);
  if (system_.Close(fd_) != 0) FailWithErrno(errno);
  fd_ = -1;
  // The old file's lock is kept until the new file has taken its name.
  ReleaseTarget();
}

}  // namespace table
