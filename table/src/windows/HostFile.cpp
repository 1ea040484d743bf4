// SPDX-License-Identifier: MIT
// The table file on Windows. Where Linux locks and links (../posix/HostFile.cpp),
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
// - Put in place with others, the old file first gets a second name by
//   CreateHardLinkW, which a move brings back.
// - Error codes are Windows' own, from GetLastError, as they are.
// - Symbolic links need a privilege on Windows and have no rules of their
//   own for shared folders, so opening the name is all there is to them.
#include "../HostFile.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../TemporaryName.h"

namespace table {
namespace {

// What the new file takes over: whether the old one was hidden, a system
// file, or left out of the search index. It is marked for archiving, as any
// file whose content changes; a read-only file is refused before.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Handle Opened(Handle handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

int LastError() {
  return static_cast<int>(::GetLastError());
}

class WindowsHostFile final : public HostFile {
 public:
  WindowsHostFile(std::filesystem::path file, FileSystem& system)
      : file_(std::move(file)), system_(system) {}
  ~WindowsHostFile() override;
  WindowsHostFile(const WindowsHostFile&) = delete;
  WindowsHostFile& operator=(const WindowsHostFile&) = delete;

  Lookup OpenTarget() override;
  void RemoveLeftovers() override;
  int CreateNewFile() override;
  bool HasNewFile() const override { return new_ != nullptr; }
  int WriteBytes(const char* bytes, std::size_t count, std::size_t& written) override;
  int Sync() override;
  int PrepareMove(bool keep_old) override;
  int Move() override;
  int SettleMove() override;
  void PutBack() override;
  int Finish() override;

 private:
  int FindFolder();
  void DiscardNewFile();
  void DropOld();
  std::wstring Target() const { return folder_ + L'\\' + name_; }

  std::filesystem::path file_;
  FileSystem& system_;
  // The old file, or the empty placeholder that holds the name while there
  // is none; nullptr when not held.
  Handle old_ = nullptr;
  bool placeholder_ = false;
  // What the new file takes over from the old one.
  Dword attributes_ = 0;
  // The folder of the file that the name stands for, and its name there.
  std::wstring folder_;
  std::wstring name_;
  // The new file, until Finish; moved to the name by Move.
  Handle new_ = nullptr;
  std::wstring new_path_;
  bool moved_ = false;
  // The old file's second name while it has one (PrepareMove).
  std::wstring old_path_;
};

// The old file is let go before its second name goes: its handle shares no
// deleting.
WindowsHostFile::~WindowsHostFile() {
  if (!moved_) {
    DiscardNewFile();
  } else if (new_ != nullptr) {
    system_.CloseHandle(new_);
  }
  // A placeholder goes as it is closed.
  if (old_ != nullptr) system_.CloseHandle(old_);
  DropOld();
}

// Without an old file (or through a link to none) an empty placeholder holds
// the name for the request. It is made to go when it is closed, which also
// happens when the process dies. Nothing is held after a changed lookup, so
// there is nothing to let go of first.
Lookup WindowsHostFile::OpenTarget() {
  placeholder_ = false;
  old_ = Opened(system_.CreateFileW(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL));
  if (old_ == nullptr && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
    old_ =
        Opened(system_.CreateFileW(file_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE));
    // It has come into being meanwhile.
    if (old_ == nullptr && ::GetLastError() == ERROR_FILE_EXISTS) return Lookup::Changed();
    placeholder_ = old_ != nullptr;
  }
  if (old_ == nullptr) return Lookup::Failed(LastError());
  FILE_BASIC_INFO basic{};
  if (!system_.GetFileInformationByHandleEx(old_, FileBasicInfo, &basic, sizeof basic)) {
    return Lookup::Failed(LastError());
  }
  // Windows opens no read-only file for writing, but Wine lets root do so.
  if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return Lookup::Failed(ERROR_ACCESS_DENIED);
  }
  attributes_ = (basic.FileAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
  if (const int error = FindFolder()) return Lookup::Failed(error);
  return Lookup::Found();
}

// The path comes as \\?\C:\... or \\?\UNC\..., to which no length limit applies.
int WindowsHostFile::FindFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = system_.GetFinalPathNameByHandleW(
        old_, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return LastError();
    // Too small: the length asked for counts the terminating null.
    const bool fits = length < path.size();
    path.resize(length);
    if (fits) break;
  }
  const std::size_t separator = path.rfind(L'\\');
  folder_ = path.substr(0, separator);
  name_ = path.substr(separator + 1);
  return 0;
}

// A run holds its new file open for as long as it lives, so one that can be
// opened with no sharing at all has no writer any more; opened to go when
// closed, it is removed.
void WindowsHostFile::RemoveLeftovers() {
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
int WindowsHostFile::CreateNewFile() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::wstring path = folder_ + L'\\' + TemporaryName(name_, RandomBits());
    new_ = Opened(system_.CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                      CREATE_NEW, FILE_ATTRIBUTE_HIDDEN));
    if (new_ != nullptr) {
      new_path_ = std::move(path);
      return 0;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return LastError();
  }
  return ERROR_FILE_EXISTS;
}

