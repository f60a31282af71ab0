// One session per board, whole runs on the virtual host: a live lock refused,
// a session cut off (its process gone, the machine started again, its pid
// reused) put back before the next run, the typed entry kept and merged, the
// deletion tool locked out, and the failures that must leave the board to the
// next run rather than lose it.
#include "control/board.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "control/startup.h"
#include "platform/error.h"
#include "platform/files/board_lock.h"
#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const std::string kDec11 = entry_date(12, 11);
const std::string kOldPlain = "Board news\r\n" + kMark + "old header 1\r\n  old text\r\n" + kMark +
                              "old header 2\r\n  more text\r\n";
const std::string kOldAnsi = kMark + "old ansi header\r\n old body\r\n" + kResetSeq + "\r\n";
const std::string kNewPlainTail =
    kMark + "old header 1\r\n  old text\r\n" + kMark + "old header 2\r\n  more text\r\n";

// Thrown from a key script to stop a run dead, as a kill -9 or a power cut
// would: nothing of the program's own ending runs.
struct Killed {};

// A second run on the same folder, by another process of the same machine.
struct NextRun {
  explicit NextRun(const Board& board) : host(board.dir.path()), state(host) {
    host.facts.pid = 4200;
    host.facts.start_time = 9900;
    host.processes = {{4200, 9900}};
  }
  int run(const std::string& tail = "") { return control::run(host, tail); }
  std::string row(int r) const { return host.screen().row_text(r); }

  platform::VirtualHost host;
  session::State state;
};

// Runs the board until the script kills it.
void run_until_killed(Board& b) { EXPECT_THROW(b.run(), Killed); }

platform::LockRecord lock_of(const Board& b) {
  return platform::parse_lock(b.read(control::kLockName));
}

std::vector<std::string> names_in(const Board& b) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(b.dir.path()))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A lock another session holds, written as that session would have written it.
void write_lock(const Board& b, const std::string& host, long pid, const std::string& boot,
                const std::string& session = "editor") {
  platform::LockRecord record;
  record.session = session;
  record.phase = "open";
  record.holder = {host, pid, boot, 1234, "sysop2", "/dev/pts/7", "2026-12-11 08:15"};
  b.write(control::kLockName, platform::format_lock(record));
}

struct LiveCase {
  const char* what;
  const char* tail;  // "" the editor, else the deletion tool
  const char* host;
  bool running;  // the holder's pid runs with its start time
};

TEST(BoardLock, ALiveSessionKeepsEveryOtherOut) {
  const LiveCase cases[] = {
      {"editor, holder runs here", "", "bbs", true},
      {"editor, holder on another machine", "", "node2", false},
      {"deletion tool, holder runs here", "/D:news", "bbs", true},
      {"deletion tool, holder on another machine", "/D:news", "node2", false},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.write("news", kOldPlain);
    write_lock(b, c.host, 4300, "boot-1");
    if (c.running) b.host.processes[4300] = 1234;
    std::string lock = b.read(control::kLockName);
    EXPECT_EQ(b.run(c.tail), platform::exit_status::kBoardInUse);
    EXPECT_EQ(b.row(3),
              pad("This board is in use since 2026-12-11 08:15 by sysop2 on /dev/pts/7 at " +
                  std::string(c.host)));
    EXPECT_EQ(b.row(4),
              pad("(orb, process 4300).  Nothing was changed: try again when it has ended."));
    EXPECT_EQ(b.attr(3, 1), 12);
    EXPECT_EQ(b.host.beeps(), 1);
    // Nothing touched: the news file, no backup, the holder's lock as it was.
    EXPECT_EQ(b.read("news"), kOldPlain);
    EXPECT_EQ(names_in(b), (std::vector<std::string>{control::kLockName, "news"}));
    EXPECT_EQ(b.read(control::kLockName), lock);
  }
}

