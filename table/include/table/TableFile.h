// SPDX-License-Identifier: MIT
#pragma once
// A file replaced as a whole. The bytes go through a 128-byte buffer into a new
// file in the target's folder that has no name until it is complete and on the
// disk; only then does it take the target's place by rename, so a failure, a
// kill or a power cut leaves the old file or the new one, never a part. A
// failing operation only sets a pending Windows error code (later operations
// then do nothing); ThrowPendingError() turns it into an IoFailure at the
// points where the caller checks.
//
// The name is opened as the kernel resolves it, so a symbolic link is written
// through to the file it points to, which is created in the link's target
// folder when missing. While a request runs, it holds a write lock on the old
// file: others may read it, but a second request fails with a sharing
// violation.
//
// On Windows (src/windows/TableFile.cpp) the old file is held open for
// writing, sharing reading only, which gives other writers the same sharing
// violation; the new file has a hidden name until MoveFileExW puts it in
// place, and takes over the old file's attributes.

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "table/FileSystem.h"

namespace table {

class TableFile {
 public:
  explicit TableFile(std::filesystem::path file, FileSystem& system = DefaultFileSystem());
  // Removes the new file unless it has been put in place, and releases the lock.
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  void Create();
  void Write(std::string_view bytes);
  // Hands over what is left in the buffer, forces the file to the disk and
  // puts it in place.
  void Close();
  void ThrowPendingError();

 private:
  enum class Lookup { kFound, kChanged, kFailed };

#ifdef _WIN32
  Lookup OpenTarget();
  bool FindFolder();
  void RemoveLeftovers();
  void CreateNewFile();
  void DiscardNewFile();
  void FlushBuffer();
  void PutInPlace();
  void Fail(int code);
  void FailWithLastError();
#else
  Lookup OpenTarget();
  Lookup CreatePlaceholder();
  Lookup LockTarget(bool created);
  bool OpenFolder(const std::filesystem::path& folder, std::string name);
  void ReleaseTarget();
  void RemoveLeftovers();
  // 0 when `name` in the folder is the file `held` describes; ENOENT when it
  // is gone or another file; otherwise why it could not be looked at.
  int NameHolds(const std::string& name, const struct stat& held);
  void CreateNewFile();
  void CreateNamedFile();
  void NameNewFile();
  void DiscardNamedFile();
  void FlushBuffer();
  void Fail(int code);
  void FailWithErrno(int error);
#endif  // _WIN32

  std::filesystem::path file_;
  FileSystem& system_;
#ifdef _WIN32
  // The old file, or the empty placeholder that holds the name while there
  // is none; nullptr when not held.
  Handle old_ = nullptr;
  // What the new file takes over from the old one.
  Dword attributes_ = 0;
  // The folder of the file that the name stands for, and its name there.
  std::wstring folder_;
  std::wstring name_;
  // The new file, until it is put in place.
  Handle new_ = nullptr;
  std::wstring new_path_;
#else
  // Where the new file goes: the folder of the file that the name stands for,
  // and its name there.
  int folder_fd_ = -1;
  std::string name_;
  // The old file, held open for its lock; or the empty placeholder made
  // through a dangling link, while the name still holds it.
  int old_fd_ = -1;
  bool placeholder_ = false;
  // The old file's permissions, which the new file takes over.
  std::optional<mode_t> old_mode_;
  int fd_ = -1;
  // Empty while the new file has no name, and once it is in place.
  std::string new_name_;
#endif  // _WIN32
  std::array<char, 128> buffer_{};
  std::size_t count_ = 0;
  int pending_ = 0;
};

// `bytes` as the whole new content of `file`, put in place as TableFile does.
// A failure throws IoFailure and leaves the old file.
void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         FileSystem& system = DefaultFileSystem());

}  // namespace table
