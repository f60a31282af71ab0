// The positioned output the editor screens use beside the direct cell writers:
// a cursor, a current colour on black, and a scrolling text area of whole rows
// to which new lines and clearing are confined.
#pragma once

#include <string_view>

#include "services/io.h"

namespace services {

// Makes rows top-bottom the scrolling text area.
void set_text_area(Io& io, int top, int bottom);
// Blanks the scrolling text area (in the current colour) and homes the cursor to its top row.
void clear_text_area(Io& io);
// The current colour: foreground 0-15 on black.
void set_colour(Io& io, int colour);
void locate(Io& io, int row, int col);
void show_cursor(Io& io, bool visible);
// Writes characters at the cursor in the current colour, moving it right;
// past column 80 output goes on at a new line.
void print(Io& io, std::string_view text);
// A whole number as exactly two characters, right-aligned (" 7", "42").
void print_number2(Io& io, int number);
// Column 1 of the next row; on the area's last row the area scrolls up instead.
void new_line(Io& io);
// print, then new_line.
void print_line(Io& io, std::string_view text);

}  // namespace services
