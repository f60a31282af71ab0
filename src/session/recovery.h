// The recovery text the editor keeps while the entry is typed, so a session
// cut off leaves what was typed; and the test hold of the real program's tests.
#pragma once

#include <string_view>

#include "session/state.h"

namespace session {

// Adds line n of the entry, just completed, to the recovery text.
void keep_line(State& state, int n);
// Writes the whole text again (after a command, or when the run is cut short;
// sync: on the disk before returning).
void keep_whole_text(State& state, bool sync);

}  // namespace session
