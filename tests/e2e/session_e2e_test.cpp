// The real orb under tmux at 80x25 in a fresh folder: an entry typed, saved
// with S and compared byte for byte; an abort that finds the files as they were.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "e2e/tmux.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;

class OrbSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start(const std::string& env = "") {
    return e2e::start_orb(board.dir.path(), "", env);
  }

  Board board;
};

TEST_F(OrbSession, TypedEntrySavedOnTopOfBothFiles) {
  const std::string old_plain = kMark + "old entry\r\n  old text\r\n";
  const std::string old_ansi = kMark + "old ansi entry\r\n" + kResetSeq + "\r\n";
  board.write("news", old_plain);
  board.write("newsg", old_ansi);
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type("Sysop meeting");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("The meeting is on Friday at eight.");
  tmux->press("Enter");
  tmux->type("Bring your own modem.");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));

  std::vector<std::string> lines = {"The meeting is on Friday at eight.", "Bring your own modem."};
  EXPECT_EQ(board.read("news"), plain_entry(today(), "Sysop meeting", lines) + old_plain);
  EXPECT_EQ(board.read("newsg"), ansi_entry(today(), "Sysop meeting", lines) + old_ansi);
  EXPECT_EQ(board.read("news.bak"), old_plain);
  EXPECT_EQ(board.read("newsg.bak"), old_ansi);
}

TEST_F(OrbSession, AbortFindsTheFilesAsTheyWere) {
  const std::string old_plain = kMark + "old entry\r\n  old text\r\n";
  board.write("news", old_plain);
  board.set_mtime("news", 1000000000LL * 1500000000);
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->press("Enter");
  tmux->type("A line that will not be kept");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("a");
  ASSERT_TRUE(shows(*tmux, "Abort News Edit Session?  (Y/N):"));
  tmux->type("y");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  EXPECT_EQ(board.read("news"), old_plain);
  EXPECT_EQ(board.mtime("news"), 1000000000LL * 1500000000);
  EXPECT_FALSE(board.exists("newsg"));  // there was none before the run
  EXPECT_FALSE(board.exists("news.bak"));
  EXPECT_FALSE(board.exists("newsg.bak"));
}

// SGR colour numbers as tmux reports them.
constexpr int kBlackFg = 30, kLightCyan = 96, kWhite = 97, kYellow = 93, kBlackBg = 40, kRedBg = 41;

TEST_F(OrbSession, EditingScreenGlyphsAndColours) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  // Control characters typed into a line show as their code page 437 pictures:
  // Ctrl-A a smiley, Esc a left arrow.
  tmux->type("Hi");
  tmux->press("C-a");
  tmux->press("Escape");
  // A key right after Esc would make it Alt and that key: wait for the Esc.
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.text(3, 5, 4) == "Hi\xe2\x98\xba\xe2\x86\x90";
  })) << tmux->last().text(3);
  tmux->type("x");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.text(3, 5, 5) == "Hi\xe2\x98\xba\xe2\x86\x90x";  // Hi☺←x
  })) << tmux->last().text(3);
  const Capture& shot = tmux->last();
  EXPECT_EQ(shot.text(3, 1, 4), " 1 [");
  EXPECT_EQ(shot.at(3, 2).fg, kLightCyan);
  EXPECT_EQ(shot.at(3, 2).bg, kBlackBg);
  EXPECT_EQ(shot.at(3, 4).fg, kWhite);
  EXPECT_EQ(shot.text(3, 79, 1), "]");
  EXPECT_EQ(shot.at(3, 79).fg, kWhite);
  // Row 25: the counts bar in black on red, the numbers in yellow on red.
  EXPECT_TRUE(shot.row_has(25, "ORB Text Check:     0 of 99 Lines Used  -  99 Lines Free"));
  EXPECT_EQ(shot.at(25, 13).fg, kBlackFg);
  EXPECT_EQ(shot.at(25, 13).bg, kRedBg);
  EXPECT_EQ(shot.at(25, 33).fg, kYellow);
  EXPECT_EQ(shot.at(25, 33).bg, kRedBg);
}

TEST_F(OrbSession, NoColorGivesTheMonochromeDisplay) {
  auto tmux = start("NO_COLOR=1 ");
  ASSERT_TRUE(shows(*tmux, "Title:"));
  const Capture& shot = tmux->last();
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(shot.at(1, col).fg, -1) << col;
    EXPECT_EQ(shot.at(1, col).bg, -1) << col;
  }
  EXPECT_TRUE(shot.at(1, 1).reverse);  // a bar on a coloured background shows reversed
}

}  // namespace
