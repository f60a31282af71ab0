// The check that every file the editor will read or write is a regular file.
#pragma once

#include "session/state.h"

namespace control {

// Refuses to go on when an edited news file, its backup or its preamble is
// there but is not a regular file (a folder, a named pipe, a device, a
// socket): says which, and ends the run before any file is opened.
void refuse_irregular_files(session::State& state);

}  // namespace control
