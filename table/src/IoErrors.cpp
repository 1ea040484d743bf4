#include "table/IoErrors.h"

#include <cerrno>

namespace table {

std::string IoMessage(int code) {
  switch (code) {
    case win::kFileNotFound:
      return "Datei nicht gefunden";
    case win::kPathNotFound:
      return "Ungültiger Dateiname";
    case win::kTooManyOpenFiles:
      return "Zu viele Dateien geöffnet";
    case win::kAccessDenied:
      return "Dateizugriff verweigert";
    default:
      return "I/O-Fehler " + std::to_string(code);
  }
}

int WindowsCodeFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return win::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return win::kDiskFull;
    case EMFILE:
    case ENFILE:
      return win::kTooManyOpenFiles;
    // The file itself is created when missing, so a missing part is the directory.
    case ENOENT:
    case ENOTDIR:
      return win::kPathNotFound;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
      return win::kSharingViolation;
    case ENOMEM:
      return 8;  // ERROR_NOT_ENOUGH_MEMORY
    case EBADF:
      return 6;  // ERROR_INVALID_HANDLE
    case EXDEV:
      return 17;  // ERROR_NOT_SAME_DEVICE
    case EIO:
      return 29;  // ERROR_WRITE_FAULT
    case EEXIST:
      return 80;  // ERROR_FILE_EXISTS
    case EINVAL:
      return 87;  // ERROR_INVALID_PARAMETER
    case ENAMETOOLONG:
      return 206;  // ERROR_FILENAME_EXCED_RANGE
    case ELOOP:
      return 1921;  // ERROR_CANT_RESOLVE_FILENAME
    default:
      return 31;  // ERROR_GEN_FAILURE
  }
}

IoFailure::IoFailure(int code) : std::runtime_error(IoMessage(code)), code_(code) {}

}  // namespace table
