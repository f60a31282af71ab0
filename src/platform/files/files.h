// Files by their DOS names. A backslash is a path separator, a leading drive
// letter is dropped, and each path component matches an existing entry exactly
// or else case-insensitively, so NEWS and news name one file. Failures throw
// OrbError with the program's error numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Bytes left before writes fail as on a full disk; shared by a Files and its writers.
struct DiskSpace {
  std::optional<std::int64_t> left;  // none: no limit
};

// One mebibyte: the size of the pieces files are read, written and copied in.
inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// Lines are kept whole up to this many characters where a caller holds a line.
inline constexpr std::size_t kLongestLine = 32767;

// Reads a text file line by line: a line ends at CR LF or a lone LF (a lone CR
// stays in the line); reading stops at the end of the file or at a character 26.
// Its buffer has a fixed size: a line of any length is read in pieces, so the
// memory used never grows with a line's length or with the file's size.
class LineReader {
 public:
  // The size of the buffer, the longest piece of a line handed out at once.
  static constexpr std::size_t kBufferSize = kMiB;

  // buffer_size: the buffer's size (at least 2), smaller only for tests.
  LineReader(int fd, std::string path, std::size_t buffer_size = kBufferSize);
  // The same, for a file already read up to offset start (where fd stands).
  LineReader(int fd, std::string path, std::size_t buffer_size, std::uint64_t start);
  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&&) = delete;
  ~LineReader();

  // The next piece of the current line, valid until the next call; false at
  // the end. line_end is set on the piece that ends its line (the line end
  // itself is not part of it). A line that fits the buffer comes as one piece.
  bool next_piece(std::string_view& piece, bool& line_end);
  // The next line without its line end, whole up to limit characters; the rest
  // of a longer line is skipped and cut() tells so. False at the end.
  bool next(std::string& line, std::size_t limit = kLongestLine);
  // The next line without its line end, valid until the next call; false at
  // the end. A line longer than the buffer fails with error 7 (out of memory):
  // use next_piece() where such lines must be kept.
  bool next(std::string_view& line);
  // True when the last line next(line, limit) gave was cut at the limit.
  bool cut() const { return cut_; }
  // Bulk copying: the run of whole lines already buffered that next() would
  // return unchanged, as the raw bytes with every CR LF kept; empty when the
  // next line needs next() (not buffered whole, ending in a lone LF, or holding
  // a character 26). The lines are consumed; reads nothing from the file.
  std::string_view take_run();
  // True once reading stopped at a character 26 (the bytes after it are not lines).
  bool stopped_at_end_of_text() const { return at_mark_; }
  // The file offset of the next byte not yet handed out; after a piece that
  // ended its line, the offset of the next line's first byte.
  std::uint64_t position() const { return start_ + begin_; }

 private:
  bool fill();
  int fd_;
  std::string path_;
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0, end_ = 0;
  std::uint64_t start_ = 0;  // the file offset of the buffer's first byte
  bool file_end_ = false;    // the file has nothing more to read
  bool done_ = false;        // every line has been handed out
  bool in_line_ = false;     // pieces of an unfinished line have been handed out
  bool cut_ = false;
  bool at_mark_ = false;  // reading stopped at a character 26
};

class ByteReader;

// Writes a file through a large buffer. Every failure throws OrbError.
class Writer {
 public:
  Writer(int fd, std::string path, std::shared_ptr<DiskSpace> space);
  Writer(Writer&& other) noexcept;
  Writer& operator=(Writer&&) = delete;
  ~Writer();  // closes without reporting errors

  void write(std::string_view bytes);
  void write_line(std::string_view text);  // the text, then CR LF
  // Appends length bytes of from, from offset on, as they stand; the kernel
  // copies them where it can, so they need not pass through the program.
  void copy(const ByteReader& from, std::int64_t offset, std::int64_t length);
  // Writes what is buffered, flushes it to the disk and closes the file;
  // without flush, the flush is left to the caller.
  void close(bool flush = true);

