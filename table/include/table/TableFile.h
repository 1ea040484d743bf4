// SPDX-License-Identifier: MIT
#pragma once
// A file replaced as a whole. The bytes go through a buffer (128 bytes for the
// window) into a new file in the target's folder that has no name until it is
// complete and on the disk; only then does it take the target's place by
// rename, so a failure, a kill or a power cut leaves the old file or the new
// one, never a part. A failing operation only sets a pending Windows error code (later operations
// then do nothing); ThrowPendingError() turns it into an IoFailure at the
// points where the caller checks.
//
// On Linux (src/posix/HostFile.cpp) the name is opened as the kernel
// resolves it, so a symbolic link is written through to the file it points
// to, which is created in the link's target folder when missing. While a
// request runs, it holds a write lock on the old file: others may read it,
// but a second request fails with a sharing violation.
//
// On Windows (src/windows/HostFile.cpp) the old file is held open for
// writing, sharing reading only, which gives other writers the same sharing
// violation; the new file has a hidden name until MoveFileExW puts it in
// place, and takes over the old file's attributes.
//
// Several files put in place together, all of them or none, are an
// OutputSet (OutputSet.h): each is completed first (Complete), and only then
// are they put in place.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace table {

class OutputSet;

// The host's file calls (private/table/FileSystem.h), private to table/:
// its tests put their own in place to see and fail each one.
class FileSystem;
class HostFile;

// How many bytes the table file gathers before it hands them to the system.
// The window's file hands them over every 128 bytes: that decides where a
// full disk is reported (see buffer_ below), which the window shows.
inline constexpr std::size_t kWindowBufferSize = 128;
// The command line's file: 64 KiB, which cuts the largest table's 3700 write
// calls to 8. Nothing of a failed run is seen there but the message and the
// old file, which the replace leaves either way, so only the number of calls
// changes; a full disk is still reported, at most 64 KiB later.
inline constexpr std::size_t kCommandLineBufferSize = 64 * 1024;

class TableFile {
 public:
  explicit TableFile(std::filesystem::path file, std::size_t buffer_size = kWindowBufferSize);
  TableFile(std::filesystem::path file, FileSystem& system,
            std::size_t buffer_size = kWindowBufferSize);
  // Removes the new file unless it has been put in place, and releases the lock.
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  void Create();
  void Write(std::string_view bytes);
  // Hands over what is left in the buffer, forces the file to the disk and
  // puts it in place.
  void Close();
  // Close up to the disk: the new file whole on it, beside the old one,
  // which stays in place.
  void Complete();
  void ThrowPendingError();

 private:
  // OutputSet puts completed files in place together, by the host's steps.
  friend class OutputSet;

  void FlushBuffer();
  void Fail(int code);
  void PutInPlace();

  // How this host holds the old file and puts the new one in place
  // (src/HostFile.h).
  std::unique_ptr<HostFile> host_;
  // The bytes reach the system only a full buffer at a time (128 bytes for
  // the window), and a write can fail only then. Since the request checks after each data line, the
  // buffer decides where a full disk is reported: at the check after the data line during which the
  // buffer filled, or at the close. That point is part of what a failed request leaves behind (how
  // many entries of the table are new already, how much of the file was handed over), so it is the
  // same on every host, whatever the system would buffer on its own.
  std::vector<char> buffer_;
  std::size_t count_ = 0;
  int pending_ = 0;
  bool complete_ = false;
};

}  // namespace table
