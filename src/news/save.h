// Saving: the new entry goes to the top of each edited news file, below its
// preamble, followed by the old entries from the backup.
#pragma once

#include <functional>
#include <string_view>

#include "platform/host.h"
#include "session/state.h"

namespace news {

// Command S: "Saving, please wait..." and the new entry written to the top of
// each edited news file. complete_news_files() then adds the old entries.
void save_entry(session::State& state);

// Where one news file's bytes go, piece by piece.
using EntryOut = std::function<void(std::string_view)>;

// The new entry, header and body, as saving lays it out for the date: the
// ANSI file's bytes to ansi, the plain file's to plain; an empty one is a file
// not edited. Saving writes it into the news files, the caller's view into memory.
void lay_out_entry(const session::State& state, platform::Date date, const EntryOut& ansi,
                   const EntryOut& plain);

// Appends the old entries from each backup (from its first header line on),
// the ANSI file's closing reset line, and closes and flushes every output.
void complete_news_files(session::State& state);

}  // namespace news
