// The real orb /D: under tmux at 80x25: an ANSI news file's entries listed in
// their own colours, one deleted, the file compared byte for byte.
#include <gtest/gtest.h>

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

class OrbSessionDeletion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start(const std::string& tail) {
    return e2e::start_orb(board.dir.path(), tail);
  }

  Board board;
};

TEST_F(OrbSessionDeletion, ListsAnsiEntriesInColourAndDeletesOne) {
  const std::string first = ansi_entry("December 1", "First", {"one"});
  const std::string second = ansi_entry("December 2", "Second", {"two"});
  const std::string closing = kResetSeq + kCrLf;
  board.write("newsg", "\x1b[2J\x1b[H\r\n" + first + second + closing);
  auto tmux = start("/D:NEWSG");
  ASSERT_TRUE(shows(*tmux, "2 Entries:  ESC to Exit")) << tmux->last().text(4);
  const Capture& shot = tmux->last();
  // ════╣ December 1:  First ╠ from column 7, after the header mark's blank.
  EXPECT_EQ(
      shot.text(7, 1, 30),
      "  1.  \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa3 December 1:  First");
  EXPECT_EQ(shot.at(7, 1).fg, kLightCyan);
  EXPECT_EQ(shot.at(7, 7).fg, kLightBlue);
  EXPECT_EQ(shot.at(7, 13).fg, kYellow);
  EXPECT_EQ(shot.at(7, 25).fg, kLightGreen);
  EXPECT_TRUE(shot.row_has(8, "December 2:  Second"));
  EXPECT_EQ(shot.text(9), std::string(80, ' '));
  // The file's clear-screen sequence never reached the terminal: the banner stands.
  EXPECT_TRUE(shot.row_has(1, "Entry Deletion"));
  EXPECT_TRUE(shot.row_has(5, "Entry # to Delete:"));

  tmux->type("1");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "1 Entries:  ESC to Exit")) << tmux->last().text(4);
  EXPECT_TRUE(tmux->last().row_has(7, "December 2:  Second"));
  tmux->press("Escape");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
  EXPECT_EQ(board.read("newsg"), "\x1b[2J\x1b[H\r\n" + second + closing);
  EXPECT_FALSE(board.exists("ORB-ID.WRK"));
}

}  // namespace