// Removed through its handle, so that nothing else is removed in its place.
// If that fails, it is closed all the same, and the next request's clean-up
// removes it.
void WindowsHostFile::DiscardNewFile() {
  if (new_ == nullptr) return;
  FILE_DISPOSITION_INFO discard{TRUE};
  system_.SetFileInformationByHandle(new_, FileDispositionInfo, &discard, sizeof discard);
  system_.CloseHandle(new_);
  new_ = nullptr;
}

// `count` is at most the buffer's size, far below what a DWORD holds.
int WindowsHostFile::WriteBytes(const char* bytes, std::size_t count, std::size_t& written) {
  DWORD taken = 0;
  if (!system_.WriteFile(new_, bytes, static_cast<DWORD>(count), &taken)) return LastError();
  written = taken;
  return 0;
}

// The attributes reach the disk with the data.
int WindowsHostFile::Sync() {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes_;
  if (!system_.SetFileInformationByHandle(new_, FileBasicInfo, &basic, sizeof basic) ||
      !system_.FlushFileBuffers(new_)) {
    return LastError();
  }
  return 0;
}

// CreateHardLinkW opens the old file for none of the accesses that its
// sharing governs, so this request's own handle does not stand in the way.
// FAT has no second names, nor anything past 1023 of them: the old file then
// keeps none and cannot come back.
int WindowsHostFile::PrepareMove(bool keep_old) {
  if (!keep_old || placeholder_) return 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::wstring path = folder_ + L'\\' + TemporaryName(name_, RandomBits());
    if (system_.CreateHardLinkW(path.c_str(), Target().c_str())) {
      old_path_ = std::move(path);
      return 0;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
        error == ERROR_TOO_MANY_LINKS) {
      return 0;
    }
    if (error != ERROR_ALREADY_EXISTS) return static_cast<int>(error);
  }
  return ERROR_ALREADY_EXISTS;
}

// Opened to go when closed, as a leftover is; only once the old file's own
// handle is closed, which shares no deleting.
void WindowsHostFile::DropOld() {
  if (old_path_.empty()) return;
  const Handle second =
      Opened(system_.CreateFileW(old_path_.c_str(), DELETE, 0, OPEN_EXISTING,
                                 FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT));
  if (second != nullptr) system_.CloseHandle(second);
  old_path_.clear();
}

// Windows (and Wine) replaces no file that is open, whatever its sharing, so
// the old file is let go just before the move. Holding it shared for deleting
// would not change that, and would let others delete or rename it during the
// request. A writer that opens it in that moment makes the move fail, and
// keeps its file. The move returns once it is on the disk.
int WindowsHostFile::Move() {
  system_.CloseHandle(old_);
  old_ = nullptr;
  if (!system_.MoveFileExW(new_path_.c_str(), Target().c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  moved_ = true;
  return 0;
}

// MOVEFILE_WRITE_THROUGH has done it.
int WindowsHostFile::SettleMove() {
  return 0;
}

// The new file, which is open, must be let go before the old one can move
// back over it. Where the name held no file, the new one moves back to its
// hidden name and is removed there through its handle, as before its move:
// Wine removes a file through its handle by the name it was opened with, and
// would leave it at the name it was moved to. The handle shares deleting, as
// the move before needed.
void WindowsHostFile::PutBack() {
  if (!moved_) return;
  if (!old_path_.empty()) {
    system_.CloseHandle(new_);
    new_ = nullptr;
    if (!system_.MoveFileExW(old_path_.c_str(), Target().c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
    old_path_.clear();
  } else if (placeholder_) {
    if (!system_.MoveFileExW(Target().c_str(), new_path_.c_str(), MOVEFILE_WRITE_THROUGH)) return;
    DiscardNewFile();
  } else {
    return;  // an old file without a second name
  }
  moved_ = false;
}

// A failure after the move is still reported, though the new file is in place.
int WindowsHostFile::Finish() {
  int failure = 0;
  if (new_ != nullptr && !system_.CloseHandle(new_)) failure = LastError();
  new_ = nullptr;
  DropOld();
  return failure;
}

}  // namespace

std::unique_ptr<HostFile> MakeHostFile(std::filesystem::path file, FileSystem& system) {
  return std::make_unique<WindowsHostFile>(std::move(file), system);
}

}  // namespace table