TEST(BoardLock, TheLockSaysWhoAndWhenAndGoesWithTheSave) {
  Board b;
  b.write("news", kOldPlain);
  b.host.type("Title{Enter}One{Enter}");
  b.host.then([&] {
    platform::LockRecord lock = lock_of(b);
    EXPECT_TRUE(lock.complete);
    EXPECT_EQ(lock.session, "editor");
    EXPECT_EQ(lock.phase, "open");  // the news files are emptied by now
    EXPECT_EQ(lock.holder.host_name, "bbs");
    EXPECT_EQ(lock.holder.pid, 4100);
    EXPECT_EQ(lock.holder.start_time, 7700u);
    EXPECT_EQ(lock.holder.boot_id, "boot-1");
    EXPECT_EQ(lock.holder.user, "sysop");
    EXPECT_EQ(lock.holder.terminal, "/dev/pts/1");
    EXPECT_EQ(lock.holder.time_text, "2026-12-11 09:30");
    ASSERT_EQ(lock.files.size(), 2u);
    EXPECT_EQ(lock.files[0].first, b.path("news"));
    EXPECT_EQ(lock.files[0].second, b.path("news.bak"));
    EXPECT_EQ(b.read("news.bak"), kOldPlain);
    EXPECT_EQ(b.read(control::kRecoveryName), "Title\r\nOne\r\n");
  });
  b.host.type("{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(names_in(b), (std::vector<std::string>{"news", "news.bak", "newsg", "newsg.bak"}));
}

TEST(BoardLock, BeforeTheTitleTheLockSaysTheNewsFilesAreUntouched) {
  Board b;
  b.write("news", kOldPlain);
  b.host.then([&] { EXPECT_EQ(lock_of(b).phase, "backup"); });
  b.host.type("{Esc}x{Enter}{Enter}AY");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists(control::kLockName));
  EXPECT_FALSE(b.exists(control::kRecoveryName));
}

struct CutOffCase {
  const char* what;
  std::function<void(NextRun&)> machine;  // how the machine looks to the next run
};

// A session killed while typing, found over by the next run whichever way its
// end shows: its process gone, the machine started again, its pid now another
// process's. The news files come back whole and the next save keeps them.
TEST(BoardLock, ASessionCutOffIsPutBackBeforeTheNextBegins) {
  const CutOffCase cases[] = {
      {"process gone", [](NextRun&) {}},
      {"machine started again",
       [](NextRun& n) {
         n.host.facts.boot_id = "boot-2";
         n.host.processes[4100] = 7700;  // the same pid and start time, but a new boot
       }},
      {"pid reused", [](NextRun& n) { n.host.processes[4100] = 123; }},
  };
  for (const CutOffCase& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.write("news", kOldPlain);
    b.write("newsg", kOldAnsi);
    b.set_mtime("news", 1000000000LL * 1600000000);
    b.host.type("Lost title{Enter}First line{Enter}Second line{Enter}");
    b.host.then([] { throw Killed{}; });
    run_until_killed(b);
    EXPECT_EQ(b.read("news"), "");  // as the kill left it

    NextRun next(b);
    c.machine(next);
    next.host.then([&] {
      EXPECT_EQ(next.row(3),
                "Session of 2026-12-11 09:30 cut off: old news put back, its text in ORB-OLD.TXT.");
      EXPECT_EQ(next.row(4), pad(""));
      EXPECT_EQ(next.host.screen().at(3, 1).attr, 11);
      EXPECT_EQ(next.row(5).substr(0, 6), "Title:");
      // Put back exactly as an abort does: bytes, date and time.
      EXPECT_EQ(b.read("news"), kOldPlain);
      EXPECT_EQ(b.mtime("news"), 1000000000LL * 1600000000);
      EXPECT_EQ(b.read("newsg"), kOldAnsi);
      EXPECT_EQ(lock_of(b).holder.pid, 4200);
    });
    next.host.type("New{Enter}Kept{Enter}{Enter}");
    // The lost entry's text, merged like any text file: its title, then its lines.
    next.host.type("M" + std::string(control::kRecoveredName) + "{Enter}1{Enter}S");
    EXPECT_EQ(next.run(), 0);
    EXPECT_EQ(b.read("news"),
              plain_entry(kDec11, "New", {"Lost title", "First line", "Second line", "Kept"}) +
                  kNewPlainTail);
    EXPECT_EQ(
        b.read("newsg"),
        ansi_entry(kDec11, "New", {"Lost title", "First line", "Second line", "Kept"}) + kOldAnsi);
    EXPECT_FALSE(b.exists(control::kLockName));
    EXPECT_FALSE(b.exists(control::kRecoveryName));
    EXPECT_EQ(b.read(control::kRecoveredName), "Lost title\r\nFirst line\r\nSecond line\r\n");
  }
}

