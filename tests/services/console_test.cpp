// The teletype console: colour sequences, terminal control characters, wrapping
// and scrolling, and escape sequences from a file that must do nothing at all.
#include "services/console.h"

#include <gtest/gtest.h>

#include "support/board.h"

namespace {

using platform::Cell;
using platform::Screen;
using testing_support::Board;
using testing_support::pad;
using namespace services;

// A screen of blanks in light grey, as a terminal starts.
void blank_screen(Board& board) { board.host.screen().cells.fill(Cell{' ', 7}); }

struct Console : ::testing::Test {
  Board board;
  Io& io = board.state.io;
  Screen& screen = board.host.screen();

  void SetUp() override { blank_screen(board); }

  void at(int row, int col) {
    screen.cursor_row = row;
    screen.cursor_col = col;
  }
};

TEST_F(Console, SelectGraphicRenditionSetsTheConsolesOwnColour) {
  struct Row {
    const char* text;
    int attr;  // of the "x" written last
  } rows[] = {
      {"x", 0x07},
      {"\x1b[1;34;40mx", 0x09},      // bright blue on black
      {"\x1b[31mx", 0x04},           // ANSI 1 red is PC 4
      {"\x1b[32;44mx", 0x12},        // green on blue
      {"\x1b[33;46mx", 0x36},        // brown on cyan
      {"\x1b[1m\x1b[35mx", 0x0D},    // brightness stays across a colour change
      {"\x1b[1;36m\x1b[0mx", 0x07},  // reset
      {"\x1b[1;36m\x1b[mx", 0x07},   // an empty parameter list is a reset
      {"\x1b[41;37;5mx", 0xC7},      // blinking
      {"\x1b[1;37;47m\x1b[22;39;49mx", 0x07},
      {"\x1b[38;5;31mx", 0x07},            // 256-colour form skipped whole, not "blink, red"
      {"\x1b[48;2;1;2;44mx", 0x07},        // true-colour form skipped whole
      {"\x1b[?31mx", 0x07},                // private parameters: not an SGR
      {"\x1b[99999999999999;32mx", 0x02},  // an absurd number is ignored
  };
  for (const Row& r : rows) {
    Board b;
    blank_screen(b);
    b.host.screen().cursor_row = 5;
    console_write(b.state.io, r.text);
    EXPECT_EQ(b.row(5), pad("x")) << testing::PrintToString(r.text);
    EXPECT_EQ(b.attr(5, 1), r.attr) << testing::PrintToString(r.text);
    EXPECT_EQ(b.host.screen().cursor_col, 2);
  }
}

TEST_F(Console, TheColourLastsFromOneCallToTheNextAndSequencesMaySplit) {
  at(2, 1);
  console_write(io, "\x1b[1;3");
  console_write(io, "1");
  console_write(io, "m");
  console_write(io, "a");
  console_write(io, "b\x1b");
  console_write(io, "[32mc");
  EXPECT_EQ(board.row(2), pad("abc"));
  EXPECT_EQ(board.attr(2, 1), 12);
  EXPECT_EQ(board.attr(2, 2), 12);
  EXPECT_EQ(board.attr(2, 3), 10);
  EXPECT_EQ(console_attr(io), 10);
}

// A news file may hold any bytes. Whatever escape sequences it carries, only its
// visible text reaches cells: the rest of the screen, the cursor's course and the
// console's colour stay as they would be without them.
TEST_F(Console, ForeignEscapeSequencesAreSwallowedWhole) {
  const char* hostile[] = {
      "\x1b[2J",                         // clear the screen
      "\x1b[H",                          // cursor home
      "\x1b[10;10H",                     // cursor position
      "\x1b[5A\x1b[3C",                  // cursor up, right
      "\x1b[K",                          // erase line
      "\x1b[?1049h",                     // alternate screen
      "\x1b[6n",                         // device status report
      "\x1b]0;owned\x07",                // window title, ended by BEL
      "\x1b]2;owned\x1b\\",              // window title, ended by ST
      "\x1b]52;c;ZWNobyBvd25lZA==\x07",  // clipboard write
      "\x1b]52;c;?\x1b\\",               // clipboard read
      "\x1bP+q544e\x1b\\",               // device control string
      "\x1b_payload\x1b\\",              // application program command
      "\x1b^privacy\x1b\\",              // privacy message
      "\x1bXstart of string\x1b\\",      // start of string
      "\x1b"
      "c",  // full reset
      "\x1b"
      "7\x1b"
      "8",                            // save and restore cursor
      "\x1b(0",                       // line drawing character set
      "\x1b#8",                       // screen alignment test
      "\x1b[1;2;3;4;5;6;7;8;9;10 q",  // cursor style with an intermediate byte
  };
  for (const char* seq : hostile) {
    Board b;
    Screen& s = b.host.screen();
    for (int i = 0; i < Screen::kCells; ++i) s.cells[i] = Cell{'.', 0x17};
    Screen before = s;
    s.cursor_row = 12;
    s.cursor_col = 40;
    console_write(b.state.io, std::string("ab") + seq + "cd");
    for (int r = 1; r <= 25; ++r) {
      if (r == 12) continue;
      ASSERT_EQ(b.row(r), before.row_text(r)) << testing::PrintToString(seq);
    }
    EXPECT_EQ(b.row(12), std::string(39, '.') + "abcd" + std::string(37, '.'))
        << testing::PrintToString(seq);
    for (int c = 40; c <= 43; ++c) EXPECT_EQ(b.attr(12, c), 0x07);
    EXPECT_EQ(s.cursor_row, 12);
    EXPECT_EQ(s.cursor_col, 44);
    EXPECT_TRUE(b.state.io.console.pending.empty());
    EXPECT_EQ(b.host.beeps(), 0) << testing::PrintToString(seq);
  }
}

TEST_F(Console, AnUnendedStringCannotSwallowTheRestOfAFile) {
  at(1, 1);
  std::string file = "\x1b]52;c;" + std::string(2000, 'A') + "\r\nTitle of the next entry";
  console_write(io, file);
  EXPECT_LE(io.console.pending.size(), 256u);
  bool found = false;
  for (int r = 1; r <= 25; ++r) found |= board.row(r).starts_with("Title of the next entry");
  EXPECT_TRUE(found);
}

TEST_F(Console, AnEscapeInsideASequenceStartsANewOne) {
  at(1, 1);
  console_write(io, "\x1b[12\x1b[31mx\x1b]0;t\x1b[32my");
  EXPECT_EQ(board.row(1), pad("xy"));
  EXPECT_EQ(board.attr(1, 1), 4);
  EXPECT_EQ(board.attr(1, 2), 2);
}

TEST_F(Console, ABrokenSequenceGivesItsTextBack) {
  at(1, 1);
  console_write(io, "\x1b[1\xe9t\x1b\x82z\x1b[3\x18w");  // é and é: text; CAN cancels
  EXPECT_EQ(board.row(1), pad("\xe9t\x82zw"));
}

TEST_F(Console, ControlCharactersActAsOnATerminalOrShowAsPictures) {
  at(3, 1);
  console_write(io, "abc\rX");
  EXPECT_EQ(board.row(3), pad("Xbc"));  // carriage return: column 1
  console_write(io, "\b\b");
  EXPECT_EQ(screen.cursor_col, 1);  // backspace stops at column 1 and erases nothing
  EXPECT_EQ(board.row(3), pad("Xbc"));
  console_write(io, "\x07");
  EXPECT_EQ(board.host.beeps(), 1);
  at(3, 5);
  console_write(io, "\n");
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_col, 5);  // line feed keeps the column
  console_write(io, std::string("\x01\t\x0c\x1a\x7f\x00", 6));
  EXPECT_EQ(board.row(4).substr(4, 6), std::string("\x01\t\x0c\x1a\x7f\x00", 6));
  EXPECT_EQ(screen.cursor_col, 11);
}

TEST_F(Console, OutputWrapsAtColumn80AndScrollsTheWholeScreenPastRow25) {
  for (int r = 1; r <= 25; ++r) screen.at(r, 1) = Cell{static_cast<std::uint8_t>('a' + r), 7};
  console_write(io, "\x1b[44m");
  at(25, 79);
  console_write(io, "xyz");
  EXPECT_EQ(board.row(1)[0], 'c');  // old row 2
  EXPECT_EQ(board.row(24).substr(78), "xy");
  EXPECT_EQ(board.row(25), pad("z"));
  EXPECT_EQ(board.attr(25, 40), 0x17);  // the new row in the console's colour
  EXPECT_EQ(screen.cursor_row, 25);
  EXPECT_EQ(screen.cursor_col, 2);
  console_write(io, "\n");
  EXPECT_EQ(board.row(24), pad("z"));
  EXPECT_EQ(board.row(25), pad(""));
}

}  // namespace
