// Direct cell output: writing, saving, restoring, recolouring and scrolling
// screen cells, composing screens off-screen, and console text kept inside the
// text window. Rows and columns count from 1; none of these moves the cursor
// unless it says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/io.h"

namespace services {

// A whole row of blanks, for blanking a row or bar with PUTTEXT.
inline const std::string kBlankRow(80, ' ');

// A rectangle of cells, rows and columns counted from 1, its edges included.
struct Rect {
  int top, left, bottom, right;
  bool empty() const { return top > bottom || left > right; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Off-screen cell values, character in the low byte and attribute in the high
// byte; element (row - 1) * 80 + (column - 1) holds cell (row, column).
using CellBuffer = std::array<std::uint16_t, 2001>;

// Writes the text's characters with one attribute from (row, col) on, running
// on into the next row; cells past the screen's end are clipped.
void PUTTEXT(Io& io, std::string_view text, int row, int col, int attr);
// attribute = (bg & 15) * 16 + (fg & 15), plus 128 when fg has bit 4 set.
int MAKEATTR(int fg, int bg);
// Copies a screen rectangle into the buffer, row after row from element 0.
void SCRSAVE(Io& io, CellBuffer& buffer, int top, int left, int bottom, int right);
// Copies buffer elements from 0 on back into a screen rectangle.
void SCRREST(Io& io, const CellBuffer& buffer, int top, int left, int bottom, int right);
// Writes text with one attribute into a buffer in screen layout.
void BUFTEXT(CellBuffer& buffer, std::string_view text, int row, int col, int attr);
// Gives every cell of the rectangle the attribute, characters unchanged.
void SETATTR(Io& io, int top, int left, int bottom, int right, int attr);
// Scroll the rectangle by lines rows (0, or at least its height, blanks it),
// filling with the attribute its top-left cell had; the cursor ends on that cell.
void SCROLLUP(Io& io, int top, int left, int bottom, int right, int lines);
void SCROLLDN(Io& io, int top, int left, int bottom, int right, int lines);
// Writes text at the cursor through the console, kept inside rows 1-24; returns
// the cursor's final row and column.
void WINWRITE(Io& io, std::string_view text, int& row, int& col);
// -1 on a colour display, 0 on a monochrome one.
int ISCOLOR(Io& io);

// The text centred in a row of 80 (or width) blanks, for the message bars.
std::string centred(std::string_view text, std::size_t width = 80);

}  // namespace services
