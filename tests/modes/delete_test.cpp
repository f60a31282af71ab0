// orb delete run whole on a board folder: the entries gone from both news
// files (or the one named) in one rewrite each, the preamble, the ANSI
// file's reset line and the tail after a Ctrl-Z kept; every refusal touches
// nothing; the board lock is taken, or waited for.
#include <gtest/gtest.h>

#include <filesystem>

#include "control/board.h"
#include "platform/error.h"
#include "platform/files/board_lock.h"
#include "support/cli.h"
#include "support/entries.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
namespace status = platform::exit_status;

// The text before the first entry; every delete must leave it byte for byte as it was.
const std::string kPreamble = "Welcome to the board\r\n";
// Bytes after a Ctrl-Z lie outside the entries, so every rewrite of the ANSI file must carry them
// over unchanged.
const std::string kTail =
    "\x1A"
    "SAUCE00 a picture's record";

// k % 28 + 1 keeps the day in 1..28 for any k, so entry 30 is dated December 3 and entry 1005
// December 26; dates repeat, and only titles tell entries apart.
std::string date_of(int k) { return entry_date(12, k % 28 + 1); }

// Entry k of the plain file and entry k of the ANSI file share date, title and text, so the two
// files agree unless a test changes one of them.
std::string plain(int k) {
  return plain_entry(date_of(k), "Entry " + std::to_string(k), {"Text " + std::to_string(k)});
}
std::string ansi(int k) {
  return ansi_entry(date_of(k), "Entry " + std::to_string(k), {"Text " + std::to_string(k)});
}

// The news files holding entries 1..n but those dropped.
std::string plain_file(int n, const std::vector<int>& dropped = {}) {
  // Expected contents after a delete are built from the same pieces: the preamble, then entries
  // 1..n in order with the dropped ones left out.
  std::string text = kPreamble;
  for (int k = 1; k <= n; ++k)
    if (std::find(dropped.begin(), dropped.end(), k) == dropped.end()) text += plain(k);
  return text;
}
std::string ansi_file(int n, const std::vector<int>& dropped = {}) {
  // The escape line before the entries is not an entry, so it must survive deletes.
  std::string text = "\x1b[2J\r\n";
  for (int k = 1; k <= n; ++k)
    if (std::find(dropped.begin(), dropped.end(), k) == dropped.end()) text += ansi(k);
  // The reset line and the Ctrl-Z tail close the file and must still close it after a rewrite.
  return text + kResetSeq + kCrLf + kTail;
}

// Snapshot of the board as file name to bytes, taken before and after a run; directories are left
// out because only regular files are read.
std::map<std::string, std::string> files_of(const Board& b) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(b.dir.path()))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = b.read(entry.path().filename().string());
  return files;
}

// Both news files hold four matching entries, so a delete without --file applies to each of them.
TEST(Delete, FromBothNewsFilesOrTheOneNamed) {
  Board b;
  b.write("news", plain_file(4));
  b.write("newsg", ansi_file(4));
  // The numbers may come in any order; both files lose entries 1 and 3, and nothing is printed.
  CliRun ran = run_cli(b, {"delete", "3", "1"});
  EXPECT_EQ(ran.status, status::kDone);
  EXPECT_EQ(ran.out + ran.err, "");
  EXPECT_TRUE(b.host.error_lines.empty());
  EXPECT_EQ(b.read("news"), plain_file(4, {1, 3}));
  EXPECT_EQ(b.read("newsg"), ansi_file(4, {1, 3}));
  // The board lock must be gone once the command has ended.
  EXPECT_FALSE(b.exists(control::kLockName));

  // The upper-case name still finds newsg. Its entries are now the old 2 and 4, so deleting its
  // entry 1 removes old entry 2 there and leaves news alone.
  ran = run_cli(b, {"delete", "1", "--file", "NEWSG"});
  EXPECT_EQ(ran.status, status::kDone);
  EXPECT_EQ(b.read("news"), plain_file(4, {1, 3}));
  EXPECT_EQ(b.read("newsg"), ansi_file(4, {1, 2, 3}));
  // The one entry left in newsg is old entry 4, and list numbers it 1.
  EXPECT_EQ(run_cli(b, {"list", "--file", "newsg"}).out, "1\t" + date_of(4) + "\tEntry 4\n");
}

// A news file reached through a link stays a link; the file it leads to
// loses the entry.
TEST(Delete, KeepsALink) {
  Board b;
  fs::create_directory(b.path("real"));
  b.write("real/news", plain_file(2));
  // The link target is relative, so it is resolved from the board folder where the link sits.
  fs::create_symlink("real/news", b.path("news"));
  EXPECT_EQ(run_cli(b, {"delete", "2", "--file", "news"}).status, status::kDone);
  // The rewrite must write through the link and not replace it with a regular file.
  EXPECT_TRUE(fs::is_symlink(b.path("news")));
  EXPECT_EQ(b.read("real/news"), plain_file(2, {2}));
}

