// The command mode: the full redraw, the prompt's keys, the review keys, and
// the dialogues the commands share.
#include "editor/command_mode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "control/startup.h"
#include "editor/editor_board.h"
#include "platform/error.h"
#include "services/text_screen.h"

namespace {

using session::EditorMode;
using testing_support::EditorBoard;
using testing_support::pad;

const std::string kCommandLine =
    pad("  ORB Commands:  Abort  Continue  DelLine  Edit  InsLine  Justify  Merge  Save");

// An entry of n lines at the end of typing, with the Home hot key live as the
// hand-over leaves it.
struct CommandBoard : testing_support::CommandModeBoard {
  using CommandModeBoard::CommandModeBoard;
  // Marks rows 2 and 3 so that a test can tell whether they were drawn again.
  void mark() {
    host.then([this] {
      services::PUTTEXT(state.io, "MARK", 2, 1, 0x07);
      services::PUTTEXT(state.io, "MARK", 3, 1, 0x07);
    });
  }
};

TEST(CommandMode, FullRedraw) {
  CommandBoard board(30);
  board.state.TopLine = 9;
  board.run();
  EXPECT_EQ(board.state.mode, EditorMode::command);
  EXPECT_EQ(board.state.TopLine, 1);
  EXPECT_EQ(board.row(1), pad("Banner line 4"));
  EXPECT_EQ(board.row(2), kCommandLine);
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(board.number_on(r), r - 2);
  EXPECT_EQ(board.row(25), pad(""));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(25, c), 0x00) << c;
  EXPECT_FALSE(board.host.screen().cursor_visible);
  EXPECT_EQ(board.state.io.out.top, 3);
  EXPECT_EQ(board.state.io.out.bottom, 24);
}

// Each step pairs a key in the host's brace notation with the TopLine expected once that key has
// been handled.
struct ReviewCase {
  const char* what;
  int lines;
  std::vector<std::pair<const char*, int>> steps;  // key, TopLine after it
};

// Rows 3 to 24 give 22 visible lines, so the last top for n lines is n - 21. With 50 lines that is
// 29: PgDn from 1 goes to 23 (1 + 22), then to 29 because 45 would pass the last top, and stays
// there. PgUp from 29 goes to 7 (29 - 22), then to 1. An entry of 22 lines never moves, and one of
// 23 only moves between 1 and 2.
TEST(CommandMode, ReviewKeys) {
  const ReviewCase cases[] = {
      {"22 lines fit",
       22,
       {{"{Down}", 1}, {"{End}", 1}, {"{PgDn}", 1}, {"{Up}", 1}, {"{Home}", 1}, {"{PgUp}", 1}}},
      {"23 lines",
       23,
       {{"{Down}", 2}, {"{Up}", 1}, {"{End}", 2}, {"{Home}", 1}, {"{PgDn}", 2}, {"{PgUp}", 1}}},
      {"50 lines by pages",
       50,
       {{"{PgDn}", 23},
        {"{PgDn}", 29},
        {"{PgDn}", 29},
        {"{PgUp}", 7},
        {"{PgUp}", 1},
        {"{PgUp}", 1}}},
      {"50 lines by rows",
       50,
       {{"{End}", 29},
        {"{Down}", 29},
        {"{End}", 29},
        {"{Up}", 28},
        {"{Down}", 29},
        {"{Home}", 1},
        {"{Up}", 1},
        {"{Down}", 2}}},
  };
  for (const ReviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    CommandBoard board(c.lines);
    for (const auto& [key, top] : c.steps) {
      board.host.type(key);
      // The check runs during board.run(), after this loop has finished. The init-captures copy
      // key and top into the lambda, since the structured bindings themselves cannot be captured.
      board.host.then([&board, key = key, top = top] {
        SCOPED_TRACE(key);
        EXPECT_EQ(board.state.TopLine, top);
        // Row r must show line top + r - 3. ASSERT leaves this check at the first row that
        // differs, so one bad scroll reports one row and not 22.
        for (int r = 3; r <= 24; ++r) ASSERT_EQ(board.number_on(r), top + r - 3) << "row " << r;
        EXPECT_EQ(board.row(2), kCommandLine);
      });
    }
    board.run();
  }
}

