// The line commands D, I, E and C, run from the command prompt: what they show
// on rows 2, 25 and the text area, what they store, and how they hand back.
#include "editor/line_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/command_mode.h"
#include "editor/editor_board.h"
#include "editor/wordwrap.h"
#include "platform/error.h"
#include "services/text_screen.h"
#include "support/entries.h"

namespace {

using session::EditorMode;
using testing_support::Board;
using testing_support::EditorBoard;
using testing_support::pad;
using testing_support::repeat;

const std::string kCommandLine =
    pad("  ORB Commands:  Abort  Continue  DelLine  Edit  InsLine  Justify  Merge  Save");
const std::string kTypingRow2 =
    pad(std::string(12, ' ') + "Enter a blank line to end editing and enter command mode");

std::string two_digits(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// A row as the text area shows line number n holding text.
std::string shown(int n, const std::string& text) {
  return pad(two_digits(n) + " [" + text, 78) + "] ";
}

// An entry of n lines "Line 1", "Line 2", ... in the command mode, the Home hot
// key defined as start-up leaves it.
struct LineCommandBoard : testing_support::CommandModeBoard {
  using CommandModeBoard::CommandModeBoard;
  // The entry's lines 1 to UsedLines.
  std::vector<std::string> entry() const {
    return {state.EntryText.begin() + 1, state.EntryText.begin() + 1 + state.UsedLines};
  }
  // Lines top to top + 21 shown on rows 3-24, as the redraw leaves them.
  void expect_text_area(int top) const {
    for (int r = 3; r <= 24; ++r) {
      int n = top + r - 3;
      ASSERT_EQ(row(r), shown(n, state.EntryText[n])) << "row " << r;
    }
  }
};

std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

// --- Delete ---

TEST(DeleteCommand, RemovesTheConfirmedLine) {
  struct {
    int lines;
    const char* keys;
    int deleted;
  } const cases[] = {
      {10, "D5{Enter}Y", 5},
      {1, "d1{Enter}y", 1},
      {99, "D99{Enter}Y", 99},
      {99, "D01{Enter}Y", 1},
      // The key that ends the invalid line number message starts another deletion.
      {10, "D0{Enter}D3{Enter}Y", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    LineCommandBoard board(c.lines);
    board.host.type("{End}");  // the redraw after the deletion starts at line 1
    board.host.type(c.keys);
    board.run();
    std::vector<std::string> expected = numbered(1, c.lines);
    expected.erase(expected.begin() + (c.deleted - 1));
    EXPECT_EQ(board.entry(), expected);
    EXPECT_EQ(board.state.EntryText[c.lines], "");
    EXPECT_EQ(board.state.TopLine, 1);
    board.expect_text_area(1);
    EXPECT_EQ(board.row(2), kCommandLine);
  }
}

TEST(DeleteCommand, ShowsTheLineOnRow25AndAsks) {
  LineCommandBoard board(30);
  board.state.EntryText[7] = "seventh line";
  board.host.type("{End}D7{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(25), shown(7, "seventh line"));
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x4E) << c;
    EXPECT_EQ(board.row(2),
              pad(std::string(8, ' ') +
                  "Selected line is displayed on row 25 - Delete this line?  (Y/N):"));
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(2, c), 0x1E) << c;
  });
  // Other keys are ignored; N keeps the line and the lines shown.
  board.host.type("x{Enter}{F1}n");
  board.run();
  EXPECT_EQ(board.state.UsedLines, 30);
  EXPECT_EQ(board.state.EntryText[7], "seventh line");
  EXPECT_EQ(board.state.TopLine, 9);
  board.expect_text_area(9);
  EXPECT_EQ(board.row(2), kCommandLine);
  // Row 25 stays a blank bar in yellow on red.
  EXPECT_EQ(board.row(25), pad(""));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x4E) << c;
}

// A merged line too long for row 25 is cut at the screen's edge; the closing
// bracket stands over its 75th character.
TEST(DeleteCommand, LongLineOnRow25) {
  LineCommandBoard board(3);
  board.state.EntryText[2] = repeat('m', 90);
  board.host.type("D2{Enter}");
  board.host.then([&] { EXPECT_EQ(board.row(25), " 2 [" + repeat('m', 74) + "]m"); });
  board.host.type("N");
  board.run();
  EXPECT_EQ(board.state.EntryText[2], repeat('m', 90));
}

// --- Shared by D, I and E: ESC and line numbers out of range ---

