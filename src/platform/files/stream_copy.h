// Whole files streamed in large pieces, whatever their lines look like: a
// reader by offset, a copy that lets its caller look at every piece as it
// passes, and the bytes a file keeps after its end-of-text mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

// The character that ends a text file's text (Ctrl-Z); the bytes after it are
// carried along but never read as lines.
inline constexpr char kEndOfText = 26;

// An open file read in pieces at any offset. Failures throw OrbError.
class ByteReader {
 public:
  ByteReader(const Files& files, std::string_view name);
  ByteReader(ByteReader&& other) noexcept;
  ByteReader& operator=(ByteReader&&) = delete;
  ~ByteReader();

  std::int64_t size() const { return size_; }
  // Up to size bytes from offset on; 0 only at the end of the file.
  std::size_t read_at(std::int64_t offset, char* data, std::size_t size) const;
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::int64_t size_ = 0;
};

// Copies a file with its permissions and modification time, showing every
// piece to look_at on the way, without flushing the copy to the disk: for a
// copy that is only read back. Results as Files::copy: 0, the system's number
// when the source cannot be opened (2, 3, 5), -1 when the copy cannot be made
// (among them a destination that is the source itself).
int copy_looking(Files& files, std::string_view from, std::string_view to,
                 const std::function<void(std::string_view)>& look_at);

// Writes to out what the file holds from its first end-of-text mark to its
// end, mark included; nothing when it has none.
void copy_after_end_of_text(const Files& files, std::string_view name, Writer& out);

}  // namespace platform