 private:
  void flush_buffer();
  int fd_;
  std::string path_;
  std::shared_ptr<DiskSpace> space_;
  std::string buf_;
};

// What Files::copy reports. status is as FILECOPY gives it: 0 done, the
// system's number when the source cannot be opened (2 not found, 3 path not
// found, 4 too many open files, 5 access denied), -1 when the destination
// cannot be created or written. error is the program's error number of the
// failure, taken when it happened (0 when done).
struct CopyResult {
  int status = 0;
  int error = 0;
  bool ok() const { return status == 0; }
};

// The folder part of a DOS name, kept as written: "C:\PCB\NEWS" gives "C:\PCB\",
// "C:NEWS" gives "C:", and a bare name "".
std::string dos_folder_of(std::string_view dos_name);

class Files {
 public:
  // root: the folder relative names start from ("" for the current directory).
  explicit Files(std::string root = "");

  // The host path of a DOS name: the existing entry it matches, or as written.
  std::string resolve(std::string_view dos_name) const;

  // True when the file can be opened for reading (not a directory).
  bool can_read(std::string_view name) const;

  // Copies a file with its modification time and permissions. A source or a
  // destination that is not a regular file fails as one that cannot be opened.
  // A destination that does not exist yet takes the case of the source's name
  // where the two agree (news gives news.bak for NEWS.bak). With flush the
  // copy is on the disk before it returns; look_at sees every piece as it passes.
  CopyResult copy(std::string_view from, std::string_view to, bool flush = true,
                  const std::function<void(std::string_view)>& look_at = {});

  // True when the name is a symbolic link or the file has other names (hard links).
  bool is_linked(std::string_view name) const;
  // For a symbolic link to a file with no other names: the host path of that
  // file when it is on the file system of other, so that a rename can put
  // other in its place; none otherwise.
  std::optional<std::string> link_target_beside(std::string_view name,
                                                std::string_view other) const;
  // True when both names reach one and the same file (through links or other spellings).
  bool same_file(std::string_view a, std::string_view b) const;

  void remove(std::string_view name);
  // Renames keeping the modification time.
  void rename(std::string_view from, std::string_view to);

  // Opening never waits: a name that is not a regular file (a folder, a named
  // pipe, a device, a socket) fails with error 75 before it is opened.
  LineReader open_read(std::string_view name) const;
  // Opens for reading from a byte offset that position() gave, through a
  // buffer of the given size.
  LineReader open_read_at(std::string_view name, std::uint64_t offset,
                          std::size_t buffer_size) const;
  // The program's standard output, written through a writer of its own.
  Writer standard_output() const;
  // Creates the file, or empties it when it exists.
  Writer open_write(std::string_view name);
  // Adds a line (the text, then CR LF) at the end of the file, creating it
  // when it is missing; a last line without its line end is ended first.
  void append_line(std::string_view name, std::string_view text);

  // What is left of the disk, shared with every writer of these files.
  const std::shared_ptr<DiskSpace>& disk_space() const { return space_; }

  // Tests: after this many more bytes, writes fail as on a full disk.
  void set_disk_space(std::optional<std::int64_t> bytes) { space_->left = bytes; }

  // Tests: from now on the folder flushes of these files' board lock and of
  // the steps of its saves and restores are counted, by folder.
  void count_folder_syncs() { folder_syncs_ = std::make_shared<std::map<std::string, int>>(); }
  // The counts (none unless counted), shared with the board lock.
  const std::shared_ptr<std::map<std::string, int>>& folder_syncs() const { return folder_syncs_; }

 private:
  std::string target_for_new(std::string_view source_host_path, std::string_view dos_name) const;
  std::string root_;
  std::shared_ptr<DiskSpace> space_ = std::make_shared<DiskSpace>();
  std::shared_ptr<std::map<std::string, int>> folder_syncs_;
};

}  // namespace platform