TEST(LineCommands, EscAndInvalidNumbersChangeNothing) {
  const char* const invalid = "Invalid Line Number!  Hit A Key To Continue...";
  struct {
    int lines;
    const char* keys;
    bool message;
  } const cases[] = {
      {10, "D{Esc}", false},   {10, "I{Esc}", false},  {10, "E{Esc}", false},
      {10, "D0{Enter}", true}, {10, "I{Enter}", true}, {10, "E11{Enter}", true},
      {0, "D1{Enter}", true},  {0, "I1{Enter}", true}, {0, "E1{Enter}", true},
      {10, "I5{Esc}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    LineCommandBoard board(c.lines);
    board.host.type(c.keys);
    board.host.then([&] {
      EXPECT_EQ(board.row(2).find(invalid) != std::string::npos, c.message);
      if (!c.message) {
        EXPECT_EQ(board.row(2), kCommandLine);
      }
      EXPECT_EQ(board.state.io.out.top, 3);
      EXPECT_EQ(board.state.mode, EditorMode::command);
    });
    board.host.type("{Enter}");  // ends the message; the prompt ignores it
    board.run();
    EXPECT_EQ(board.entry(), numbered(1, c.lines));
    EXPECT_EQ(board.row(2), kCommandLine);
    EXPECT_EQ(board.state.io.out.top, 3);
    EXPECT_EQ(board.state.io.out.bottom, 24);
  }
}

TEST(LineCommands, NoMoreRoomAt99Lines) {
  for (const char* key : {"I", "C"}) {
    SCOPED_TRACE(key);
    LineCommandBoard board(99);
    board.host.type(key);
    board.host.then([&] {
      EXPECT_EQ(board.row(2),
                pad(std::string(17, ' ') + "Sorry, no more room!  Hit any key to continue..."));
    });
    board.host.type("{Enter}");
    board.run();
    EXPECT_EQ(board.state.UsedLines, 99);
    EXPECT_EQ(board.entry(), numbered(1, 99));
    EXPECT_EQ(board.state.mode, EditorMode::command);
    EXPECT_EQ(board.row(2), kCommandLine);
  }
}

// Home shows the help screen again while lines are typed; the prompt takes it
// back as a review key.
TEST(LineCommands, HomeHotKeyIsLiveWhileTyping) {
  for (const char* keys : {"I2{Enter}", "C"}) {
    SCOPED_TRACE(keys);
    LineCommandBoard board(5);
    board.host.type(keys);
    board.host.type("{Home}");
    board.run();
    EXPECT_EQ(board.state.mode, EditorMode::typing);
    EXPECT_EQ(board.host.take_hot_key(), session::kHelpKey);
  }
}

// --- Insert ---

TEST(InsertCommand, BeforeLineOneShowsTheLinesBelow) {
  LineCommandBoard board(30);
  board.host.type("I1{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.state.mode, EditorMode::typing);
    EXPECT_EQ(board.row(2), kTypingRow2);
    EXPECT_EQ(board.text(25, 32, 2), "30");
    EXPECT_EQ(board.text(25, 56, 2), "69");
    for (int r = 3; r <= 11; ++r) ASSERT_EQ(board.row(r), pad("")) << r;
    // The bracket repair for the row above draws on the blank row 12 too.
    EXPECT_EQ(board.row(12), pad("", 78) + "] ");
    EXPECT_EQ(board.row(13), pad(" 1 [", 78) + "] ");
    for (int r = 14; r <= 24; ++r)
      ASSERT_EQ(board.row(r), shown(r - 12, numbered(r - 13, r - 13)[0]));
    EXPECT_EQ(board.attr(14, 1), 11);
    EXPECT_EQ(board.attr(14, 4), 15);
    EXPECT_EQ(board.attr(14, 5), 14);
    EXPECT_EQ(board.attr(14, 79), 15);
    EXPECT_EQ(board.cursor_row(), 13);
    EXPECT_EQ(board.cursor_col(), 5);
    EXPECT_TRUE(board.host.screen().cursor_visible);
    EXPECT_EQ(board.state.io.out.top, 3);
    EXPECT_EQ(board.state.io.out.bottom, 13);
  });
  board.host.type("new one{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(12), shown(1, "new one"));
    EXPECT_EQ(board.text(13, 1, 4), " 2 [");
    // The old lines show the numbers they get once the second new line is in.
    for (int r = 14; r <= 24; ++r) ASSERT_EQ(board.number_on(r), r - 11) << r;
    EXPECT_EQ(board.text(14, 5, 6), "Line 1");
    EXPECT_EQ(board.text(25, 32, 2), "31");
    EXPECT_EQ(board.text(25, 56, 2), "68");
  });
  board.host.type("{Enter}");
  board.run();
  std::vector<std::string> expected = numbered(1, 30);
  expected.insert(expected.begin(), "new one");
  EXPECT_EQ(board.entry(), expected);
  // The full redraw.
  EXPECT_EQ(board.state.mode, EditorMode::command);
  EXPECT_EQ(board.state.TopLine, 1);
  board.expect_text_area(1);
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x00) << c;
  EXPECT_EQ(board.state.io.out.top, 3);
  EXPECT_EQ(board.state.io.out.bottom, 24);
}

