// ORB.CFG into the editor's state.
#include "control/config.h"

#include "news/header.h"

namespace control {

void read_config(session::State& state) {
  board::ScreenReporter reporter(state);
  board::Config config = board::read_config(state.host(), reporter);
  state.settings = config.settings;
  if (!config.colours) return;
  for (int item : {session::kLine, session::kDate, session::kTitle, session::kText}) {
    const session::ColourPair& pair = (*config.colours)[static_cast<std::size_t>(item)];
    news::set_header_colour(state, item, pair.fg, pair.bg);
  }
}

}  // namespace control