TEST(BoardLock, ASessionCutOffDuringTheBackupsLeavesTheNewsFilesAlone) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.write("newsg.bak", "half a backup from an older ru");
  b.host.environment["ORB_TEST_HOLD"] = "backup";
  b.host.then([&] {
    EXPECT_EQ(b.read("news.bak"), kOldPlain);
    EXPECT_EQ(lock_of(b).phase, "backup");
    throw Killed{};
  });
  run_until_killed(b);

  NextRun next(b);
  next.host.then([&] {
    EXPECT_EQ(next.row(3),
              pad("Session of 2026-12-11 09:30 cut off before it changed the news files."));
  });
  next.host.type("T{Enter}x{Enter}{Enter}S");
  EXPECT_EQ(next.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "T", {"x"}) + kNewPlainTail);
  EXPECT_EQ(b.read("newsg"), ansi_entry(kDec11, "T", {"x"}) + kOldAnsi);
  EXPECT_EQ(b.read("newsg.bak"), kOldAnsi);
}

// Killed in the command mode after an edit and again in the middle of the
// restore of an abort: every later run still finds the old entries.
TEST(BoardLock, ARestoreCutOffIsFinishedByTheNextRun) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.type("T{Enter}one{Enter}two{Enter}{Enter}D1{Enter}Y");
  b.host.then([&] {
    EXPECT_EQ(b.read(control::kRecoveryName), "T\r\ntwo\r\n");  // as the command left it
    // The abort's restore, cut off after the plain file was put back.
    fs::rename(b.path("news.bak"), b.path("news"));
    throw Killed{};
  });
  run_until_killed(b);
  NextRun next(b);
  next.host.type("{Enter}{Enter}AY");
  EXPECT_EQ(next.run(), 0);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
  EXPECT_EQ(b.read(control::kRecoveredName), "T\r\ntwo\r\n");
}

TEST(BoardLock, AHangUpPutsBackLetsGoAndKeepsTheText) {
  Board b;
  b.write("news", kOldPlain);
  b.host.type("Title{Enter}typed line{Enter}half");
  b.host.hang_up();
  EXPECT_EQ(b.run(), 128 + SIGHUP);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists(control::kLockName));
  EXPECT_EQ(b.read(control::kRecoveryName), "Title\r\ntyped line\r\n");

  NextRun next(b);
  next.host.then([&] {
    EXPECT_EQ(next.row(3), pad("The text of a session that was cut off is in ORB-OLD.TXT."));
  });
  next.host.type("{Enter}{Enter}AY");
  EXPECT_EQ(next.run(), 0);
  EXPECT_EQ(b.read(control::kRecoveredName), "Title\r\ntyped line\r\n");
}

// The deletion tool holds the board: the editor and a second deletion are
// refused; an editor cut off is put back before the deletion tool reads the file.
TEST(BoardLock, TheDeletionToolTakesTheBoardToo) {
  Board b;
  b.write("news", kOldPlain);
  b.host.then([&] {
    EXPECT_EQ(lock_of(b).session, "deletion NEWS");
    for (const char* tail : {"", "/D:NEWS"}) {
      NextRun other(b);
      other.host.processes[4100] = 7700;
      EXPECT_EQ(other.run(tail), platform::exit_status::kBoardInUse) << tail;
      EXPECT_NE(other.row(4).find("(orb /D:NEWS, process 4100)"), std::string::npos)
          << other.row(4);
    }
  });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news  "), 0);
  EXPECT_FALSE(b.exists(control::kLockName));

  Board cut;
  cut.write("news", kOldPlain);
  cut.host.type("T{Enter}");
  cut.host.then([] { throw Killed{}; });
  run_until_killed(cut);
  NextRun deletion(cut);
  deletion.host.then([&] { EXPECT_EQ(cut.read("news"), kOldPlain); });
  deletion.host.type("{Esc}");
  EXPECT_EQ(deletion.run("/D:news"), 0);
  EXPECT_EQ(cut.read("news"), kOldPlain);
  EXPECT_FALSE(cut.exists(control::kLockName));
  // A deletion cut off is told by the next run, which then starts as usual.
  cut.host.processes.clear();
  NextRun killed_deletion(cut);
  killed_deletion.host.then([] { throw Killed{}; });
  EXPECT_THROW(killed_deletion.run("/D:news"), Killed);
  NextRun editor(cut);
  editor.host.facts.pid = 4300;
  editor.host.processes = {{4300, 1}};
  editor.host.then([&] {
    EXPECT_EQ(editor.row(3), pad("A deletion of NEWS on 2026-12-11 09:30 was cut off."));
  });
  editor.host.type("T{Enter}x{Enter}{Enter}S");
  EXPECT_EQ(editor.run(), 0);
  EXPECT_EQ(cut.read("news"), plain_entry(kDec11, "T", {"x"}) + kNewPlainTail);
  // Cut off in the middle of its rewrite: the half-written new file is
  // cleared away before the editor backs up the news file.
  const std::string saved = cut.read("news");
  NextRun killed_rewrite(cut);
  killed_rewrite.host.then([] { throw Killed{}; });
  EXPECT_THROW(killed_rewrite.run("/D:news"), Killed);
  cut.write("news.orb-new.Ab12Cd", "half of a new fi");
  NextRun after(cut);
  after.host.facts.pid = 4400;
  after.host.processes = {{4400, 1}};
  after.host.then([&] {
    EXPECT_EQ(after.row(3),
              pad("NEWS: an unfinished deletion was cleared away; the file is as it was."));
    EXPECT_FALSE(cut.exists("news.orb-new.Ab12Cd"));
    EXPECT_EQ(cut.read("news"), saved);
  });
  after.host.type("T{Enter}y{Enter}{Enter}S");
  EXPECT_EQ(after.run(), 0);
  EXPECT_EQ(cut.read("news"), plain_entry(kDec11, "T", {"y"}) + saved);
}

