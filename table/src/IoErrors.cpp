// SPDX-License-Identifier: MIT
#include "table/IoErrors.h"

#include <cerrno>

namespace table {

// Codes without a text of their own keep their number in the message, so that a full disk, for
// one, can still be told from a write fault.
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

// Several errno values share one code, so the way back is lost: EROFS and EISDIR both end as
// "Dateizugriff verweigert" in IoMessage.
int WindowsCodeFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return win::kAccessDenied;
    case ENOSPC:
#ifdef EDQUOT  // not on Windows
    case EDQUOT:
#endif
    case EFBIG:
      return win::kDiskFull;
    case EMFILE:
    case ENFILE:
      return win::kTooManyOpenFiles;
    // The file itself is created when missing, so a missing part is the directory.
    case ENOENT:
    case ENOTDIR:
      return win::kPathNotFound;
    // A non-blocking lock that another holder has fails with EAGAIN, which thus reads like a share
    // conflict on Windows.
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
      return win::kSharingViolation;
    case ENOMEM:
      return win::kNotEnoughMemory;
    case EBADF:
      return win::kInvalidHandle;
    case EXDEV:
      return win::kNotSameDevice;
    case EIO:
      return win::kWriteFault;
    case EEXIST:
      return win::kFileExists;
    case EINVAL:
      return win::kInvalidParameter;
    case ENAMETOOLONG:
      return win::kFileNameTooLong;
    case ELOOP:
      return win::kCannotResolveFileName;
    // An errno without a case, 0 included, still comes back as a failure.
    default:
      return win::kGeneralFailure;
  }
}

IoFailure::IoFailure(int code) : std::runtime_error(IoMessage(code)), code_(code) {}

}  // namespace table
