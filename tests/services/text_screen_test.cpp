// Direct cell output: PUTTEXT, MAKEATTR, the save/restore pair, BUFTEXT,
// SETATTR, the scrolls and WINWRITE's text window.
#include "services/text_screen.h"

#include <gtest/gtest.h>

#include "services/console.h"
#include "support/board.h"

namespace {

using platform::Cell;
using platform::Screen;
using testing_support::Board;
using testing_support::pad;
using namespace services;

// Every cell different: a letter and an attribute from its number.
void fill_pattern(Screen& screen) {
  // Letters repeat every 26 cells and attributes every 251, so neighbouring cells differ in both
  // and a misplaced cell shows up.
  for (int i = 0; i < Screen::kCells; ++i)
    screen.cells[i] =
        Cell{static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 251)};
}

// The cells outside rows top-bottom, columns left-right equal those of `before`.
void expect_outside_unchanged(const Screen& now, const Screen& before, int top, int left,
                              int bottom, int right) {
  // ASSERT_EQ stops this helper at the first stray cell, instead of reporting up to all 2000 of
  // them.
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (r < top || r > bottom || c < left || c > right) {
        ASSERT_EQ(now.at(r, c), before.at(r, c)) << "row " << r << " col " << c;
      }
}

struct Fixture : ::testing::Test {
  Board board;
  Io& io = board.state.io;
  Screen& screen = board.host.screen();
};

using TextScreen = Fixture;

TEST_F(TextScreen, PuttextWritesOneRunOfCellsAndClipsAtTheScreenEnd) {
  fill_pattern(screen);
  Screen before = screen;
  // An empty string writes no cell at all.
  PUTTEXT(io, "", 3, 3, 30);
  EXPECT_EQ(screen.cells, before.cells);

  // A full 80-character run at row 1, column 1 covers exactly row 1 in attribute 30.
  PUTTEXT(io, std::string(80, ' '), 1, 1, 30);
  EXPECT_EQ(board.row(1), pad(""));
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(board.attr(1, c), 30);
  expect_outside_unchanged(screen, before, 1, 1, 1, 80);

  // From column 78 the run continues at the next row: 'a'-'c' take row 3 columns 78-80, 'd' and
  // 'e' take row 4 columns 1-2, and column 3 keeps its old character.
  PUTTEXT(io, "abcde", 3, 78, 12);
  EXPECT_EQ(board.row(3).substr(77), "abc");
  EXPECT_EQ(board.row(4).substr(0, 3), "de" + std::string(1, before.at(4, 3).ch));
  EXPECT_EQ(board.attr(4, 2), 12);

  PUTTEXT(io, "wxyz", 25, 79, 7);  // the last two cells, the rest clipped
  EXPECT_EQ(board.row(25).substr(78), "wx");
  // The cursor is still at row 1, column 1 after every call, so PUTTEXT writes cells without
  // moving it.
  EXPECT_EQ(screen.cursor_row, 1);
  EXPECT_EQ(screen.cursor_col, 1);
}

TEST(Makeattr, BuildsAttributeBytes) {
  struct Row {
    int fg, bg, attr;
  } rows[] = {{14, 1, 30}, {11, 1, 27}, {18, 1, 146}, {7, 9, 151}, {15, 0, 15}, {16, 15, 240}};
  // The rows fit attr = (bg & 7) * 16 + (fg & 15), plus 128 when fg > 15 or bg > 7; e.g. fg 18, bg
  // 1 gives 128 + 16 + 2 = 146.
  for (const Row& r : rows) EXPECT_EQ(MAKEATTR(r.fg, r.bg), r.attr) << r.fg << "," << r.bg;
}

TEST_F(TextScreen, SaveAndRestoreTheWholeScreen) {
  fill_pattern(screen);
  Screen before = screen;
  CellBuffer saved{};
  // A whole-screen save is laid out row by row, cell (r, c) at element (r - 1) * 80 + c - 1, so
  // cell (2, 2) is element 81.
  SCRSAVE(io, saved, 1, 1, 25, 80);
  EXPECT_EQ(saved[81], 'A' + 81 % 26 + 256 * 81);  // cell (2, 2): character low, attribute high
  // Every cell is overwritten, so only the restore can bring the pattern back.
  screen.cells.fill(Cell{' ', 7});
  SCRREST(io, saved, 1, 1, 25, 80);
  EXPECT_EQ(screen.cells, before.cells);
}

TEST_F(TextScreen, SaveAndRestoreOfARectangleUseTheCompactLayout) {
  fill_pattern(screen);
  CellBuffer saved{};
  // The rectangle's cells pack row after row with no gap for the rest of the screen: element 2 is
  // cell (3, 3), and element 4 is never written.
  SCRSAVE(io, saved, 2, 3, 3, 4);  // 2 x 2 cells into elements 0-3
  EXPECT_EQ(saved[2] & 0xFF, screen.at(3, 3).ch);
  EXPECT_EQ(saved[4], 0);
  Screen before = screen;
  // The restore places the packed cells at any position: element 2, taken from (3, 3), lands at
  // (11, 10).
  SCRREST(io, saved, 10, 10, 11, 11);
  EXPECT_EQ(screen.at(11, 10), before.at(3, 3));
  expect_outside_unchanged(screen, before, 10, 10, 11, 11);
}