// A news file reached through a symbolic link on a disk that fills during the
// save: its backup is renamed onto the file the link leads to, which needs no
// room, so the link stays, the old entries are back and the board is free.
TEST(BoardLock, FullDiskThroughALinkIsPutBackByARename) {
  Board b;
  fs::create_directory(b.path("shared"));
  b.write("shared/news", kOldPlain);
  fs::create_symlink("shared/news", b.path("news"));
  b.write("ORB.CFG", "1,NEWS,0\r\n0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.host.type("Title{Enter}Text{Enter}{Enter}");
  b.host.then([&] { b.host.files().set_disk_space(40); });
  b.host.type("S");
  EXPECT_EQ(b.run(), 1);
  EXPECT_EQ(b.row(5), pad("Error # 61 .  Contact author with error number."));
  EXPECT_TRUE(fs::is_symlink(b.path("news")));
  EXPECT_EQ(b.read("shared/news"), kOldPlain);
  EXPECT_FALSE(b.exists("news.bak"));
  EXPECT_FALSE(b.exists(control::kLockName));

  NextRun next(b);
  next.host.type("Again{Enter}Text{Enter}{Enter}S");
  EXPECT_EQ(next.run(), 0);
  EXPECT_TRUE(fs::is_symlink(b.path("news")));
  EXPECT_EQ(b.read("shared/news"), plain_entry(kDec11, "Again", {"Text"}) + kNewPlainTail);
}

// Each step of a save or a restore flushes each folder it changed once: the
// backups' and the lock's folders before the news files are emptied, the
// folders of what a restore put back before the lock goes, and the lock's
// folder once it has gone; a recovery flushes what it put back once.
TEST(BoardLock, EachStepFlushesEachFolderOnce) {
  const std::string two_folders =
      "1,PLAIN\\NEWS,0\r\n1,ANSI\\NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n";
  struct Row {
    const char* what;
    bool two_folders;
    const char* keys;
    std::map<std::string, int> flushes;  // by folder below the board's
  };
  const Row rows[] = {
      {"save", false, "T{Enter}x{Enter}{Enter}S", {{"", 2}}},
      {"abort", false, "T{Enter}x{Enter}{Enter}AY", {{"", 3}}},
      {"save in two folders", true, "T{Enter}x{Enter}{Enter}S", {{"/plain", 2}, {"/ansi", 1}}},
      {"abort in two folders", true, "T{Enter}x{Enter}{Enter}AY", {{"/plain", 3}, {"/ansi", 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    if (row.two_folders) {
      fs::create_directory(b.path("plain"));
      fs::create_directory(b.path("ansi"));
      b.write("ORB.CFG", two_folders);
    }
    b.write(row.two_folders ? "plain/NEWS" : "news", kOldPlain);
    b.write(row.two_folders ? "ansi/NEWSG" : "newsg", kOldAnsi);
    b.host.type(row.keys);
    EXPECT_EQ(b.run(), 0);
    std::map<std::string, int> expected;
    for (const auto& [below, n] : row.flushes) expected[b.dir.path() + below] = n;
    EXPECT_EQ(*b.host.files().folder_syncs(), expected);
  }
  // Killed once the news files were emptied: the next run's recovery is one
  // more step, then it saves.
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.type("T{Enter}x{Enter}");
  b.host.then([] { throw Killed{}; });
  run_until_killed(b);
  NextRun next(b);
  next.host.type("T{Enter}x{Enter}{Enter}S");
  EXPECT_EQ(next.run(), 0);
  EXPECT_EQ(*next.host.files().folder_syncs(), (std::map<std::string, int>{{b.dir.path(), 3}}));
}

}  // namespace
