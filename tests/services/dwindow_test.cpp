// DWINDOW: frame styles, titles, shadow, growing out of the centre, and the
// arguments it gives back.
#include "services/dwindow.h"

#include <gtest/gtest.h>

#include "support/board.h"

namespace {

using testing_support::Board;
using namespace services;

// CellBuffer holds 80-column rows of 16-bit cells, with the character in the low byte and the
// attribute in the high byte. Rows and columns are counted from 1, so row 2 column 3 is index
// (2-1)*80+(3-1) = 82.
int ch(const CellBuffer& b, int row, int col) { return b[(row - 1) * 80 + (col - 1)] & 0xFF; }
// The attribute is the high byte: a blank cell of value ' ' + 256*0x1E gives 0x1E here.
int attr(const CellBuffer& b, int row, int col) { return b[(row - 1) * 80 + (col - 1)] >> 8; }

// The defaults draw the window at once, with no shadow and no title. A title colour of -1 leaves
// the title in the window's own colour.
struct Args {
  int explode = 1, shadow = 0, title_colour = -1;
  std::string title;
};

// The colours 14 and 1 come out as attribute 0x1E, which is 1*16+14. The buffer starts all zero,
// so any cell DWINDOW leaves alone still reads 0. Args arrives by value, so DWINDOW clears a copy
// and the caller's Args stays as it was.
CellBuffer draw(Board& board, int top, int left, int bottom, int right, int style, Args a = {}) {
  CellBuffer buffer{};
  DWINDOW(board.state.io, buffer, top, left, bottom, right, style, 14, 1, a.explode, a.shadow,
          a.title_colour, a.title);
  return buffer;
}

// The given corners name the inside of the window. The frame lies one cell outside them, on rows 1
// and 25 and columns 1 and 80.
TEST(Dwindow, TheHelpScreensDoubleFrameFillsTheScreenEdges) {
  Board board;
  CellBuffer b = draw(board, 2, 2, 24, 79, 2);
  EXPECT_EQ(ch(b, 1, 1), 201);
  EXPECT_EQ(ch(b, 1, 80), 187);
  EXPECT_EQ(ch(b, 25, 1), 200);
  EXPECT_EQ(ch(b, 25, 80), 188);
  for (int c = 2; c <= 79; ++c) EXPECT_EQ(ch(b, 1, c), 205);
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(ch(b, r, 1), 186);
    EXPECT_EQ(ch(b, r, 80), 186);
    for (int c = 2; c <= 79; ++c) ASSERT_EQ(b[(r - 1) * 80 + c - 1], ' ' + 256 * 0x1E);
  }
  EXPECT_EQ(attr(b, 25, 80), 0x1E);
  // Index 2000 is the first cell past 25 rows of 80. It stays zero, so nothing is drawn beyond the
  // screen.
  EXPECT_EQ(b[2000], 0);
  EXPECT_FALSE(board.host.screen().cursor_visible);
}

TEST(Dwindow, EachStyleHasItsOwnCorners) {
  struct Row {
    int style;
    int top_left, top, top_right, side, bottom_left, bottom, bottom_right;
  } rows[] = {
      {1, 218, 196, 191, 179, 192, 196, 217}, {2, 201, 205, 187, 186, 200, 205, 188},
      {3, 214, 196, 183, 186, 211, 196, 189}, {4, 213, 205, 184, 179, 212, 205, 190},
      {5, 32, 32, 32, 32, 32, 32, 32},        {0, 32, 32, 32, 32, 32, 32, 32},
  };
  for (const Row& r : rows) {
    Board board;
    CellBuffer b = draw(board, 5, 10, 7, 20, r.style);
    // The inside spans rows 5-7 and columns 10-20, so the frame lies on rows 4 and 8 and on
    // columns 9 and 21. Column 15 is a cell in the middle of the top and bottom edges.
    int got[] = {ch(b, 4, 9), ch(b, 4, 15), ch(b, 4, 21), ch(b, 6, 9),
                 ch(b, 8, 9), ch(b, 8, 15), ch(b, 8, 21)};
    int want[] = {r.top_left, r.top, r.top_right, r.side, r.bottom_left, r.bottom, r.bottom_right};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "style " << r.style << " item " << i;
    EXPECT_EQ(ch(b, 6, 21), r.side);
    EXPECT_EQ(attr(b, 8, 21), 0x1E);
    // Index (3-1)*80+8 is row 3, column 9, which is directly above the top-left corner.
    EXPECT_EQ(b[(3 - 1) * 80 + 8], 0);  // nothing above the frame
  }
}

std::string top_line(const CellBuffer& b, int row, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(ch(b, row, c));
  return s;
}

