// SPDX-License-Identifier: MIT
// The table file on Linux: the old file is held by an open file description
// lock, the new file is written without a name (O_TMPFILE) where the
// filesystem allows it, linked under a temporary name once it is on the disk,
// and renamed over the old one; put in place with others, the old file gets
// a second (temporary) name first, which a rename brings back. Errors are
// errno values, passed on as the Windows codes of the same failures.
#include "../HostFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "../TemporaryName.h"
#include "table/IoErrors.h"

namespace table {
namespace {

constexpr int kOpenFlags = O_NOCTTY | O_CLOEXEC;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int CodeOf(int error) {
  return WindowsCodeFromErrno(error);
}

Lookup FailedWith(int error) {
  return Lookup::Failed(CodeOf(error));
}

class PosixHostFile final : public HostFile {
 public:
  PosixHostFile(std::filesystem::path file, FileSystem& system)
      : file_(std::move(file)), system_(system) {}
  ~PosixHostFile() override;
  PosixHostFile(const PosixHostFile&) = delete;
  PosixHostFile& operator=(const PosixHostFile&) = delete;

  Lookup OpenTarget() override;
  void RemoveLeftovers() override;
  int CreateNewFile() override;
  bool HasNewFile() const override { return fd_ >= 0; }
  int WriteBytes(const char* bytes, std::size_t count, std::size_t& written) override;
  int Sync() override;
  int PrepareMove(bool keep_old) override;
  int Move() override;
  int SettleMove() override;
  void PutBack() override;
  int Finish() override;

 private:
  Lookup CreatePlaceholder();
  Lookup LockTarget(bool created);
  int OpenFolder(const std::filesystem::path& folder, std::string name);
  void ReleaseTarget();
  // 0 when `name` in the folder is the file `held` describes; ENOENT when it
  // is gone or another file; otherwise why it could not be looked at.
  int NameHolds(const std::string& name, const struct stat& held);
  int CreateNamedFile();
  int NameNewFile();
  void DiscardNamedFile();
  int KeepOld();
  void DropOld();
  // Whether `found` is the old file that this run holds.
  bool IsOldFile(const struct stat& found) const;

