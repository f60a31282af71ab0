// Saving: the new entry goes to the top of each edited news file, below its
// preamble, followed by the old entries from the backup.
#pragma once

#include "session/state.h"

namespace news {

// Command S: "Saving, please wait..." and the new entry written to the top of
// each edited news file. complete_news_files() then adds the old entries.
void save_entry(session::State& state);

// Appends the old entries from each backup (from its first header line on),
// the ANSI file's closing reset line, and closes and flushes every output.
void complete_news_files(session::State& state);

}  // namespace news
