// The hot keys in the real orb under tmux at 80x25: Home shows the help page
// and a key brings the editor back; Alt-Q runs a shell and EXIT returns; F10
// opens the colour setup and ESC leaves it.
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

// SGR colour numbers as tmux reports them.
constexpr int kYellow = 93, kBlueBg = 44;

class OrbSessionHotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start() {
    return e2e::start_orb(board.dir.path(), "", "SHELL=/bin/sh ");
  }

  // The editing screen with "abx" typed on line 1.
  static bool editing(TmuxSession& tmux) {
    return tmux.wait_for([](const Capture& c) {
      return c.row_has(2, "Enter a blank line") && c.text(3, 1, 7) == " 1 [abx";
    });
  }

  Board board;
};

TEST_F(OrbSessionHotKeys, HomeShowsTheHelpPageAndAKeyTypesOn) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("ab");
  // " 1 [" fills columns 1 to 4, so the first typed letters land in columns 5 and 6.
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.text(3, 5, 2) == "ab"; }));
  tmux->press("Home");
  // Taking the version from session::kVersion keeps this title check in step with the binary's
  // version.
  ASSERT_TRUE(shows(*tmux, "Orbwrite v" + std::string(session::kVersion) + "  -  Help Screen"))
      << tmux->last().text(1);
  const Capture& help = tmux->last();
  // The frame's corners sit in the first and last cells of the 80x25 screen.
  EXPECT_EQ(help.text(1, 1, 1), "\xe2\x95\x94");    // ╔
  EXPECT_EQ(help.text(25, 80, 1), "\xe2\x95\x9d");  // ╝
  EXPECT_TRUE(help.row_has(24, "Hit any key to return to ORB"));
  EXPECT_EQ(help.at(3, 22).fg, kYellow);
  EXPECT_EQ(help.at(3, 22).bg, kBlueBg);
  EXPECT_EQ(help.at(10, 40).bg, kBlueBg);

  // The key that closes the help page is also typed into the text, so editing() needs it as the
  // "x" of "abx".
  tmux->type("x");
  ASSERT_TRUE(editing(*tmux)) << tmux->last().text(3);
  // find_row gives 0 when no row holds the text.
  EXPECT_EQ(tmux->last().find_row("Help Screen"), 0);
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  // The saved plain file holds the typed line after two blanks and ends it with CR LF.
  EXPECT_NE(board.read("news").find("  abx\r\n"), std::string::npos);
}

TEST_F(OrbSessionHotKeys, ShellAndColourSetupGiveTheEditorBack) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("abx");
  ASSERT_TRUE(editing(*tmux));

  // "M-q" is tmux's name for Alt-Q.
  tmux->press("M-q");
  ASSERT_TRUE(shows(*tmux, "ORB DOS Shell - \"EXIT\" to return.")) << tmux->last().text(1);
  tmux->type("exit");
  tmux->press("Enter");
  ASSERT_TRUE(editing(*tmux)) << tmux->last().text(1);

  tmux->press("F10");
  ASSERT_TRUE(shows(*tmux, "to redefine LINE colors")) << tmux->last().text(1);
  EXPECT_TRUE(tmux->last().row_has(2, "This is my title!"));
  tmux->press("Escape");
  ASSERT_TRUE(editing(*tmux)) << tmux->last().text(1);
  EXPECT_EQ(tmux->last().find_row("to redefine"), 0);
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
}

}  // namespace
