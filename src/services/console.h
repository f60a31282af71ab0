// The teletype console: writes characters at the cursor in its own colour,
// advancing and scrolling the whole screen, and interprets select-graphic-
// rendition sequences. Other escape and control sequences never reach the
// terminal: they change nothing beyond the cells their text occupies.
#pragma once

#include <string_view>

#include "services/io.h"

namespace services {

// Writes one byte through the console (bell, CR, LF, BS act as on a terminal).
void console_put(Io& io, unsigned char ch);
void console_write(Io& io, std::string_view text);
// Shows one character as its glyph at the cursor, whatever its code, and advances.
void console_show(Io& io, unsigned char ch);
// The console's current attribute byte.
int console_attr(const Io& io);

}  // namespace services
