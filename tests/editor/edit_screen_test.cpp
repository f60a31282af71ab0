// The editing screen: status rows per mode, line counts, the text-area redraw
// and text entry from the hand-over to the end of typing.
#include "editor/edit_screen.h"

#include <gtest/gtest.h>

#include <utility>

#include "editor/editor_board.h"
#include "services/text_screen.h"

namespace {

using session::EditorMode;
using testing_support::EditorBoard;
using testing_support::pad;
using testing_support::repeat;

// An empty shown line: number, " [", 74 blanks, "]", blank.
std::string empty_line(const char* number) {
  // The row fills 80 columns: a two-character number, " [" (2), 74 blanks and "] " (2).
  return std::string(number) + " [" + repeat(' ', 74) + "] ";
}

TEST(StatusRows, StartupModeLeavesRow25) {
  EditorBoard board;
  // Row 25 is filled first so the test can see that startup mode leaves it alone.
  services::PUTTEXT(board.state.io, pad("row 25"), 25, 1, 0x07);
  board.state.mode = EditorMode::startup;
  editor::draw_status_rows(board.state);
  EXPECT_EQ(board.row(1), pad("Banner line 3"));
  EXPECT_EQ(board.row(2), pad(""));
  EXPECT_EQ(board.row(25), pad("row 25"));
  for (int c = 1; c <= 80; ++c) {
    // In startup mode both rows 1 and 2 are 0x1E across all 80 columns.
    ASSERT_EQ(board.attr(1, c), 0x1E);
    ASSERT_EQ(board.attr(2, c), 0x1E);
  }
}

TEST(StatusRows, TypingModeShowsInstructionAndCounts) {
  EditorBoard board;
  board.state.mode = EditorMode::typing;
  board.state.UsedLines = 7;
  editor::draw_status_rows(board.state);
  EXPECT_EQ(board.row(1), pad("Banner line 3"));
  EXPECT_EQ(board.row(2),
            pad("            Enter a blank line to end editing and enter command mode"));
  // The free count is 99 minus the used count: 7 used leaves 92 free.
  EXPECT_EQ(board.row(25),
            pad("            ORB Text Check:     7 of 99 Lines Used  -  92 Lines Free"));
  for (int c = 1; c <= 80; ++c) {
    // Only the two-column counts at columns 32-33 and 56-57 are 0x4E; the rest of row 25 is 0x40.
    bool number = c == 32 || c == 33 || c == 56 || c == 57;
    ASSERT_EQ(board.attr(2, c), 0x1E) << c;
    ASSERT_EQ(board.attr(25, c), number ? 0x4E : 0x40) << c;
  }
}

TEST(StatusRows, CommandModeBuildsTheCommandLine) {
  EditorBoard board;
  services::PUTTEXT(board.state.io, pad("Deleted line"), 25, 1, 0x4E);
  board.state.mode = EditorMode::command;
  editor::draw_status_rows(board.state);
  EXPECT_EQ(board.row(1), pad("Banner line 4"));
  EXPECT_EQ(board.row(2),
            pad("  ORB Commands:  Abort  Continue  DelLine  Edit  InsLine  Justify  Merge  Save"));
  // Bar white on blue; letters (and the blanks between words) yellow; the rest
  // of each word light cyan.
  const std::pair<int, int> rests[] = {{19, 4}, {26, 7}, {36, 6}, {45, 3},
                                       {51, 6}, {60, 6}, {69, 4}, {76, 3}};
  for (int c = 1; c <= 80; ++c) {
    int expected = c >= 18 && c <= 77 ? 0x1E : 0x1F;
    for (auto [col, len] : rests)
      if (c >= col && c < col + len) expected = 0x1B;
    ASSERT_EQ(board.attr(2, c), expected) << "column " << c;
  }
  // Row 25 is blanked in the attribute its first cell had.
  EXPECT_EQ(board.row(25), pad(""));
  // Row 25 was written in 0x4E, so its blanked cells keep 0x4E.
  EXPECT_EQ(board.attr(25, 80), 0x4E);
}

TEST(LineCounts, TwoDigitsEachOnRow25) {
  struct {
    int used;
    const char* shown_used;
    const char* shown_free;
  } const cases[] = {{0, " 0", "99"}, {9, " 9", "90"}, {42, "42", "57"}, {99, "99", " 0"}};
  for (const auto& c : cases) {
    EditorBoard board;
    board.state.UsedLines = c.used;
    editor::show_line_counts(board.state);
    EXPECT_EQ(board.text(25, 32, 2), c.shown_used);
    EXPECT_EQ(board.text(25, 56, 2), c.shown_free);
    EXPECT_EQ(board.attr(25, 32), 0x4E);
    EXPECT_EQ(board.attr(25, 57), 0x4E);
  }
}

TEST(Redraw, EmptyEntryShows22NumberedRows) {
  EditorBoard board;
  for (int r = 3; r <= 24; ++r) services::PUTTEXT(board.state.io, pad("old"), r, 1, 0x07);
  editor::redraw_text_area(board.state);
  for (int r = 3; r <= 24; ++r) {
    // Numbers under 10 get a leading blank so the bracket always sits in column 4.
    std::string number = (r - 2 < 10 ? " " : "") + std::to_string(r - 2);
    EXPECT_EQ(board.row(r), empty_line(number.c_str()));
    EXPECT_EQ(board.attr(r, 1), 11);
    EXPECT_EQ(board.attr(r, 2), 11);
    EXPECT_EQ(board.attr(r, 4), 15);
    EXPECT_EQ(board.attr(r, 79), 15);
  }
}

TEST(Redraw, ShowsLinesFromTopLine) {
  EditorBoard board;
  board.fill(50);
  board.state.TopLine = 29;
  editor::redraw_text_area(board.state);
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(board.number_on(r), r + 26);
  EXPECT_EQ(board.row(3), pad("29 [Line 29", 78) + "] ");
  EXPECT_EQ(board.attr(3, 5), 14);
  EXPECT_EQ(board.attr(3, 11), 14);
}

TEST(Redraw, LongMergedLineRunsIntoTheNextRow) {
  EditorBoard board;
  board.fill(10);
  board.state.EntryText[8] = repeat('x', 76) + repeat('y', 24);
  editor::redraw_text_area(board.state);
  // The 76 x's run from column 5 to column 80 and cover the closing bracket.
  EXPECT_EQ(board.row(10), " 8 [" + repeat('x', 76));
  EXPECT_EQ(board.row(11), " 9y[Line 9" + repeat('y', 14) + repeat(' ', 54) + "] ");
  EXPECT_EQ(board.attr(11, 3), 14);
}

TEST(Redraw, MonochromeIsAllWhite) {
  EditorBoard board;
  // With every ColorMap entry at 15, the number, bracket and text cells all come out 15.
  board.state.ColorMap.fill(15);
  board.fill(1);
  editor::redraw_text_area(board.state);
  for (int c : {1, 2, 4, 5, 79}) EXPECT_EQ(board.attr(3, c), 15) << c;
}

TEST(TextEntry, FirstLineAfterTheHandOver) {
  EditorBoard board;
  board.start_typing();
  board.host.then([&] {
    EXPECT_EQ(board.row(3), pad(" 1 [", 78) + "] ");
    EXPECT_EQ(board.attr(3, 1), 11);
    EXPECT_EQ(board.attr(3, 4), 15);
    EXPECT_EQ(board.attr(3, 79), 15);
    EXPECT_EQ(board.cursor_row(), 3);
    EXPECT_EQ(board.cursor_col(), 5);
    EXPECT_TRUE(board.host.screen().cursor_visible);
    EXPECT_EQ(board.text(25, 32, 2), " 0");
    EXPECT_EQ(board.text(25, 56, 2), "99");
  });
  board.host.type("Hello{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.text(4, 1, 4), " 2 [");
    EXPECT_EQ(board.text(25, 32, 2), " 1");
  });
  // The first empty line ends typing, so only "Hello" counts as a used line.
  board.host.type("{Enter}");
  editor::text_entry(board.state, 0);
  EXPECT_EQ(board.state.UsedLines, 1);
  EXPECT_EQ(board.state.EntryText[1], "Hello");
  EXPECT_EQ(board.state.EntryText[2], "");
}

TEST(TextEntry, EndsAtTheFirstEmptyLine) {
  struct {
    const char* keys;
    int used;
  } const cases[] = {{"{Enter}", 0}, {" {Enter}{Enter}", 1}, {"a{Enter}b{Enter}{Enter}", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EditorBoard board;
    board.start_typing();
    board.host.type(c.keys);
    editor::text_entry(board.state, 0);
    EXPECT_EQ(board.state.UsedLines, c.used);
    EXPECT_EQ(board.host.keys_left(), 0u);
  }
}

TEST(TextEntry, WrappedWordStartsTheNextLine) {
  EditorBoard board;
  board.start_typing();
  board.host.type(repeat('a', 70) + " bcd");
  board.host.then([&] {
    EXPECT_EQ(board.text(4, 1, 7), " 2 [bcd");
    EXPECT_EQ(board.cursor_row(), 4);
    EXPECT_EQ(board.cursor_col(), 8);
    EXPECT_EQ(board.text(3, 76, 3), "   ");
  });
  board.host.type("e{Enter}{Enter}");
  editor::text_entry(board.state, 0);
  EXPECT_EQ(board.state.EntryText[1], repeat('a', 70) + " ");
  EXPECT_EQ(board.state.EntryText[2], "bcde");
  EXPECT_EQ(board.state.UsedLines, 2);
  // Nothing is left waiting to be carried once the wrapped word has been finished and saved.
  EXPECT_TRUE(board.state.CarryText.empty());
}

// A blank at the limit echoes over the closing bracket; the next line puts it back.
TEST(TextEntry, ClosingBracketIsRepaired) {
  EditorBoard board;
  board.start_typing();
  // 73 a's and a blank make 74 characters. Text starts at column 5, so the blank echoes at column
  // 78 and over the bracket cell. The bracket is put back at column 79 in attribute 0x0F.
  board.host.type(repeat('a', 73) + " ");
  board.host.then([&] {
    EXPECT_EQ(board.text(3, 77, 3), "a ]");
    EXPECT_EQ(board.attr(3, 79), 0x0F);
  });
  board.host.type("{Enter}");
  editor::text_entry(board.state, 0);
  EXPECT_EQ(board.state.EntryText[1], repeat('a', 73) + " ");
}

TEST(TextEntry, NinetyNineLinesEndTyping) {
  EditorBoard board;
  board.start_typing();
  board.host.then([&] { EXPECT_EQ(board.text(25, 32, 2), " 0"); });
  for (int line = 1; line <= 97; ++line) board.host.type("x{Enter}");
  board.host.type(repeat('a', 70) + " bcd");  // line 98 wraps bcd into line 99
  board.host.then([&] {
    EXPECT_EQ(board.text(25, 32, 2), "98");
    EXPECT_EQ(board.text(25, 56, 2), " 1");
  });
  board.host.type(" " + repeat('e', 66) + " fgh");  // fgh wraps off line 99
  board.host.type("Z");
  editor::text_entry(board.state, 0);

  EXPECT_EQ(board.state.UsedLines, 99);
  EXPECT_EQ(board.state.EntryText[97], "x");
  EXPECT_EQ(board.state.EntryText[98], repeat('a', 70) + " ");
  EXPECT_EQ(board.state.EntryText[99], "bcd " + repeat('e', 66) + " ");
  EXPECT_TRUE(board.state.CarryText.empty());
  // The Z typed after the end of typing stays unread.
  EXPECT_EQ(board.host.keys_left(), 1u);
  // Rows 3-24 scrolled; the status rows stayed where they were.
  EXPECT_EQ(board.row(1), pad("Banner line 3"));
  EXPECT_EQ(board.text(2, 13, 5), "Enter");
  EXPECT_EQ(board.text(25, 13, 15), "ORB Text Check:");
  // Row 25 still shows 98: the count is not redrawn when typing ends at the limit.
  EXPECT_EQ(board.text(25, 32, 2), "98");
  EXPECT_EQ(board.text(23, 1, 8), "99 [bcd ");
  EXPECT_EQ(board.text(22, 1, 6), "98 [aa");
  EXPECT_EQ(board.text(21, 1, 6), "97 [x ");
  EXPECT_EQ(board.row(24), pad(""));
}

// Continue re-opens the last line: the count runs one ahead while typing.
struct ContinueBoard : EditorBoard {
  ContinueBoard() {
    fill(5);
    start_typing();
    state.UsedLines = 5;
    editor::show_line_counts(state);
    services::locate(state.io, 7, 1);
  }
};

TEST(TextEntry, ContinueCountsOneAhead) {
  ContinueBoard board;
  board.host.then([&] {
    EXPECT_EQ(board.text(7, 1, 10), " 5 [Line 5");
    EXPECT_EQ(board.cursor_col(), 11);
    EXPECT_EQ(board.text(25, 32, 2), " 5");
  });
  board.host.type("{Enter}");
  board.host.then([&] { EXPECT_EQ(board.text(25, 32, 2), " 6"); });
  board.host.type("six{Enter}");
  board.host.then([&] {
    EXPECT_EQ(board.text(25, 32, 2), " 7");
    EXPECT_EQ(board.text(25, 56, 2), "92");
  });
  board.host.type("{Enter}");
  editor::text_entry(board.state, 4);
  // The final empty line does not count, so 6 lines remain.
  EXPECT_EQ(board.state.UsedLines, 6);
  EXPECT_EQ(board.state.EntryText[5], "Line 5");
  EXPECT_EQ(board.state.EntryText[6], "six");
}

TEST(TextEntry, RubbedOutLastLineIsTrimmed) {
  ContinueBoard board;
  for (int i = 0; i < 6; ++i) board.host.type("{Backspace}");
  board.host.type("{Enter}");
  editor::text_entry(board.state, 4);
  EXPECT_EQ(board.state.UsedLines, 4);
  EXPECT_EQ(board.state.EntryText[5], "");
}

}  // namespace
