// SPDX-License-Identifier: MIT
#include "testsupport/HeldFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace testsupport {

#ifdef _WIN32
// Opens an existing file and keeps it open for the object's lifetime, under a share mode or a
// record lock. Failure does not throw, so callers must ask Holds().
HeldForWriting::HeldForWriting(const std::filesystem::path& file)
    : handle_(reinterpret_cast<std::intptr_t>(::CreateFileW(
          file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))),
      holds_(reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE) {}

HeldForWriting::~HeldForWriting() {
  if (holds_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
#else
HeldForWriting::HeldForWriting(const std::filesystem::path& file)
    : handle_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // F_SETLK returns at once if another process has a conflicting lock. The zeroed start and length
  // cover the whole file.
  holds_ = handle_ >= 0 && ::fcntl(static_cast<int>(handle_), F_SETLK, &lock) == 0;
}

HeldForWriting::~HeldForWriting() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
#endif

}  // namespace testsupport
