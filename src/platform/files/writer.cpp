// Writing a file through a large buffer, every failure an OrbError.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/files/file_io.h"
#include "platform/files/files.h"
#include "platform/files/stream_copy.h"

namespace platform {

Writer::Writer(int fd, std::string path, std::shared_ptr<DiskSpace> space)
    : fd_(fd), path_(std::move(path)), space_(std::move(space)) {
  buf_.reserve(kMiB);
}

Writer::Writer(Writer&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      space_(std::move(other.space_)),
      buf_(std::move(other.buf_)) {
  other.fd_ = -1;
}

Writer::~Writer() {
  if (fd_ < 0) return;
  try {
    flush_buffer();
  } catch (...) {
  }
  ::close(fd_);
}

void Writer::flush_buffer() {
  if (buf_.empty() || fd_ < 0) return;
  std::string pending;
  pending.swap(buf_);
  buf_.reserve(kMiB);
  if (!write_all(fd_, pending.data(), pending.size(), *space_)) fail(errno, path_);
}

void Writer::write(std::string_view bytes) {
  if (fd_ < 0) throw OrbError(error_number::kFileNotOpen, path_ + ": not open");
  // A piece of half the buffer or more (the old entries of a save come in
  // runs of almost a megabyte) goes straight to the file, without a copy.
  if (bytes.size() >= kMiB / 2) {
    flush_buffer();
    if (!write_all(fd_, bytes.data(), bytes.size(), *space_)) fail(errno, path_);
    return;
  }
  if (buf_.size() + bytes.size() > kMiB) flush_buffer();
  buf_.append(bytes);
}

void Writer::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

void Writer::copy(const ByteReader& from, std::int64_t offset, std::int64_t length) {
  if (fd_ < 0) throw OrbError(error_number::kFileNotOpen, path_ + ": not open");
  if (length <= 0) return;
  flush_buffer();
  if (!copy_range(from.fd(), offset, length, fd_, *space_)) fail(errno, path_);
}

void Writer::close(bool flush) {
  if (fd_ < 0) return;
  int fd = fd_;
  try {
    flush_buffer();
  } catch (...) {
    fd_ = -1;
    ::close(fd);
    throw;
  }
  fd_ = -1;
  if (flush && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int err = errno;
    ::close(fd);
    fail(err, path_);
  }
  if (::close(fd) != 0 && errno != EINTR) fail(errno, path_);
}

}  // namespace platform
