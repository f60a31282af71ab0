// The real orb under tmux against a terminal left in other modes: a command
// shell that switches on line drawing, a scroll region, insert mode, mouse
// reports, application cursor keys and the alternate screen gives back an
// exact screen; a bracketed paste is typed text, saved byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "e2e/tmux.h"
#include "session/version.h"
#include "support/board.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using testing_support::Board;

// The modes a careless program leaves behind: G0 line drawing, scroll region
// rows 5-10, insert mode, application cursor keys, mouse reports, the alternate screen.
const char kModes[] = "\\033(0\\033[5;10r\\033[4h\\033[?1h\\033[?1000h\\033[?1049h";

class OrbTerminalModes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // orb with a SHELL that prints the modes and exits; before orb the
  // terminal is put in the same modes.
  std::unique_ptr<TmuxSession> start() {
    std::ofstream shell(board.path("modes.sh"));
    shell << "#!/bin/sh\nprintf '" << kModes << "'\nexit 0\n";
    shell.close();
    std::ofstream script(board.path("run.sh"));
    script << "chmod +x modes.sh\nprintf '" << kModes << "'\n"
           << "SHELL=\"$PWD/modes.sh\" '" << ORB_BINARY << "'\necho \"orb ended: $?\"\n"
           << "exec sleep 60\n";
    script.close();
    return std::make_unique<TmuxSession>("sh run.sh", board.dir.path());
  }

  Board board;
};

std::string dump(const Capture& shot) {
  std::string out = "\nthe terminal showed:\n";
  for (int row = 1; row <= shot.rows; ++row) out += shot.text(row) + "|\n";
  return out + "cursor at " + std::to_string(shot.cursor_row) + "," +
         std::to_string(shot.cursor_col) + "\n";
}

void expect_same_screen(const Capture& before, const Capture& after) {
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(after.text(row), before.text(row)) << "row " << row << dump(after);
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(after.at(row, col).fg, before.at(row, col).fg) << row << "," << col;
      EXPECT_EQ(after.at(row, col).bg, before.at(row, col).bg) << row << "," << col;
    }
  }
  EXPECT_EQ(after.cursor_row, before.cursor_row);
  EXPECT_EQ(after.cursor_col, before.cursor_col);
}

TEST_F(OrbTerminalModes, ScreenIsExactAfterAShellThatLeftOtherModes) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:")) << dump(tmux->last());
  EXPECT_TRUE(tmux->last().row_has(1, "ORB v" + std::string(session::kVersion)))
      << dump(tmux->last());
  tmux->press("Enter");
  tmux->type("abx");
  // The cursor stands after the x once orb's whole frame has arrived.
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.row_has(2, "Enter a blank line") && c.text(3, 1, 7) == " 1 [abx" &&
           c.cursor_row == 3 && c.cursor_col == 8;
  })) << dump(tmux->last());
  Capture before = tmux->last();

  tmux->press("M-q");
  ASSERT_TRUE(tmux->wait_for([&](const Capture& c) {
    return c.text(3, 1, 7) == " 1 [abx" && c.row_has(25, "ORB Text Check") &&
           c.cursor_col == before.cursor_col;
  })) << dump(tmux->last());
  expect_same_screen(before, tmux->last());

  // Typing goes on in replace mode; a mouse report the terminal still sends
  // types nothing.
  tmux->send_bytes("\x1b[M !!");
  tmux->type("yz");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.text(3, 1, 9) == " 1 [abxyz"; }))
      << dump(tmux->last());
  EXPECT_EQ(tmux->last().text(3, 79, 2), "] ");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0")) << dump(tmux->last());
  EXPECT_NE(board.read("news").find("  abxyz\r\n"), std::string::npos);
}

TEST_F(OrbTerminalModes, PastedParagraphsAreSavedAsTypedText) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type("Meeting");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->paste("Sysop meeting on Friday.\nBring your own disks.\n\nSnacks are on the board.\n");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.text(6, 1, 28) == " 4 [Snacks are on the board." && c.text(7, 1, 4) == " 5 [";
  })) << dump(tmux->last());
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0")) << dump(tmux->last());
  std::string news = board.read("news");
  EXPECT_NE(news.find("Meeting \xCC"), std::string::npos);
  EXPECT_NE(news.find("\xBC\r\n  Sysop meeting on Friday.\r\n  Bring your own disks.\r\n  \r\n"
                      "  Snacks are on the board.\r\n"),
            std::string::npos)
      << news;
}

// On a monochrome terminal the help page, white on white on the PC, reads in
// reverse video and does not blink.
TEST_F(OrbTerminalModes, MonochromeHelpPageReadsInReverseVideo) {
  std::ofstream script(board.path("run.sh"));
  script << "TERM=vt100 '" << ORB_BINARY << "'\nexec sleep 60\n";
  script.close();
  TmuxSession tmux("sh run.sh", board.dir.path());
  ASSERT_TRUE(shows(tmux, "Title:"));
  tmux.press("Enter");
  ASSERT_TRUE(shows(tmux, "Enter a blank line"));
  tmux.press("Home");
  ASSERT_TRUE(shows(tmux, "Help Screen")) << dump(tmux.last());
  const Capture& help = tmux.last();
  int row = help.find_row("Help Screen");
  for (int col = 3; col <= 78; ++col) {
    EXPECT_TRUE(help.at(row, col).reverse) << col;
    EXPECT_FALSE(help.at(row, col).blink) << col;
    EXPECT_TRUE(help.at(10, col).reverse) << col;
    EXPECT_FALSE(help.at(10, col).blink) << col;
  }
}

}  // namespace
