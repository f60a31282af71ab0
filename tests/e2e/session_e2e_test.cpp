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

namespace {

using e2e::Capture;
using e2e::TmuxSession;
using namespace testing_support;

class OrbSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start() {
    std::ofstream script(board.path("run.sh"));
    script << "'" << ORB_BINARY << "'\necho \"orb ended: $?\"\nexec sleep 60\n";
    script.close();
    return std::make_unique<TmuxSession>("sh run.sh", board.dir.path());
  }

  static std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return entry_date(local.tm_mon + 1, local.tm_mday);
  }

  // Waits for the text anywhere on the screen.
  static bool shows(TmuxSession& tmux, const std::string& text) {
    return tmux.wait_for([&](const Capture& c) { return c.find_row(text) != 0; });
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
  EXPECT_EQ(board.read("newsg"), "");
  EXPECT_FALSE(board.exists("news.bak"));
  EXPECT_FALSE(board.exists("newsg.bak"));
}

}  // namespace