TEST(Delete, RefusalsTouchNothing) {
  struct Row {
    std::vector<std::string> args;
    std::string plain, ansi;  // the news files; "" for none
    int status;
    std::string err;
  };
  // news differs from newsg only in the title of entry 2; 7 is the length of "Entry 2". The delete
  // must compare the files and refuse before removing anything.
  std::string other = plain_file(3);
  other.replace(other.find("Entry 2"), 7, "Entry X");
  const Row rows[] = {
      {{"delete", "4"},
       plain_file(3),
       ansi_file(4),
       status::kNoSuchEntry,
       "orb: news has 3 entries: there is no entry 4\n"},
      {{"delete", "1", "5"},
       plain_file(5),
       ansi_file(4),
       status::kNoSuchEntry,
       "orb: newsg has 4 entries: there is no entry 5\n"},
      {{"delete", "1", "--file", "empty"},
       plain_file(1),
       "",
       status::kNoSuchEntry,
       "orb: empty has 0 entries: there is no entry 1\n"},
      {{"delete", "1", "2"},
       other,
       ansi_file(3),
       status::kFilesDiffer,
       "orb: entry 2 of news (" + date_of(2) + ": Entry X) is not that of newsg (" + date_of(2) +
           ": Entry 2): nothing was deleted\n"},
      {{"delete", "1"}, plain_file(1), "", status::kNotFound, "orb: newsg does not exist\n"},
      {{"delete", "1", "--file", "folder"},
       plain_file(1),
       "",
       status::kFileRefused,
       "orb: folder is a folder, not a regular file\n"},
  };
  // Each row starts on a fresh board that holds an empty file and a folder, which some rows name.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    Board b;
    b.write("empty", "");
    fs::create_directory(b.path("folder"));
    if (!row.plain.empty()) b.write("news", row.plain);
    if (!row.ansi.empty()) b.write("newsg", row.ansi);
    // Taken after setup, so any file changed, added or removed by the refusal shows up in the
    // comparison.
    auto before = files_of(b);
    CliRun ran = run_cli(b, row.args);
    EXPECT_EQ(ran.status, row.status);
    EXPECT_EQ(ran.err, row.err);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(files_of(b), before);
  }
}

// Another session holds the board: 5 at once, or once the wait is over; or
// deleted when that session ends within the wait.
TEST(Delete, ABoardInUse) {
  // -1: the lock is never removed and a one-second wait fails; 0: no --wait, so the refusal comes
  // at once with no sleep; 2: the lock disappears during the second sleep.
  for (int ends_after : {-1, 0, 2}) {
    Board b;
    b.write("news", plain_file(2));
    b.write("newsg", ansi_file(2));
    platform::LockRecord lock;
    lock.session = "deletion newsg";
    lock.holder = b.host.facts;
    lock.holder.pid = 4300;
    // The host reports process 4300 as running with the same start time as the lock, so the lock
    // counts as held by a live session and not as a stale one.
    b.host.processes[4300] = lock.holder.start_time;
    b.write(control::kLockName, platform::format_lock(lock));
    int sleeps = 0;
    // Counts each sleep of the wait and removes the lock file on the chosen one.
    b.host.on_sleep = [&] {
      if (++sleeps == ends_after) fs::remove(b.path(control::kLockName));
    };
    std::vector<std::string> args = {"delete", "1"};
    if (ends_after != 0) args.insert(args.end(), {"--wait", "1"});
    CliRun ran = run_cli(b, args);
    // Two sleeps add up to 500 ms, so each sleep is 250 ms; a one-second wait that fails comes to
    // 1000 ms.
    if (ends_after > 0) {
      EXPECT_EQ(ran.status, status::kDone);
      EXPECT_EQ(b.read("news"), plain_file(2, {1}));
      EXPECT_EQ(b.host.slept_ms, 500);
    } else {
      EXPECT_EQ(ran.status, status::kBoardInUse);
      EXPECT_EQ(b.read("news"), plain_file(2));
      ASSERT_EQ(b.host.error_lines.size(), 1u);
      // The error line names the holder: session "deletion newsg" appears as "(orb /D:newsg,
      // process 4300)".
      EXPECT_NE(b.host.error_lines[0].find("(orb /D:newsg, process 4300)"), std::string::npos);
      EXPECT_EQ(b.host.slept_ms, ends_after < 0 ? 1000 : 0);
    }
  }
}

// The 1,005-entry file, and a file whose last line has no line end (the
// rewrite ends it, as /D: does).
TEST(Delete, ManyEntriesAndAnOpenLastLine) {
  Board b;
  std::string many = kPreamble;
  for (int k = 1; k <= 1005; ++k) many += plain(k);
  b.write("news", many);
  // The numbers are out of order and cover the first, a middle and the last entry.
  EXPECT_EQ(run_cli(b, {"delete", "1005", "1", "500", "--file", "news"}).status, status::kDone);
  std::string expected = kPreamble;
  for (int k = 1; k <= 1005; ++k)
    if (k != 1 && k != 500 && k != 1005) expected += plain(k);
  // With EXPECT_TRUE, a failure reports only false and does not print two strings of about a
  // thousand entries.
  EXPECT_TRUE(b.read("news") == expected);
  CliRun listed = run_cli(b, {"list", "--file", "news"});
  // 1005 entries minus the three deleted leaves 1002 listed lines.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1002);

  std::string open = plain_file(3);
  // Drops the last two bytes, the line end of the last line, so the file ends on an open line.
  open.resize(open.size() - 2);
  // Deleting 3 removes the entry with the open line. Deleting 2 keeps that entry, and the rewrite
  // must end its last line, so the result equals plain_file(3, {2}).
  for (int n : {3, 2}) {
    b.write("news", open);
    EXPECT_EQ(run_cli(b, {"delete", std::to_string(n), "--file", "news"}).status, status::kDone);
    EXPECT_EQ(b.read("news"), plain_file(3, {n})) << n;
  }
  // After the last delete, entry 2 is old entry 3. show prints the date, a colon and two spaces,
  // the title, then the text with LF endings.
  EXPECT_EQ(run_cli(b, {"show", "2", "--file", "news"}).out, date_of(3) + ":  Entry 3\nText 3\n");
}

}  // namespace
