// The commands that change the entry line by line: D deletes a line, I inserts
// typed lines before one, E edits one on row 25, C goes on typing at the end.
#pragma once

#include "control/state.h"
#include "editor/command_mode.h"

namespace editor {

CommandEnd delete_command(control::State& state);
CommandEnd insert_command(control::State& state);
CommandEnd edit_command(control::State& state);
CommandEnd continue_command(control::State& state);

}  // namespace editor
