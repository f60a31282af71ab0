// orb post: adds an entry from text, with no terminal, through the same
// transaction and save as a typed entry.
#pragma once

#include <string>

#include "modes/mode.h"
#include "platform/host.h"

namespace modes {

struct PostOptions {
  std::string title;      // --title; empty as an empty title field
  long wait_seconds = 0;  // --wait: how long to wait for a board in use
  std::string file;       // the text; "" or "-" for standard input
  bool cp437 = false;     // --cp437: the text and title are code page 437 bytes
};

// The entry is laid out and saved on the host's state, as the editor saves
// one; nothing is shown and no key is read.
int post(Context& context, platform::Host& host, const PostOptions& options);

}  // namespace modes