TEST_F(TextScreen, AComposedBufferShowsBlackWhereNothingWasDrawn) {
  fill_pattern(screen);
  CellBuffer composed{};
  // BUFTEXT composes into a zero-filled buffer; the later whole-screen restore turns every
  // untouched element into character 0 with attribute 0.
  BUFTEXT(composed, "Help", 2, 79, 0x1E);  // runs on into row 3 as PUTTEXT does
  // An empty string leaves the buffer as it was, so cell (5, 5) comes out zero.
  BUFTEXT(composed, "", 5, 5, 0x1E);
  SCRREST(io, composed, 1, 1, 25, 80);
  EXPECT_EQ(board.row(2).substr(78), "He");
  EXPECT_EQ(board.row(3).substr(0, 2), "lp");
  EXPECT_EQ(board.attr(3, 2), 0x1E);
  EXPECT_EQ(screen.at(5, 5), (Cell{0, 0}));
  EXPECT_EQ(screen.at(25, 80), (Cell{0, 0}));
}

TEST_F(TextScreen, SetattrRecoloursOnlyTheRectangle) {
  fill_pattern(screen);
  Screen before = screen;
  // Rows 2-3, columns 7-20 get attribute 0x4E while their characters stay.
  SETATTR(io, 2, 7, 3, 20, 0x4E);
  for (int r = 2; r <= 3; ++r)
    for (int c = 7; c <= 20; ++c) {
      EXPECT_EQ(screen.at(r, c).attr, 0x4E);
      EXPECT_EQ(screen.at(r, c).ch, before.at(r, c).ch);
    }
  expect_outside_unchanged(screen, before, 2, 7, 3, 20);
}

TEST_F(TextScreen, ScrollsFillWithTheTopLeftAttributeAndLeaveTheCursorThere) {
  struct Row {
    bool up;
    int lines;
    int expected_from[5];  // the source row of rows 3-7 afterwards, 0 for a blank row
  } rows[] = {
      {true, 0, {0, 0, 0, 0, 0}},  {true, 1, {4, 5, 6, 7, 0}},  {true, 2, {5, 6, 7, 0, 0}},
      {true, 5, {0, 0, 0, 0, 0}},  {true, 9, {0, 0, 0, 0, 0}},  {false, 1, {0, 3, 4, 5, 6}},
      {false, 3, {0, 0, 0, 3, 4}}, {false, 0, {0, 0, 0, 0, 0}},
  };
  // Each row gets a fresh Board, so every scroll starts from the same pattern.
  for (const Row& row : rows) {
    Board b;
    Screen& s = b.host.screen();
    fill_pattern(s);
    Screen before = s;
    // A count of 0, or of at least the rectangle's five rows, blanks it all; up by 2 moves rows
    // 5-7 to rows 3-5 and blanks rows 6-7.
    if (row.up)
      SCROLLUP(b.state.io, 3, 2, 7, 79, row.lines);
    else
      SCROLLDN(b.state.io, 3, 2, 7, 79, row.lines);
    // Blank rows take the attribute that the rectangle's top-left cell (3, 2) had before the
    // scroll.
    std::uint8_t fill = before.at(3, 2).attr;
    for (int i = 0; i < 5; ++i)
      for (int c = 2; c <= 79; ++c) {
        int from = row.expected_from[i];
        Cell want = from ? before.at(from, c) : Cell{' ', fill};
        ASSERT_EQ(s.at(3 + i, c), want) << "up " << row.up << " lines " << row.lines;
      }
    expect_outside_unchanged(s, before, 3, 2, 7, 79);
    // Both scrolls leave the cursor at the rectangle's top-left, row 3 column 2.
    EXPECT_EQ(s.cursor_row, 3);
    EXPECT_EQ(s.cursor_col, 2);
  }
}

TEST(Iscolor, IsZeroOnlyOnAMonochromeDisplay) {
  Board board;
  // A fresh board is a colour display, and ISCOLOR gives -1 there.
  EXPECT_EQ(ISCOLOR(board.state.io), -1);
  board.host.color = false;
  EXPECT_EQ(ISCOLOR(board.state.io), 0);
}

using Winwrite = Fixture;

