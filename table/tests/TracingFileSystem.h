// SPDX-License-Identifier: MIT
#pragma once
// The host's file calls, each recorded by the name of its system call before
// it runs; any one of them can be made to fail, or to do something first.

#include <fcntl.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "ShortWrites.h"
#include "table/FileSystem.h"

namespace table::testing {

class TracingFileSystem : public HostFileSystem {
 public:
  std::vector<std::string> calls;
  // Runs before call number `position` (from 0); a non-zero result fails the
  // call with that errno instead of making it.
  std::function<int(std::size_t position)> before;
  // As on filesystems without unnamed files.
  bool refuse_unnamed_files = false;
  WriteSizes write_sizes;

  int OpenAt(int dir, const char* path, int flags, mode_t mode) override {
    return Trace("openat", [&] {
      if (refuse_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) return Refuse(EOPNOTSUPP);
      return HostFileSystem::OpenAt(dir, path, flags, mode);
    });
  }
  // A failing close still releases the descriptor, as on Linux.
  int Close(int fd) override {
    const int closed = HostFileSystem::Close(fd);
    return Trace("close", [&] { return closed; });
  }
  ssize_t Write(int fd, const void* bytes, size_t count) override {
    return Trace("write",
                 [&] { return HostFileSystem::Write(fd, bytes, write_sizes.Take(count)); });
  }
  int Fstat(int fd, struct stat* status) override {
    return Trace("fstat", [&] { return HostFileSystem::Fstat(fd, status); });
  }
  int FstatAt(int dir, const char* path, struct stat* status, int flags) override {
    return Trace("fstatat", [&] { return HostFileSystem::FstatAt(dir, path, status, flags); });
  }
  int Fchmod(int fd, mode_t mode) override {
    return Trace("fchmod", [&] { return HostFileSystem::Fchmod(fd, mode); });
  }
  int Lock(int fd, short type) override {
    return Trace("fcntl", [&] { return HostFileSystem::Lock(fd, type); });
  }
  int Fdatasync(int fd) override {
    return Trace("fdatasync", [&] { return HostFileSystem::Fdatasync(fd); });
  }
  int Fsync(int fd) override {
    return Trace("fsync", [&] { return HostFileSystem::Fsync(fd); });
  }
  int LinkAt(int fd, int dir, const char* name) override {
    return Trace("linkat", [&] { return HostFileSystem::LinkAt(fd, dir, name); });
  }
  int RenameAt(int from_dir, const char* from, int to_dir, const char* to) override {
    return Trace("renameat", [&] { return HostFileSystem::RenameAt(from_dir, from, to_dir, to); });
  }
  int UnlinkAt(int dir, const char* name) override {
    return Trace("unlinkat", [&] { return HostFileSystem::UnlinkAt(dir, name); });
  }
  int PathOf(int fd, std::string& path) override {
    return Trace("readlink", [&] { return HostFileSystem::PathOf(fd, path); });
  }
  int ListFolder(int dir, std::vector<std::string>& names) override {
    return Trace("getdents", [&] { return HostFileSystem::ListFolder(dir, names); });
  }

 private:
  static int Refuse(int error) {
    errno = error;
    return -1;
  }

  template <typename Call>
  auto Trace(const char* name, Call call) -> decltype(call()) {
    const std::size_t position = calls.size();
    calls.push_back(name);
    if (before) {
      if (const int error = before(position)) return Refuse(error);
    }
    return call();
  }
};

}  // namespace table::testing
