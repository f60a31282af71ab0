// The real orb under tmux: every way it ends and the status it ends with, the
// command line answered in a real terminal, and the size message's way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "e2e/tmux.h"
#include "session/version.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;

const std::string kOldPlain = kMark + "old entry\r\n  old text\r\n";
const std::string kOldAnsi = kMark + "old ansi entry\r\n" + kResetSeq + "\r\n";

std::string dump(const Capture& shot) {
  std::string out = "\nthe terminal showed:\n";
  for (int row = 1; row <= shot.rows; ++row) out += shot.text(row) + "|\n";
  return out;
}

class OrbEndings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    board.write("news", kOldPlain);
    board.write("newsg", kOldAnsi);
  }

  std::unique_ptr<TmuxSession> start(const std::string& args = "", int rows = 25) {
    return e2e::start_orb(board.dir.path(), args, "", rows);
  }

  void expect_files_as_they_were() {
    EXPECT_EQ(board.read("news"), kOldPlain);
    EXPECT_EQ(board.read("newsg"), kOldAnsi);
    EXPECT_FALSE(board.exists("news.bak"));
    EXPECT_FALSE(board.exists("newsg.bak"));
  }

  Board board;
};

TEST_F(OrbEndings, CtrlCWhileTypingAsksAndYesEndsWithZero) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type("Title");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("half");
  tmux->press("C-c");
  ASSERT_TRUE(shows(*tmux, "Abort News Edit Session?  (Y/N):")) << dump(tmux->last());
  tmux->type("n");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.row_has(2, "Enter a blank line") && c.cursor_row == 3 && c.cursor_col == 9;
  })) << dump(tmux->last());
  EXPECT_EQ(tmux->last().text(3, 1, 9), " 1 [half ");
  tmux->press("C-d");
  tmux->press("C-c");
  ASSERT_TRUE(shows(*tmux, "Abort News Edit Session?  (Y/N):")) << dump(tmux->last());
  tmux->type("y");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0")) << dump(tmux->last());
  expect_files_as_they_were();
}

TEST_F(OrbEndings, CtrlCInTheCommandModeEndsWithZero) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->press("C-c");
  ASSERT_TRUE(shows(*tmux, "Abort News Edit Session?  (Y/N):")) << dump(tmux->last());
  tmux->type("Y");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0")) << dump(tmux->last());
  expect_files_as_they_were();
}

// Endings that come before any key: each with its own status, the news files
// untouched.
TEST_F(OrbEndings, ErrorEndingsAndTheCommandLine) {
  struct Row {
    std::string args, cfg, shown, status;
  };
  const Row rows[] = {
      {"", "2,NEWS,0\r\n", "Configuration File Error!", "orb ended: 3"},
      {"/D:nothing", "", "NOTHING Does Not Exist!", "orb ended: 4"},
      {"-d nothing", "", "NOTHING Does Not Exist!", "orb ended: 4"},
      {"--help", "", "Usage: orb", "orb ended: 0"},
      {"--version", "", "orb " + std::string(session::kVersion), "orb ended: 0"},
      {"-q", "", "orb: unknown option -q", "orb ended: 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    if (!row.cfg.empty()) board.write("ORB.CFG", row.cfg);
    auto tmux = start(row.args);
    ASSERT_TRUE(shows(*tmux, row.status)) << dump(tmux->last());
    EXPECT_NE(tmux->last().find_row(row.shown), 0) << dump(tmux->last());
    EXPECT_EQ(board.read("news"), kOldPlain);
    EXPECT_EQ(board.read("newsg"), kOldAnsi);
    EXPECT_FALSE(board.exists("news.bak"));
    std::filesystem::remove(board.path("ORB.CFG"));
  }
}

// A terminal that stays too small (tmux does not grow on request): the message
// says how to leave, and Ctrl-C there ends orb as an interrupt does, with the
// news files put back once they were opened.
TEST_F(OrbEndings, CtrlCAtTheSizeMessage) {
  for (bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "while typing" : "at start-up");
    auto tmux = start("", opened ? 25 : 24);
    if (opened) {
      ASSERT_TRUE(shows(*tmux, "Title:"));
      tmux->press("Enter");
      tmux->type("lost text");
      ASSERT_TRUE(shows(*tmux, "lost text"));
      tmux->resize(80, 24);
    }
    ASSERT_TRUE(shows(*tmux, "press Ctrl-C to leave orb")) << dump(tmux->last());
    EXPECT_NE(tmux->last().find_row("This one is 80x24."), 0);
    tmux->type("abc");
    tmux->press("C-c");
    ASSERT_TRUE(shows(*tmux, "orb ended: 130")) << dump(tmux->last());
    EXPECT_EQ(board.read("news"), kOldPlain);
    EXPECT_EQ(board.read("newsg"), kOldAnsi);
    EXPECT_EQ(board.exists("news.bak"), !opened) << "the backups stay only when unused";
  }
}

// The deletion tool at the size message: Ctrl-C ends it, its work copy gone.
TEST_F(OrbEndings, CtrlCAtTheSizeMessageOfTheDeletionTool) {
  auto tmux = start("-d news", 24);
  ASSERT_TRUE(shows(*tmux, "press Ctrl-C to leave orb")) << dump(tmux->last());
  tmux->press("C-c");
  ASSERT_TRUE(shows(*tmux, "orb ended: 130")) << dump(tmux->last());
  EXPECT_EQ(board.read("news"), kOldPlain);
  EXPECT_FALSE(board.exists("ORB-ID.WRK"));
}

// Y after Ctrl-C while typing leaves the terminal showing what A then Y
// leaves: the banner on rows 1 and 2, nothing of the typing screen, no scroll.
// The Ctrl-C run starts without an ANSI news file, and leaves none.
TEST_F(OrbEndings, CtrlCYesWhileTypingEndsAsAYesDoes) {
  auto ending = [this](bool ctrl_c) {
    auto tmux = start();
    EXPECT_TRUE(shows(*tmux, "Title:"));
    tmux->type("Title");
    tmux->press("Enter");
    EXPECT_TRUE(shows(*tmux, "Enter a blank line"));
    tmux->type("half");
    if (ctrl_c) {
      tmux->press("C-c");
    } else {
      tmux->press("Enter");
      tmux->press("Enter");
      EXPECT_TRUE(shows(*tmux, "ORB Commands:"));
      tmux->type("a");
    }
    EXPECT_TRUE(shows(*tmux, "Abort News Edit Session?  (Y/N):")) << dump(tmux->last());
    tmux->type("y");
    EXPECT_TRUE(shows(*tmux, "orb ended: 0")) << dump(tmux->last());
    EXPECT_EQ(board.read("news"), kOldPlain);
    EXPECT_FALSE(board.exists("news.bak"));
    EXPECT_FALSE(board.exists("newsg.bak"));
    return tmux->last();
  };
  Capture a_yes = ending(false);
  EXPECT_EQ(board.read("newsg"), kOldAnsi);
  std::remove(board.path("newsg").c_str());
  Capture ctrl_c_yes = ending(true);
  EXPECT_FALSE(board.exists("newsg"));
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(ctrl_c_yes.text(row), a_yes.text(row)) << "row " << row << dump(ctrl_c_yes);
}

}  // namespace