// Tabs go to the next of columns 9, 17, ... but no further than 80; a backspace at column 1 goes
// to column 80 of the row above, except at row 1, column 1; CR returns to column 1 and LF moves
// down a row in the same column.
TEST_F(Winwrite, TabsAndBackspacesMoveAsInTheTextWindow) {
  struct Row {
    int row, col;
    std::string text;
    int end_row, end_col;
  } rows[] = {
      {3, 75, "\t", 3, 80}, {3, 1, "\t", 3, 9},  {3, 9, "\t", 3, 17}, {3, 80, "\t", 3, 80},
      {5, 1, "\b", 4, 80},  {1, 1, "\b", 1, 1},  {5, 10, "\b", 5, 9}, {7, 1, "ab\t", 7, 9},
      {2, 2, "", 2, 2},     {6, 4, "x\r", 6, 1}, {6, 4, "x\n", 7, 5},
  };
  for (const Row& r : rows) {
    fill_pattern(screen);
    Screen before = screen;
    screen.cursor_row = r.row;
    screen.cursor_col = r.col;
    // WINWRITE sets row and col to where the cursor ends, even for an empty string.
    int row = 0, col = 0;
    WINWRITE(io, r.text, row, col);
    EXPECT_EQ(row, r.end_row) << r.row << "," << r.col;
    EXPECT_EQ(col, r.end_col) << r.row << "," << r.col;
    EXPECT_EQ(screen.cursor_row, r.end_row);
    EXPECT_EQ(screen.cursor_col, r.end_col);
    if (r.text == "\b") {  // the cell under the cursor is blanked, keeping its colour
      EXPECT_EQ(screen.at(row, col), (Cell{' ', before.at(row, col).attr}));
    }
  }
}

TEST_F(Winwrite, WritesInTheConsoleColourAndBlanksCharacter255) {
  screen.cursor_row = 3;
  screen.cursor_col = 5;
  int row = 0, col = 0;
  // 0xFF prints as a blank at column 6; the console's bold-red sequence then makes 'b' attribute
  // 12, where 'a' had the default 7.
  WINWRITE(io, "a\xff", row, col);
  console_write(io, "\x1b[1;31m");
  WINWRITE(io, "b", row, col);
  EXPECT_EQ(board.row(3).substr(4, 3), "a b");
  EXPECT_EQ(board.attr(3, 5), 7);
  EXPECT_EQ(board.attr(3, 7), 12);
  EXPECT_EQ(col, 8);
}

// WINWRITE echoes what the operator types: an Esc shows as its picture and
// starts no escape sequence.
TEST_F(Winwrite, EscShowsAsItsPicture) {
  screen.cursor_row = 3;
  screen.cursor_col = 5;
  int row = 0, col = 0;
  WINWRITE(io, "\x1b[2Jx", row, col);
  EXPECT_EQ(board.row(3).substr(4, 5), "\x1b[2Jx");
  // The five characters from column 5 leave the cursor at column 10.
  EXPECT_EQ(col, 10);
}

TEST_F(Winwrite, ALineFeedOnRow24ScrollsRows1To24AndNeverRow25) {
  fill_pattern(screen);
  Screen before = screen;
  screen.cursor_row = 24;
  screen.cursor_col = 10;
  int row = 0, col = 0;
  // Row 24 is the window's last row, so the line feed scrolls rows 1-24 up, blanks row 24 in the
  // attribute that was under the cursor, and keeps column 10.
  WINWRITE(io, "\n", row, col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 10);
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(board.row(r), before.row_text(r + 1));
  EXPECT_EQ(board.row(24), pad(""));
  EXPECT_EQ(board.attr(24, 1), before.at(24, 10).attr);
  EXPECT_EQ(board.row(25), before.row_text(25));
}

TEST_F(Winwrite, WrappingPastRow24ColumnEightyScrollsTheWindowOnly) {
  fill_pattern(screen);
  Screen before = screen;
  screen.cursor_row = 24;
  screen.cursor_col = 79;
  int row = 0, col = 0;
  // The wrap after column 80 of row 24 scrolls the window, so 'x' and 'y' end on row 23 and 'z' at
  // row 24, column 1, with the cursor at column 2.
  WINWRITE(io, "xyz", row, col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(board.row(23).substr(78), "xy");
  EXPECT_EQ(board.row(24)[0], 'z');
  EXPECT_EQ(board.row(25), before.row_text(25));
}

TEST_F(Winwrite, ACursorOnRow25NeverMovesRow25) {
  fill_pattern(screen);
  Screen before = screen;
  screen.cursor_row = 25;
  screen.cursor_col = 80;
  int row = 0, col = 0;
  // Starting outside the window on row 25, the writing ends with the cursor on row 24, and row
  // 25's cells stay as they were.
  WINWRITE(io, "\nab\n", row, col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(board.row(25), before.row_text(25));
}

TEST_F(Winwrite, AFormFeedBlanksTheWindowInTheColourUnderTheCursor) {
  fill_pattern(screen);
  Screen before = screen;
  screen.cursor_row = 10;
  screen.cursor_col = 10;
  int row = 0, col = 0;
  // A form feed blanks rows 1-24 in the attribute of cell (10, 10) under the cursor, moves it to
  // row 1, column 1 and leaves row 25.
  WINWRITE(io, "\f", row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(board.row(r), pad(""));
    EXPECT_EQ(board.attr(r, 40), before.at(10, 10).attr);
  }
  EXPECT_EQ(board.row(25), before.row_text(25));
}

}  // namespace
