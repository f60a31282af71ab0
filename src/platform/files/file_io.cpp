// The shared low-level file helpers.
#include "platform/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/error.h"

namespace platform {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool folder_exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void sync_folder(const std::string& folder) {
  FdGuard fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.fd >= 0) ::fsync(fd.fd);
}

void sync_folder_of(const std::string& path) { sync_folder(folder_of(path)); }

void sync_folders_of(const std::vector<std::string>& paths, FolderSyncCounts* counts) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::string folder = folder_of(path);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    sync_folder(folder);
    if (counts) ++(*counts)[folder];
  }
}

// True when the folder a path names its file in does not exist: the system
// says "no such file" for both, the program tells them apart.
bool folder_missing(const std::string& path) {
  return path.find('/') != std::string::npos && !folder_exists(folder_of(path));
}

int error_code_for(int err, const std::string& path) {
  if (err == kNotRegular) return error_number::kAccessError;
  if (err == ENOENT && folder_missing(path)) return error_number::kPathNotFound;
  return error_code_from_errno(err);
}

[[noreturn]] void fail(int err, const std::string& path) {
  if (err == kNotRegular) throw OrbError(error_number::kAccessError, path + ": not a regular file");
  throw OrbError(error_code_for(err, path), path + ": " + std::strerror(err));
}

CopyResult source_failed(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      if (folder_missing(path)) return {3, error_number::kPathNotFound};
      return {2, error_number::kFileNotFound};
    case ENOTDIR:
      return {3, error_number::kPathNotFound};
    case EMFILE:
    case ENFILE:
      return {4, error_number::kTooManyFiles};
    default:
      return {5, error_number::kPermissionDenied};
  }
}

FdGuard::~FdGuard() {
  if (fd >= 0) ::close(fd);
}

bool write_all(int fd, const char* data, std::size_t size, DiskSpace& space) {
  std::size_t allowed = size;
  if (space.left)
    allowed = static_cast<std::size_t>(std::clamp<std::int64_t>(*space.left, 0, size));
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

enum class KernelCopy { done, not_offered, failed };

// Copies inside the kernel, without the bytes passing through this process.
// not_offered (nothing copied) when the system cannot do it for these files;
// failed with errno set.
KernelCopy copy_in_kernel(int in, int out) {
  for (bool first = true;; first = false) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    if (n == 0) return KernelCopy::done;
    if (n > 0 || errno == EINTR) continue;
    if (first && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
      return KernelCopy::not_offered;
    return KernelCopy::failed;
  }
}

bool copy_fd(int in, int out, DiskSpace& space,
             const std::function<void(std::string_view)>& look_at) {
  // Nobody looks at the bytes and no disk space is counted: the kernel copies.
  if (!look_at && !space.left) {
    KernelCopy copied = copy_in_kernel(in, out);
    if (copied != KernelCopy::not_offered) return copied == KernelCopy::done;
  }
  std::unique_ptr<char[]> chunk(new char[kMiB]);
  for (;;) {
    ssize_t n = ::read(in, chunk.get(), kMiB);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    auto size = static_cast<std::size_t>(n);
    if (!write_all(out, chunk.get(), size, space)) return false;
    if (look_at) look_at(std::string_view(chunk.get(), size));
  }
}

bool copy_range(int in, std::int64_t offset, std::int64_t length, int out, DiskSpace& space) {
  // Where no disk space is counted the kernel copies what it can.
  while (!space.left && length > 0) {
    off_t from = static_cast<off_t>(offset);
    ssize_t n = ::copy_file_range(in, &from, out, nullptr, static_cast<std::size_t>(length), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // not offered for these files, or the file shrank: read on below
    offset += n;
    length -= n;
  }
  std::unique_ptr<char[]> chunk;
  if (length > 0) chunk.reset(new char[kMiB]);
  while (length > 0) {
    auto want = static_cast<std::size_t>(std::min<std::int64_t>(length, kMiB));
    ssize_t n = ::pread(in, chunk.get(), want, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // the file shrank while it was copied
      return false;
    }
    if (!write_all(out, chunk.get(), static_cast<std::size_t>(n), space)) return false;
    offset += n;
    length -= n;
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
