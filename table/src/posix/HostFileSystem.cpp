// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "table/FileSystem.h"

namespace table {
namespace {

// "/proc/self/fd/<fd>": the kernel's own link to an open file, which needs no
// privilege to read or to link from (unlike linkat with AT_EMPTY_PATH).
std::string DescriptorLink(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

int HostFileSystem::OpenAt(int dir, const char* path, int flags, mode_t mode) {
  return ::openat(dir, path, flags, mode);
}

int HostFileSystem::Close(int fd) {
  return ::close(fd);
}

ssize_t HostFileSystem::Write(int fd, const void* bytes, size_t count) {
  return ::write(fd, bytes, count);
}

int HostFileSystem::Fstat(int fd, struct stat* status) {
  return ::fstat(fd, status);
}

int HostFileSystem::FstatAt(int dir, const char* path, struct stat* status, int flags) {
  return ::fstatat(dir, path, status, flags);
}

int HostFileSystem::Fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

// A POSIX record lock would vanish as soon as any descriptor of this process
// on the file is closed, and would not stop a second request in this same
// process; the open-file-description lock does both.
int HostFileSystem::Lock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return -1;
#endif
  return ::fcntl(fd, F_SETLK, &lock);
}

int HostFileSystem::Fdatasync(int fd) {
  return ::fdatasync(fd);
}

int HostFileSystem::Fsync(int fd) {
  return ::fsync(fd);
}

int HostFileSystem::LinkAt(int fd, int dir, const char* name) {
  return ::linkat(AT_FDCWD, DescriptorLink(fd).c_str(), dir, name, AT_SYMLINK_FOLLOW);
}

int HostFileSystem::RenameAt(int from_dir, const char* from, int to_dir, const char* to) {
  return ::renameat(from_dir, from, to_dir, to);
}

int HostFileSystem::UnlinkAt(int dir, const char* name) {
  return ::unlinkat(dir, name, 0);
}

int HostFileSystem::PathOf(int fd, std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(DescriptorLink(fd).c_str(), buffer, sizeof buffer);
  if (length < 0) return -1;
  if (static_cast<std::size_t>(length) == sizeof buffer) {
    errno = ENAMETOOLONG;
    return -1;
  }
  path.assign(buffer, static_cast<std::size_t>(length));
  return 0;
}

int HostFileSystem::ListFolder(int dir, std::vector<std::string>& names) {
  // The listing gets a descriptor of its own: closedir closes it.
  const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return -1;
  DIR* const folder = ::fdopendir(listed);
  if (folder == nullptr) {
    const int error = errno;
    ::close(listed);
    errno = error;
    return -1;
  }
  names.clear();
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  const int error = errno;
  ::closedir(folder);
  errno = error;
  return error == 0 ? 0 : -1;
}

FileSystem& DefaultFileSystem() {
  static HostFileSystem host;
  return host;
}

}  // namespace table
