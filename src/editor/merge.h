// Command M: merges a text file into the entry before a chosen line.
#pragma once

#include "editor/command_mode.h"
#include "session/state.h"

namespace editor {

CommandEnd merge_command(session::State& state);

}  // namespace editor
