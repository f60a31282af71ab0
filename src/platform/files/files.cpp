// The file operations by DOS name: existence, copying with the date and time,
// links, removing, renaming, opening for reading or writing, and appending a line.
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/error.h"
#include "platform/files/file_io.h"

namespace platform {

namespace {

// The destination could not be created or written; a short write without a
// system error is a full disk.
CopyResult destination_failed(int err) {
  return {-1, err != 0 ? error_code_from_errno(err) : error_number::kDiskFull};
}

}  // namespace

Files::Files(std::string root) : root_(std::move(root)) {}

bool Files::can_read(std::string_view name) const {
  if (name.empty()) return false;
  std::string path = resolve(name);
  // Without waiting: opening a named pipe for reading would block until a writer came.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Only a plain file counts: not a folder, a pipe or a device.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return ok;
}

CopyResult Files::copy(std::string_view from, std::string_view to, bool flush,
                       const std::function<void(std::string_view)>& look_at) {
  std::string source = resolve(from);
  int in = open_regular(source, O_RDONLY);
  if (in < 0)
    return errno == kNotRegular ? CopyResult{5, error_number::kPermissionDenied}
                                : source_failed(errno, source);
  struct stat st;
  if (::fstat(in, &st) != 0) {
    ::close(in);
    return {5, error_number::kPermissionDenied};
  }
  std::string target = target_for_new(source, to);
  // A destination that is the source itself (through a link or another
  // spelling) would be emptied by its creation.
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && existing.st_dev == st.st_dev &&
      existing.st_ino == st.st_ino) {
    ::close(in);
    return destination_failed(0);
  }
  int out = open_regular(target, O_WRONLY | O_CREAT | O_TRUNC);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return destination_failed(err);
  }
  // The copy gets the source's permissions too, so a restored file keeps them.
  ::fchmod(out, st.st_mode & 07777);
  CopyResult result;
  if (!copy_fd(in, out, *space_, look_at)) result = destination_failed(errno);
  ::close(in);
  if (result.ok()) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0 || (flush && ::fsync(out) != 0))
      result = destination_failed(errno);
  }
  if (::close(out) != 0 && result.ok()) result = destination_failed(errno);
  return result;
}

bool Files::is_linked(std::string_view name) const {
  struct stat st;
  if (::lstat(resolve(name).c_str(), &st) != 0) return false;
  return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}

std::optional<std::string> Files::link_target_beside(std::string_view name,
                                                     std::string_view other) const {
  std::string path = resolve(name);
  struct stat st, so;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real || ::stat(real.get(), &st) != 0 || ::stat(resolve(other).c_str(), &so) != 0)
    return std::nullopt;
  if (!S_ISREG(st.st_mode) || st.st_nlink > 1 || st.st_dev != so.st_dev) return std::nullopt;
  return std::string(real.get());
}

bool Files::same_file(std::string_view a, std::string_view b) const {
  struct stat sa, sb;
  if (::stat(resolve(a).c_str(), &sa) != 0 || ::stat(resolve(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void Files::remove(std::string_view name) {
  std::string path = resolve(name);
  if (::unlink(path.c_str()) != 0) fail(errno, path);
}

void Files::rename(std::string_view from, std::string_view to) {
  std::string source = resolve(from);
  if (!exists(source)) fail(ENOENT, source);
  std::string target = resolve(to);
  if (::rename(source.c_str(), target.c_str()) != 0) fail(errno, source);
}

LineReader Files::open_read(std::string_view name) const {
  std::string path = resolve(name);
  int fd = open_regular(path, O_RDONLY);
  if (fd < 0) fail(errno, path);
  return LineReader(fd, path);
}

LineReader Files::open_read_at(std::string_view name, std::uint64_t offset,
                               std::size_t buffer_size) const {
  std::string path = resolve(name);
  int fd = open_regular(path, O_RDONLY);
  if (fd < 0) fail(errno, path);
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
    int err = errno;
    ::close(fd);
    fail(err, path);
  }
  return LineReader(fd, path, buffer_size, offset);
}

Writer Files::standard_output() const {
  // A copy of the descriptor: the writer closes its own when it is done.
  int fd = ::dup(STDOUT_FILENO);
  if (fd < 0) fail(errno, "standard output");
  return Writer(fd, "standard output", space_);
}

Writer Files::open_write(std::string_view name) {
  std::string path = resolve(name);
  int fd = open_regular(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) fail(errno, path);
  return Writer(fd, path, space_);
}

void Files::append_line(std::string_view name, std::string_view text) {
  std::string path = resolve(name);
  int fd = open_regular(path, O_RDWR | O_CREAT | O_APPEND);
  if (fd < 0) fail(errno, path);
  std::string bytes;
  off_t size = ::lseek(fd, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') bytes = "\r\n";
  bytes.append(text);
  bytes += "\r\n";
  bool ok = write_all(fd, bytes.data(), bytes.size(), *space_);
  int err = errno;
  ::close(fd);
  if (!ok) fail(err, path);
}

}  // namespace platform