TEST(InsertCommand, ContextAroundTheInsertionPoint) {
  LineCommandBoard board(25);
  board.host.type("I20{Enter}");
  board.host.then([&] {
    for (int r = 3; r <= 12; ++r)
      ASSERT_EQ(board.row(r), shown(r + 7, "Line " + std::to_string(r + 7)));
    EXPECT_EQ(board.text(13, 1, 4), "20 [");
    for (int r = 14; r <= 19; ++r)
      ASSERT_EQ(board.row(r), shown(r + 7, "Line " + std::to_string(r + 6)));
    for (int r = 20; r <= 24; ++r) ASSERT_EQ(board.row(r), pad("")) << r;
  });
  board.run();
}

// Twelve new lines scroll rows 3-13 only: the old lines below stay on rows
// 14-24 and only their numbers change.
TEST(InsertCommand, NewLinesScrollTheUpperBandOnly) {
  LineCommandBoard board(30);
  board.host.type("I12{Enter}");
  for (int i = 1; i <= 12; ++i) board.host.type("n" + std::to_string(i) + "{Enter}");
  board.host.then([&] {
    for (int r = 3; r <= 12; ++r) ASSERT_EQ(board.row(r), shown(r + 11, "n" + std::to_string(r)));
    EXPECT_EQ(board.text(13, 1, 4), "24 [");
    for (int r = 14; r <= 24; ++r)
      ASSERT_EQ(board.row(r), shown(r + 11, "Line " + std::to_string(r - 2)));
    EXPECT_EQ(board.text(25, 32, 2), "42");
    EXPECT_EQ(board.text(25, 56, 2), "57");
  });
  board.host.type("{Enter}");
  board.run();
  std::vector<std::string> expected = numbered(1, 30);
  for (int i = 12; i >= 1; --i) expected.insert(expected.begin() + 11, "n" + std::to_string(i));
  EXPECT_EQ(board.entry(), expected);
}

TEST(InsertCommand, WrappedWordStartsTheNextNewLine) {
  LineCommandBoard board(5);
  const std::string a70 = repeat('a', 70);
  board.host.type("I3{Enter}" + a70 + " bcd");
  board.host.then([&] {
    EXPECT_EQ(board.row(12), shown(3, a70 + " "));
    EXPECT_EQ(board.text(13, 1, 7), " 4 [bcd");
    EXPECT_EQ(board.cursor_col(), 8);
  });
  board.host.type("e{Enter}{Enter}");
  board.run();
  EXPECT_EQ(board.entry(), (std::vector<std::string>{"Line 1", "Line 2", a70 + " ", "bcde",
                                                     "Line 3", "Line 4", "Line 5"}));
  EXPECT_EQ(board.state.CarryText, "");
}

TEST(InsertCommand, EmptyFirstLineInsertsNothing) {
  LineCommandBoard board(30);
  board.host.type("{End}I5{Enter}{Enter}");
  board.run();
  EXPECT_EQ(board.entry(), numbered(1, 30));
  EXPECT_EQ(board.state.TopLine, 1);
  board.expect_text_area(1);
  EXPECT_EQ(board.state.mode, EditorMode::command);
}

// At 98 lines one line goes in; the word wrapped off it is dropped and the
// insertion ends by itself.
TEST(InsertCommand, NinetyEightLinesTakeOneMore) {
  for (int before : {1, 90}) {
    SCOPED_TRACE(before);
    LineCommandBoard board(98);
    const std::string a70 = repeat('a', 70);
    board.host.type("I" + std::to_string(before) + "{Enter}" + a70 + " bcd");
    board.host.then([&] {
      EXPECT_EQ(board.state.mode, EditorMode::command);
      EXPECT_EQ(board.row(2), kCommandLine);
    });
    board.run();
    std::vector<std::string> expected = numbered(1, 98);
    expected.insert(expected.begin() + (before - 1), a70 + " ");
    EXPECT_EQ(board.entry(), expected);
    EXPECT_EQ(board.state.CarryText, "");
    EXPECT_EQ(board.state.EntryText[before + 1], "Line " + std::to_string(before));
    board.expect_text_area(1);
  }
}

