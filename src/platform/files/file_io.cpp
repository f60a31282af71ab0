// The shared low-level file helpers.
#include "platform/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace platform {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// True when the folder a path names its file in does not exist: the system
// says "no such file" for both, the program tells them apart.
bool folder_missing(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st;
  return ::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

[[noreturn]] void fail(int err, const std::string& path) {
  if (err == kNotRegular) throw OrbError(error_number::kAccessError, path + ": not a regular file");
  int code = err == ENOENT && folder_missing(path) ? error_number::kPathNotFound
                                                   : error_code_from_errno(err);
  throw OrbError(code, path + ": " + std::strerror(err));
}

// Writes all bytes, charging them to the disk space; false with errno set on failure.
bool write_all(int fd, const char* data, std::size_t size, DiskSpace& space) {
  std::size_t allowed = size;
  if (space.left) allowed = static_cast<std::size_t>(std::min<std::int64_t>(*space.left, size));
  std::size_t done = 0;
  while (done < allowed) {
    ssize_t n = ::write(fd, data + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (space.left) *space.left -= static_cast<std::int64_t>(done);
  if (done < size) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// Opens a regular file without ever waiting: a name that leads to anything
// else (a folder, a named pipe, a device, a socket) is refused before it is
// opened, and checked again once open in case it changed in between. -1 with
// errno set on failure (kNotRegular for a refusal).
int open_regular(const std::string& path, int flags) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = kNotRegular;
    return -1;
  }
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = kNotRegular;
    return -1;
  }
  // Reads and writes of a regular file wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace platform
