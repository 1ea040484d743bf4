// SPDX-License-Identifier: MIT
#pragma once
// I/O failures of the table file, reported with Windows error numbers so the
// messages read the same on every host.

#include <stdexcept>
#include <string>

namespace table {

namespace win {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kWriteFault = 29;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kSharingViolation = 32;
inline constexpr int kFileExists = 80;
inline constexpr int kInvalidParameter = 87;
inline constexpr int kDiskFull = 112;
inline constexpr int kFileNameTooLong = 206;
inline constexpr int kCannotResolveFileName = 1921;
}  // namespace win

// "Dateizugriff verweigert" for 5 and the like, "I/O-Fehler <code>" for codes
// without a text of their own.
std::string IoMessage(int code);

// The Windows error number that fits a host `errno` value.
int WindowsCodeFromErrno(int error);

class IoFailure : public std::runtime_error {
 public:
  explicit IoFailure(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace table
