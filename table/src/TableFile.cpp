#include "table/TableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "table/IoErrors.h"
#include "table/TableRequest.h"

namespace table {
namespace {

// A write lock on the whole file: other processes may still read it, but none
// that asks for a lock may write it. Open-file-description locks are used
// where the host has them, because a POSIX record lock would vanish as soon as
// any descriptor of this process on the file is closed, and would not stop a
// second request in this same process.
bool LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  if (errno != EINVAL) return false;
#endif
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

std::string NewFileName() {
  static std::mt19937_64 generator{std::random_device{}()};
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
  return std::string(".") + kTableFileName + "." + suffix;
}

// Opening the name writes through a symbolic link; replacing by rename must
// too, or the link would be swapped for a plain file and the file it points
// to would keep the old table.
std::filesystem::path ResolveLinks(const std::filesystem::path& name) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) return name;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(name, error);
  return error ? name : resolved;
}

}  // namespace

TableFile::TableFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

TableFile::~TableFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!new_path_.empty() && !in_place_) ::unlink(new_path_.c_str());
  if (old_fd_ >= 0) ::close(old_fd_);
}

void TableFile::Fail(int code) {
  if (pending_ == 0) pending_ = code;
}

void TableFile::FailWithErrno(int error) {
  Fail(WindowsCodeFromErrno(error));
}

void TableFile::Create() {
  target_ = ResolveLinks(directory_ / kTableFileName);
  // The old file is opened for writing although it is only replaced: that
  // way a file the user may not write still gives "access denied" here,
  // before any sample is taken, even though the rename would get past it.
  old_fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  bool keep_mode = false;
  struct stat old_status {};
  if (old_fd_ >= 0) {
    if (::fstat(old_fd_, &old_status) != 0) return FailWithErrno(errno);
    // A file without any write bit is read-only for root too, as a read-only
    // file is for every user on Windows; anything but a plain file is in the way.
    if (!S_ISREG(old_status.st_mode) || (old_status.st_mode & 0222) == 0) {
      return Fail(win::kAccessDenied);
    }
    if (!LockForWriting(old_fd_)) {
      return errno == EAGAIN || errno == EACCES ? Fail(win::kSharingViolation)
                                                : FailWithErrno(errno);
    }
    keep_mode = true;
  } else if (errno != ENOENT) {
    return FailWithErrno(errno);
  }
  // With no old file there is no inode to lock: the new file is private until
  // the rename, which is atomic, so concurrent first requests each put a
  // complete table in place and the last one stays.

  for (int attempt = 0; attempt < 16; ++attempt) {
    new_path_ = target_.parent_path() / NewFileName();
    fd_ = ::open(new_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    new_path_.clear();
    return FailWithErrno(error);
  }
  if (keep_mode && ::fchmod(fd_, old_status.st_mode & 07777) != 0) FailWithErrno(errno);
}

void TableFile::HandOver() {
  std::size_t done = 0;
  while (done < count_) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, count_ - done);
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
  while (!bytes.empty()) {
    const std::size_t room = buffer_.size() - count_;
    const std::size_t part = bytes.size() < room ? bytes.size() : room;
    bytes.copy(buffer_.data() + count_, part);
    count_ += part;
    bytes.remove_prefix(part);
    if (count_ == buffer_.size()) {
      HandOver();
      if (pending_ != 0) return;
    }
  }
}

void TableFile::Close() {
  if (pending_ != 0 || fd_ < 0) return;
  if (count_ > 0) HandOver();
  if (::close(fd_) != 0) FailWithErrno(errno);
  fd_ = -1;
  if (pending_ != 0) return;
  if (::rename(new_path_.c_str(), target_.c_str()) != 0) return FailWithErrno(errno);
  in_place_ = true;
  // The old file's lock is kept until the new file has taken its name.
  if (old_fd_ >= 0) ::close(old_fd_);
  old_fd_ = -1;
}

void TableFile::Check() {
  if (pending_ == 0) return;
  const int code = pending_;
  pending_ = 0;
  throw IoFailure(code);
}

}  // namespace table
