// Saving: the new entry goes to the top of each edited news file, below its
// preamble, followed by the old entries from the backup.
#pragma once

#include <functional>
#include <string_view>

#include "board/transaction.h"
#include "platform/host.h"
#include "session/state.h"

namespace news {

// Command S: "Saving, please wait..." and the new entry written to the top of
// each edited news file's output. complete_news_files() then adds the old entries.
void save_entry(session::State& state, board::Outputs& outputs);

// Where one news file's bytes go, piece by piece.
using EntryOut = std::function<void(std::string_view)>;

// The new entry, header and body, as saving lays it out for the date: the
// ANSI file's bytes to ansi, the plain file's to plain; an empty one is a file
// not edited. Saving writes it into the news files, the caller's view into memory.
void lay_out_entry(const session::State& state, platform::Date date, const EntryOut& ansi,
                   const EntryOut& plain);

// Appends the old entries from each backup (from its first header line on)
// and the ANSI file's closing reset line; the transaction's complete() then
// flushes and closes the outputs.
void complete_news_files(session::State& state, board::Outputs& outputs);

}  // namespace news
