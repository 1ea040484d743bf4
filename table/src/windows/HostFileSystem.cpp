// SPDX-License-Identifier: MIT
#include <windows.h>

#include "table/FileSystem.h"

namespace table {

// Passes file requests straight to Win32 and hands results back unchanged, so a failure is read
// from GetLastError right after the call. Most methods are a single call with the optional
// arguments fixed; the directory search alone loops and keeps the error code across its own
// clean-up. One shared object serves callers that bring no file system of their own.
Handle HostFileSystem::CreateFileW(const wchar_t* path, Dword access, Dword share,
                                   Dword disposition, Dword flags_and_attributes) {
  return ::CreateFileW(path, access, share, nullptr, disposition, flags_and_attributes, nullptr);
}

Bool HostFileSystem::CloseHandle(Handle file) {
  // Without the leading :: the name would find this member, which would call itself without end.
  return ::CloseHandle(file);
}

Bool HostFileSystem::WriteFile(Handle file, const void* bytes, Dword count, Dword* written) {
  // With no OVERLAPPED the write goes to the handle's current position, which moves on by what was
  // written.
  return ::WriteFile(file, bytes, count, written, nullptr);
}

Bool HostFileSystem::FlushFileBuffers(Handle file) {
  return ::FlushFileBuffers(file);
}

Bool HostFileSystem::GetFileInformationByHandleEx(Handle file, int info_class, void* info,
                                                  Dword size) {
  return ::GetFileInformationByHandleEx(file, static_cast<FILE_INFO_BY_HANDLE_CLASS>(info_class),
                                        info, size);
}

Bool HostFileSystem::SetFileInformationByHandle(Handle file, int info_class, void* info,
                                                Dword size) {
  return ::SetFileInformationByHandle(file, static_cast<FILE_INFO_BY_HANDLE_CLASS>(info_class),
                                      info, size);
}

Dword HostFileSystem::GetFinalPathNameByHandleW(Handle file, wchar_t* path, Dword size,
                                                Dword flags) {
  return ::GetFinalPathNameByHandleW(file, path, size, flags);
}

Bool HostFileSystem::MoveFileExW(const wchar_t* from, const wchar_t* to, Dword flags) {
  return ::MoveFileExW(from, to, flags);
}

Bool HostFileSystem::CreateHardLinkW(const wchar_t* link, const wchar_t* existing) {
  return ::CreateHardLinkW(link, existing, nullptr);
}

// No match is a success with `names` empty; after a failure midway, `names` still holds what was
// found before it.
Bool HostFileSystem::FindFiles(const wchar_t* pattern, std::vector<std::wstring>& names) {
  names.clear();
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileExW(pattern, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    // cFileName is the bare name, without the pattern's folder.
    names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  // Saved first, because FindClose may overwrite the code that tells the end of the list from a
  // failure.
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  ::SetLastError(error);
  return error == ERROR_NO_MORE_FILES;
}

FileSystem& DefaultFileSystem() {
  // Built on the first call, then the same object for every caller.
  static HostFileSystem host;
  return host;
}

}  // namespace table
