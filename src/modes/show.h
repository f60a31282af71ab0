// orb show N: entry N of a news file, its title line and then its text lines,
// without the header frame, the two leading blanks and the colour sequences;
// in UTF-8, or in code page 437 with --cp437.
#pragma once

#include <string>

#include "modes/mode.h"

namespace modes {

struct ShowOptions {
  long number = 0;   // the entry, 1 = the top one
  std::string file;  // --file; empty: the news file of ORB.CFG
  bool cp437 = false;
};

int show(Context& context, const ShowOptions& options);

}  // namespace modes
