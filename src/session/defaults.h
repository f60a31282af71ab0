// The values every run starts with, whether it types an entry on the screen
// or posts one without a terminal: the month names, the colour setup's item
// names, and the header colours with their ANSI sequences.
#pragma once

#include "session/state.h"

namespace session {

// The header colours and their sequences, the colour setup's item names and
// the month names, as every run starts with them.
void set_global_values(State& state);

}  // namespace session
