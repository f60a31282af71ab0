// orb post run whole on a board folder: the entry it saves is byte for byte
// the one pasting the same text into the editor saves, on a bare board and on
// one with ORB.CFG, a preamble and NOUPPER; a refused text touches nothing;
// a board in use ends it or is waited for; a session cut off is put back first.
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

const std::string kOldPlain = "Board news\r\n" + kMark + "old header\r\n  old text\r\n";
const std::string kOldAnsi = kMark + "old ansi header\r\n old body\r\n" + kResetSeq + "\r\n";

// A board with old entries; configured: ORB.CFG with a preamble and NOUPPER.
void set_up(Board& b, bool configured) {
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi + "\x1A" + "SAUCE tail");
  if (!configured) return;
  b.write("ORB.CFG", "1,NEWS,1,TOP.TXT,NOUPPER\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.write("TOP.TXT", "Top of the news\r\n");
}

// Every file of the board with its bytes.
std::map<std::string, std::string> files_of(const Board& b) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(b.dir.path()))
    files[entry.path().filename().string()] = b.read(entry.path().filename().string());
  return files;
}

struct Typed {
  std::vector<std::string> options;  // after "post"
  std::string title_keys;            // the title as typed into the title field
  std::string input;                 // standard input of the post
  std::string keys;                  // the same text pasted while typing
};

std::string lines_of(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += "line " + std::to_string(k) + "\n";
  return text;
}

TEST(Post, SavesWhatTypingTheSameTextSaves) {
  const std::string long_word(80, 'x');
  const Typed rows[] = {
      {{"--title", "News"},
       "News",
       "Sysop meeting.\nBring disks.\n\nSnacks.\n",
       "Sysop meeting.\nBring disks.\n\nSnacks.\n"},
      {{}, "", "One\r\nTwo\r\n", "One\nTwo\n"},
      {{}, "", "no line end", "no line end\n"},
      {{},
       "",
       std::string(70, 'a') + " bcd efg " + long_word + " end\n",
       std::string(70, 'a') + " bcd efg " + long_word + " end\n"},
      {{}, "", "a\tb\tc\n\tlead\n", "a       b       c\n        lead\n"},
      {{"--title", "Ol\xC3\xA9 \xE2\x95\x90"},
       "Ol\x82 \xCD",
       "Caf\xC3\xA9 \xE2\x94\x80\xC2\xBD\n",
       "Caf\x82 \xC4\xAB\n"},
      {{"--cp437", "--title", "Ol\x82"}, "Ol\x82", "Caf\x82 \xC4\n", "Caf\x82 \xC4\n"},
      {{}, "", "\nafter an empty line\n\n\n\n", "\nafter an empty line\n\n\n\n"},
      {{"--title", "Only a title  "}, "Only a title", "", ""},
      {{}, "", lines_of(99), lines_of(99)},
  };
  for (bool configured : {false, true}) {
    for (const Typed& row : rows) {
      SCOPED_TRACE(row.input.substr(0, 40) + (configured ? " (configured)" : ""));
      Board typed;
      set_up(typed, configured);
      for (char c : row.title_keys)
        typed.host.press(platform::ordinary_key(static_cast<std::uint8_t>(c)));
      typed.host.type("{Enter}");
      typed.host.paste(row.keys);
      typed.host.type("{Enter}S");
      ASSERT_EQ(typed.run(), status::kDone);

      Board posted;
      set_up(posted, configured);
      posted.host.standard_input = row.input;
      std::vector<std::string> args = {"post"};
      args.insert(args.end(), row.options.begin(), row.options.end());
      CliRun ran = run_cli(posted, args);
      EXPECT_EQ(ran.status, status::kDone);
      EXPECT_EQ(ran.out + ran.err, "");
      EXPECT_TRUE(posted.host.error_lines.empty());
      EXPECT_EQ(files_of(posted), files_of(typed));
    }
  }
}

