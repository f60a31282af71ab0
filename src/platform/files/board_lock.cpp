// The board lock file on a POSIX file system: made whole under a name of its
// own and linked into place, so that no reader ever sees it half written; held
// with flock() for as long as the session runs, which the kernel drops when
// the process dies in any way.
#include "platform/files/board_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/error.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

constexpr std::string_view kFirstLine = "ORB board lock";

bool write_at(int fd, const std::string& bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string read_all(int fd) {
  std::string text;
  char chunk[4096];
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
    offset += n;
  }
}

// True when path still names the file open as fd: a lock file removed (or
// replaced) after it was opened is no lock any more.
bool still_named(int fd, const std::string& path) {
  struct stat open_st, named_st;
  return ::fstat(fd, &open_st) == 0 && ::stat(path.c_str(), &named_st) == 0 &&
         open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

void sync_fd(int fd, const std::string& path) {
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno, path);
}

}  // namespace

std::string format_lock(const LockRecord& record) {
  const SessionFacts& h = record.holder;
  std::string text = std::string(kFirstLine) + "\r\n";
  auto line = [&text](std::string_view key, const std::string& value) {
    text.append(key).append("=").append(value).append("\r\n");
  };
  line("session", record.session);
  line("phase", record.phase);
  line("host", h.host_name);
  line("pid", std::to_string(h.pid));
  line("started", std::to_string(h.start_time));
  line("boot", h.boot_id);
  line("user", h.user);
  line("terminal", h.terminal);
  line("since", h.time_text);
  for (const auto& [news, backup] : record.files) line("file", news + "|" + backup);
  for (const std::string& news : record.new_files) line("new", news);
  line("end", "");
  return text;
}

LockRecord parse_lock(std::string_view text) {
  LockRecord record;
  bool first = true, pid_seen = false;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kFirstLine) return record;
      first = false;
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = line.substr(0, eq);
    std::string value(line.substr(eq + 1));
    SessionFacts& h = record.holder;
    if (key == "session")
      record.session = value;
    else if (key == "new")
      record.new_files.push_back(value);
    else if (key == "phase")
      record.phase = value;
    else if (key == "host")
      h.host_name = value;
    else if (key == "pid")
      h.pid = std::atol(value.c_str()), pid_seen = true;
    else if (key == "started")
      h.start_time = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "boot")
      h.boot_id = value;
    else if (key == "user")
      h.user = value;
    else if (key == "terminal")
      h.terminal = value;
    else if (key == "since")
      h.time_text = value;
    else if (key == "file") {
      std::size_t bar = value.find('|');
      if (bar != std::string::npos)
        record.files.emplace_back(value.substr(0, bar), value.substr(bar + 1));
    } else if (key == "end")
      record.complete = pid_seen && !record.session.empty();
  }
  return record;
}

// --- BoardLock ---

BoardLock::BoardLock(BoardLock&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      writable_(other.writable_),
      folder_syncs_(std::move(other.folder_syncs_)) {
  other.fd_ = -1;
}

BoardLock& BoardLock::operator=(BoardLock&& other) noexcept {
  if (this != &other) {
    close_fd();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    writable_ = other.writable_;
    folder_syncs_ = std::move(other.folder_syncs_);
    other.fd_ = -1;
  }
  return *this;
}

BoardLock::~BoardLock() { close_fd(); }

void BoardLock::close_fd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Writes the record whole under a name of this process, holds it, then links
// it in under the lock's name, which fails when a lock file is there already.
// A file system without hard links (FAT) gets the lock file created in place.
bool BoardLock::create(const std::string& path, const LockRecord& mine, bool sync) {
  std::string temp = path + "." + std::to_string(::getpid());
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, path);
  int err = 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !write_at(fd, format_lock(mine), 0) ||
      (sync && ::fsync(fd) != 0))
    err = errno ? errno : EIO;
  if (err == 0 && ::link(temp.c_str(), path.c_str()) != 0) err = errno;
  ::unlink(temp.c_str());
  if (err == EPERM || err == ENOTSUP || err == ENOSYS) {
    ::close(fd);
    return create_in_place(path, mine);
  }
  if (err != 0) {
    ::close(fd);
    if (err == EEXIST) return false;
    fail(err, path);
  }
  fd_ = fd;
  writable_ = true;
  path_ = path;
  if (sync) sync_folders_of({path}, folder_syncs_.get());
  return true;
}

