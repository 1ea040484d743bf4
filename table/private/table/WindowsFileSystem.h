// SPDX-License-Identifier: MIT
#pragma once
// The Win32 calls through which a file is replaced on Windows. Each behaves as
// the call it is named after and leaves its error code for GetLastError.
// Tests wrap the host's calls to see their order and to make any one of them
// fail. Private to table/, as its POSIX match (FileSystem.h). <windows.h>
// stays out of this header: its macros would rename names of ours
// (MessageBox, for one) in every file that includes it, so the types are
// spelled as it defines them.

#include <string>
#include <vector>

namespace table {

using Handle = void*;         // HANDLE
using Dword = unsigned long;  // DWORD
using Bool = int;             // BOOL

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Without security attributes or template file.
  virtual Handle CreateFileW(const wchar_t* path, Dword access, Dword share, Dword disposition,
                             Dword flags_and_attributes) = 0;
  virtual Bool CloseHandle(Handle file) = 0;
  virtual Bool WriteFile(Handle file, const void* bytes, Dword count, Dword* written) = 0;
  virtual Bool FlushFileBuffers(Handle file) = 0;
  // `info_class` is a FILE_INFO_BY_HANDLE_CLASS.
  virtual Bool GetFileInformationByHandleEx(Handle file, int info_class, void* info,
                                            Dword size) = 0;
  virtual Bool SetFileInformationByHandle(Handle file, int info_class, void* info, Dword size) = 0;
  virtual Dword GetFinalPathNameByHandleW(Handle file, wchar_t* path, Dword size, Dword flags) = 0;
  virtual Bool MoveFileExW(const wchar_t* from, const wchar_t* to, Dword flags) = 0;
  // Without security attributes.
  virtual Bool CreateHardLinkW(const wchar_t* link, const wchar_t* existing) = 0;
  // FindFirstFileExW, FindNextFileW and FindClose: the names that match
  // `pattern` (a folder, a backslash and a name with wildcards). FALSE, and
  // the error for GetLastError, when the search fails; none found is no failure.
  virtual Bool FindFiles(const wchar_t* pattern, std::vector<std::wstring>& names) = 0;
};

// The calls as Windows makes them. Derive from it to watch or change some of them.
class HostFileSystem : public FileSystem {
 public:
  Handle CreateFileW(const wchar_t* path, Dword access, Dword share, Dword disposition,
                     Dword flags_and_attributes) override;
  Bool CloseHandle(Handle file) override;
  Bool WriteFile(Handle file, const void* bytes, Dword count, Dword* written) override;
  Bool FlushFileBuffers(Handle file) override;
  Bool GetFileInformationByHandleEx(Handle file, int info_class, void* info, Dword size) override;
  Bool SetFileInformationByHandle(Handle file, int info_class, void* info, Dword size) override;
  Dword GetFinalPathNameByHandleW(Handle file, wchar_t* path, Dword size, Dword flags) override;
  Bool MoveFileExW(const wchar_t* from, const wchar_t* to, Dword flags) override;
  Bool CreateHardLinkW(const wchar_t* link, const wchar_t* existing) override;
  Bool FindFiles(const wchar_t* pattern, std::vector<std::wstring>& names) override;
};

// The host's calls, for every caller that brings none of its own.
FileSystem& DefaultFileSystem();

}  // namespace table
