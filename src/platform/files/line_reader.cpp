// Reading a text file line by line through a large buffer.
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

namespace platform {

LineReader::LineReader(int fd, std::string path, std::size_t buffer_size)
    : fd_(fd), path_(std::move(path)) {
  // Two bytes at least: a piece must hold a character besides a CR that waits.
  // Not filled in advance: only the pages a read reaches are ever touched.
  capacity_ = std::max<std::size_t>(buffer_size, 2);
  buf_.reset(new char[capacity_]);
}

LineReader::LineReader(int fd, std::string path, std::size_t buffer_size, std::uint64_t start)
    : LineReader(fd, std::move(path), buffer_size) {
  start_ = start;
}

LineReader::LineReader(LineReader&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      buf_(std::move(other.buf_)),
      capacity_(other.capacity_),
      begin_(other.begin_),
      end_(other.end_),
      start_(other.start_),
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
    start_ += begin_;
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
  if (!line_end)
    throw OrbError(error_number::kOutOfMemory, path_ + ": a line longer than the read buffer");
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

}  // namespace platform
