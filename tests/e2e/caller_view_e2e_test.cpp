// The real orb under tmux at 80x25: V in the command mode shows the news as
// callers will see it after S, Tab the plain file, Esc the command mode as it
// was; S after V saves what S alone saves. orb view pages a file and leaves.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>

#include "e2e/tmux.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;

// SGR colour numbers as tmux reports them.
constexpr int kLightBlue = 94, kYellow = 93, kLightGreen = 92, kLightCyan = 96;

class OrbCallerView : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start(const std::string& args = "") {
    return e2e::start_orb(board.dir.path(), args);
  }

  // Types a title and two lines and ends typing: the command mode.
  static void type_entry(TmuxSession& tmux) {
    ASSERT_TRUE(shows(tmux, "Title:"));
    tmux.type("Sysop meeting");
    tmux.press("Enter");
    ASSERT_TRUE(shows(tmux, "Enter a blank line"));
    tmux.type("The meeting is on Friday.");
    tmux.press("Enter");
    tmux.type("Bring a modem.");
    tmux.press("Enter");
    tmux.press("Enter");
    ASSERT_TRUE(shows(tmux, "ORB Commands:"));
  }

  static bool same_cells(const Capture& a, const Capture& b) {
    if (a.cells.size() != b.cells.size()) return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
      const auto& x = a.cells[i];
      const auto& y = b.cells[i];
      if (x.glyph != y.glyph || x.fg != y.fg || x.bg != y.bg || x.bold != y.bold ||
          x.blink != y.blink || x.reverse != y.reverse)
        return false;
    }
    return a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col &&
           a.cursor_visible == b.cursor_visible;
  }

  Board board;
  const std::string old_plain = kMark + "    old plain header\r\n  old plain text\r\n";
  const std::string old_ansi =
      ansi_entry("December 1", "Old news", {"old ansi text"}) + kResetSeq + kCrLf;
};

TEST_F(OrbCallerView, VShowsTheNewEntryOnTopThenTabThePlainFileAndEscTheCommandMode) {
  board.write("news", old_plain);
  board.write("newsg", old_ansi);
  auto tmux = start();
  type_entry(*tmux);
  Capture before = tmux->capture();

  tmux->type("V");
  ASSERT_TRUE(shows(*tmux, "newsg after S")) << tmux->last().text(25);
  const Capture& shot = tmux->last();
  // The new entry's header on rows 1-3 in the run's colours, its text, then the old entry.
  const std::string line2 = "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa3 " +
                            today() + ":  Sysop meeting ";
  EXPECT_EQ(shot.text(2, 2, 23 + static_cast<int>(today().size())), line2);
  EXPECT_EQ(shot.at(1, 6).fg, kLightBlue);  // the frame's corner
  EXPECT_EQ(shot.at(2, 2).fg, kLightBlue);
  EXPECT_EQ(shot.at(2, 8).fg, kYellow);                                              // the date
  EXPECT_EQ(shot.at(2, 10 + static_cast<int>(today().size()) + 2).fg, kLightGreen);  // the title
  EXPECT_TRUE(shot.row_has(4, "The meeting is on Friday."));
  EXPECT_EQ(shot.at(4, 3).fg, kLightCyan);
  EXPECT_TRUE(shot.row_has(5, "Bring a modem."));
  EXPECT_TRUE(shot.row_has(7, "December 1:  Old news"));
  EXPECT_TRUE(shot.row_has(9, "old ansi text"));
  EXPECT_TRUE(shot.row_has(25, "Tab: news"));
  EXPECT_TRUE(shot.row_has(25, "Esc: leave"));
  // Nothing reached the news files.
  EXPECT_EQ(board.read("newsg"), "");

  tmux->press("Tab");
  ASSERT_TRUE(shows(*tmux, "news after S"));
  EXPECT_TRUE(tmux->last().row_has(2, today() + ":  Sysop meeting"));
  EXPECT_TRUE(tmux->last().row_has(4, "  The meeting is on Friday."));
  EXPECT_TRUE(tmux->last().row_has(6, "old plain header"));
  EXPECT_NE(tmux->last().at(4, 3).fg, kLightCyan);  // the plain file has no colours

  tmux->press("Escape");
  ASSERT_TRUE(tmux->wait_for([&](const Capture& c) { return same_cells(c, before); }))
      << tmux->last().text(25);

  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  std::vector<std::string> lines = {"The meeting is on Friday.", "Bring a modem."};
  EXPECT_EQ(board.read("news"), plain_entry(today(), "Sysop meeting", lines) + old_plain);
  EXPECT_EQ(board.read("newsg"), ansi_entry(today(), "Sysop meeting", lines) + old_ansi);
}

TEST_F(OrbCallerView, F1ShowsWhatOrbAddsAndTheKeyIsNotTyped) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type("T");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("ab");
  // The screen to come back to is the one with "ab" drawn.
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.row_has(3, "[ab"); }));
  Capture before = tmux->last();
  tmux->press("F1");
  ASSERT_TRUE(shows(*tmux, "What orb adds"));
  tmux->type("x");
  ASSERT_TRUE(tmux->wait_for([&](const Capture& c) { return same_cells(c, before); }));
  tmux->type("c");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  EXPECT_TRUE(tmux->last().row_has(3, "abc"));
  tmux->press("F1");
  ASSERT_TRUE(shows(*tmux, "What orb adds"));
  tmux->press("Escape");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("A");
  tmux->type("Y");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
}

TEST_F(OrbCallerView, OrbViewPagesAFileAndEndsWithQ) {
  std::string file;
  for (int i = 1; i <= 60; ++i) file += "\x1b[1;33mline " + std::to_string(i) + "\r\n";
  board.write("art.ans", file);
  auto tmux = start("view --file art.ans");
  ASSERT_TRUE(shows(*tmux, "art.ans"));
  EXPECT_TRUE(tmux->last().row_has(1, "line 1"));
  EXPECT_EQ(tmux->last().at(1, 1).fg, kYellow);
  tmux->press("PageDown");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.row_has(1, "line 25"); }));
  tmux->press("End");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.row_has(24, "line 60"); }));
  EXPECT_TRUE(tmux->last().row_has(25, "rows 37-60 of 60"));
  tmux->type("q");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  EXPECT_FALSE(board.exists("ORB-ID.LCK"));
  EXPECT_FALSE(board.exists("art.bak"));
}

}  // namespace
