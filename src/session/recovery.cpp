// The recovery text: the entry typed so far, kept beside the board lock.
#include "session/recovery.h"

#include <string>
#include <vector>

namespace session {

void keep_line(State& state, int n) {
  state.recovery_text.append_line(state.EntryText[static_cast<std::size_t>(n)]);
}

void keep_whole_text(State& state, bool sync) {
  if (!state.recovery_text.is_open()) return;
  std::vector<std::string> lines{state.EntryTitle};
  for (int i = 1; i <= state.UsedLines; ++i)
    lines.push_back(state.EntryText[static_cast<std::size_t>(i)]);
  state.recovery_text.replace(lines, sync);
}

}  // namespace session
