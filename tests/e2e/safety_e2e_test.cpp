// The real orb killed outright (SIGKILL, as the OOM killer or a power cut
// would end it) at each point of a session, then run again and saved: every
// old entry must come through byte for byte. And two real orb processes on one
// board, in each order: the second is refused until the first has ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "control/board.h"
#include "e2e/tmux.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;

class OrbSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts orb in the board; its process id is written to name.pid.
  std::unique_ptr<TmuxSession> start(const std::string& name, const std::string& tail = "",
                                     const std::string& env = "") {
    std::ofstream script(board.path(name + ".sh"));
    script << "echo $$ > " << name << ".pid\n"
           << env << "'" << ORB_BINARY << "' " << tail
           << "\necho \"orb ended: $?\"\nexec sleep 60\n";
    script.close();
    return std::make_unique<TmuxSession>("sh " + name + ".sh", board.dir.path());
  }

  // The shell's pid is orb's parent; orb is the shell's only child.
  pid_t orb_pid(const std::string& name) { return e2e::child_of_shell(board.path(name + ".pid")); }

  // Kills orb outright and waits until it is gone.
  void kill_orb(const std::string& name) {
    pid_t pid = orb_pid(name);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    for (int i = 0; i < 500; ++i) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      if (!stat || line.find(") Z ") != std::string::npos) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "orb did not end";
  }

  // Types the title and lines, then the blank line that opens the command mode.
  static void type_entry(TmuxSession& tmux, const std::string& title,
                         const std::vector<std::string>& lines) {
    ASSERT_TRUE(shows(tmux, "Title:"));
    tmux.type(title);
    tmux.press("Enter");
    ASSERT_TRUE(shows(tmux, "Enter a blank line"));
    for (const std::string& line : lines) {
      tmux.type(line);
      tmux.press("Enter");
    }
  }

  Board board;
};

struct KillPoint {
  const char* name;
  const char* hold;      // ORB_TEST_HOLD for the first run
  bool typed;            // the first run had typed lines by then
  const char* expected;  // the start-up line of the next run
};

// Killed during the backup copies, while typing, in the command mode and in
// the middle of a save of news files of a few megabytes: the next run puts the
// old entries back, names the lost text, merges it, and saves on top.
TEST_F(OrbSafety, KilledAtAnyPointTheNextRunSavesOnTopOfEveryOldEntry) {
  const std::string old_plain = old_entries(3 << 20, false);
  const std::string old_ansi = old_entries(3 << 20, true);
  const KillPoint points[] = {
      {"backup copies", "backup", false, " cut off before it changed the news files."},
      // Without a hold: killed the moment the first backup appears, mid-copy or just after.
      {"first backup appears", "", false, " cut off before it changed the news files."},
      {"typing", "", true, " cut off: old news put back, its text in ORB-OLD.TXT."},
      {"command mode", "", true, " cut off: old news put back, its text in ORB-OLD.TXT."},
      {"save", "save", true, " cut off: old news put back, its text in ORB-OLD.TXT."},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.name);
    board.write("news", old_plain);
    board.write("newsg", old_ansi);
    for (const char* stale : {"news.bak", "newsg.bak", control::kRecoveredName})
      std::remove(board.path(stale).c_str());
    board.write("newsg.bak", "an older backup, half written");
    {
      std::string env = *point.hold ? "ORB_TEST_HOLD=" + std::string(point.hold) + " " : "";
      auto first = start("first", "", env);
      std::string name = point.name;
      if (name == "first backup appears") {
        for (int i = 0; i < 5000 && !board.exists("news.bak"); ++i)
          std::this_thread::sleep_for(std::chrono::microseconds(200));
      } else if (name == "backup copies") {
        ASSERT_TRUE(shows(*first, "ORB"));
        for (int i = 0; i < 500 && !(board.exists("news.bak") &&
                                     board.read("news.bak").size() == old_plain.size());
             ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        type_entry(*first, "Lost title", {"Lost line one", "Lost line two"});
        if (name == "typing") {
          first->type("half a line");
          ASSERT_TRUE(shows(*first, "half a line"));
        } else {
          first->press("Enter");
          ASSERT_TRUE(shows(*first, "ORB Commands:"));
          if (name == "save") {
            first->type("S");
            ASSERT_TRUE(shows(*first, "Saving, please wait..."));
          }
        }
      }
      kill_orb("first");
    }
    EXPECT_TRUE(board.exists(control::kLockName));

    auto next = start("next");
    ASSERT_TRUE(shows(*next, point.expected)) << next->last().text(3);
    std::vector<std::string> lines = {"Kept line"};
    type_entry(*next, "Saved title", lines);
    next->press("Enter");
    ASSERT_TRUE(shows(*next, "ORB Commands:"));
    if (point.typed) {
      next->type("M");
      ASSERT_TRUE(shows(*next, "File to merge into text:"));
      next->type(control::kRecoveredName);
      next->press("Enter");
      next->type("1");
      next->press("Enter");
      ASSERT_TRUE(shows(*next, "Lost line two"));
      lines = {"Lost title", "Lost line one", "Lost line two", "Kept line"};
    }
    next->type("S");
    ASSERT_TRUE(shows(*next, "orb ended: 0"));
    EXPECT_TRUE(board.read("news") ==
                plain_entry(today(), "Saved title", lines) + from_first_entry(old_plain));
    EXPECT_TRUE(board.read("newsg") ==
                ansi_entry(today(), "Saved title", lines) + from_first_entry(old_ansi));
    EXPECT_FALSE(board.exists(control::kLockName));
    EXPECT_FALSE(board.exists(control::kRecoveryName));
  }
}

