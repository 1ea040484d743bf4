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
inline constexpr int kSharingViolation = 32;
inline constexpr int kDiskFull = 112;
}  // namespace win

// "Dateizugriff verweigert" for 5 and the like, "I/O-Fehler <code>" for codes
// without a text of their own.
std::string IoMessage(int code);

// The Windows error number that fits a host `errno` value.
int WindowsCodeFromErrno(int error);

class IoFailure : public std::runtime_error {
 public:
  explicit IoFailure(int code);
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace table
