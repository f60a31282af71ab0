// The program's error numbers for the host's failures.
#include "platform/error.h"

#include <cerrno>

namespace platform {

// Any errno not listed here becomes kAccessError (75).
int error_code_from_errno(int err) {
  switch (err) {
    case ENOENT:
      return error_number::kFileNotFound;
    case ENOTDIR:
      return error_number::kPathNotFound;
    // A write to a read-only file system is reported as a permission failure as well.
    case EACCES:
    case EPERM:
    case EROFS:
      return error_number::kPermissionDenied;
    // No space, an exceeded quota and a file too large all become disk full; EDQUOT is guarded
    // because not every platform defines it.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return error_number::kDiskFull;
    case EMFILE:
    case ENFILE:
      return error_number::kTooManyFiles;
    case EEXIST:
      return error_number::kFileExists;
    case EXDEV:
      return error_number::kRenameAcrossDisks;
    case ENAMETOOLONG:
      return error_number::kBadFileName;
    case EIO:
      return error_number::kDeviceIo;
    case ENOMEM:
      return error_number::kOutOfMemory;
    case ENXIO:
    case ENODEV:
      return error_number::kDeviceUnavailable;
    default:
      return error_number::kAccessError;
  }
}

}  // namespace platform
