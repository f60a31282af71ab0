// Not built yet: a noted hot key is taken and dropped.
#include "control/hot_keys.h"

namespace control {

void run_noted_hot_keys(State& state) {
  while (state.host().take_hot_key()) {
  }
}

void help_screen(State&) {}
void command_shell(State&) {}

}  // namespace control