// The title goes into the top edge with a bracket on each side. The 7 characters plus 2 brackets
// fill columns 10-18, and column 19 keeps a line cell. A title of 8 characters is dropped whole
// rather than cut short.
TEST(Dwindow, ATitleFitsUpToThreeLessThanTheWidth) {
  Board board;
  // inside columns 10-19: w = 10, so a title of 7 characters is the longest
  Args fits{1, 0, -1, "1234567"};
  CellBuffer b = draw(board, 5, 10, 6, 19, 1, fits);
  EXPECT_EQ(top_line(b, 4, 9, 20), "\xda[1234567]\xc4\xbf");
  EXPECT_EQ(attr(b, 4, 11), 0x1E);
  EXPECT_EQ(fits.title, "1234567");  // the copy; DWINDOW's own argument is emptied below

  Args too_long{1, 0, -1, "12345678"};
  b = draw(board, 5, 10, 6, 19, 1, too_long);
  EXPECT_EQ(top_line(b, 4, 9, 20), "\xda" + std::string(10, '\xc4') + "\xbf");

  Args coloured{1, 0, 12, "abc"};
  b = draw(board, 5, 10, 6, 19, 1, coloured);
  EXPECT_EQ(top_line(b, 4, 9, 15), "\xda[abc]\xc4");
  EXPECT_EQ(attr(b, 4, 10), 0x1E);  // the brackets keep the window's colour
  // Title colour 12 becomes the foreground over the window's background 1: 1*16+12 = 0x1C.
  EXPECT_EQ(attr(b, 4, 11), 0x1C);  // light red on the window's blue
  EXPECT_EQ(attr(b, 4, 13), 0x1C);
  EXPECT_EQ(attr(b, 4, 14), 0x1E);
}

// The frame covers rows 4-8 and columns 9-21. The shadow fills columns 7-8 on rows 5-8 and row 9
// from column 7 to 19. A shadow of -1 gives attribute 0, and any other value is used as it stands.
TEST(Dwindow, TheShadowRunsLeftOfAndBelowTheFrame) {
  for (int shadow : {-1, 0x08}) {
    Board board;
    CellBuffer b{};
    int explode = 0, sh = shadow;
    std::string title;
    DWINDOW(board.state.io, b, 5, 10, 7, 20, 1, 15, 4, explode, sh, -1, title);
    int want_attr = shadow == -1 ? 0 : 0x08;
    for (int r = 5; r <= 8; ++r)
      for (int c = 7; c <= 8; ++c) {
        EXPECT_EQ(ch(b, r, c), 176) << r << "," << c;
        EXPECT_EQ(attr(b, r, c), want_attr);
      }
    EXPECT_EQ(ch(b, 4, 7), 0);  // not beside the frame's top row
    for (int c = 7; c <= 19; ++c) EXPECT_EQ(ch(b, 9, c), 176) << c;
    EXPECT_EQ(ch(b, 9, 20), 0);
    EXPECT_EQ(ch(b, 9, 21), 0);
    EXPECT_EQ(sh, 0);
  }
}

// Growing out of the centre (explode -1) must leave the same final buffer as drawing once with the
// same title.
TEST(Dwindow, GrowingOutOfTheCentreEndsAsTheRequestedWindow) {
  Board board;
  CellBuffer plain = draw(board, 2, 2, 24, 79, 2);
  Args grow{-1, 0, -1, "Help"};
  CellBuffer grown = draw(board, 2, 2, 24, 79, 2, grow);
  Args once{1, 0, -1, "Help"};
  EXPECT_EQ(grown, draw(board, 2, 2, 24, 79, 2, once));
  EXPECT_NE(grown, plain);  // the title is there
}

TEST(Dwindow, GrowingEndsForWindowsOfEveryShape) {
  struct Row {
    int top, left, bottom, right;
  } rows[] = {{5, 10, 5, 10}, {5, 10, 6, 11}, {5, 10, 15, 16}, {3, 5, 4, 70}, {4, 20, 20, 21}};
  for (const Row& r : rows) {
    Board board;
    Args grow{-1, -1, -1, "T"};
    Args once{1, -1, -1, "T"};
    EXPECT_EQ(draw(board, r.top, r.left, r.bottom, r.right, 4, grow),
              draw(board, r.top, r.left, r.bottom, r.right, 4, once))
        << r.top << "," << r.left << "," << r.bottom << "," << r.right;
  }
}

// Explode, shadow and title come back as 0, 0 and empty. The cursor is hidden even when it was
// shown before the call.
TEST(Dwindow, TheArgumentsComeBackCleared) {
  Board board;
  CellBuffer b{};
  int explode = -1, shadow = -1;
  std::string title = "Title";
  board.host.screen().cursor_visible = true;
  DWINDOW(board.state.io, b, 3, 5, 10, 40, 3, 7, 0, explode, shadow, 4, title);
  EXPECT_EQ(explode, 0);
  EXPECT_EQ(shadow, 0);
  EXPECT_EQ(title, "");
  EXPECT_FALSE(board.host.screen().cursor_visible);
}

}  // namespace
