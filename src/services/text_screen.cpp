// Direct cell output: the writers that place characters and attributes straight
// into the screen's cells, the whole-screen save and restore, off-screen
// composition, recolouring and scrolling of rectangles, and WINWRITE, the console
// output kept inside the text window of rows 1-24.
#include "services/text_screen.h"

#include <algorithm>

#include "services/console.h"

namespace services {
namespace {

using platform::Cell;
using platform::Screen;

// The text window WINWRITE keeps its output in; row 25 lies outside it.
constexpr int kWindowBottom = 24;

// The rectangle cut to the screen, so that no call reaches beyond its cells.
Rect clip(int top, int left, int bottom, int right) {
  return Rect{std::max(top, 1), std::max(left, 1), std::min(bottom, Screen::kRows),
              std::min(right, Screen::kCols)};
}

std::uint16_t cell_value(Cell cell) {
  return static_cast<std::uint16_t>(cell.ch | (cell.attr << 8));
}

Cell cell_of(std::uint16_t value) {
  return Cell{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

void blank_rows(Screen& screen, const Rect& r, int from, int to, std::uint8_t attr) {
  for (int row = from; row <= to; ++row)
    for (int col = r.left; col <= r.right; ++col) screen.at(row, col) = Cell{' ', attr};
}

// Moves the rectangle's rows by `lines` (up when negative), filling the rows
// left behind with blanks; 0 or a count of at least the height blanks it all.
void scroll(Io& io, int top, int left, int bottom, int right, int lines, bool up) {
  Screen& screen = io.screen();
  Rect r = clip(top, left, bottom, right);
  if (r.empty()) return;
  std::uint8_t fill = screen.at(r.top, r.left).attr;
  screen.cursor_row = r.top;
  screen.cursor_col = r.left;
  int height = r.bottom - r.top + 1;
  if (lines <= 0 || lines >= height) {
    blank_rows(screen, r, r.top, r.bottom, fill);
    return;
  }
  auto copy_row = [&](int from, int to) {
    for (int col = r.left; col <= r.right; ++col) screen.at(to, col) = screen.at(from, col);
  };
  if (up) {
    for (int row = r.top; row + lines <= r.bottom; ++row) copy_row(row + lines, row);
    blank_rows(screen, r, r.bottom - lines + 1, r.bottom, fill);
  } else {
    for (int row = r.bottom; row - lines >= r.top; --row) copy_row(row - lines, row);
    blank_rows(screen, r, r.top, r.top + lines - 1, fill);
  }
}

// The text window's own scroll: the cursor goes back to row 24 in its column and
// rows 1-24 move up, the new row 24 blank in the attribute its cell had there.
void window_scroll(Io& io) {
  Screen& screen = io.screen();
  screen.cursor_row = kWindowBottom;
  int col = screen.cursor_col;
  std::uint8_t fill = screen.at(kWindowBottom, col).attr;
  for (int row = 1; row < kWindowBottom; ++row)
    for (int c = 1; c <= Screen::kCols; ++c) screen.at(row, c) = screen.at(row + 1, c);
  blank_rows(screen, Rect{1, 1, kWindowBottom, Screen::kCols}, kWindowBottom, kWindowBottom, fill);
  screen.cursor_col = col;
}

void keep_cursor_on_screen(Screen& screen) {
  screen.cursor_row = std::clamp(screen.cursor_row, 1, Screen::kRows);
  screen.cursor_col = std::clamp(screen.cursor_col, 1, Screen::kCols);
}

// Tab: to the next column 1 more than a multiple of 8, never past column 80.
void window_tab(Screen& screen) {
  screen.cursor_col = std::min(Screen::kCols, ((screen.cursor_col - 1) / 8 + 1) * 8 + 1);
}

// Backspace: one cell back (to column 80 of the row above from column 1, staying
// put at row 1, column 1), and that cell becomes a blank in its own attribute.
void window_backspace(Screen& screen) {
  if (screen.cursor_col > 1) {
    --screen.cursor_col;
  } else if (screen.cursor_row > 1) {
    --screen.cursor_row;
    screen.cursor_col = Screen::kCols;
  }
  screen.at(screen.cursor_row, screen.cursor_col).ch = ' ';
}

// Form feed: the whole window blank in the attribute under the cursor; cursor home.
void window_form_feed(Screen& screen) {
  std::uint8_t fill = screen.at(screen.cursor_row, screen.cursor_col).attr;
  blank_rows(screen, Rect{1, 1, kWindowBottom, Screen::kCols}, 1, kWindowBottom, fill);
  screen.cursor_row = 1;
  screen.cursor_col = 1;
}

// True when the console will show this byte or move the cursor down with it
// (anything but bell, carriage return and the start or body of a sequence).
bool console_advances(const Io& io, unsigned char ch) {
  return io.console.pending.empty() && ch != 7 && ch != 13 && ch != 27;
}

}  // namespace

void PUTTEXT(Io& io, std::string_view text, int row, int col, int attr) {
  Screen& screen = io.screen();
  int start = (row - 1) * Screen::kCols + (col - 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    long index = start + static_cast<long>(i);
    if (index >= Screen::kCells) break;
    if (index < 0) continue;
    screen.cells[index] = Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(attr)};
  }
}

int MAKEATTR(int fg, int bg) {
  int attr = (bg & 15) * 16 + (fg & 15);
  if (fg & 16) attr |= 128;
  return attr;
}

void SCRSAVE(Io& io, CellBuffer& buffer, int top, int left, int bottom, int right) {
  Rect r = clip(top, left, bottom, right);
  std::size_t n = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right && n < buffer.size(); ++col)
      buffer[n++] = cell_value(io.screen().at(row, col));
}

void SCRREST(Io& io, const CellBuffer& buffer, int top, int left, int bottom, int right) {
  Rect r = clip(top, left, bottom, right);
  std::size_t n = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right && n < buffer.size(); ++col)
      io.screen().at(row, col) = cell_of(buffer[n++]);
}

