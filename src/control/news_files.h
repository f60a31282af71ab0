// The news files' backups, their opening for output with the preambles, the
// abort question and the restore from the backups.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "session/state.h"

namespace control {

// Copies each edited news file to its backup (an absent file gets an empty
// backup). Ends the program before anything is opened when a copy fails.
void backup_phase(session::State& state);

// Opens the edited news files for output (emptying them) and writes the preambles.
void opening_phase(session::State& state);

// A confirmed abort: "Restoring Originals, please wait...." on row 2, the text
// area cleared, and every backup put back.
void restoring_originals(session::State& state);

// Closes the outputs and puts every backup back under its news file's name.
void restore_originals(session::State& state);

// Puts back, as a confirmed abort does, the backups of a session that was cut
// off after it emptied its news files: each pair is a news file and its
// backup; a backup no longer there is skipped. True when any was put back.
bool put_backups_back(session::State& state,
                      const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace control