// With the whole entry on the screen, no review key draws anything.
TEST(CommandMode, ReviewKeysDrawNothingOnAShortEntry) {
  // 22 lines fill the text area exactly, so every review key has nowhere to go. The MARK written
  // on row 3 must survive all six keys.
  CommandBoard board(22);
  board.host.then([&] { services::PUTTEXT(board.state.io, "MARK", 3, 1, 0x07); });
  board.host.type("{PgUp}{PgDn}{Up}{Down}{Home}{End}");
  board.run();
  EXPECT_EQ(board.text(3, 1, 4), "MARK");
}

TEST(CommandMode, UpAndDownDrawOneRow) {
  CommandBoard board(50);
  board.state.EntryText[28] = "twenty-eight";
  board.host.type("{End}{Up}");
  board.host.then([&] {
    EXPECT_EQ(board.row(3), pad("28 [twenty-eight", 78) + "] ");
    EXPECT_EQ(board.attr(3, 1), 11);
    EXPECT_EQ(board.attr(3, 3), 15);
    EXPECT_EQ(board.attr(3, 5), 14);
    EXPECT_EQ(board.attr(3, 79), 15);
    EXPECT_EQ(board.text(4, 1, 11), "29 [Line 29");
  });
  board.host.type("{Down}");
  board.run();
  EXPECT_EQ(board.row(24), pad("50 [Line 50", 78) + "] ");
  EXPECT_EQ(board.text(23, 1, 11), "49 [Line 49");
}

// Home is a review key here: the help screen's trap is off in the command mode.
TEST(CommandMode, HomeReachesThePrompt) {
  CommandBoard board(30);
  board.host.type("{End}{Home}");
  board.run();
  EXPECT_EQ(board.state.TopLine, 1);
  EXPECT_EQ(board.number_on(3), 1);
  EXPECT_FALSE(board.host.take_hot_key().has_value());
}

TEST(CommandMode, IgnoredKeysRedrawNothing) {
  CommandBoard board(30);
  board.mark();
  // None of these six keys (X, Enter, Esc, z, 1, blank) is a command or a review key, so both
  // marked rows must keep their marks.
  board.host.type("X{Enter}{Esc}z1 ");
  board.run();
  EXPECT_EQ(board.text(2, 1, 4), "MARK");
  EXPECT_EQ(board.text(3, 1, 4), "MARK");
}

TEST(CommandMode, OtherExtendedKeysRedrawTheStatusRowsOnly) {
  // Extended keys with no use in this mode redraw row 2, so the command line replaces its mark.
  // The text area is not touched and row 3 keeps its mark.
  for (const char* key : {"{F2}", "{Left}", "{Ins}"}) {
    SCOPED_TRACE(key);
    CommandBoard board(30);
    board.mark();
    board.host.type(key);
    board.run();
    EXPECT_EQ(board.row(2), kCommandLine);
    EXPECT_EQ(board.text(3, 1, 4), "MARK");
  }
}

// F1 shows what orb adds; the key that leaves the page is not a command, and
// the screen, cursor and all, is the prompt's again.
TEST(CommandMode, F1ShowsTheSecondHelpPageAndTheLeavingKeyIsTaken) {
  CommandBoard board(30);
  std::string shown;
  platform::Screen before;
  // The snapshot is taken when the script reaches this step, after the prompt's first drawing. E
  // then closes the help page and is used up there, so it does not start Edit, and the cells and
  // cursor visibility must match the snapshot.
  board.host.then([&] { before = board.host.screen(); });
  board.host.type("{F1}");
  board.host.then([&] { shown = board.row(3); });
  board.host.type("E");
  board.run();
  EXPECT_NE(shown.find("What orb adds"), std::string::npos) << shown;
  EXPECT_EQ(board.host.screen().cells, before.cells);
  EXPECT_EQ(board.host.screen().cursor_visible, before.cursor_visible);
}

