// DOS file names on a POSIX file system, and the buffered reader and writer the
// program's text files go through.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/ascii.h"
#include "platform/error.h"

namespace platform {
namespace {

constexpr std::size_t kCopyChunk = 1 << 20;
constexpr std::size_t kWriteChunk = 1 << 20;
// The errno value open_regular() leaves for a name that is not a regular file.
constexpr int kNotRegular = -2;

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (dir == "/") return "/" + std::string(name);
  return dir + "/" + std::string(name);
}

// The entry of dir whose name equals name ignoring the case of a-z, if any.
std::optional<std::string> find_nocase(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (equal_nocase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  ::closedir(d);
  return best;
}

std::pair<std::string, std::string> split_last(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// True when the folder a path names its file in does not exist: the system
// says "no such file" for both, the program tells them apart.
bool folder_missing(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st;
  return ::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// A source that cannot be opened, told as the system's number and the
// program's error number.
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

// The destination could not be created or written; a short write without a
// system error is a full disk.
CopyResult destination_failed(int err) {
  return {-1, err != 0 ? error_code_from_errno(err) : error_number::kDiskFull};
}

[[noreturn]] void fail(int err, const std::string& path) {
  if (err == kNotRegular) throw OrbError(error_number::kAccessError, path + ": not a regular file");
  int code = err == ENOENT && folder_missing(path) ? error_number::kPathNotFound
                                                   : error_code_from_errno(err);
  throw OrbError(code, path + ": " + std::strerror(err));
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

}  // namespace

// --- LineReader ---

LineReader::LineReader(int fd, std::string path, std::size_t buffer_size)
    : fd_(fd), path_(std::move(path)) {
  // Two bytes at least: a piece must hold a character besides a CR that waits.
  // Not filled in advance: only the pages a read reaches are ever touched.
  capacity_ = std::max<std::size_t>(buffer_size, 2);
  buf_.reset(new char[capacity_]);
}

LineReader::LineReader(LineReader&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      buf_(std::move(other.buf_)),
      capacity_(other.capacity_),
      begin_(other.begin_),
      end_(other.end_),
      file_end_(other.file_end_),
      done_(other.done_),
      in_line_(other.in_line_),
      cut_(other.cut_),
      at_mark_(other.at_mark_) {
  other.fd_ = -1;
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Moves what is left to the front and reads into the room behind it; false
// once the file has nothing more.
bool LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(buf_.get(), buf_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    ssize_t n = ::read(fd_, buf_.get() + end_, capacity_ - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, path_);
    if (n == 0) {
      file_end_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

bool LineReader::next_piece(std::string_view& piece, bool& line_end) {
  if (done_ || fd_ < 0) return false;
  std::size_t scanned = begin_;
  for (;;) {
    const char* base = buf_.get();
    const char* nl = static_cast<const char*>(std::memchr(base + scanned, '\n', end_ - scanned));
    std::size_t stop = nl ? static_cast<std::size_t>(nl - base) : end_;
    // A character 26 ends the file, even inside a line (what lies before
    // scanned has been searched already).
    if (const void* z = std::memchr(base + scanned, 26, stop - scanned)) {
      done_ = at_mark_ = true;
      piece = std::string_view(base + begin_, static_cast<const char*>(z) - (base + begin_));
      line_end = true;
      return !piece.empty() || in_line_;
    }
    if (nl) {
      std::size_t len = stop - begin_;
      if (len > 0 && base[stop - 1] == '\r') --len;
      piece = std::string_view(base + begin_, len);
      begin_ = stop + 1;
      line_end = true;
      in_line_ = false;
      return true;
    }
    std::size_t held = end_ - begin_;
    if (!file_end_ && held < capacity_) {
      fill();
      scanned = begin_ + held;
      continue;
    }
    if (file_end_) {
      // The last line, without a line end.
      done_ = true;
      piece = std::string_view(base + begin_, held);
      begin_ = end_;
      line_end = true;
      return held > 0 || in_line_;
    }
    // The buffer is full of one line: hand out a piece. A CR at its end waits,
    // as it may be the first half of the line end.
    std::size_t len = base[end_ - 1] == '\r' ? held - 1 : held;
    piece = std::string_view(base + begin_, len);
    begin_ += len;
    line_end = false;
    in_line_ = true;
    return true;
  }
}

bool LineReader::next(std::string& line, std::size_t limit) {
  line.clear();
  cut_ = false;
  std::string_view piece;
  bool line_end = false;
  if (!next_piece(piece, line_end)) return false;
  for (;;) {
    std::size_t room = limit - line.size();
    if (piece.size() > room) cut_ = true;
    line.append(piece.substr(0, std::min(room, piece.size())));
    if (line_end || !next_piece(piece, line_end)) return true;
  }
}

bool LineReader::next(std::string_view& line) {
  bool line_end = false;
  if (!next_piece(line, line_end)) return false;
  if (!line_end) throw OrbError(7, path_ + ": a line longer than the read buffer");
  return true;
}

std::string_view LineReader::take_run() {
  if (done_ || in_line_ || fd_ < 0) return {};
  const char* base = buf_.get() + begin_;
  std::size_t avail = end_ - begin_;
  // Whole lines only, each ending in CR LF: stop before the first lone LF.
  std::size_t run = 0;
  while (run < avail) {
    const void* nl = std::memchr(base + run, '\n', avail - run);
    if (!nl) break;
    std::size_t stop = static_cast<const char*>(nl) - base;
    if (stop == run || base[stop - 1] != '\r') break;
    run = stop + 1;
  }
  // A character 26 ends the file: the run stops before the line that holds it.
  if (const void* z = std::memchr(base, 26, run)) {
    run = static_cast<const char*>(z) - base;
    while (run > 0 && base[run - 1] != '\n') --run;
  }
  begin_ += run;
  return std::string_view(base, run);
}

// --- Writer ---

Writer::Writer(int fd, std::string path, std::shared_ptr<DiskSpace> space)
    : fd_(fd), path_(std::move(path)), space_(std::move(space)) {
  buf_.reserve(kWriteChunk);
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
  buf_.reserve(kWriteChunk);
  if (!write_all(fd_, pending.data(), pending.size(), *space_)) fail(errno, path_);
}

void Writer::write(std::string_view bytes) {
  if (fd_ < 0) throw OrbError(error_number::kFileNotOpen, path_ + ": not open");
  // A piece of half the buffer or more (the old entries of a save come in
  // runs of almost a megabyte) goes straight to the file, without a copy.
  if (bytes.size() >= kWriteChunk / 2) {
    flush_buffer();
    if (!write_all(fd_, bytes.data(), bytes.size(), *space_)) fail(errno, path_);
    return;
  }
  if (buf_.size() + bytes.size() > kWriteChunk) flush_buffer();
  buf_.append(bytes);
}

void Writer::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

void Writer::close() {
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
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int err = errno;
    ::close(fd);
    fail(err, path_);
  }
  if (::close(fd) != 0 && errno != EINTR) fail(errno, path_);
}

// --- Files ---

Files::Files(std::string root) : root_(std::move(root)) {}

std::string Files::resolve(std::string_view dos_name) const {
  std::string name(dos_name);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.erase(0, 2);
  std::string path;
  if (!name.empty() && name[0] == '/')
    path = "/";
  else
    path = root_;
  bool matching = true;  // false once a component matched nothing
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string_view part(name.data() + pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    std::string exact = join(path, part);
    if (!matching || part == ".." || exists(exact)) {
      path = exact;
      continue;
    }
    if (auto found = find_nocase(path, part)) {
      path = join(path, *found);
    } else {
      path = exact;
      matching = false;
    }
  }
  return path;
}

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

std::string Files::target_for_new(std::string_view source_host_path,
                                  std::string_view dos_name) const {
  std::string target = resolve(dos_name);
  if (exists(target)) return target;
  auto [dir, name] = split_last(target);
  auto source_name = split_last(std::string(source_host_path)).second;
  std::size_t k = 0;
  while (k < name.size() && k < source_name.size() &&
         ascii_lower(name[k]) == ascii_lower(source_name[k]))
    ++k;
  name.replace(0, k, source_name.substr(0, k));
  return join(dir, name);
}

CopyResult Files::copy(std::string_view from, std::string_view to) {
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
  std::unique_ptr<char[]> chunk(new char[kCopyChunk]);
  CopyResult result;
  for (;;) {
    ssize_t n = ::read(in, chunk.get(), kCopyChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = destination_failed(errno);
      break;
    }
    if (n == 0) break;
    if (!write_all(out, chunk.get(), static_cast<std::size_t>(n), *space_)) {
      result = destination_failed(errno);
      break;
    }
  }
  ::close(in);
  if (result.ok()) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0 || ::fsync(out) != 0) result = destination_failed(errno);
  }
  if (::close(out) != 0 && result.ok()) result = destination_failed(errno);
  return result;
}

bool Files::is_linked(std::string_view name) const {
  struct stat st;
  if (::lstat(resolve(name).c_str(), &st) != 0) return false;
  return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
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

Writer Files::open_write(std::string_view name) {
  std::string path = resolve(name);
  int fd = open_regular(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) fail(errno, path);
  return Writer(fd, path, space_);
}

}  // namespace platform
