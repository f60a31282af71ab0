// The one save path. Every way an entry reaches the news files (a new entry
// typed in the editor, an amended entry, orb post) lays out its header and
// body here, and each edited news file is written as one stream:
//   1. the lines above the first entry,
//   2. the entries above entry N,
//   3. entry N itself, new or amended,
//   4. the entries below entry N,
//   5. the tail: the bytes from a Ctrl-Z on.
// A new entry stands at the top: 1 is the preamble the opening phase wrote, 2
// is empty, 4 is every line of the backup from its first header line on (and
// the ANSI file's closing reset line), and the entry shows the day of saving.
// An amended entry keeps 1, 2, 4 and 5 byte for byte from the backup and
// shows its own date. Memory stays the same whatever the files' size.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "board/transaction.h"
#include "news/entries.h"
#include "platform/machine.h"
#include "session/state.h"

namespace news {

// Where entry N goes in each news file's backup.
struct EntrySpot {
  // An amended entry: the bytes it held in each backup (header line 1 to its
  // last text line, line end included), replaced by the entry as saved. None
  // for a new entry.
  std::optional<ByteRange> plain, ansi;
  // The amended entry's own month and day.
  platform::Date date{};
  bool amended() const { return plain.has_value() || ansi.has_value(); }
};

// Where one news file's bytes go, piece by piece.
using EntryOut = std::function<void(std::string_view)>;

// Entry N, header and body, as saving lays it out for the date: the ANSI
// file's bytes to ansi, the plain file's to plain; an empty one is a file not
// edited. Saving writes it into the news files, the caller's view into memory.
void lay_out_entry(const session::State& state, platform::Date date, const EntryOut& ansi,
                   const EntryOut& plain);

// Command S: "Saving, please wait...", then in each edited news file what
// stands above entry N and the entry itself. complete_news_files() writes the
// rest.
void save_entry(session::State& state, board::Outputs& outputs, const EntrySpot& spot = {});

// What stands below entry N in each edited news file, then its tail; the
// transaction's complete() then flushes and closes the outputs.
void complete_news_files(session::State& state, board::Outputs& outputs,
                         const EntrySpot& spot = {});

}  // namespace news