TEST(CommandMode, AbortAnsweredNoReturnsToThePrompt) {
  for (const char* keys : {"An", "aN"}) {
    SCOPED_TRACE(keys);
    CommandBoard board(3);
    board.host.type(std::string(1, keys[0]));
    // The question takes the 32 columns that start at column 25.
    board.host.then([&] { EXPECT_EQ(board.text(2, 25, 32), "Abort News Edit Session?  (Y/N):"); });
    board.host.type(std::string(1, keys[1]));
    board.host.then([&] { EXPECT_EQ(board.row(2), kCommandLine); });
    board.host.type("{End}");  // the prompt still takes keys
    board.run();               // N ends nothing: the script runs out at the prompt, not at an exit
  }
}

// S goes to the save, which ends the program with the exit screen; with no
// news file edited there is nothing to write.
TEST(CommandMode, SaveEndsTheProgram) {
  // With EditPlain and EditGraphics both 0 there is no news file to write. end_session has to
  // leave by throwing platform::EndProgram, with the exit screen's first banner line on row 1.
  for (const char* key : {"S", "s"}) {
    SCOPED_TRACE(key);
    CommandBoard board(3);
    board.state.settings.EditPlain = 0;
    board.state.settings.EditGraphics = 0;
    board.host.type(key);
    board::ScreenReporter reporter(board.state);
    board::Transaction txn(board.host, reporter, board.state.settings);
    EXPECT_THROW(control::end_session(board.state, txn, editor::enter_command_mode(board.state)),
                 platform::EndProgram);
    EXPECT_EQ(board.row(1), pad("Banner line 1"));
  }
}

// This is the screen as a command finds it before it asks for a line number: command mode, status
// rows drawn, cursor hidden. n = 42 and end_key = 0 are sentinels, so a test can tell whether the
// prompt wrote them. ask queues the keys before it calls the prompt that reads them.
struct PromptBoard : EditorBoard {
  PromptBoard() {
    state.mode = EditorMode::command;
    editor::draw_status_rows(state);
    services::show_cursor(state.io, false);
  }
  int n = 42;
  int end_key = 0;
  void ask(std::string_view prompt, std::string_view keys) {
    host.type(keys);
    editor::line_number_prompt(state, prompt, n, end_key);
  }
};

TEST(LineNumberPrompt, ShowsThePromptAndTheField) {
  // The field column is the prompt's length plus 4: two leading blanks, the prompt, one blank,
  // then the field. For example, "Line To Delete:" has 15 characters, giving column 19.
  const std::pair<const char*, int> prompts[] = {{"Line To Delete:", 19},
                                                 {"Insert Before Line:", 23},
                                                 {"Line To Edit:", 17},
                                                 {"Merge Text Before Line:", 27}};
  for (const auto& [prompt, field] : prompts) {
    SCOPED_TRACE(prompt);
    PromptBoard board;
    board.host.then([&board, prompt = std::string(prompt), field = field] {
      // The prompt is padded to column 66 and "ESC to Abort  " fills columns 67 to 80. The text is
      // 0x1B on the 0x1E bar, and the field and the bar's edges stay 0x1E.
      std::string expected = pad("  " + prompt, 66) + "ESC to Abort  ";
      EXPECT_EQ(board.row(2), expected);
      EXPECT_EQ(board.attr(2, 1), 0x1E);
      EXPECT_EQ(board.attr(2, 3), 0x1B);
      EXPECT_EQ(board.attr(2, 2 + static_cast<int>(prompt.size())), 0x1B);
      EXPECT_EQ(board.attr(2, field), 0x1E);
      EXPECT_EQ(board.attr(2, 66), 0x1E);
      EXPECT_EQ(board.attr(2, 67), 0x1B);
      EXPECT_EQ(board.attr(2, 78), 0x1B);
      EXPECT_EQ(board.attr(2, 80), 0x1E);
      EXPECT_EQ(board.cursor_row(), 2);
      EXPECT_EQ(board.cursor_col(), field);
      EXPECT_TRUE(board.host.screen().cursor_visible);
      // While the prompt is shown the text area starts at row 2, the prompt's own row.
      EXPECT_EQ(board.state.io.out.top, 2);
      EXPECT_EQ(board.state.io.out.bottom, 24);
    });
    board.ask(prompt, "{Esc}");
  }
}

