// The second help page, F1 while typing and at the command prompt: what orb
// adds to the editor's keys and commands. Home's help page stays as it is.
#pragma once

#include "services/io.h"

namespace editor {

// Shows the page until a key is pressed; that key is taken and not read as
// input. The screen, the cursor and the scrolling text area come back as they were.
void more_help_page(services::Io& io);

}  // namespace editor