  std::filesystem::path file_;
  FileSystem& system_;
  // Where the new file goes: the folder of the file that the name stands for,
  // and its name there.
  int folder_fd_ = -1;
  std::string name_;
  // The old file, held open for its lock; or the empty placeholder made
  // through a dangling link, while the name still holds it.
  int old_fd_ = -1;
  bool placeholder_ = false;
  // The old file's permissions, which the new file takes over, and which
  // file it is; none while the name holds no file or the placeholder.
  std::optional<mode_t> old_mode_;
  struct stat old_status_ {};
  int fd_ = -1;
  // Empty while the new file has no name, and once it has been moved.
  std::string new_name_;
  bool moved_ = false;
  // The old file's second name while it has one (PrepareMove).
  std::string old_name_;
};

PosixHostFile::~PosixHostFile() {
  DiscardNamedFile();
  if (fd_ >= 0) system_.Close(fd_);
  DropOld();
  ReleaseTarget();
}

// The old file is opened for writing although it is only replaced: that way a
// file the user may not write gives "access denied" here, before any sample
// is taken, even though the rename would get past it. Opening lets the kernel
// follow a link, with the protection it gives in shared folders.
Lookup PosixHostFile::OpenTarget() {
  ReleaseTarget();
  old_fd_ = system_.OpenAt(AT_FDCWD, file_.c_str(), O_WRONLY | O_NONBLOCK | kOpenFlags, 0);
  if (old_fd_ >= 0) return LockTarget(false);
  if (errno != ENOENT) return FailedWith(errno);
  struct stat link {};
  if (system_.FstatAt(AT_FDCWD, file_.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(link.st_mode)) return CreatePlaceholder();
    return Lookup::Changed();  // it has come into being meanwhile
  }
  if (errno != ENOENT) return FailedWith(errno);
  // No old file: the new one goes beside the name. With no inode to lock,
  // concurrent first requests each put a complete file in place and the last
  // one stays.
  const std::filesystem::path folder = file_.parent_path();
  if (const int error = OpenFolder(folder.empty() ? "." : folder, file_.filename())) {
    return Lookup::Failed(error);
  }
  return Lookup::Found();
}

// A dangling link: creating through it lets the kernel say where its file
// goes, or refuse. The empty placeholder is made with no permissions at all,
// which tells it from a file someone else has made meanwhile; the new file
// replaces it, and a failed request removes it again.
Lookup PosixHostFile::CreatePlaceholder() {
  old_fd_ =
      system_.OpenAt(AT_FDCWD, file_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | kOpenFlags, 0);
  if (old_fd_ < 0) return FailedWith(errno);
  return LockTarget(true);
}

Lookup PosixHostFile::LockTarget(bool created) {
  struct stat status {};
  if (system_.Fstat(old_fd_, &status) != 0) return FailedWith(errno);
  placeholder_ =
      created && S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0 && status.st_size == 0;
  if (!placeholder_) {
    // A file without any write bit is read-only for root too, as a read-only
    // file is for every user on Windows; anything but a plain file is in the way.
    if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
      return Lookup::Failed(win::kAccessDenied);
    }
    old_mode_ = status.st_mode & 07777;
    old_status_ = status;
  }
  if (system_.Lock(old_fd_, F_WRLCK) != 0) {
    if (errno == EAGAIN || errno == EACCES) return Lookup::Failed(win::kSharingViolation);
    return FailedWith(errno);
  }
  std::string real_path;
  if (system_.PathOf(old_fd_, real_path) != 0) return FailedWith(errno);
  const std::filesystem::path real(real_path);
  if (const int error = OpenFolder(real.parent_path(), real.filename())) {
    return Lookup::Failed(error);
  }
  // The lock is worth something only on the file that the name still holds.
  const int error = NameHolds(name_, status);
  if (error == ENOENT) return Lookup::Changed();
  if (error != 0) return FailedWith(error);
  return Lookup::Found();
}

int PosixHostFile::OpenFolder(const std::filesystem::path& folder, std::string name) {
  folder_fd_ = system_.OpenAt(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags, 0);
  if (folder_fd_ < 0) return CodeOf(errno);
  name_ = std::move(name);
  return 0;
}

// The placeholder goes only while it is still ours: at the name and empty.
void PosixHostFile::ReleaseTarget() {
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

bool PosixHostFile::IsOldFile(const struct stat& found) const {
  return old_mode_.has_value() && SameFile(found, old_status_);
}

// A run holds a write lock on its new file for as long as it lives, so a file
// whose lock can be had has no writer any more. A second name of the old
// file, which this run holds locked itself, is what a run killed while
// putting files in place together left to bring it back: no run that lives
// keeps it, or this one could not have locked the file.
void PosixHostFile::RemoveLeftovers() {
  std::vector<std::string> names;
  if (system_.ListFolder(folder_fd_, names) != 0) return;
  for (const std::string& name : names) {
    if (!IsTemporaryName(name, name_)) continue;
    const int fd = system_.OpenAt(folder_fd_, name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | kOpenFlags, 0);
    if (fd < 0) continue;
    struct stat held {};
    if (system_.Fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        (IsOldFile(held) || system_.Lock(fd, F_RDLCK) == 0) && NameHolds(name, held) == 0) {
      system_.UnlinkAt(folder_fd_, name.c_str());
    }
    system_.Close(fd);
  }
}

int PosixHostFile::NameHolds(const std::string& name, const struct stat& held) {
  struct stat now {};
  if (system_.FstatAt(folder_fd_, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return SameFile(held, now) ? 0 : ENOENT;
}

int PosixHostFile::CreateNewFile() {
#ifdef O_TMPFILE
  fd_ = system_.OpenAt(folder_fd_, ".", O_TMPFILE | O_WRONLY | kOpenFlags, 0666);
  if (fd_ >= 0) {
    if (system_.Lock(fd_, F_WRLCK) != 0) return CodeOf(errno);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return CodeOf(errno);
  }
#endif
  // Filesystems without unnamed files get a named one.
  if (fd_ < 0) {
    if (const int error = CreateNamedFile()) return error;
  }
  if (old_mode_ && system_.Fchmod(fd_, *old_mode_) != 0) return CodeOf(errno);
  return 0;
}

// Between creating a name and locking it, a later request may take the file
// for a dead run's and remove it; the name is then made again.
int PosixHostFile::CreateNamedFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(name_, RandomBits());
    const int fd =
        system_.OpenAt(folder_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return CodeOf(errno);
    }
    if (system_.Lock(fd, F_WRLCK) != 0) {
      const int error = errno;
      // The name is still ours or on its way out; either way it goes.
      system_.UnlinkAt(folder_fd_, name.c_str());
      system_.Close(fd);
      if (error == EAGAIN || error == EACCES) continue;  // held by a remover
      return CodeOf(error);
    }
    struct stat held {};
    const int error = system_.Fstat(fd, &held) == 0 ? NameHolds(name, held) : errno;
    if (error == 0) {
      fd_ = fd;
      new_name_ = name;
      return 0;
    }
    if (error != ENOENT) system_.UnlinkAt(folder_fd_, name.c_str());
    system_.Close(fd);
    if (error != ENOENT) return CodeOf(error);
  }
  return win::kSharingViolation;
}

int PosixHostFile::NameNewFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(name_, RandomBits());
    if (system_.LinkAt(fd_, folder_fd_, name.c_str()) == 0) {
      new_name_ = name;
      return 0;
    }
    if (errno != EEXIST) return CodeOf(errno);
  }
  return CodeOf(EEXIST);
}