bool BoardLock::create_in_place(const std::string& path, const LockRecord& mine) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) fail(errno, path);
  ::flock(fd, LOCK_EX | LOCK_NB);
  fd_ = fd;
  writable_ = true;
  path_ = path;
  rewrite(mine);
  sync_folders_of({path}, folder_syncs_.get());
  return true;
}

BoardLock::Outcome BoardLock::acquire(const std::string& path, const LockRecord& mine,
                                      const std::function<bool(const LockRecord&)>& stale,
                                      bool sync) {
  for (;;) {
    if (create(path, mine, sync)) return {true, std::nullopt};
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // Another user's lock file: read, and if need be replaced, not written.
    writable_ = fd >= 0 || errno != EACCES;
    if (!writable_) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile: try again
    if (fd < 0) fail(errno, path);
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free && !still_named(fd, path)) {
      ::close(fd);
      continue;
    }
    LockRecord found = parse_lock(read_all(fd));
    if (free && stale(found)) {
      fd_ = fd;
      path_ = path;
      return {true, found};
    }
    ::close(fd);
    return {false, found};
  }
}

void BoardLock::rewrite(const LockRecord& record) {
  if (fd_ < 0) return;
  if (!writable_) {
    replace(record);
    return;
  }
  std::string text = format_lock(record);
  if (::ftruncate(fd_, 0) != 0 || !write_at(fd_, text, 0)) fail(errno ? errno : EIO, path_);
  sync_fd(fd_, path_);
}

// A lock file this process may not write (another user's, taken over) gives
// way to one of its own, renamed over it while the old one is still held.
void BoardLock::replace(const LockRecord& record) {
  std::string temp = path_ + "." + std::to_string(::getpid());
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, path_);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !write_at(fd, format_lock(record), 0) ||
      ::fsync(fd) != 0 || ::rename(temp.c_str(), path_.c_str()) != 0) {
    int err = errno ? errno : EIO;
    ::close(fd);
    ::unlink(temp.c_str());
    fail(err, path_);
  }
  ::close(fd_);
  fd_ = fd;
  writable_ = true;
  sync_folders_of({path_}, folder_syncs_.get());
}

void BoardLock::release() {
  if (fd_ < 0) return;
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) fail(errno, path_);
  sync_folders_of({path_}, folder_syncs_.get());
  close_fd();
}

// --- RecoveryText ---

RecoveryText::RecoveryText(RecoveryText&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), size_(other.size_) {
  other.fd_ = -1;
}

RecoveryText& RecoveryText::operator=(RecoveryText&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

RecoveryText::~RecoveryText() {
  if (fd_ >= 0) ::close(fd_);
}

void RecoveryText::open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  size_ = 0;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void RecoveryText::append_line(std::string_view text) {
  if (fd_ < 0) return;
  std::string line = std::string(text) + "\r\n";
  // One write for the line: a process killed outright leaves whole lines.
  if (write_at(fd_, line, static_cast<off_t>(size_))) size_ += static_cast<long long>(line.size());
}

void RecoveryText::replace(const std::vector<std::string>& lines, bool sync) {
  if (fd_ < 0) return;
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  if (!write_at(fd_, text, 0)) return;
  size_ = static_cast<long long>(text.size());
  [[maybe_unused]] int ignored = ::ftruncate(fd_, static_cast<off_t>(size_));
  if (sync) ::fsync(fd_);
}

void RecoveryText::remove() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
}

}  // namespace platform
