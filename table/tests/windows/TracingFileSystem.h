// SPDX-License-Identifier: MIT
#pragma once
// The Win32 file calls, each recorded by its name before it runs; any one of
// them can be made to fail, or to do something first.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../ShortWrites.h"
#include "table/FileSystem.h"

namespace table::testing {

class TracingFileSystem : public HostFileSystem {
 public:
  std::vector<std::string> calls;
  // Runs before call number `position` (from 0); a non-zero result fails the
  // call with that error code instead of making it.
  std::function<DWORD(std::size_t position)> before;
  // Handles opened through it and not closed yet.
  int open_handles = 0;
  WriteSizes write_sizes;

  Handle CreateFileW(const wchar_t* path, Dword access, Dword share, Dword disposition,
                     Dword flags_and_attributes) override {
    return Trace("CreateFileW", INVALID_HANDLE_VALUE, [&] {
      const Handle file =
          HostFileSystem::CreateFileW(path, access, share, disposition, flags_and_attributes);
      if (file != INVALID_HANDLE_VALUE) ++open_handles;
      return file;
    });
  }
  // A failing CloseHandle still closes the handle.
  Bool CloseHandle(Handle file) override {
    if (HostFileSystem::CloseHandle(file)) --open_handles;
    return Trace("CloseHandle", FALSE, [] { return TRUE; });
  }
  Bool WriteFile(Handle file, const void* bytes, Dword count, Dword* written) override {
    return Trace("WriteFile", FALSE, [&] {
      return HostFileSystem::WriteFile(file, bytes, static_cast<Dword>(write_sizes.Take(count)),
                                       written);
    });
  }
  Bool FlushFileBuffers(Handle file) override {
    return Trace("FlushFileBuffers", FALSE, [&] { return HostFileSystem::FlushFileBuffers(file); });
  }
  Bool GetFileInformationByHandleEx(Handle file, int info_class, void* info, Dword size) override {
    return Trace("GetFileInformationByHandleEx", FALSE, [&] {
      return HostFileSystem::GetFileInformationByHandleEx(file, info_class, info, size);
    });
  }
  Bool SetFileInformationByHandle(Handle file, int info_class, void* info, Dword size) override {
    return Trace("SetFileInformationByHandle", FALSE, [&] {
      return HostFileSystem::SetFileInformationByHandle(file, info_class, info, size);
    });
  }
  Dword GetFinalPathNameByHandleW(Handle file, wchar_t* path, Dword size, Dword flags) override {
    return Trace("GetFinalPathNameByHandleW", Dword{0}, [&] {
      return HostFileSystem::GetFinalPathNameByHandleW(file, path, size, flags);
    });
  }
  Bool MoveFileExW(const wchar_t* from, const wchar_t* to, Dword flags) override {
    return Trace("MoveFileExW", FALSE,
                 [&] { return HostFileSystem::MoveFileExW(from, to, flags); });
  }
  Bool CreateHardLinkW(const wchar_t* link, const wchar_t* existing) override {
    return Trace("CreateHardLinkW", FALSE,
                 [&] { return HostFileSystem::CreateHardLinkW(link, existing); });
  }
  Bool FindFiles(const wchar_t* pattern, std::vector<std::wstring>& names) override {
    return Trace("FindFiles", FALSE, [&] { return HostFileSystem::FindFiles(pattern, names); });
  }

 private:
  template <typename Result, typename Call>
  Result Trace(const char* name, Result failed, Call call) {
    const std::size_t position = calls.size();
    calls.push_back(name);
    if (before) {
      if (const DWORD error = before(position)) {
        ::SetLastError(error);
        return failed;
      }
    }
    return call();
  }
};

}  // namespace table::testing
