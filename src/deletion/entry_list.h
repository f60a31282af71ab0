// The entries of a news file as the deletion tool finds them (by their marker
// lines), and the numbered list on which the operator picks one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "services/io.h"

namespace deletion {

// One recognised entry: its marker line as read (header mark and colour
// sequences included) and that line's number in the file, from 1.
struct Entry {
  std::string marker_line;
  long line_number = 0;
};

// The entries in file order; entry n is element n - 1. It grows with the file,
// so every entry is found however many there are.
using EntryList = std::vector<Entry>;

// True when the line holds "════╣", "====[" or "────┤" anywhere.
bool is_marker_line(std::string_view line);

// Reads a file line by line and lists every marker line with its number.
EntryList scan_entries(platform::Files& files, std::string_view name);

// What the operator did at the list.
struct Choice {
  enum Kind { remove, relist, leave } kind = leave;
  int entry = 0;  // for remove: 1 to the count
};

// Shows the list on rows 4-23 (a short list up to 16 entries, else a paged one)
// and asks for an entry number until one is given or the operator leaves.
Choice choose_entry(services::Io& io, const EntryList& entries);

}  // namespace deletion
