// The one reading of a news file's entries: one pass over its bytes, looked at
// once each for line ends and marker lines, gives every entry's number, marker
// line and byte range. Memory holds the entries found, never a whole line or
// the file. What an entry says (date, title, text) is read in entry_text.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace news {

// One recognised entry.
struct Entry {
  // The marker line as read (header mark and colour sequences included). Of a
  // line longer than kWholeMarkerText only that much is kept whole, and then
  // the colour sequences near its end: all the list can show of it.
  std::string marker_line;
  long line_number = 0;  // of the marker line, from 1
  // Where the line before the marker line (the first line of the entry's
  // header) starts in the file; 0 when the marker line is the first line.
  std::int64_t header_offset = 0;
  // Where the marker line itself starts.
  std::int64_t marker_offset = 0;
};

inline constexpr std::size_t kWholeMarkerText = 4096;

// The entries in file order; entry n is element n - 1. It grows with the file,
// so every entry is found however many there are.
using EntryList = std::vector<Entry>;

// What one pass over a news file found.
struct NewsScan {
  EntryList entries;
  std::int64_t size = 0;
  // Where the text ends: at the first character 26, else at the end of the
  // file. What follows that character is carried unchanged, never read.
  std::int64_t text_end = 0;
  // Every line of the text ends in CR LF (no lone LF, no last line left open).
  bool crlf_only = true;
};

// Bytes begin to end - 1 of a file.
struct ByteRange {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

// The bytes of entry n (1 = the top entry, up to the count): from the line
// before its marker line to the line before the next entry's header, or to the
// end of the text for the last entry.
ByteRange entry_extent(const NewsScan& scan, int n);

// True when the line holds "════╣", "====[" or "────┤" anywhere, or begins
// with the header mark and "----[" (the dash form the save writes with NOUPPER).
bool is_marker_line(std::string_view line);

// Takes a file's bytes piece by piece, in order, and finds its entries. With
// take, each entry goes to it as it is found instead of into the scan's list,
// so memory stays the same however many entries the file holds.
class EntryScanner {
 public:
  // Once more than enough entries are found, the entries after them are no
  // longer looked for: the rest is only skimmed for its line ends and its end
  // of text, so the extents of entries 1 to enough stay exact. With take,
  // each entry goes to it as it is found instead of into the scan's list, so
  // memory stays the same however many entries the file holds.
  explicit EntryScanner(std::size_t enough = SIZE_MAX, std::function<void(Entry&&)> take = {})
      : take_(std::move(take)), enough_(enough) {}
  void feed(std::string_view bytes);
  NewsScan finish();

 private:
  void take_text(std::string_view text);
  void skim(std::string_view text);
  char byte_before(std::string_view text, std::size_t at, std::size_t back) const;
  bool marker_ends_at(std::string_view text, std::size_t at) const;
  bool dash_form_ends_at(std::string_view text, std::size_t at) const;
  void plain_line_end_at(std::string_view text, std::size_t at);
  void line_end_at(std::string_view text, std::size_t at);
  void end_line(std::string_view piece, std::int64_t end, bool crlf);
  void hold(std::string_view piece);
  std::string held_text() const;
  void found(Entry&& entry);

  std::function<void(Entry&&)> take_;
  NewsScan scan_;
  std::size_t enough_;
  std::size_t found_ = 0;    // entries found so far
  bool skimming_ = false;    // enough entries are found
  std::int64_t offset_ = 0;  // bytes fed so far
  bool stopped_ = false;     // the character 26 was seen
  long line_number_ = 1;     // of the line in progress
  std::int64_t line_start_ = 0, previous_start_ = 0;
  bool marked_ = false;     // the line in progress holds a marker
  std::string held_;        // the line in progress from earlier pieces: its beginning
  std::string end_window_;  // and its last bytes past that
  char recent_[5] = {};     // the last bytes before the current ones
};

// Reads a news file from start to end in large pieces and finds its entries;
// with enough, only until entry enough + 1 is found (see EntryScanner), so a
// deletion near the top needs no full scan; with take, each entry goes to it
// (see EntryScanner). Failures throw OrbError.
NewsScan scan_news_file(const platform::Files& files, std::string_view name,
                        std::size_t enough = SIZE_MAX, std::function<void(Entry&&)> take = {});

// Entry n of a news file, found in one pass that keeps no other entry and
// stops looking once entry n + 1 is found.
struct FoundEntry {
  long count = 0;    // the entries the file holds, counted up to n + 1
  Entry entry;       // entry n, when n <= count
  ByteRange extent;  // its bytes, as entry_extent() gives them
};
FoundEntry find_entry(const platform::Files& files, std::string_view name, long n);

}  // namespace news
