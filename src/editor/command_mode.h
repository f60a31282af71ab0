// The command mode: the full redraw, the command prompt with its letters and
// review keys, and the dialogues the commands share.
#pragma once

#include <string_view>

#include "control/state.h"

namespace editor {

// The full redraw: blanks row 25, shows lines 1-22 and runs the command prompt.
// Returns only by ending the program.
void enter_command_mode(control::State& state);

// The line-number prompt on row 2: N (0-99) and the key that ended it (13 or 27).
void line_number_prompt(control::State& state, std::string_view prompt, int& n, int& end_key);
// "Invalid Line Number!  Hit A Key To Continue..." and the key wait.
void invalid_line_number(control::State& state);
// "Sorry, no more room!  Hit any key to continue..." and the key wait.
void no_more_room(control::State& state);

}  // namespace editor
