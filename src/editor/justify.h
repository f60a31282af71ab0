// Command J: widens the long lines of the entry to the full line width.
#pragma once

#include "editor/command_mode.h"
#include "session/state.h"

namespace editor {

CommandEnd justify_command(session::State& state);

}  // namespace editor
