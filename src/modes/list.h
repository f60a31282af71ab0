// orb list: one line per entry of a news file, its number as /D: numbers it,
// its date text and its title, separated by tabs, in UTF-8.
#pragma once

#include <string>

#include "modes/mode.h"

namespace modes {

struct ListOptions {
  std::string file;  // --file; empty: the news file of ORB.CFG
};

int list(Context& context, const ListOptions& options);

}  // namespace modes