TEST(LineNumberPrompt, DigitsOnly) {
  struct {
    const char* keys;
    int n;
    int end_key;
    int beeps;
  } const cases[] = {
      {"7{Enter}", 7, 13, 0},      {"07{Enter}", 7, 13, 0}, {"{Enter}", 0, 13, 0},
      {"x 123{Enter}", 12, 13, 3}, {"{Esc}", 42, 27, 0},    {"5{Esc}", 42, 27, 0},
      {"99{Enter}", 99, 13, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    PromptBoard board;
    board.ask("Line To Delete:", c.keys);
    EXPECT_EQ(board.n, c.n);
    EXPECT_EQ(board.end_key, c.end_key);
    EXPECT_EQ(board.host.beeps(), c.beeps);
    // The cursor is hidden again only after Enter.
    EXPECT_EQ(board.host.screen().cursor_visible, c.end_key == 27);
  }
}

TEST(InvalidLineNumber, MessageThenTheKeyStaysForThePrompt) {
  PromptBoard board;
  // The text area starts at row 2, as the line number prompt leaves it. The message must put it
  // back to row 3.
  services::set_text_area(board.state.io, 2, 24);
  board.host.then([&] {
    EXPECT_EQ(board.row(2),
              pad(std::string(17, ' ') + "Invalid Line Number!  Hit A Key To Continue..."));
    // The whole message row, padding included, is in attribute 0x51.
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(board.attr(2, c), 0x51) << c;
  });
  board.host.type("E");
  editor::invalid_line_number(board.state);
  EXPECT_EQ(board.row(2), kCommandLine);
  EXPECT_EQ(board.state.io.out.top, 3);
  // The key that dismissed the message is still waiting, so the prompt will read E as a command.
  auto key = board.host.poll_key();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ch, 'E');
}

TEST(NoMoreRoom, MessageThenTheKeyStaysForThePrompt) {
  PromptBoard board;
  board.host.then([&] {
    EXPECT_EQ(board.row(2),
              pad(std::string(17, ' ') + "Sorry, no more room!  Hit any key to continue..."));
    // Only the message text in columns 18 to 65 is 0x1F; the padding around it stays 0x1E.
    EXPECT_EQ(board.attr(2, 17), 0x1E);
    EXPECT_EQ(board.attr(2, 18), 0x1F);
    EXPECT_EQ(board.attr(2, 65), 0x1F);
    EXPECT_EQ(board.attr(2, 66), 0x1E);
  });
  board.host.type("{Enter}");
  editor::no_more_room(board.state);
  EXPECT_EQ(board.row(2), kCommandLine);
  // Enter (13) stays queued after the message closes, just as E does for the invalid line number
  // message.
  auto key = board.host.poll_key();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ch, 13);
}

TEST(BackToCommandPrompt, AfterALineNumberPrompt) {
  PromptBoard board;
  board.ask("Line To Edit:", "{Esc}");
  // After an Esc the command line comes back on row 2, and the text area is restored to rows 3 to
  // 24 from the prompt's rows 2 to 24.
  editor::back_to_command_prompt(board.state);
  EXPECT_EQ(board.row(2), kCommandLine);
  EXPECT_EQ(board.state.io.out.top, 3);
  EXPECT_EQ(board.state.io.out.bottom, 24);
}

}  // namespace
