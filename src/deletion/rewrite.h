// Rewriting a news file without one entry's lines, from the work copy.
#pragma once

#include <string_view>

#include "deletion/entry_list.h"
#include "platform/files.h"

namespace deletion {

// Lines first to last of a file, counted from 1; last -1 means to the end.
struct LineRange {
  long first = 0;
  long last = -1;
};

// The lines of entry n (1 to the count): from the line before its marker line
// to the line before the next entry's header, or to the end for the last entry.
LineRange entry_extent(const EntryList& entries, int n);

// Writes the news file anew as the work copy without the dropped lines, every
// line followed by CR LF. The new file is written in full beside the news file
// and only then copied into it, so a failure while it is made (a full disk, a
// news file that may not be written) leaves the news file as it was; should the
// last copy fail, the new file stays beside it. Failures throw OrbError. The
// work copy is only read.
void rewrite_news(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                  LineRange dropped);

}  // namespace deletion
