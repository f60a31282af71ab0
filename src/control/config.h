// ORB.CFG read into the editor's state: the settings, and the header colours
// with their ANSI sequences.
#pragma once

#include "board/config.h"
#include "session/state.h"

namespace control {

using board::backup_name;

// Reads ORB.CFG (see board::read_config) into the settings and header
// colours; an unusable file is refused on the screen and ends the program.
void read_config(session::State& state);

}  // namespace control
