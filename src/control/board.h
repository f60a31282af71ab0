// One session per board: the board lock beside the first edited news file, the
// recovery of a session that was cut off, and the recovery text that keeps the
// typed entry until it is saved or the edit is aborted.
#pragma once

#include <string>
#include <string_view>

#include "session/recovery.h"
#include "session/state.h"

namespace control {

// The files beside the first edited news file (or the deletion tool's news file).
inline constexpr const char* kLockName = "ORB-ID.LCK";        // the board lock
inline constexpr const char* kRecoveryName = "ORB-ID.TXT";    // the text being typed
inline constexpr const char* kRecoveredName = "ORB-OLD.TXT";  // the text of a session cut off

// Before the backup phase: takes the board for the editor. A session that
// still holds it ends this run (status 5) before any file is touched; a
// session that was cut off is recovered first and told in one line.
void take_board_for_editor(session::State& state);
// The same for the deletion tool on the news file it was given.
void take_board_for_deletion(session::State& state, const std::string& news_name);

// Between the backup and the opening phase: the backups and their folders are
// on the disk, and the lock says that the news files are about to be emptied.
void news_files_about_to_open(session::State& state);

// The recovery text: the title once it is typed, each line as it is completed,
// and the whole text after a command or when the run is cut short (sync: on
// the disk before returning).
void keep_title(session::State& state);

// After a save or an abort is complete and on the disk: the lock goes, then
// the recovery text.
void finish_session(session::State& state);
// Lets the board go unless the news files still wait to be put back.
void release_board(session::State& state);

}  // namespace control
