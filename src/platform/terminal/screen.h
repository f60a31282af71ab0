// The 80x25 cell screen every part of the program draws into. It never talks to a
// terminal: the host backend turns it into output when the program waits for a key.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// One screen cell: a code page 437 character and its attribute byte
// (bits 0-3 foreground, bits 4-6 background, bit 7 blink).
struct Cell {
  std::uint8_t ch = 0;
  std::uint8_t attr = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { underline, block };

struct Screen {
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCells = kRows * kCols;

  std::array<Cell, kCells> cells{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;  // 1-based
  bool cursor_visible = true;
  CursorShape cursor_shape = CursorShape::underline;

  // Cell at a 1-based row and column.
  Cell& at(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
  const Cell& at(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }

  // The 80 characters of a 1-based row, code page 437 bytes.
  std::string row_text(int row) const;
};

}  // namespace platform
