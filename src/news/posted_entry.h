// An entry already in a news file, read back to be edited again: its date text
// and title, its text lines as the editor holds them, and the bytes the save
// replaces when the entry is written back in its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "news/entries.h"
#include "news/entry_text.h"
#include "platform/files/files.h"

namespace news {

struct PostedEntry {
  HeaderFields header;
  // The text lines up to the last one that is not blank. Of the plain file a
  // line without the save's two leading blanks, the rest as it stands; of the
  // ANSI file as it shows (body_text()). Only the first kKeptLines are kept.
  std::vector<std::string> lines;
  long line_count = 0;    // all of them
  bool line_cut = false;  // one is longer than platform::kLongestLine
  // Header line 1 to the line end of the last text line (or of header line 3,
  // and the ANSI body start after it, when there is no text). Blank lines
  // after the text stay outside, with what follows the entry.
  ByteRange bytes;
};

// More than the editor's 99 lines: enough to say that an entry does not fit.
inline constexpr std::size_t kKeptLines = 100;

// Reads a news file's entry found by find_entry(); ansi: the file is the ANSI
// one. Reads in pieces: memory stays small whatever the entry's size.
PostedEntry read_posted_entry(const platform::Files& files, std::string_view name,
                              const FoundEntry& found, bool ansi);

// "" when the plain and the ANSI file's reading of an entry are the same entry:
// the same date text and title, and each ANSI text line the plain one cut as
// the save cuts it. Otherwise what differs, in words ("the title (...)").
std::string entry_difference(const PostedEntry& plain, const PostedEntry& ansi);

}  // namespace news