// Removed while still locked, so no later request can mistake it for a dead
// run's. If the removal fails, the name stays; once this run lets go of the
// lock, the next request in the folder removes it.
void PosixHostFile::DiscardNamedFile() {
  if (new_name_.empty()) return;
  system_.UnlinkAt(folder_fd_, new_name_.c_str());
  new_name_.clear();
}

int PosixHostFile::WriteBytes(const char* bytes, std::size_t count, std::size_t& written) {
  for (;;) {
    const ssize_t taken = system_.Write(fd_, bytes, count);
    if (taken >= 0) {
      written = static_cast<std::size_t>(taken);
      return 0;
    }
    if (errno != EINTR) return CodeOf(errno);
  }
}

int PosixHostFile::Sync() {
  return system_.Fdatasync(fd_) != 0 ? CodeOf(errno) : 0;
}

int PosixHostFile::PrepareMove(bool keep_old) {
  if (new_name_.empty()) {
    if (const int error = NameNewFile()) return error;
  }
  if (keep_old && old_mode_) return KeepOld();
  return 0;
}

// Linked through the locked descriptor, so the second name is that of the
// file the lock holds. A filesystem without links (FAT), or a file that the
// kernel does not let this user link (fs.protected_hardlinks), gives none,
// and the old file then cannot come back.
int PosixHostFile::KeepOld() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(name_, RandomBits());
    if (system_.LinkAt(old_fd_, folder_fd_, name.c_str()) == 0) {
      old_name_ = name;
      return 0;
    }
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) return 0;
    if (errno != EEXIST) return CodeOf(errno);
  }
  return CodeOf(EEXIST);
}

// Removed while the old file is still locked, so that no other run takes it
// for a dead run's meanwhile.
void PosixHostFile::DropOld() {
  if (old_name_.empty()) return;
  system_.UnlinkAt(folder_fd_, old_name_.c_str());
  old_name_.clear();
}

int PosixHostFile::Move() {
  if (system_.RenameAt(folder_fd_, new_name_.c_str(), folder_fd_, name_.c_str()) != 0) {
    return CodeOf(errno);
  }
  new_name_.clear();
  moved_ = true;
  placeholder_ = false;  // the new file has taken its place
  return 0;
}

// The folder's entry reaches the disk after the rename. After it the new file
// is complete and in place, and only whether its entry has reached the disk
// is in doubt. EINVAL: the filesystem cannot sync a folder, and there is
// nothing more to do.
int PosixHostFile::SettleMove() {
  if (system_.Fsync(folder_fd_) != 0 && errno != EINVAL) return CodeOf(errno);
  return 0;
}

// The new file goes by the rename that brings the old one back, or, where
// the name held no file, by removing the name while it is still the new
// file's.
void PosixHostFile::PutBack() {
  if (!moved_) return;
  if (!old_name_.empty()) {
    if (system_.RenameAt(folder_fd_, old_name_.c_str(), folder_fd_, name_.c_str()) != 0) return;
    old_name_.clear();
  } else if (!old_mode_) {
    struct stat moved {};
    if (system_.Fstat(fd_, &moved) != 0 || NameHolds(name_, moved) != 0) return;
    if (system_.UnlinkAt(folder_fd_, name_.c_str()) != 0) return;
  } else {
    return;  // an old file without a second name
  }
  moved_ = false;
  system_.Fsync(folder_fd_);
}

// The old file's lock is kept until the new file has taken its name.
int PosixHostFile::Finish() {
  int failure = 0;
  if (fd_ >= 0 && system_.Close(fd_) != 0) failure = CodeOf(errno);
  fd_ = -1;
  DropOld();
  ReleaseTarget();
  return failure;
}

}  // namespace

std::unique_ptr<HostFile> MakeHostFile(std::filesystem::path file, FileSystem& system) {
  return std::make_unique<PosixHostFile>(std::move(file), system);
}

}  // namespace table
