// Line input with echo, Backspace and word wrap.
#pragma once

#include <string>

#include "services/io.h"

namespace editor {

// Reads one line from the keyboard starting with the text in line; limit is 74.
// On a word wrap the unfinished word comes back in carry.
void WORDWRAP(services::Io& io, std::string& line, int limit, std::string& carry);

}  // namespace editor
