// SPDX-License-Identifier: MIT
#pragma once
#ifdef _WIN32
#include "table/WindowsFileSystem.h"
#else
// The system calls through which a file is replaced. Each behaves as the call
// it is named after: -1 and errno on failure. Tests wrap the host's calls to
// see their order and to make any one of them fail. Private to table/: its
// own sources, its tests and the benchmarks include it; the public headers
// name the class alone.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace table {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int OpenAt(int dir, const char* path, int flags, mode_t mode) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t Write(int fd, const void* bytes, size_t count) = 0;
  virtual int Fstat(int fd, struct stat* status) = 0;
  virtual int FstatAt(int dir, const char* path, struct stat* status, int flags) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  // A non-blocking whole-file lock (F_RDLCK or F_WRLCK) held by the open file
  // description, so that it lasts until the last descriptor of it is closed.
  virtual int Lock(int fd, short type) = 0;
  virtual int Fdatasync(int fd) = 0;
  virtual int Fsync(int fd) = 0;
  // Gives the open file `fd` the name `name` in `dir`; fails with EEXIST
  // rather than replace anything.
  virtual int LinkAt(int fd, int dir, const char* name) = 0;
  virtual int RenameAt(int from_dir, const char* from, int to_dir, const char* to) = 0;
  virtual int UnlinkAt(int dir, const char* name) = 0;
  // The absolute path under which the kernel knows the open file `fd`.
  virtual int PathOf(int fd, std::string& path) = 0;
  // The names in the folder `dir`, without "." and "..".
  virtual int ListFolder(int dir, std::vector<std::string>& names) = 0;
};

// The calls as the host system makes them. Derive from it to watch or change
// some of them.
class HostFileSystem : public FileSystem {
 public:
  int OpenAt(int dir, const char* path, int flags, mode_t mode) override;
  int Close(int fd) override;
  ssize_t Write(int fd, const void* bytes, size_t count) override;
  int Fstat(int fd, struct stat* status) override;
  int FstatAt(int dir, const char* path, struct stat* status, int flags) override;
  int Fchmod(int fd, mode_t mode) override;
  int Lock(int fd, short type) override;
  int Fdatasync(int fd) override;
  int Fsync(int fd) override;
  int LinkAt(int fd, int dir, const char* name) override;
  int RenameAt(int from_dir, const char* from, int to_dir, const char* to) override;
  int UnlinkAt(int dir, const char* name) override;
  int PathOf(int fd, std::string& path) override;
  int ListFolder(int dir, std::vector<std::string>& names) override;
};

// The host's calls, for every caller that brings none of its own.
FileSystem& DefaultFileSystem();

}  // namespace table

#endif  // _WIN32