// The text from a file named, read in pieces however large; "-" is standard input.
TEST(Post, TextFromAFile) {
  Board b;
  set_up(b, false);
  b.write("in.txt", "from a file\n");
  EXPECT_EQ(run_cli(b, {"post", "in.txt", "--title", "F"}).status, status::kDone);
  b.host.standard_input = "from standard input\n";
  EXPECT_EQ(run_cli(b, {"post", "-"}).status, status::kDone);
  const std::string date = entry_date(12, 11);
  EXPECT_EQ(b.read("news"), plain_entry(date, "", {"from standard input"}) +
                                plain_entry(date, "F", {"from a file"}) +
                                kOldPlain.substr(kOldPlain.find(kMark)));
}

TEST(Post, RefusedTextTouchesNothing) {
  struct Row {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
  };
  const Row rows[] = {
      {{"post"},
       "ok\na\x07"
       "b\n",
       status::kTextRefused,
       "orb: line 2, column 2: control character 0x07\n"},
      {{"post"}, "a\rb\n", status::kTextRefused, "orb: line 1, column 2: control character 0x0D\n"},
      {{"post"},
       "ok\nbad \xE2\x82\xAC\n",
       status::kTextRefused,
       "orb: line 2, column 5: U+20AC has no code page 437 form\n"},
      {{"post"},
       "caf\xE9\n",
       status::kTextRefused,
       "orb: line 1, column 4: not UTF-8 (--cp437 takes code page 437)\n"},
      {{"post"},
       lines_of(100),
       status::kTextRefused,
       "orb: the text makes 100 lines after wrapping; an entry holds at most 99\n"},
      {{"post"},
       lines_of(98) + std::string(80, 'w') + "\n",
       status::kTextRefused,
       "orb: the text makes 100 lines after wrapping; an entry holds at most 99\n"},
      {{"post", "--title", std::string(51, 't')},
       "ok\n",
       status::kTextRefused,
       "orb: the title holds 51 characters; the title field holds 50\n"},
      {{"post", "--title", "a\tb"},
       "ok\n",
       status::kTextRefused,
       "orb: title, column 2: control character 0x09\n"},
      {{"post", "gone.txt"}, "", status::kNotFound, "orb: gone.txt does not exist\n"},
      {{"post", "folder"},
       "",
       status::kFileRefused,
       "orb: folder is a folder, not a regular file\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    Board b;
    set_up(b, true);
    fs::create_directory(b.path("folder"));
    auto before = files_of(b);
    b.host.standard_input = row.input;
    CliRun ran = run_cli(b, row.args);
    EXPECT_EQ(ran.status, row.status);
    EXPECT_EQ(ran.err, row.err);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(files_of(b), before);
  }
}

// A live session's lock: another process of this machine holds the board.
void lock_by_live_session(Board& b) {
  platform::LockRecord lock;
  lock.session = "editor";
  lock.phase = "open";
  lock.holder = b.host.facts;
  lock.holder.pid = 4300;
  lock.holder.start_time = 1;
  b.host.processes[4300] = 1;
  lock.files = {{b.path("news"), b.path("news.bak")}, {b.path("newsg"), b.path("newsg.bak")}};
  b.write(control::kLockName, platform::format_lock(lock));
}

const std::string kInUse =
    "orb: This board is in use since 2026-12-11 09:30 by sysop on /dev/pts/1 at bbs (orb, "
    "process 4300).  Nothing was changed: try again when it has ended.";

// In use: status 5 at once, or after --wait has waited in vain; posted once
// the session ends within the wait.
TEST(Post, ABoardInUse) {
  struct Row {
    std::vector<std::string> args;
    int ends_after;  // sleeps before the session ends; -1 never
    int status;
    long long slept_ms;
  };
  const Row rows[] = {
      {{"post"}, 0, status::kBoardInUse, 0},
      {{"post", "--wait", "2"}, -1, status::kBoardInUse, 2000},
      {{"post", "--wait", "2"}, 3, status::kDone, 750},
      {{"post", "--wait=1"}, 4, status::kDone, 1000},
      {{"post", "--wait=1"}, 5, status::kBoardInUse, 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back() + " " + std::to_string(row.ends_after));
    Board b;
    set_up(b, false);
    lock_by_live_session(b);
    auto before = files_of(b);
    int sleeps = 0;
    b.host.on_sleep = [&] {
      if (++sleeps == row.ends_after) fs::remove(b.path(control::kLockName));
    };
    b.host.standard_input = "posted\n";
    CliRun ran = run_cli(b, row.args);
    EXPECT_EQ(ran.status, row.status);
    EXPECT_EQ(b.host.slept_ms, row.slept_ms);
    EXPECT_EQ(ran.out + ran.err, "");
    if (row.status == status::kBoardInUse) {
      EXPECT_EQ(b.host.error_lines, std::vector<std::string>{kInUse});
      EXPECT_EQ(files_of(b), before);
    } else {
      EXPECT_TRUE(b.host.error_lines.empty());
      const std::string entry = plain_entry(entry_date(12, 11), "", {"posted"});
      EXPECT_EQ(b.read("news").substr(0, entry.size()), entry);
      EXPECT_FALSE(b.exists(control::kLockName));
    }
  }
}

// A session cut off after it emptied the news files: put back first and told
// in one line, its text kept aside, then the post goes on top of the old news.
TEST(Post, ASessionCutOffIsPutBackFirst) {
  Board b;
  set_up(b, false);
  b.write("news.bak", kOldPlain);
  b.write("newsg.bak", kOldAnsi);
  b.write("news", "");
  b.write("newsg", "");
  b.write(control::kRecoveryName, "Lost title\r\nlost line\r\n");
  platform::LockRecord lock;
  lock.session = "editor";
  lock.phase = "open";
  lock.holder = b.host.facts;
  lock.holder.pid = 4999;  // gone
  lock.files = {{b.path("news"), b.path("news.bak")}, {b.path("newsg"), b.path("newsg.bak")}};
  b.write(control::kLockName, platform::format_lock(lock));
  b.host.standard_input = "after the cut\n";
  CliRun ran = run_cli(b, {"post"});
  EXPECT_EQ(ran.status, status::kDone);
  EXPECT_EQ(b.host.error_lines,
            std::vector<std::string>{"orb: Session of 2026-12-11 09:30 cut off: old news put back, "
                                     "its text in ORB-OLD.TXT."});
  const std::string date = entry_date(12, 11);
  EXPECT_EQ(b.read("news"),
            plain_entry(date, "", {"after the cut"}) + kOldPlain.substr(kOldPlain.find(kMark)));
  EXPECT_EQ(b.read("newsg"), ansi_entry(date, "", {"after the cut"}) + kOldAnsi);
  EXPECT_EQ(b.read(control::kRecoveredName), "Lost title\r\nlost line\r\n");
  EXPECT_FALSE(b.exists(control::kLockName));
  EXPECT_FALSE(b.exists(control::kRecoveryName));
}

// A save that fails (a full disk) puts the old news back and leaves no text
// behind: the text is still the caller's.
TEST(Post, AFailedSavePutsTheOldNewsBack) {
  Board b;
  set_up(b, false);
  auto before = files_of(b);
  b.host.standard_input = std::string(60, 'x') + "\n";
  b.host.files().set_disk_space(kOldPlain.size() + kOldAnsi.size() + 40 + 200);
  CliRun ran = run_cli(b, {"post"});
  EXPECT_EQ(ran.status, status::kError);
  EXPECT_NE(ran.err.find("orb: "), std::string::npos);
  b.host.files().set_disk_space(std::nullopt);
  auto after = files_of(b);
  after.erase("news.bak");
  after.erase("newsg.bak");
  EXPECT_EQ(after, before);
}

}  // namespace
