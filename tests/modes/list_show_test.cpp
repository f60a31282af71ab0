// orb list and orb show run whole on a board folder: the file they choose,
// what they print (UTF-8, no colour sequences, nothing on standard error), the
// backup while a session has the news files open, and every refusal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/error.h"
#include "platform/files/board_lock.h"
#include "support/cli.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using namespace testing_support;
namespace status = platform::exit_status;

// The text before the first entry; list and show must skip it.
const std::string kPreamble = "Welcome to the board\r\n";

// The text includes an empty line and an indented one, so show has to keep blank lines and leading
// spaces.
std::string plain(int k) {
  return plain_entry(entry_date(12, k % 28 + 1), "Entry " + std::to_string(k),
                     {"Text of entry " + std::to_string(k), "", "  indented line"});
}

// Builds entries first..last, both included, each in the plain file's format.
std::string plain_entries(int first, int last) {
  std::string out;
  for (int k = first; k <= last; ++k) out += plain(k);
  return out;
}

// What list prints for entry k: number, date and title separated by tabs, ending in LF.
std::string listed(int k) {
  return std::to_string(k) + "\t" + entry_date(12, k % 28 + 1) + "\tEntry " + std::to_string(k) +
         "\n";
}

// What show prints for entry k: a head line of date, colon, two spaces and title, then each text
// line ending in LF, with the empty line kept.
std::string shown(int k) {
  return entry_date(12, k % 28 + 1) + ":  Entry " + std::to_string(k) + "\nText of entry " +
         std::to_string(k) + "\n\n  indented line\n";
}

TEST(ListShow, PlainFileByName) {
  Board b;
  b.write("news", kPreamble + plain_entries(1, 3));
  // The upper-case name still finds the file "news".
  CliRun ran = run_cli(b, {"list", "--file", "NEWS"});
  EXPECT_EQ(ran.status, status::kDone);
  EXPECT_EQ(ran.out, listed(1) + listed(2) + listed(3));
  EXPECT_EQ(ran.err, "");
  ran = run_cli(b, {"show", "2", "--file", "news"});
  EXPECT_EQ(ran.status, status::kDone);
  EXPECT_EQ(ran.out, shown(2));
  EXPECT_EQ(ran.err, "");
}

// The ANSI file: colours gone, the characters in UTF-8 or, with --cp437, as
// they stand in the file; the closing reset line is no text.
TEST(ListShow, AnsiFileInUtf8AndCodePage437) {
  Board b;
  // Two entries. The second has an empty title, and a reset line follows the entries.
  b.write("newsg", "\x1b[2J\r\n" +
                       ansi_entry(entry_date(5, 1), "Caf\x82 \xCD\xB9", {"na\x8Bve", ""}) +
                       ansi_entry(entry_date(5, 2), "", {"two"}) + kResetSeq + kCrLf);
  CliRun ran = run_cli(b, {"list", "--file", "newsg"});
  // An empty title still gets its tab, so the line ends right after the date.
  EXPECT_EQ(ran.out, "1\tMay 1\tCaf\xC3\xA9 \xE2\x95\x90\xE2\x95\xA3\n2\tMay 2\t\n");
  ran = run_cli(b, {"show", "1", "--file", "newsg"});
  EXPECT_EQ(ran.out, "May 1:  Caf\xC3\xA9 \xE2\x95\x90\xE2\x95\xA3\nna\xC3\xAFve\n");
  ran = run_cli(b, {"show", "1", "--file", "newsg", "--cp437"});
  // With --cp437 the bytes come out exactly as stored in the file.
  EXPECT_EQ(ran.out, "May 1:  Caf\x82 \xCD\xB9\nna\x8Bve\n");
  ran = run_cli(b, {"show", "2", "--file", "newsg"});
  // With an empty title, the head line is the date alone, without the colon.
  EXPECT_EQ(ran.out, "May 2\ntwo\n");
  EXPECT_EQ(ran.err, "");
}

// Without --file: the plain news file of ORB.CFG, or the ANSI one when only
// that is edited.
TEST(ListShow, TheNewsFileOfOrbCfg) {
  struct Row {
    std::string config;
    std::string listed;
  };
  // With no ORB.CFG, "news" is read and holds one entry. The second config names PLAIN.TXT, which
  // holds only entry 2, listed as number 1. With a first line of 0, the ANSI file ART.ANS is read
  // and lists three entries.
  const Row rows[] = {
      {"", listed(1)},
      {"1,PLAIN.TXT,0\r\n1,ART.ANS,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n", "1\tDecember 3\tEntry 2\n"},
      {"0\r\n1,ART.ANS,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n", listed(1) + listed(2) + listed(3)},
  };
  for (const Row& row : rows) {
    Board b;
    b.write("news", plain_entries(1, 1));
    // Cutting off entry 1 leaves PLAIN.TXT with entry 2 alone.
    b.write("PLAIN.TXT", plain_entries(1, 2).substr(plain(1).size()));
    // The lower-case name on disk against ART.ANS in the config shows the name is matched without
    // regard to case; the file holds plain-format entries.
    b.write("art.ans", plain_entries(1, 3));
    if (!row.config.empty()) {
      std::filesystem::create_directory(b.path("cfg"));
      b.write("cfg/ORB.CFG", row.config);
      // ORB points to the folder where ORB.CFG is looked up.
      b.host.environment["ORB"] = b.path("cfg");
    }
    CliRun ran = run_cli(b, {"list"});
    EXPECT_EQ(ran.status, status::kDone) << row.config;
    EXPECT_EQ(ran.out, row.listed) << row.config;
  }
}