void BUFTEXT(CellBuffer& buffer, std::string_view text, int row, int col, int attr) {
  long start = static_cast<long>(row - 1) * Screen::kCols + (col - 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    long index = start + static_cast<long>(i);
    if (index >= static_cast<long>(buffer.size())) break;
    if (index < 0) continue;
    buffer[index] =
        static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) | ((attr & 0xFF) << 8));
  }
}

void SETATTR(Io& io, int top, int left, int bottom, int right, int attr) {
  Rect r = clip(top, left, bottom, right);
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col)
      io.screen().at(row, col).attr = static_cast<std::uint8_t>(attr);
}

void SCROLLUP(Io& io, int top, int left, int bottom, int right, int lines) {
  scroll(io, top, left, bottom, right, lines, true);
}

void SCROLLDN(Io& io, int top, int left, int bottom, int right, int lines) {
  scroll(io, top, left, bottom, right, lines, false);
}

// A cursor left below the window (on row 25) is brought back into it before
// anything is shown or moved down, so that the console never scrolls the whole
// screen and row 25 never moves.
void WINWRITE(Io& io, std::string_view text, int& row, int& col) {
  Screen& screen = io.screen();
  keep_cursor_on_screen(screen);
  for (char c : text) {
    auto ch = static_cast<unsigned char>(c);
    if (ch == 9) {
      window_tab(screen);
    } else if (ch == 8) {
      window_backspace(screen);
    } else if (ch == 12) {
      window_form_feed(screen);
    } else if (ch == 27) {
      // A typed Esc is echoed as its picture: it must not start an escape
      // sequence that would swallow the characters typed after it.
      if (screen.cursor_row > kWindowBottom) window_scroll(io);
      console_show(io, ch);
      if (screen.cursor_row > kWindowBottom) window_scroll(io);
    } else {
      if (ch == 255) ch = ' ';
      if (screen.cursor_row > kWindowBottom && console_advances(io, ch)) window_scroll(io);
      console_put(io, ch);
      if (screen.cursor_row > kWindowBottom) window_scroll(io);
    }
  }
  row = screen.cursor_row;
  col = screen.cursor_col;
}

int ISCOLOR(Io& io) { return io.host.is_color() ? -1 : 0; }

std::string centred(std::string_view text, std::size_t width) {
  std::size_t side = text.size() < width ? (width - text.size()) / 2 : 0;
  std::string bar(side, ' ');
  bar += text;
  bar.resize(std::max(width, bar.size()), ' ');
  return bar;
}

}  // namespace services
