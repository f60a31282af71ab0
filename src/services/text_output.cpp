// The positioned output of the editor screens: print at the screen's cursor in
// the current colour on black, two-digit numbers, and new lines that scroll
// only the scrolling text area, a band of whole rows. Rows outside the band
// never move.
#include "services/text_output.h"

#include <algorithm>

#include "services/numform.h"

namespace services {
namespace {

using platform::Cell;
using platform::Screen;

// Text and blanks of the positioned output: the current colour on black.
std::uint8_t out_attr(const Io& io) { return static_cast<std::uint8_t>(io.out.colour & 15); }

void blank_row(Io& io, int row) {
  for (int col = 1; col <= Screen::kCols; ++col) io.screen().at(row, col) = Cell{' ', out_attr(io)};
}

}  // namespace

void set_text_area(Io& io, int top, int bottom) {
  io.out.top = std::clamp(top, 1, Screen::kRows);
  io.out.bottom = std::clamp(bottom, io.out.top, Screen::kRows);
}

void clear_text_area(Io& io) {
  for (int row = io.out.top; row <= io.out.bottom; ++row) blank_row(io, row);
  locate(io, io.out.top, 1);
}

void set_colour(Io& io, int colour) { io.out.colour = colour; }

void locate(Io& io, int row, int col) {
  io.screen().cursor_row = std::clamp(row, 1, Screen::kRows);
  io.screen().cursor_col = std::clamp(col, 1, Screen::kCols);
}

void show_cursor(Io& io, bool visible) { io.screen().cursor_visible = visible; }

// Writing column 80 takes the cursor on to a new line at once.
void print(Io& io, std::string_view text) {
  Screen& screen = io.screen();
  locate(io, screen.cursor_row, screen.cursor_col);
  for (char c : text) {
    screen.at(screen.cursor_row, screen.cursor_col) =
        Cell{static_cast<std::uint8_t>(c), out_attr(io)};
    if (screen.cursor_col < Screen::kCols)
      ++screen.cursor_col;
    else
      new_line(io);
  }
}

void print_number2(Io& io, int number) {
  std::string text;
  NUMFORM("##", number, text);
  print(io, text);
}

// On the band's last row the band scrolls up and its last row becomes blank in
// the current colour on black. Below the band the cursor moves down as far as
// row 25, where it stays.
void new_line(Io& io) {
  Screen& screen = io.screen();
  screen.cursor_col = 1;
  if (screen.cursor_row == io.out.bottom) {
    for (int row = io.out.top; row < io.out.bottom; ++row)
      for (int col = 1; col <= Screen::kCols; ++col) screen.at(row, col) = screen.at(row + 1, col);
    blank_row(io, io.out.bottom);
  } else if (screen.cursor_row < Screen::kRows) {
    ++screen.cursor_row;
  }
}

void print_line(Io& io, std::string_view text) {
  print(io, text);
  new_line(io);
}

}  // namespace services
