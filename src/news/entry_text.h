// What an entry says, read back from a news file's bytes: the date text and the
// title of its marker line, and its text lines without the header frame, the
// two leading blanks and the colour sequences. The reverse of header.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "news/entries.h"
#include "platform/files/files.h"
#include "platform/files/stream_copy.h"

namespace news {

// A line as it shows: every ESC sequence (ESC "[", parameters and a final
// letter, or ESC and one other character) and any stray ESC removed.
std::string without_sequences(std::string_view line);

// The date text and the title a marker line shows.
struct HeaderFields {
  std::string date;   // "December 11"
  std::string title;  // "" for an entry without a title
};

// Reads a marker line of any form (box, dashes, ANSI colours, or an older
// marker): the text between the marker and the closing frame, split at its
// first colon.
HeaderFields read_header(std::string_view marker_line);

// The text of a body line: sequences removed, then its two leading blanks and
// its trailing blanks.
std::string body_text(std::string_view line);

// The lines of a byte range of a file, each without its line end (CR LF or a
// lone LF) and whole up to platform::kLongestLine characters; the rest of a
// longer line is skipped. Reads in pieces of a fixed size.
class RangeLines {
 public:
  RangeLines(const platform::Files& files, std::string_view name, ByteRange range);
  bool next(std::string& line);
  // Where the next line starts: just after the line end of the last line given.
  std::int64_t offset() const { return range_.begin - static_cast<std::int64_t>(end_ - begin_); }
  // True when the last line given was longer than platform::kLongestLine.
  bool cut() const { return cut_; }

 private:
  bool fill();
  platform::ByteReader in_;
  ByteRange range_;
  std::unique_ptr<char[]> buf_;
  std::size_t begin_ = 0, end_ = 0;
  bool cut_ = false;
};

// The text lines of entry n (1 = the top entry) of a scanned news file, after
// its header: without the header lines, each as body_text() gives it. Empty
// lines at the end (the ANSI file's closing reset line among them) are not given.
class EntryBody {
 public:
  EntryBody(const platform::Files& files, std::string_view name, const NewsScan& scan, int n);
  bool next(std::string& line);

 private:
  bool next_shown(std::string& text);
  RangeLines lines_;
  bool started_ = false;     // the header lines are behind
  long empty_waiting_ = 0;   // empty lines not given yet
  std::string after_empty_;  // the line that follows them
  bool has_after_ = false;
};

}  // namespace news