// A terminate signal while typing: the originals are put back, the board let
// go, and the typed lines written whole for the next run to name.
TEST_F(OrbSafety, TerminatedWhileTypingKeepsTheText) {
  const std::string old_plain = old_entries(256 << 10, false);
  board.write("news", old_plain);
  auto tmux = start("first");
  type_entry(*tmux, "Title", {"Line one", "Line two"});
  ASSERT_TRUE(shows(*tmux, " 3 ["));
  ASSERT_EQ(::kill(orb_pid("first"), SIGTERM), 0);
  ASSERT_TRUE(shows(*tmux, "orb ended: 143"));
  EXPECT_TRUE(board.read("news") == old_plain);
  EXPECT_FALSE(board.exists(control::kLockName));
  EXPECT_EQ(board.read(control::kRecoveryName), "Title\r\nLine one\r\nLine two\r\n");
  auto next = start("next");
  ASSERT_TRUE(shows(*next, "The text of a session that was cut off is in ORB-OLD.TXT."));
}

struct Pair {
  const char* first;   // command tail of the session that holds the board
  const char* second;  // the one that comes while it runs
};

// Two orb processes on one board: the second is refused with status 5 and
// touches nothing; once the first has ended, the second runs and both
// sessions' work stands above every old entry.
TEST_F(OrbSafety, TwoSessionsOnOneBoardTakeTurns) {
  const std::string old_plain = old_entries(64 << 10, false);
  const Pair pairs[] = {{"", ""}, {"", "/D:NEWS"}, {"/D:NEWS", ""}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(std::string(pair.first) + " then " + pair.second);
    board.write("news", old_plain);
    board.write("newsg", "");
    auto first = start("first", pair.first);
    bool first_edits = !*pair.first;
    if (first_edits)
      type_entry(*first, "First title", {"First text"});
    else
      ASSERT_TRUE(shows(*first, "Entries:  ESC to Exit"));

    auto refused = start("second", pair.second);
    ASSERT_TRUE(shows(*refused, "orb ended: 5"));
    EXPECT_TRUE(refused->last().row_has(3, "This board is in use since"));
    EXPECT_TRUE(
        refused->last().row_has(4, first_edits ? "(orb, process" : "(orb /D:NEWS, process"));
    EXPECT_EQ(board.read("news"), first_edits ? "" : old_plain);

    std::string expected = from_first_entry(old_plain);
    if (first_edits) {
      first->press("Enter");
      ASSERT_TRUE(shows(*first, "ORB Commands:"));
      first->type("S");
      expected = plain_entry(today(), "First title", {"First text"}) + expected;
    } else {
      first->press("Escape");
    }
    ASSERT_TRUE(shows(*first, "orb ended: 0"));

    auto second = start("again", pair.second);
    if (*pair.second) {
      ASSERT_TRUE(shows(*second, "Entries:  ESC to Exit"));
      second->press("Escape");
    } else {
      type_entry(*second, "Second title", {"Second text"});
      second->press("Enter");
      ASSERT_TRUE(shows(*second, "ORB Commands:"));
      second->type("S");
      expected = plain_entry(today(), "Second title", {"Second text"}) + expected;
    }
    ASSERT_TRUE(shows(*second, "orb ended: 0"));
    // Each editor's entry on top of the one before, every old entry below.
    EXPECT_TRUE(board.read("news") == expected);
    EXPECT_FALSE(board.exists(control::kLockName));
  }
}

// The board on a small tmpfs of its own, mounted over the board's folder and
// taken away before the folder is.
class OrbOnASmallDisk : public OrbSafety {
 protected:
  void SetUp() override {
    OrbSafety::SetUp();
    if (IsSkipped()) return;
    if (::mount("tmpfs", board.dir.path().c_str(), "tmpfs", 0, "size=512k") != 0)
      GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(board.dir.path().c_str(), MNT_DETACH);
  }

  // Writes a file until the disk is full.
  void fill_the_disk() {
    int fd = ::open(board.path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }

  bool mounted_ = false;
};

// The real orb on a disk that fills during the save, with the plain news file
// reached through a symbolic link: the link's file takes its backup back by a
// rename, which needs no room, the ANSI file is put back too, and the board is
// free again.
TEST_F(OrbOnASmallDisk, FullDiskThroughALinkIsPutBackByARename) {
  const std::string old_plain = old_entries(64 << 10, false);
  const std::string old_ansi = old_entries(64 << 10, true);
  std::filesystem::create_directory(board.path("shared"));
  board.write("shared/news", old_plain);
  std::filesystem::create_symlink("shared/news", board.path("news"));
  board.write("newsg", old_ansi);
  auto tmux = start("first");
  type_entry(*tmux, "Title", {"Line one"});
  tmux->press("Enter");
  ASSERT_TRUE(shows(*tmux, "ORB Commands:"));
  fill_the_disk();
  tmux->type("S");
  ASSERT_TRUE(shows(*tmux, "orb ended: 1"));
  EXPECT_NE(tmux->last().find_row("Error # 61"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(board.path("news")));
  EXPECT_TRUE(board.read("shared/news") == old_plain);
  EXPECT_TRUE(board.read("newsg") == old_ansi);
  EXPECT_FALSE(board.exists("news.bak"));
  EXPECT_FALSE(board.exists("newsg.bak"));
  EXPECT_FALSE(board.exists(control::kLockName));
}

}  // namespace
