// The real orb under tmux with named pipes where files belong: a news file
// that is a pipe ends the run at once with the pipe's name on the screen, and
// a pipe named as the merge file is told and the entry saved; nothing waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

class PipeSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_EQ(::mkfifo(board.path("pipe").c_str(), 0600), 0);
  }

  std::unique_ptr<TmuxSession> start(const std::string& args = "") {
    return e2e::start_orb(board.dir.path(), args);
  }

  Board board;
};

TEST_F(PipeSession, NewsFileThatIsAPipeEndsTheRunAtOnce) {
  board.write("ORB.CFG", "1,PIPE,0\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  board.write("newsg", kMark + "old entry\r\n" + kResetSeq + "\r\n");
  auto tmux = start();
  EXPECT_TRUE(shows(*tmux, "PIPE is a named pipe, not a regular file."));
  EXPECT_TRUE(shows(*tmux, "orb ended: 6"));
  EXPECT_EQ(board.read("newsg"), kMark + "old entry\r\n" + kResetSeq + "\r\n");
  EXPECT_FALSE(board.exists("newsg.bak"));
}

TEST_F(PipeSession, DeletionOfAPipeEndsTheRunAtOnce) {
  auto tmux = start("/D:pipe");
  EXPECT_TRUE(
      shows(*tmux, "PIPE is a named pipe, not a regular file!"));  // the tail is upper-cased
  EXPECT_TRUE(shows(*tmux, "orb ended: 6"));
}

TEST_F(PipeSession, MergeOfAPipeKeepsTheEntry) {
  auto tmux = start();
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type("Title");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("Kept line");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("M");
  ASSERT_TRUE(shows(*tmux, "File to merge into text:"));
  tmux->type("pipe");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "pipe: a named pipe, not a file!  Hit a key..."));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  EXPECT_NE(board.read("news").find("Kept line"), std::string::npos);
}

}  // namespace