// --- Edit ---

TEST(EditCommand, FieldOnRow25) {
  LineCommandBoard board(5);
  board.host.type("E3{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.row(25), " 3 [" + pad("Line 3", 74) + "] ");
    for (int c : {1, 4, 79}) EXPECT_EQ(board.attr(25, c), 0x4F) << c;
    for (int c : {5, 78, 80}) EXPECT_EQ(board.attr(25, c), 0x4E) << c;
    EXPECT_EQ(board.row(2),
              pad(std::string(16, ' ') + "Edit line on Row 25     ENTER=Save     ESC=Abort"));
    EXPECT_EQ(board.attr(2, 1), 0x1E);
    EXPECT_EQ(board.cursor_row(), 25);
    EXPECT_EQ(board.cursor_col(), 11);  // after the line's text
    EXPECT_TRUE(board.host.screen().cursor_visible);
  });
  board.host.type(" edited{Enter}");
  board.run();
  // The whole field is kept, trailing blanks included.
  EXPECT_EQ(board.state.EntryText[3], pad("Line 3 edited", 74));
  EXPECT_EQ(board.row(5), shown(3, "Line 3 edited"));
  EXPECT_EQ(board.row(2), kCommandLine);
  // Row 25 stays a blank bar in white on red.
  EXPECT_EQ(board.row(25), pad(""));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x4F) << c;
}

TEST(EditCommand, EnterAndEsc) {
  const std::string long_line = repeat('a', 60) + repeat('b', 30);
  struct {
    const char* what;
    std::string before;
    std::string keys;
    std::string after;
  } const cases[] = {
      {"Enter pads to 74", "ten chars!", "{Enter}", pad("ten chars!", 74)},
      {"Esc keeps the line", "ten chars!", "xyz{Esc}", "ten chars!"},
      {"Enter cuts a merged line to 74", long_line, "{Enter}", long_line.substr(0, 74)},
      {"Esc keeps a merged line whole", long_line, "{Esc}", long_line},
      {"characters above 127 are refused", "abc", "\x82{Enter}", pad("abc", 74)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineCommandBoard board(3);
    board.state.EntryText[2] = c.before;
    board.host.type("E2{Enter}" + c.keys);
    board.run();
    EXPECT_EQ(board.state.EntryText[2], c.after);
    EXPECT_EQ(board.state.UsedLines, 3);
  }
}

TEST(EditCommand, KeepsTheLinesShown) {
  LineCommandBoard board(60);
  board.host.type("{PgDn}E40{Enter}!{Enter}");
  board.run();
  EXPECT_EQ(board.state.TopLine, 23);
  board.expect_text_area(23);
  EXPECT_EQ(board.row(20), shown(40, "Line 40!"));
}

// --- Continue ---

TEST(ContinueCommand, ReopensTheLastLine) {
  struct {
    int lines;
    int first_shown;  // 0: none
    int row;
  } const cases[] = {{0, 0, 3}, {1, 0, 3}, {5, 1, 7}, {21, 1, 23}, {22, 2, 23}, {30, 10, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    LineCommandBoard board(c.lines);
    board.host.type("{End}c");
    board.host.then([&] {
      EXPECT_EQ(board.state.mode, EditorMode::typing);
      EXPECT_EQ(board.row(2), kTypingRow2);
      int used = c.lines;
      for (int r = 3; r < c.row; ++r)
        ASSERT_EQ(board.row(r),
                  shown(c.first_shown + r - 3, "Line " + std::to_string(c.first_shown + r - 3)));
      std::string last = used > 0 ? "Line " + std::to_string(used) : "";
      EXPECT_EQ(board.row(c.row), shown(std::max(used, 1), last));
      for (int r = c.row + 1; r <= 24; ++r) ASSERT_EQ(board.row(r), pad("")) << r;
      EXPECT_EQ(board.cursor_row(), c.row);
      EXPECT_EQ(board.cursor_col(), 5 + static_cast<int>(last.size()));
      EXPECT_EQ(board.text(25, 32, 2), two_digits(used));
      EXPECT_EQ(board.state.io.out.top, 3);
      EXPECT_EQ(board.state.io.out.bottom, 24);
    });
    board.run();
  }
}

// The re-opened line is counted already, so the counts run one ahead until
// typing ends; the full redraw then shows the true number.
TEST(ContinueCommand, TypingGoesOnAndEndsWithTheFullRedraw) {
  LineCommandBoard board(5);
  board.host.type("C");
  board.host.then([&] {
    EXPECT_EQ(board.text(25, 32, 2), " 5");
    EXPECT_EQ(board.text(25, 56, 2), "94");
  });
  board.host.type("{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.text(8, 1, 4), " 6 [");
    EXPECT_EQ(board.text(25, 32, 2), " 6");
  });
  board.host.type("six{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.text(25, 32, 2), " 7");
    EXPECT_EQ(board.text(25, 56, 2), "92");
  });
  board.host.type("{Enter}");
  board.run();
  std::vector<std::string> expected = numbered(1, 5);
  expected.push_back("six");
  EXPECT_EQ(board.entry(), expected);
  EXPECT_EQ(board.state.mode, EditorMode::command);
  board.expect_text_area(1);
  EXPECT_EQ(board.row(2), kCommandLine);
  EXPECT_EQ(board.row(25), pad(""));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x00) << c;
  EXPECT_FALSE(board.host.screen().cursor_visible);
}

