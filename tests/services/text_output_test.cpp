// The positioned output: printing in the current colour, two-digit numbers,
// new lines that scroll only the text area, and clearing it.
#include "services/text_output.h"

#include <gtest/gtest.h>

#include "support/board.h"

namespace {

using platform::Cell;
using platform::Screen;
using testing_support::Board;
using testing_support::pad;
using namespace services;

struct TextOutput : ::testing::Test {
  Board board;
  Io& io = board.state.io;
  Screen& screen = board.host.screen();

  // Puts the letter 'a' + row in every cell of that row, with attribute 0x1E, so row_of can tell
  // which row's text ended up where after a scroll.
  void SetUp() override {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        screen.at(r, c) = Cell{static_cast<std::uint8_t>('a' + r), 0x1E};
  }
  std::string row_of(int r) { return std::string(80, static_cast<char>('a' + r)); }
};

TEST_F(TextOutput, PrintWritesInTheCurrentColourOnBlack) {
  set_colour(io, 11);
  locate(io, 3, 1);
  print_number2(io, 7);
  set_colour(io, 0x1F);  // only the foreground counts
  print(io, " [");
  // The number 7 is right-aligned as " 7", and column 5 keeps its fill letter, so print wrote only
  // its own two characters.
  EXPECT_EQ(board.row(3).substr(0, 5), " 7 [" + row_of(3).substr(4, 1));
  EXPECT_EQ(board.attr(3, 1), 11);
  // Colour 0x1F gives attribute 15: the background nibble is dropped and the foreground 15 is
  // shown on black.
  EXPECT_EQ(board.attr(3, 4), 15);
  EXPECT_EQ(screen.cursor_row, 3);
  EXPECT_EQ(screen.cursor_col, 5);
  print_number2(io, 42);
  EXPECT_EQ(board.row(3).substr(4, 2), "42");
}

TEST_F(TextOutput, ANewLineScrollsOnlyTheTextArea) {
  // The area spans rows 3-13, so a new line on row 13 scrolls only rows 3-13 up by one and blanks
  // row 13 in colour 14.
  set_text_area(io, 3, 13);
  set_colour(io, 14);
  locate(io, 13, 40);
  new_line(io);
  EXPECT_EQ(screen.cursor_row, 13);
  EXPECT_EQ(screen.cursor_col, 1);
  for (int r = 3; r <= 12; ++r) EXPECT_EQ(board.row(r), row_of(r + 1));
  EXPECT_EQ(board.row(13), pad(""));
  EXPECT_EQ(board.attr(13, 80), 14);
  for (int r : {1, 2, 14, 25}) EXPECT_EQ(board.row(r), row_of(r));

  // Above the area's last row, a new line only moves the cursor down a row to column 1.
  locate(io, 5, 9);
  new_line(io);
  EXPECT_EQ(screen.cursor_row, 6);
  EXPECT_EQ(screen.cursor_col, 1);
  EXPECT_EQ(board.row(3), row_of(4));  // nothing scrolled
}

TEST_F(TextOutput, PrintPastColumn80GoesOnAtANewLine) {
  set_text_area(io, 3, 24);
  set_colour(io, 7);
  locate(io, 24, 79);
  print(io, "xyz");
  // From column 79 of row 24, 'x' and 'y' fill columns 79-80, the wrap scrolls the area so they
  // end up on row 23, and 'z' starts the new row 24.
  EXPECT_EQ(board.row(23).substr(78), "xy");
  EXPECT_EQ(board.row(24), pad("z"));
  EXPECT_EQ(board.row(25), row_of(25));
  EXPECT_EQ(board.row(2), row_of(2));
  EXPECT_EQ(screen.cursor_col, 2);
  // An empty print_line still ends the line: the cursor is on the area's last row, so the area
  // scrolls again and row 24 comes out blank.
  print_line(io, "");
  EXPECT_EQ(board.row(24), pad(""));
}

// Row 25 lies below an area ending at row 24, so the new line only returns to column 1, with no
// move down and no scroll.
TEST_F(TextOutput, AtRow25OutsideTheAreaTheCursorStays) {
  set_text_area(io, 3, 24);
  locate(io, 25, 10);
  new_line(io);
  EXPECT_EQ(screen.cursor_row, 25);
  EXPECT_EQ(screen.cursor_col, 1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(board.row(r), row_of(r));
}

// Clearing blanks rows 2-24 in colour 12, moves the cursor to the area's top-left and leaves a
// hidden cursor hidden.
TEST_F(TextOutput, ClearingBlanksTheAreaAndHomesTheCursor) {
  set_text_area(io, 2, 24);
  set_colour(io, 12);
  locate(io, 20, 20);
  show_cursor(io, false);
  clear_text_area(io);
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(board.row(r), pad(""));
    EXPECT_EQ(board.attr(r, 1), 12);
  }
  EXPECT_EQ(board.row(1), row_of(1));
  EXPECT_EQ(board.row(25), row_of(25));
  EXPECT_EQ(screen.cursor_row, 2);
  EXPECT_EQ(screen.cursor_col, 1);
  EXPECT_FALSE(screen.cursor_visible);
}

}  // namespace
