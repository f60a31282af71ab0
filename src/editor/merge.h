// Command M: merges a text file into the entry before a chosen line.
#pragma once

#include "session/state.h"
#include "editor/command_mode.h"

namespace editor {

CommandEnd merge_command(session::State& state);

}  // namespace editor
