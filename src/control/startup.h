// The program's spine: start-up in its fixed order, the exit screen and the
// error handler.
#pragma once

#include <string>

#include "board/transaction.h"
#include "editor/command_mode.h"
#include "news/save.h"
#include "session/defaults.h"
#include "session/state.h"

namespace control {

// Runs the program once on a host with the command tail (the arguments joined
// by single blanks); returns the process exit status.
int run(platform::Host& host, const std::string& tail);
// The same on a state of the caller's (made on the host), which can then be
// looked at while the run goes on and after it.
int run(session::State& state, const std::string& tail);
// orb amend N: the editor on entry n (1 = the top one) of the news files,
// saved back in its place with its own date.
int run_amend(platform::Host& host, int n);
int run_amend(session::State& state, int n);

// Writes banner lines 1 and 2 over rows 1 and 2, puts the cursor at row 5 and
// ends the program (throws platform::EndProgram).
[[noreturn]] void exit_screen(session::State& state);

// The common end of an editing session, after the command mode: a save
// completes the news files of the transaction, an abort puts the originals
// back; both end with the exit screen (throws platform::EndProgram). An
// amended entry is saved at its spot.
[[noreturn]] void end_session(session::State& state, board::Transaction& txn,
                              editor::SessionEnd ending, const news::EntrySpot& spot = {});

}  // namespace control