TEST(ListShow, Refusals) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Row rows[] = {
      {{"list", "--file", "nothing"}, status::kNotFound, "orb: nothing does not exist\n"},
      {{"show", "1", "--file", "folder"},
       status::kFileRefused,
       "orb: folder is a folder, not a regular file\n"},
      {{"show", "4", "--file", "news"},
       status::kNoSuchEntry,
       "orb: news has 3 entries: there is no entry 4\n"},
      {{"show", "1", "--file", "empty"},
       status::kNoSuchEntry,
       "orb: empty has 0 entries: there is no entry 1\n"},
      {{"list"}, status::kConfig, "orb: ORB.CFG: Configuration File Error!\n"},
  };
  for (const Row& row : rows) {
    Board b;
    b.write("news", kPreamble + plain_entries(1, 3));
    b.write("empty", "");
    std::filesystem::create_directory(b.path("folder"));
    // A malformed ORB.CFG in the board folder. Only the row without --file reads it and gets
    // kConfig; the rows that name a file never reach it.
    b.write("ORB.CFG", "x\r\n");
    CliRun ran = run_cli(b, row.args);
    EXPECT_EQ(ran.status, row.status) << row.err;
    EXPECT_EQ(ran.err, row.err);
    EXPECT_EQ(ran.out, "");
  }
}

// While a session has the news files emptied, the backup holds the entries.
TEST(ListShow, ASessionsEmptiedFileIsReadFromItsBackup) {
  // In phase "backup", news is still whole and read without a message. In "open", news is empty,
  // and it is read from news.bak with one line on standard error.
  for (const char* phase : {"backup", "open"}) {
    Board b;
    b.write("news", phase == std::string("open") ? "" : kPreamble + plain_entries(1, 2));
    b.write("news.bak", kPreamble + plain_entries(1, 2));
    platform::LockRecord lock;
    lock.session = "editor";
    lock.phase = phase;
    lock.holder = b.host.facts;
    // Each news file is paired with its backup; this pairing is what lets the reader find the
    // backup of an emptied file.
    lock.files = {{b.path("news"), b.path("news.bak")}, {b.path("newsg"), b.path("newsg.bak")}};
    b.write("ORB-ID.LCK", platform::format_lock(lock));
    CliRun ran = run_cli(b, {"list", "--file", "news"});
    EXPECT_EQ(ran.status, status::kDone);
    EXPECT_EQ(ran.out, listed(1) + listed(2));
    if (phase == std::string("open")) {
      EXPECT_EQ(ran.err, "orb: news is emptied while a session edits it (since " +
                             b.host.facts.time_text + "): reading its backup " +
                             b.path("news.bak") + "\n");
    } else {
      EXPECT_EQ(ran.err, "");
    }
    // show without --file reads the backup of the emptied plain file too.
    ran = run_cli(b, {"show", "2"});
    EXPECT_EQ(ran.out, shown(2));
  }
}

// The 1,005-entry file, and a file whose last line has no line end.
TEST(ListShow, ManyEntriesAndAnOpenLastLine) {
  Board b;
  b.write("news", kPreamble + plain_entries(1, 1005));
  CliRun ran = run_cli(b, {"list"});
  // Searching back from size - 2 skips the final LF, so the substring is the last listed line.
  EXPECT_EQ(ran.out.substr(ran.out.rfind('\n', ran.out.size() - 2) + 1), listed(1005));
  // 1005 lines, one per entry: the preamble yields none.
  EXPECT_EQ(std::count(ran.out.begin(), ran.out.end(), '\n'), 1005);
  EXPECT_EQ(run_cli(b, {"show", "1005"}).out, shown(1005));
  EXPECT_EQ(run_cli(b, {"show", "1000"}).out, shown(1000));
  EXPECT_EQ(run_cli(b, {"show", "1006"}).status, status::kNoSuchEntry);

  std::string open = plain_entries(1, 2);
  // The last line without its line end still belongs to entry 2.
  b.write("news", open.substr(0, open.size() - 2));
  EXPECT_EQ(run_cli(b, {"list"}).out, listed(1) + listed(2));
  EXPECT_EQ(run_cli(b, {"show", "2"}).out, shown(2));
  // A file cut before its last \xFF byte still lists both entries.
  b.write("news", open.substr(0, open.rfind("\xFF")));
  EXPECT_EQ(run_cli(b, {"list"}).out, listed(1) + listed(2));
}

// The real program under cron's conditions: no terminal anywhere, TERM unset,
// its own session; it writes no escape sequence and nothing on standard error.
TEST(ListShow, TheRealProgramNeedsNoTerminal) {
  Board b;
  b.write("newsg",
          "\x1b[2J\r\n" + ansi_entry(entry_date(5, 1), "One", {"text \x82"}) + kResetSeq + kCrLf);
  for (std::string mode : {"list", "show 1"}) {
    // Runs the built program in the board folder with TERM unset and in a new session, so it has
    // no controlling terminal. Input comes from /dev/null, and output and errors go to files in
    // the board that are read back.
    std::string command = "cd '" + b.dir.path() + "' && env -u TERM setsid '" + ORB_BINARY + "' " +
                          mode + " --file newsg </dev/null >out 2>err";
    int raw = std::system(command.c_str());
    // std::system returns a wait status; WEXITSTATUS means something only when WIFEXITED holds, so
    // a failure here stops the row.
    ASSERT_TRUE(WIFEXITED(raw)) << mode;
    EXPECT_EQ(WEXITSTATUS(raw), status::kDone) << mode;
    // The entry's text byte comes out as UTF-8, and no escape sequence appears in the output.
    EXPECT_EQ(b.read("out"), mode == "list" ? "1\tMay 1\tOne\n" : "May 1:  One\ntext \xC3\xA9\n");
    EXPECT_EQ(b.read("err"), "") << mode;
  }
}

}  // namespace
