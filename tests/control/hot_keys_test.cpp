// The help screen and the command shell in whole sessions: what each shows,
// how the screen and cursor come back, and how the hot keys nest.
#include "control/hot_keys.h"

#include <gtest/gtest.h>

#include "editor/editor_board.h"
#include "platform/error.h"
#include "services/text_output.h"
#include "session/version.h"
#include "support/board.h"
#include "support/entries.h"
#include "support/snapshot.h"

namespace {

using namespace testing_support;

const std::string kDec11 = entry_date(12, 11);  // the virtual host's date
const std::string kShellHeader = "ORB DOS Shell - \"EXIT\" to return.";

// The 80 characters a help page row holds between its frame columns.
std::string help_row(int col, const std::string& text) {
  std::string row = std::string(1, '\xBA') + std::string(78, ' ') + '\xBA';
  row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

// Checks the help page in the attribute it must be drawn in.
void expect_help_page(const Board& b, int attr) {
  const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
  EXPECT_EQ(b.row(1), top);
  EXPECT_EQ(b.row(25), bottom);
  EXPECT_EQ(b.row(2), help_row(1, ""));
  EXPECT_EQ(b.row(3),
            help_row(22, "Orbwrite v" + std::string(session::kVersion) + "  -  Help Screen"));
  EXPECT_EQ(b.row(5),
            help_row(4, "Editing:  Functions similiar to PC-Board's message editor.  Entering a"));
  EXPECT_EQ(b.row(14), help_row(14, "J - Justify (expand white space) line(s) of text"));
  EXPECT_EQ(b.row(18), help_row(4, "Also:     [Home] at any time will display this help screen."));
  EXPECT_EQ(b.row(22), help_row(14, "[AltQ] will invoke a DOS Shell.  EXIT will return to ORB."));
  EXPECT_EQ(b.row(24), help_row(52, "Hit any key to return to ORB"));
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(b.attr(r, c), attr) << r << "," << c;
  EXPECT_FALSE(b.host.screen().cursor_visible);
}

struct HelpCase {
  bool color;
  int attr;
};

class HelpScreen : public ::testing::TestWithParam<HelpCase> {};

// Home while typing: the help page; the key that ends it is typed into the line.
TEST_P(HelpScreen, HomeWhileTypingThenTheKeyIsTyped) {
  Board b;
  b.host.color = GetParam().color;
  Snapshot before;
  b.host.type("Title{Enter}ab");
  b.host.then([&] { before.take(b); });
  b.host.type("{Home}");
  b.host.then([&] { expect_help_page(b, GetParam().attr); });
  b.host.type("x");
  b.host.then([&] {
    // Everything as before, with the x typed where the cursor stood.
    const int row = before.screen.cursor_row;
    for (int r = 1; r <= 25; ++r) {
      if (r == row) continue;
      EXPECT_EQ(b.row(r), before.screen.row_text(r)) << "row " << r;
    }
    EXPECT_EQ(b.row(row).substr(0, 8), " 1 [abx ");
    EXPECT_EQ(b.host.screen().cursor_col, before.screen.cursor_col + 1);
    EXPECT_TRUE(b.host.screen().cursor_visible);
  });
  b.host.type("{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"abx"}));
}

INSTANTIATE_TEST_SUITE_P(Display, HelpScreen,
                         ::testing::Values(HelpCase{true, 0x1E},     // yellow on blue
                                           HelpCase{false, 0xFF}));  // ColorMap 15 on 15

// F1 on the help page only leaves it: the editing screen is back, and no
// second help page opens over it.
TEST(HotKeys, F1LeavesTheHelpPageOnly) {
  Board b;
  std::string after;
  b.host.type("Title{Enter}ab{Home}{F1}");
  b.host.then([&] { after = b.row(3); });
  b.host.type("x{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(after.substr(0, 8), " 1 [ab  ") << after;
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"abx"}));
}

TEST(HotKeys, HomeDuringTheTitleShowsHelpAfterTheField) {
  Board b;
  b.host.type("Ti{Home}tle");
  b.host.then([&] { EXPECT_EQ(b.row(5).substr(0, 11), "Title:Title"); });
  b.host.type("{Enter}");
  b.host.then([&] { expect_help_page(b, 0x1E); });
  b.host.type("z{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"z"}));
}

TEST(HotKeys, HomeInCommandModeIsTheReviewKey) {
  Board b;
  std::string script = "T{Enter}";
  for (int i = 1; i <= 30; ++i) script += "L" + std::to_string(i) + "{Enter}";
  b.host.type(script + "{Enter}{PgDn}");
  b.host.then([&] { EXPECT_EQ(b.row(3).substr(0, 7), " 9 [L9 "); });
  b.host.type("{Home}");
  b.host.then([&] {
    EXPECT_EQ(b.row(3).substr(0, 7), " 1 [L1 ");
    EXPECT_EQ(b.row(1).find("Help Screen"), std::string::npos);
  });
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
}

// A second Home while the help page is up shows it again once the first has
// ended; each help page starts with an empty keyboard buffer.
TEST(HotKeys, SecondHomeWhileHelpIsUpShowsItAgainAfterwards) {
  Board b;
  b.host.type("T{Enter}{Home}{Home}x");
  b.host.then([&] { expect_help_page(b, 0x1E); });
  b.host.type("y");
  b.host.then([&] { EXPECT_EQ(b.row(3).substr(0, 7), " 1 [y  "); });
  b.host.type("{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "T", {"y"}));
}

// The shell's own screen: its header on row 1, the rest blank, the cursor on row 3.
void expect_shell_screen(const Board& b) {
  EXPECT_EQ(b.row(1), pad(kShellHeader));
  EXPECT_EQ(b.attr(1, 1), 0x0E);
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(b.row(r), pad("")) << "row " << r;
  EXPECT_EQ(b.host.screen().cursor_row, 3);
  EXPECT_EQ(b.host.screen().cursor_col, 1);
}

TEST(HotKeys, ShellWhileTypingGivesTheScreenBackExactly) {
  Board b;
  Snapshot before;
  b.host.shell_action = [&] { expect_shell_screen(b); };
  b.host.type("Title{Enter}first line{Enter}sec");
  b.host.then([&] { before.take(b); });
  b.host.type("{Alt-Q}");
  b.host.then([&] { before.expect_same(b); });
  b.host.type("ond{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.shell_starts(), 1);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"first line", "second"}));
}

TEST(HotKeys, ShellInCommandModeKeepsTheCommandScreen) {
  Board b;
  Snapshot before;
  b.host.shell_action = [&] { expect_shell_screen(b); };
  b.host.type("Title{Enter}one{Enter}two{Enter}{Enter}");
  b.host.then([&] { before.take(b); });
  b.host.type("{Alt-Q}");
  b.host.then([&] { before.expect_same(b); });
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.shell_starts(), 1);
}

// Alt-Q from the help page: the shell, then the help page again, still waiting.
TEST(HotKeys, ShellFromTheHelpScreenComesBackToIt) {
  Board b;
  Snapshot before;
  b.host.shell_action = [&] { expect_shell_screen(b); };
  b.host.type("Title{Enter}ab");
  b.host.then([&] { before.take(b); });
  b.host.type("{Home}{Alt-Q}");
  b.host.then([&] { expect_help_page(b, 0x1E); });
  b.host.type("{Ins}");  // ends the help page; toggling insert changes no cell
  b.host.then([&] {
    EXPECT_TRUE(b.host.screen().cells == before.screen.cells);
    EXPECT_EQ(b.host.screen().cursor_col, before.screen.cursor_col);
  });
  b.host.type("{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.shell_starts(), 1);
}

TEST(HotKeys, ShellThatCannotStartEndsWithTheErrorLine) {
  Board b;
  b.host.shell_action = [] { throw platform::OrbError(70); };
  b.host.type("Title{Enter}{Alt-Q}");
  EXPECT_EQ(b.run(), 1);
  bool shown = false;
  for (int r = 1; r <= 25; ++r)
    shown |= b.row(r).find("Error # 70 .  Contact author with error number.") != std::string::npos;
  EXPECT_TRUE(shown);
}

// During an insertion the text area is rows 3-13; a handler leaves rows 3-24.
TEST(HotKeys, HandlersLeaveRows3To24AsTheTextArea) {
  EditorBoard b;
  b.start_typing();
  services::set_text_area(b.state.io, 3, 13);
  b.host.type("x");
  control::help_screen(b.state);
  EXPECT_EQ(b.state.io.out.top, 3);
  EXPECT_EQ(b.state.io.out.bottom, 24);

  services::set_text_area(b.state.io, 3, 13);
  control::command_shell(b.state);
  EXPECT_EQ(b.state.io.out.top, 3);
  EXPECT_EQ(b.state.io.out.bottom, 24);
}

}  // namespace
