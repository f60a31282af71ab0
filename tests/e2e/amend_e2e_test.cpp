// The real orb amend in tmux at 80x25: an entry mended in place matches, byte
// for byte, the same entry typed right at that place; and an amend killed in
// the middle of its save is put back by the next run.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "e2e/tmux.h"
#include "support/board.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using testing_support::Board;

// Runs orb with the arguments in the board; the shell that runs it writes its
// own process id to run.pid and says how orb ended.
std::unique_ptr<TmuxSession> start(Board& board, const std::string& args,
                                   const std::string& env = "") {
  std::ofstream script(board.path("run.sh"));
  script << "echo $$ > run.pid\n"
         << env << "'" << ORB_BINARY << "' " << args << "\necho \"orb ended: $?\"\nexec sleep 60\n";
  script.close();
  std::remove(board.path("run.pid").c_str());
  return std::make_unique<TmuxSession>("sh run.sh", board.dir.path());
}

// orb is the only child of the shell that runs it.
pid_t orb_pid(Board& board) { return e2e::child_of_shell(board.path("run.pid")); }

// True once the process has ended (gone, or a zombie of its shell).
bool gone(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    if (!stat || line.find(") Z ") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A new entry typed and saved by the real program.
void post(Board& board, const std::string& title, const std::vector<std::string>& lines) {
  auto tmux = start(board, "");
  ASSERT_TRUE(shows(*tmux, "Title:"));
  tmux->type(title);
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  for (const std::string& line : lines) {
    tmux->type(line);
    tmux->press("Enter");
  }
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0"));
}

void post_three(Board& board, const std::string& title, const std::vector<std::string>& lines) {
  post(board, "Oldest", {"first news"});
  post(board, title, lines);
  post(board, "Newest", {"third news"});
}

class AmendE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Entry 2 posted with a typo in its title and in a line, mended in the title
// field and with D and I, and saved: both files as if typed right at first.
TEST_F(AmendE2e, MendedEntryEqualsTheEntryTypedRight) {
  Board right, mended;
  post_three(right, "Meeting tonight", {"We meet at eight.", "Bring a friend."});
  post_three(mended, "Meting tonight", {"We meat at eight.", "Bring a friend."});
  auto tmux = start(mended, "amend 2");
  ASSERT_TRUE(shows(*tmux, "Title:Meting tonight"));
  for (int i = 0; i < 12; ++i) tmux->press("BSpace");  // back to "Me"
  tmux->type("eting tonight");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, " 1 [We meat at eight."));
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("D1");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Delete this line?"));
  tmux->type("Y");
  ASSERT_TRUE(shows(*tmux, " 1 [Bring a friend."));
  tmux->type("I1");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "Enter a blank line"));
  tmux->type("We meet at eight.");
  tmux->press("Enter");
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, " 1 [We meet at eight."));
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 0")) << tmux->last().text(3);
  EXPECT_TRUE(mended.read("news") == right.read("news"));
  EXPECT_TRUE(mended.read("newsg") == right.read("newsg"));
}

// Killed outright (SIGKILL) in the middle of an amend's save: the next run of
// orb puts the old files back, and every entry is as it was before the amend;
// the amended text is kept aside.
TEST_F(AmendE2e, KilledInTheSaveTheNextRunPutsEveryEntryBack) {
  Board board;
  post_three(board, "Middle", {"second news"});
  const std::string plain = board.read("news"), ansi = board.read("newsg");
  {
    auto tmux = start(board, "amend 2", "ORB_TEST_HOLD=save ");
    ASSERT_TRUE(shows(*tmux, "Title:Middle"));
    tmux->type(" changed");
    tmux->press("Enter");
    ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
    tmux->type("S");
    // Held after the ANSI file, before the plain one.
    ASSERT_TRUE(shows(*tmux, "Saving, please wait..."));
    pid_t pid = orb_pid(board);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    // The terminal is left as orb had set it: wait for the process to go.
    ASSERT_TRUE(gone(pid));
  }
  EXPECT_FALSE(board.read("news") == plain);  // emptied, not yet written
  auto next = start(board, "");
  ASSERT_TRUE(shows(*next, "old news put back")) << next->last().text(3);
  ASSERT_TRUE(shows(*next, "Title:"));
  next->press("Enter");
  next->press("Enter");
  ASSERT_TRUE(shows(*next, "ORB Commands:"));
  next->type("AY");
  ASSERT_TRUE(shows(*next, "orb ended: 0"));
  EXPECT_TRUE(board.read("news") == plain);
  EXPECT_TRUE(board.read("newsg") == ansi);
  EXPECT_EQ(board.read("ORB-OLD.TXT"), "Middle changed\r\nsecond news\r\n");
}

}  // namespace
