// Replacing a file in one step through a new file of its own beside it, and
// clearing or finishing what an interrupted replacement left there.
#include "platform/files/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

// The new file while it is written, and once it is complete (in place only).
constexpr std::string_view kNewTag = ".orb-new.";
constexpr std::string_view kDoneTag = ".orb-done.";
constexpr std::string_view kSuffixChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

// The host path with every symbolic link followed; as given when it leads nowhere.
std::string follow_links(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

// Creates "<target><tag>XXXXXX" exclusively; returns its descriptor and sets path.
int create_unique(const std::string& target, std::string_view tag, int flags, std::string& path) {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixChars.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixChars[pick(random)];
    path = target + std::string(tag) + suffix;
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) fail(errno, path);
  }
  fail(EEXIST, path);
}

// True when name is base + tag + a suffix as create_unique makes them.
bool has_pattern(std::string_view name, const std::string& base, std::string_view tag) {
  std::string head = base + std::string(tag);
  if (name.size() != head.size() + kSuffixLength || name.substr(0, head.size()) != head)
    return false;
  std::string_view suffix = name.substr(head.size());
  return std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return kSuffixChars.find(c) != std::string_view::npos; });
}

// Writes the whole of the open file src into target itself, keeping target's
// links, owner and permissions, and flushes it.
void copy_in_place(int src, const std::string& target, DiskSpace& space) {
  FdGuard out{::open(target.c_str(), O_WRONLY | O_CLOEXEC)};
  if (out.fd < 0) fail(errno, target);
  std::vector<char> chunk(kMiB);
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(src, chunk.data(), chunk.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, target);
    if (n == 0) break;
    if (::lseek(out.fd, offset, SEEK_SET) < 0 ||
        !write_all(out.fd, chunk.data(), static_cast<std::size_t>(n), space))
      fail(errno, target);
    offset += n;
  }
  if (::ftruncate(out.fd, offset) != 0 || ::fsync(out.fd) != 0) fail(errno, target);
  int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno, target);
}

}  // namespace

Replacement::Replacement(Files& files, std::string_view name)
    : files_(files), target_(follow_links(files.resolve(name))) {
  folder_ = folder_of(target_);
  // The old file must be there and writable: a rename would replace even a
  // file the operator may not change.
  FdGuard old{::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st;
  if (old.fd < 0 || ::fstat(old.fd, &st) != 0) fail(errno, target_);
  if (!S_ISREG(st.st_mode)) fail(EINVAL, target_);
  in_place_ = st.st_nlink > 1;
  buf_.reserve(kMiB);
  fd_ = create_unique(target_, kNewTag, O_RDWR, temp_);
  if (!in_place_) {
    struct stat mine;
    // Owner first: a change of owner clears the set-user and set-group bits.
    if (::fstat(fd_, &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
        ::fchown(fd_, st.st_uid, st.st_gid) != 0)
      in_place_ = true;  // only the file itself keeps its owner
    else if (::fchmod(fd_, st.st_mode & 07777) != 0)
      in_place_ = true;
  }
}

Replacement::~Replacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void Replacement::flush() {
  if (buf_.empty()) return;
  if (!write_all(fd_, buf_.data(), buf_.size(), *files_.disk_space())) fail(errno, temp_);
  buf_.clear();
}

void Replacement::write(std::string_view bytes) {
  if (buf_.size() + bytes.size() > kMiB) flush();
  if (bytes.size() >= kMiB) {
    if (!write_all(fd_, bytes.data(), bytes.size(), *files_.disk_space())) fail(errno, temp_);
    return;
  }
  buf_.append(bytes);
}

void Replacement::copy(const ByteReader& from, std::int64_t offset, std::int64_t length) {
  flush();
  if (!copy_range(from.fd(), offset, length, fd_, *files_.disk_space())) fail(errno, temp_);
}

void Replacement::commit() {
  flush();
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) fail(errno, temp_);
  if (in_place_) return put_in_place();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno, temp_);
  temp_.clear();
  ::close(std::exchange(fd_, -1));
  sync_folder(folder_);
}

// The complete new file takes its finished name (the same suffix, so nothing
// else's), then is copied into the old file. Only a complete file ever bears
// that name: it appears by the rename of a new file already on the disk.
void Replacement::put_in_place() {
  std::string done = temp_;
  done.replace(done.size() - kSuffixLength - kNewTag.size(), kNewTag.size(), kDoneTag);
  struct stat st;
  if (::lstat(done.c_str(), &st) == 0) fail(EEXIST, done);
  if (::rename(temp_.c_str(), done.c_str()) != 0) fail(errno, temp_);
  temp_.clear();  // from here it is kept until it stands in the old file
  sync_folder(folder_);
  copy_in_place(fd_, target_, *files_.disk_space());
  ::close(std::exchange(fd_, -1));
  if (::unlink(done.c_str()) != 0) fail(errno, done);
  sync_folder(folder_);
}

Leftover recover_replacement(Files& files, std::string_view name) {
  std::string target = follow_links(files.resolve(name));
  std::string folder = folder_of(target);
  std::string base = base_name_of(target);
  std::vector<std::string> unfinished, complete;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (has_pattern(e->d_name, base, kNewTag)) unfinished.push_back(folder + "/" + e->d_name);
      if (has_pattern(e->d_name, base, kDoneTag)) complete.push_back(folder + "/" + e->d_name);
    }
    ::closedir(d);
  }
  for (const std::string& path : unfinished)
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(errno, path);
  for (const std::string& path : complete) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
      // The old file is gone: the complete new one takes its place.
      if (::rename(path.c_str(), target.c_str()) != 0) fail(errno, path);
      continue;
    }
    FdGuard in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) fail(errno, path);
    copy_in_place(in.fd, target, *files.disk_space());
    if (::unlink(path.c_str()) != 0) fail(errno, path);
  }
  if (unfinished.empty() && complete.empty()) return Leftover::none;
  sync_folder(folder);
  return complete.empty() ? Leftover::removed : Leftover::completed;
}

}  // namespace platform
