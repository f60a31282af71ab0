// Deleting an entry: the news file is written anew from the work copy without
// the entry's bytes, in one write that replaces the file only once it is
// complete and on the disk; and clearing up after a rewrite that was cut off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/transaction.h"
#include "news/entries.h"
#include "platform/files/files.h"

namespace deletion {

using news::ByteRange;
using news::NewsScan;

// Writes the news file anew as the work copy (as scan found it) without the
// dropped ranges of its bytes (in the order of the file, none overlapping). Every line of the text
// comes out followed by CR LF; what follows a character 26 is kept as it is. The new file is made
// complete beside the news file and only then takes its place (see platform::Replacement), so a
// failure (a full disk, a news file that may not be written) leaves the news file as it was.
// Failures throw OrbError. The work copy is only read.
void rewrite_news(platform::Files& files, std::string_view news_name, std::string_view work_copy,
                  const NewsScan& scan, const std::vector<ByteRange>& dropped);

// The entries of the news file as rewrite_news leaves it after dropping entry
// n alone, found without reading the file again: where every line of the work
// copy ended in CR LF the rewrite only cut the entry's bytes out, so the later
// entries move up by the bytes and lines cut. None where it mended line ends.
std::optional<NewsScan> scan_without_entry(NewsScan scan, int n);

// Finishes or clears what an interrupted rewrite of the news file left beside
// it (the board's recovery of a session cut off does the same).
using board::recover_rewrite;

}  // namespace deletion
