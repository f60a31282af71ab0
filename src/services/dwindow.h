// Framed windows drawn into a cell buffer.
#pragma once

#include <string>

#include "services/text_screen.h"

namespace services {

// Draws a window whose inside is (top, left, bottom, right) into buffer, with a
// frame of style 0-5 one cell outside it. explode, shadow and title are reset
// on return (0, 0, empty). Turns the screen cursor off.
void DWINDOW(Io& io, CellBuffer& buffer, int top, int left, int bottom, int right, int style,
             int fg, int bg, int& explode, int& shadow, int title_colour, std::string& title);

}  // namespace services
