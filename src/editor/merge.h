// Command M: merges a text file into the entry before a chosen line.
#pragma once

#include "control/state.h"
#include "editor/command_mode.h"

namespace editor {

CommandEnd merge_command(control::State& state);

}  // namespace editor