// Edit leaves a line of 74 characters. Re-opened, a letter wraps at once and a
// blank ends it with 75 characters; either way the next line starts on the
// row right below, and the re-opened row keeps its closing bracket.
TEST(ContinueCommand, AfterEditingTheLastLine) {
  const std::string edited = pad("Line 3", 74);
  struct {
    const char* key;
    std::string line3;
    std::string line4_start;
  } const cases[] = {{"z", edited, "z"}, {" ", edited + " ", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line3.size());
    LineCommandBoard board(3);
    board.host.type(std::string("E3{Enter}{Enter}C") + c.key);
    board.host.then([&] {
      EXPECT_EQ(board.row(5), shown(3, "Line 3"));
      EXPECT_EQ(board.attr(5, 79), 15);
      EXPECT_EQ(board.row(6), pad(" 4 [" + c.line4_start, 78) + "] ");
      EXPECT_EQ(board.cursor_row(), 6);
      EXPECT_EQ(board.cursor_col(), 5 + static_cast<int>(c.line4_start.size()));
      EXPECT_EQ(board.row(7), pad(""));
      EXPECT_EQ(board.row(1), pad("Banner line 3"));
    });
    board.host.type("four{Enter}{Enter}");
    board.run();
    EXPECT_EQ(board.entry(),
              (std::vector<std::string>{"Line 1", "Line 2", c.line3, c.line4_start + "four"}));
  }
}

// The same blank on the last row of the text area scrolls rows 3-24 only:
// the status rows stay where they are.
TEST(ContinueCommand, EditedLineEndedOnTheLastRow) {
  LineCommandBoard board(0);
  services::PUTTEXT(board.state.io, " 9 [", 24, 1, 0x0F);
  services::locate(board.state.io, 24, 5);
  std::string line = pad("nine", 74);
  std::string carry;
  board.host.type(" ");
  editor::WORDWRAP(board.state.io, line, 74, carry);
  EXPECT_EQ(line, pad("nine", 75));
  EXPECT_EQ(board.row(1), pad("Banner line 3"));
  EXPECT_EQ(board.text(23, 1, 8), " 9 [nine");
  EXPECT_EQ(board.row(24), pad(""));
  EXPECT_EQ(board.cursor_row(), 24);
  EXPECT_EQ(board.cursor_col(), 1);
}

// --- A whole session ---

TEST(LineCommandsSession, EveryCommandThenSave) {
  Board b;
  b.host.type("Title{Enter}alpha{Enter}beta{Enter}gamma{Enter}{Enter}");
  b.host.type("D2{Enter}Y");                       // alpha, gamma
  b.host.type("I2{Enter}inserted{Enter}{Enter}");  // alpha, inserted, gamma
  b.host.type("E1{Enter}!{Enter}");                // alpha! padded to 74
  b.host.type("C{Enter}delta{Enter}{Enter}");      // gamma re-opened, delta added
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  std::vector<std::string> lines{pad("alpha!", 74), "inserted", "gamma", "delta"};
  std::string date = testing_support::entry_date(12, 11);
  EXPECT_EQ(b.read("news"), testing_support::plain_entry(date, "Title", lines));
  EXPECT_EQ(b.read("newsg"), testing_support::ansi_entry(date, "Title", lines) +
                                 testing_support::kResetSeq + testing_support::kCrLf);
}

}  // namespace
