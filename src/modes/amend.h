// orb amend N: entry N of the edited news files, already posted, goes back
// into the editor and is saved in its place with its own date. This file reads
// the entry and checks it; the session around it is the editor's own.
#pragma once

#include "board/report.h"
#include "news/save.h"
#include "session/state.h"

namespace modes {

struct AmendOptions {
  long number = 1;  // the entry, 1 = the top one
};

// Reads entry n (1 = the top entry) of each edited news file, checks that
// both files hold the same entry and that the editor can hold it, and puts
// its title and text lines into the state. Returns where the save writes it
// back. A refusal goes to the reporter, which ends the run (nothing has been
// changed then).
news::EntrySpot take_entry_to_amend(session::State& state, board::Reporter& reporter, int n);

}  // namespace modes
