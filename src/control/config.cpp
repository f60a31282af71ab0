// ORB.CFG into the editor's state.
#include "control/config.h"

#include "news/header.h"

namespace control {

void read_config(session::State& state) {
  board::ScreenReporter reporter(state);
  news::use_config(state, board::read_config(state.host(), reporter));
}

}  // namespace control
