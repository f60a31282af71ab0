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
#include "platform/files/file_io.h"

namespace platform {
// --- ByteReader ---

ByteReader::ByteReader(const Files& files, std::string_view name) : path_(files.resolve(name)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(errno, path_);
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    // errno is saved before close, which may overwrite it, so fail reports the fstat error.
    int err = errno;
    ::close(fd_);
    fail(err, path_);
  }
  // The size is taken once, at open; growth of the file afterwards is not reflected here.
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
    // pread leaves the descriptor's offset alone, so this can be const and reads at different
    // offsets do not disturb each other; EINTR retries.
    ssize_t n = ::pread(fd_, data, size, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) fail(errno, path_);
  }
}

// --- copies ---

int copy_looking(Files& files, std::string_view from, std::string_view to,
                 const std::function<void(std::string_view)>& look_at) {
  return files.copy(from, to, false, look_at).status;
}

void copy_after_end_of_text(const Files& files, std::string_view name, Writer& out) {
  ByteReader in(files, name);
  std::vector<char> chunk(kMiB);
  bool found = false;
  for (std::int64_t offset = 0;;) {
    std::size_t n = in.read_at(offset, chunk.data(), chunk.size());
    // Zero means the end of the file; a file without a mark writes nothing.
    if (n == 0) return;
    offset += static_cast<std::int64_t>(n);
    std::string_view piece(chunk.data(), n);
    if (!found) {
      std::size_t mark = piece.find(kEndOfText);
      if (mark == piece.npos) continue;
      found = true;
      // The prefix removed stops at the mark, so it is written: a mark at 700 in a 1 MiB chunk
      // writes 1048576 - 700 bytes, then each later chunk whole.
      piece.remove_prefix(mark);
    }
    out.write(piece);
  }
}

}  // namespace platform
