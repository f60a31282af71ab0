// V in the command mode: the news files as callers will see them after S,
// the preamble, the new entry on top and the old entries from the backup,
// paged until Esc. Nothing is written.
#pragma once

#include <vector>

#include "session/state.h"
#include "view/pager.h"

namespace view {

// The edited news files as they will be after S: the ANSI file first, then
// the plain one. The entry is laid out by the save's own code into memory.
std::vector<Shown> news_after_save(session::State& state);

// V: pages them and gives back the command mode's screen cell for cell.
void show_after_save(session::State& state);

}  // namespace view
