// The hot keys' handlers: Home shows the help screen, Alt-Q starts the command
// shell, F10 opens the configuration mode. They run between two steps of the
// program and give back the screen as they found it.
#pragma once

#include "session/state.h"

namespace control {

// Runs the handlers of every hot key noted so far, in the order pressed.
void run_noted_hot_keys(session::State& state);

void help_screen(session::State& state);
void command_shell(session::State& state);

}  // namespace control
