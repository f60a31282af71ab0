// Command K: the spelling check of the title and every line of the entry,
// each unknown word shown in place with the dictionary's suggestions.
#pragma once

#include "editor/command_mode.h"
#include "session/state.h"

namespace editor {

CommandEnd spell_command(session::State& state);

}  // namespace editor
