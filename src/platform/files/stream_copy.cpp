// Streaming whole files in large pieces: reading by offset, the looked-at copy
// and the bytes after the end-of-text mark.
#include "platform/files/stream_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/error.h"
#include "platform/files/file_kind.h"

namespace platform {
namespace {

[[noreturn]] void fail(int err, const std::string& path) {
  throw OrbError(error_code_from_errno(err), path + ": " + std::strerror(err));
}

// Closes a descriptor when it goes out of scope.
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads up to size bytes; -1 with errno on failure.
ssize_t read_some(int fd, char* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The system's number for a source that cannot be opened, as Files::copy gives it.
int open_error(int err) {
  switch (err) {
    case ENOENT:
      return 2;  // file not found
    case ENOTDIR:
      return 3;  // path not found
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    default:
      return 5;  // access denied
  }
}

}  // namespace

// --- ByteReader ---

ByteReader::ByteReader(const Files& files, std::string_view name) : path_(files.resolve(name)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(errno, path_);
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    int err = errno;
    ::close(fd_);
    fail(err, path_);
  }
  size_ = st.st_size;
}

ByteReader::ByteReader(ByteReader&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), size_(other.size_) {
  other.fd_ = -1;
}

ByteReader::~ByteReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t ByteReader::read_at(std::int64_t offset, char* data, std::size_t size) const {
  for (;;) {
    ssize_t n = ::pread(fd_, data, size, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) fail(errno, path_);
  }
}

// --- copies ---

bool write_charged(int fd, const char* data, std::size_t size, DiskSpace& space) {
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

int copy_looking(Files& files, std::string_view from, std::string_view to,
                 const std::function<void(std::string_view)>& look_at) {
  std::string source = files.resolve(from);
  // Only regular files, and never a wait: a pipe, device or folder is refused.
  if (refused_kind(file_kind_at(source))) return 5;
  FdGuard in{::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) return open_error(errno);
  struct stat st;
  if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return 5;
  ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
  std::string target = files.resolve(to);
  if (refused_kind(file_kind_at(target))) return -1;
  // A destination that is the source itself would be emptied by its creation.
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && existing.st_dev == st.st_dev &&
      existing.st_ino == st.st_ino)
    return -1;
  FdGuard out{::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644)};
  if (out.fd < 0) return -1;
  if (::fstat(out.fd, &existing) != 0 || !S_ISREG(existing.st_mode)) return -1;
  ::fcntl(out.fd, F_SETFL, ::fcntl(out.fd, F_GETFL) & ~O_NONBLOCK);
  ::fchmod(out.fd, st.st_mode & 07777);
  std::unique_ptr<char[]> chunk(new char[kStreamChunk]);
  for (;;) {
    ssize_t n = read_some(in.fd, chunk.get(), kStreamChunk);
    if (n < 0) return -1;
    if (n == 0) break;
    if (!write_charged(out.fd, chunk.get(), static_cast<std::size_t>(n), *files.disk_space()))
      return -1;
    look_at(std::string_view(chunk.get(), static_cast<std::size_t>(n)));
  }
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::futimens(out.fd, times) != 0) return -1;
  int fd = out.fd;
  out.fd = -1;
  return ::close(fd) == 0 ? 0 : -1;
}

void copy_after_end_of_text(const Files& files, std::string_view name, Writer& out) {
  ByteReader in(files, name);
  std::vector<char> chunk(kStreamChunk);
  bool found = false;
  for (std::int64_t offset = 0;;) {
    std::size_t n = in.read_at(offset, chunk.data(), chunk.size());
    if (n == 0) return;
    offset += static_cast<std::int64_t>(n);
    std::string_view piece(chunk.data(), n);
    if (!found) {
      std::size_t mark = piece.find(kEndOfText);
      if (mark == piece.npos) continue;
      found = true;
      piece.remove_prefix(mark);
    }
    out.write(piece);
  }
}

}  // namespace platform
