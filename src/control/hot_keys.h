// The hot keys' handlers: Home shows the help screen, Alt-Q starts the command
// shell, F10 opens the configuration mode. They run between two steps of the
// program and give back the screen as they found it.
#pragma once

#include "services/text_screen.h"
#include "session/state.h"

namespace control {

// The whole screen and the cursor as a handler found them.
struct SavedScreen {
  services::CellBuffer cells{};
  int row = 1;
  int col = 1;
};

SavedScreen save_screen(services::Io& io);
// Makes the whole screen the scrolling text area and clears it, for a
// handler's own page.
void take_whole_screen(services::Io& io);
// Gives the screen and the cursor back as they were saved; rows 3-24 are the
// scrolling text area again.
void give_back_screen(services::Io& io, const SavedScreen& saved);

// Runs the handlers of every hot key noted so far, in the order pressed.
void run_noted_hot_keys(session::State& state);

void help_screen(session::State& state);
void command_shell(session::State& state);

}  // namespace control
