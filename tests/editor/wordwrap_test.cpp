// WORDWRAP: the line and carry it returns, what stays on the row, where the
// cursor ends, and which rows a line ending may scroll.
#include "editor/wordwrap.h"

#include <gtest/gtest.h>

#include "editor/editor_board.h"
#include "services/console.h"
#include "services/text_screen.h"

namespace {

using testing_support::EditorBoard;
using testing_support::pad;
using testing_support::repeat;

// A board with the cursor at column 5 of row `row`, after " 1 [", as text entry leaves it.
struct LineBoard : EditorBoard {
  explicit LineBoard(int row = 3) {
    services::PUTTEXT(state.io, pad(" 1 ["), row, 1, 0x0F);
    services::locate(state.io, row, 5);
    services::set_colour(state.io, state.ColorMap[14]);
  }
  std::string line;
  std::string carry;
  void run(std::string_view keys) {
    host.type(keys);
    editor::WORDWRAP(state.io, line, 74, carry);
  }
};

struct Case {
  const char* what;
  std::string initial;
  std::string keys;
  std::string line;
  std::string carry;
  std::string shown;  // row 3, columns 5-78, afterwards
  int cursor_row = 4;
};

TEST(WordWrap, LinesCarriesAndEchoes) {
  const std::string a70 = repeat('a', 70);
  const std::string edited = pad("hello world", 74);  // as Edit leaves a line
  const Case cases[] = {
      {"a word wrapped at the limit", "", a70 + " bcd", a70 + " ", "bcd", a70},
      {"a blank above the threshold ends the line", "", a70 + "a ", a70 + "a ", "", a70 + "a"},
      {"no blank: the last letter is carried", "", repeat('x', 73) + "y", repeat('x', 73), "y",
       repeat('x', 73)},
      {"a long word all carried", "", "a " + repeat('b', 72), "a ", repeat('b', 72), "a"},
      {"Enter at once", "", "{Enter}", "", "", ""},
      {"Enter after a carried word", "bcd", "{Enter}", "bcd", "", "bcd"},
      {"all rubbed out", "", "abc{Backspace}{Backspace}{Backspace}{Enter}", "", "", ""},
      {"Backspace on an empty line", "", "{Backspace}x{Enter}", "x", "", "x"},
      {"Backspace into a carried word", "bcd", "{Backspace}{Enter}", "bc", "", "bc"},
      {"an erased letter does not come back", "", repeat('x', 72) + "{Backspace} ",
       repeat('x', 71) + " ", "", repeat('x', 71)},
      {"rubbed-out characters stay out", "", "abcd{Backspace}{Backspace}{Enter}", "ab", "", "ab"},
      {"Tab and extended keys are ignored", "", "a{Tab}{F1}{Left}{Up}{Del}b{Enter}", "ab", "",
       "ab"},
      {"an edited line wraps at the first letter", edited, "z", edited, "z", "hello world"},
      // The typed blank stands in column 79; no second blank goes on to column 80
      // and the next row, so the next line starts on the row below.
      {"a blank after an edited line ends it", edited, " ", edited + " ", "", "hello world"},
      {"a blank at position 71 is stored", "", repeat('c', 70) + " d{Enter}",
       repeat('c', 70) + " d", "", repeat('c', 70) + " d"},
      // Esc is stored and shows as its picture; it swallows nothing typed after it.
      {"Esc shows as a picture", "", "ab{Esc}[2Jcd{Enter}", "ab\x1b[2Jcd", "", "ab\x1b[2Jcd"},
      // A Ctrl-Z in a news file would end every later reading of it.
      {"Ctrl-Z is ignored", "", "ab{Ctrl-Z}c{Enter}", "abc", "", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineBoard board;
    board.line = c.initial;
    board.run(c.keys);
    EXPECT_EQ(board.line, c.line);
    EXPECT_EQ(board.carry, c.carry);
    EXPECT_EQ(board.host.keys_left(), 0u);
    EXPECT_EQ(board.text(3, 5, 74), pad(c.shown, 74));
    EXPECT_EQ(board.text(3, 1, 4), " 1 [");
    EXPECT_EQ(board.cursor_row(), c.cursor_row);
    EXPECT_EQ(board.cursor_col(), 1);
  }
}

TEST(WordWrap, CarryIsLeftAloneWithoutAWrap) {
  LineBoard board;
  board.carry = "kept";
  board.run("abc{Enter}");
  EXPECT_EQ(board.carry, "kept");
}

TEST(WordWrap, CursorFollowsTheTyping) {
  LineBoard board;
  board.line = "bcd";
  board.host.then([&] { EXPECT_EQ(board.cursor_col(), 8); });
  board.host.type("e");
  board.host.then([&] { EXPECT_EQ(board.cursor_col(), 9); });
  board.host.type("{Backspace}{Backspace}");
  board.host.then([&] {
    EXPECT_EQ(board.cursor_col(), 7);
    EXPECT_EQ(board.text(3, 5, 5), "bc   ");
  });
  board.run("{Enter}");
  EXPECT_EQ(board.line, "bc");
}

TEST(WordWrap, EchoTakesTheConsoleColour) {
  LineBoard board;
  int console = services::console_attr(board.state.io);
  ASSERT_NE(console, board.state.ColorMap[14]);
  board.run("ab{Enter}");
  EXPECT_EQ(board.attr(3, 5), console);
  EXPECT_EQ(board.attr(3, 6), console);
}

TEST(WordWrap, ControlCharacterIsStoredAndEchoed) {
  LineBoard board;
  board.run("a{Ctrl-A}b{Enter}");
  EXPECT_EQ(board.line,
            "a\x01"
            "b");
  EXPECT_EQ(board.host.screen().at(3, 6).ch, 1);
}

// A merged line longer than the 80-character buffer, re-opened by Continue,
// comes back whole; a letter typed after it wraps it at its last blank.
TEST(WordWrap, LongReopenedLineIsKeptWhole) {
  LineBoard board;
  board.line = repeat('m', 100);
  board.run("{Enter}");
  EXPECT_EQ(board.line, repeat('m', 100));

  LineBoard wrapped;
  wrapped.line = repeat('m', 50) + " " + repeat('n', 49);
  wrapped.run("o");
  EXPECT_EQ(wrapped.line, repeat('m', 50) + " ");
  EXPECT_EQ(wrapped.carry, repeat('n', 49) + "o");
}

struct ScrollCase {
  const char* what;
  int top;
  int bottom;
};

TEST(WordWrap, LineEndOnTheLastRowScrollsOnlyTheTextArea) {
  const ScrollCase cases[] = {{"text entry", 3, 24}, {"insertion", 3, 13}};
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    LineBoard board(c.bottom);
    services::set_text_area(board.state.io, c.top, c.bottom);
    for (int r = 1; r <= 25; ++r) {
      if (r != c.bottom)
        services::PUTTEXT(board.state.io, pad("row " + std::to_string(r)), r, 1, 0x1E);
    }
    board.run(repeat('a', 71) + " ");
    EXPECT_EQ(board.text(c.bottom - 1, 5, 71), repeat('a', 71));
    EXPECT_EQ(board.row(c.bottom), pad(""));
    for (int r = 1; r <= 25; ++r) {
      if (r >= c.top && r < c.bottom - 1) {
        EXPECT_EQ(board.row(r), pad("row " + std::to_string(r + 1))) << "row " << r;
      } else if (r < c.top || r > c.bottom) {
        EXPECT_EQ(board.row(r), pad("row " + std::to_string(r))) << "row " << r;
      }
    }
    EXPECT_EQ(board.cursor_row(), c.bottom);
    EXPECT_EQ(board.cursor_col(), 1);
  }
}

}  // namespace
