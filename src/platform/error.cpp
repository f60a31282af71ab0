// The program's error numbers for the host's failures.
#include "platform/error.h"

#include <cerrno>

namespace platform {

int error_code_from_errno(int err) {
  switch (err) {
    case ENOENT:
      return 53;  // file not found
    case ENOTDIR:
      return 76;  // path not found
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;  // permission denied
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return 61;  // disk full
    case EMFILE:
    case ENFILE:
      return 67;  // too many files
    case EEXIST:
      return 58;  // file already exists
    case EXDEV:
      return 74;  // rename across disks
    case ENAMETOOLONG:
      return 64;  // bad file name
    case EIO:
      return 57;  // device I/O error
    case ENOMEM:
      return 7;  // out of memory
    case ENXIO:
    case ENODEV:
      return 68;  // device unavailable
    default:
      return 75;  // path/file access error
  }
}

}  // namespace platform
