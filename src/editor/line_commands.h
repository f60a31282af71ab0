// The commands that change the entry line by line: D deletes a line, I inserts
// typed lines before one, E edits one on row 25, C goes on typing at the end.
#pragma once

#include "editor/command_mode.h"
#include "session/state.h"

namespace editor {

CommandEnd delete_command(session::State& state);
CommandEnd insert_command(session::State& state);
CommandEnd edit_command(session::State& state);
CommandEnd continue_command(session::State& state);

}  // namespace editor
