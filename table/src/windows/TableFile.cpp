// SPDX-License-Identifier: MIT
// The table file on Windows. Where Linux locks and links (../TableFile.cpp),
// Windows has share modes and MoveFileExW:
// - The old file is held open for writing, sharing reading only, for the
//   whole request: others may read it, a second writer gets a sharing
//   violation (32), and a file nobody may write gives "access denied" (5)
//   before any sample is taken.
// - The new file is written under a hidden name beside the file that the
//   name stands for (after any link, as Windows resolved it), flushed with
//   its attributes, and moved over the old one with MOVEFILE_WRITE_THROUGH,
//   which also stands for the folder's fsync on Linux. Windows has no
//   unnamed files (O_TMPFILE), so there is no linking step.
// - Error codes are Windows' own, from GetLastError, as they are.
// - Symbolic links need a privilege on Windows and have no rules of their
//   own for shared folders, so opening the name is all there is to them.
#include "table/TableFile.h"

#include <windows.h>

#include <cstdint>
#include <random>
#include <vector>

#include "../BufferedBytes.h"
#include "../TemporaryName.h"

namespace table {
namespace {

// Enough for any honest race; beyond it someone keeps changing the file.
constexpr int kAttempts = 16;

// What the new file takes over: whether the old one was hidden, a system
// file, or left out of the search index. It is marked for archiving, as any
// file whose content changes; a read-only file is refused before.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Handle Opened(Handle handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

std::uint64_t RandomBits() {
  static std::mt19937_64 generator{
      std::random_device{}() ^ (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64()};
  return generator();
}

}  // namespace

TableFile::~TableFile() {
  DiscardNewFile();
  // A placeholder goes as it is closed.
  if (old_ != nullptr) system_.CloseHandle(old_);
}

void TableFile::FailWithLastError() {
  Fail(static_cast<int>(::GetLastError()));
}

void TableFile::Create() {
  Lookup lookup = Lookup::kChanged;
  for (int attempt = 0; attempt < kAttempts && lookup == Lookup::kChanged; ++attempt) {
    lookup = OpenTarget();
  }
  if (lookup == Lookup::kFailed) return;
  if (lookup == Lookup::kChanged) return Fail(ERROR_SHARING_VIOLATION);
  if (!FindFolder()) return;
  RemoveLeftovers();
  CreateNewFile();
}

// Without an old file (or through a link to none) an empty placeholder holds
// the name for the request. It is made to go when it is closed, which also
// happens when the process dies.
TableFile::Lookup TableFile::OpenTarget() {
  old_ = Opened(system_.CreateFileW(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL));
  if (old_ == nullptr && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
    old_ =
        Opened(system_.CreateFileW(file_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE));
    // It has come into being meanwhile.
    if (old_ == nullptr && ::GetLastError() == ERROR_FILE_EXISTS) return Lookup::kChanged;
  }
  if (old_ == nullptr) {
    FailWithLastError();
    return Lookup::kFailed;
  }
  FILE_BASIC_INFO basic{};
  if (!system_.GetFileInformationByHandleEx(old_, FileBasicInfo, &basic, sizeof basic)) {
    FailWithLastError();
    return Lookup::kFailed;
  }
  // Windows opens no read-only file for writing, but Wine lets root do so.
  if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    Fail(ERROR_ACCESS_DENIED);
    return Lookup::kFailed;
  }
  attributes_ = (basic.FileAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  return Lookup::kFound;
}

// The path comes as \\?\C:\... or \\?\UNC\..., to which no length limit applies.
bool TableFile::FindFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = system_.GetFinalPathNameByHandleW(
        old_, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      FailWithLastError();
      return false;
    }
    // Too small: the length asked for counts the terminating null.
    const bool fits = length < path.size();
    path.resize(length);
    if (fits) break;
  }
  const std::size_t separator = path.rfind(L'\\');
  folder_ = path.substr(0, separator);
  name_ = path.substr(separator + 1);
  return true;
}

// New files of runs that were killed before putting theirs in place. A run
// holds its new file open for as long as it lives, so one that can be opened
// with no sharing at all has no writer any more; opened to go when closed,
// it is removed. Best effort: whatever cannot be removed now is tried again
// by the next request.
void TableFile::RemoveLeftovers() {
  std::vector<std::wstring> names;
  if (!system_.FindFiles((folder_ + L"\\." + name_ + L".*").c_str(), names)) return;
  for (const std::wstring& name : names) {
    if (!IsTemporaryName(name, name_)) continue;
    // A link of that name goes itself, not what it points to.
    const Handle leftover =
        Opened(system_.CreateFileW((folder_ + L'\\' + name).c_str(), DELETE, 0, OPEN_EXISTING,
                                   FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT));
    if (leftover != nullptr) system_.CloseHandle(leftover);
  }
}

// Hidden while it is written. It is shared for deleting only: MoveFileExW
// opens it that way while this request still holds it, and no other
// request's clean-up can open it as a leftover.
void TableFile::CreateNewFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::wstring path = folder_ + L'\\' + TemporaryName(name_, RandomBits());
    new_ = Opened(system_.CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                      CREATE_NEW, FILE_ATTRIBUTE_HIDDEN));
    if (new_ != nullptr) {
      new_path_ = std::move(path);
      return;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return FailWithLastError();
  }
  Fail(ERROR_FILE_EXISTS);
}

// Removed through its handle, so that nothing else is removed in its place.
// If that fails, it is closed all the same, and the next request's clean-up
// removes it.
void TableFile::DiscardNewFile() {
  if (new_ == nullptr) return;
  FILE_DISPOSITION_INFO discard{TRUE};
  system_.SetFileInformationByHandle(new_, FileDispositionInfo, &discard, sizeof discard);
  system_.CloseHandle(new_);
  new_ = nullptr;
}

void TableFile::FlushBuffer() {
  std::size_t done = 0;
  while (done < count_) {
    DWORD written = 0;
    if (!system_.WriteFile(new_, buffer_.data() + done, static_cast<DWORD>(count_ - done),
                           &written)) {
      FailWithLastError();
      break;
    }
    done += written;
  }
  count_ = 0;
}

void TableFile::Write(std::string_view bytes) {
  if (pending_ != 0 || new_ == nullptr) return;
  AppendBuffered(buffer_, count_, bytes, [this] {
    FlushBuffer();
    return pending_ == 0;
  });
}

// The data and the attributes reach the disk before the name points to them,
// and the move returns once it is on the disk, so that a power cut leaves the
// old file or the whole new one.
void TableFile::Close() {
  if (pending_ != 0 || new_ == nullptr) return;
  if (count_ > 0) FlushBuffer();
  if (pending_ != 0) return;
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes_;
  if (!system_.SetFileInformationByHandle(new_, FileBasicInfo, &basic, sizeof basic) ||
      !system_.FlushFileBuffers(new_)) {
    return FailWithLastError();
  }
  PutInPlace();
}

// Windows (and Wine) replaces no file that is open, whatever its sharing, so
// the old file is let go just before the move. Holding it shared for deleting
// would not change that, and would let others delete or rename it during the
// request. A writer that opens it in that moment makes the move fail, and
// keeps its file. A failure after the move is still reported, though the new
// file is in place.
void TableFile::PutInPlace() {
  system_.CloseHandle(old_);
  old_ = nullptr;
  if (!system_.MoveFileExW(new_path_.c_str(), (folder_ + L'\\' + name_).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FailWithLastError();
  }
  const Handle moved = new_;
  new_ = nullptr;
  if (!system_.CloseHandle(moved)) FailWithLastError();
}

}  // namespace table
