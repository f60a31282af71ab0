// Whole runs of the editor on a board folder: keys in, news files' bytes and
// screen cells out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include "control/startup.h"
#include "platform/error.h"
#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;

const std::string kReset = kResetSeq;
const std::string kDec11 = entry_date(12, 11);  // the virtual host's date

std::string plain_entry(const std::string& title, const std::vector<std::string>& lines) {
  return testing_support::plain_entry(kDec11, title, lines);
}
std::string ansi_entry(const std::string& title, const std::vector<std::string>& lines) {
  return testing_support::ansi_entry(kDec11, title, lines);
}

// An old news file of two entries written on an earlier day, with a preamble line.
const std::string kOldPlain = "Welcome to the board's news\r\n" + kMark + "old header 1\r\n" +
                              "  old text\r\n" + kMark + "old header 2\r\n" + "  more text\r\n";
const std::string kOldAnsi =
    "\x1b[2J\r\n" + kMark + "old ansi header\r\n" + " old body\r\n" + kReset + "\r\n";

TEST(Session, SaveWritesTheEntryOnTopOfBothFiles) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.type("This is my title!{Enter}First line of news{Enter}Second line{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);

  EXPECT_EQ(b.read("news"),
            plain_entry("This is my title!", {"First line of news", "Second line"}) + kMark +
                "old header 1\r\n  old text\r\n" + kMark + "old header 2\r\n  more text\r\n");
  // The old file already ended with the reset line: no second one.
  EXPECT_EQ(b.read("newsg"),
            ansi_entry("This is my title!", {"First line of news", "Second line"}) + kMark +
                "old ansi header\r\n old body\r\n" + kReset + "\r\n");
  EXPECT_EQ(b.read("news.bak"), kOldPlain);
  EXPECT_EQ(b.read("newsg.bak"), kOldAnsi);
  // The exit screen: banner lines 1 and 2 over rows 1 and 2, rows 3-24 blank.
  EXPECT_EQ(b.attr(1, 1), 0x1E);
  EXPECT_EQ(b.attr(2, 1), 0x1B);
  EXPECT_NE(b.row(1), pad(""));
  EXPECT_EQ(b.row(5), pad(""));
  EXPECT_EQ(b.host.screen().cursor_row, 5);
}

// What followed a Ctrl-Z in the old files (a SAUCE-style record) stays at
// their end, after the ANSI file's closing reset line; it is never read.
TEST(Session, SaveKeepsWhatFollowsACtrlZ) {
  Board b;
  const std::string record = std::string("\x1A") + "SAUCE00 art" + std::string(3, '\0') + "\r\n" +
                             kMark + "\xCD\xCD\xCD\xCD\xB9 not an entry\n";
  b.write("news", kOldPlain + record);
  b.write("newsg", "\x1b[2J\r\n" + kMark + "old ansi header\r\n old body\r\n" + record);
  b.host.type("Art{Enter}New line{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("Art", {"New line"}) + kMark +
                                "old header 1\r\n  old text\r\n" + kMark +
                                "old header 2\r\n  more text\r\n" + record);
  EXPECT_EQ(b.read("newsg"), ansi_entry("Art", {"New line"}) + kMark +
                                 "old ansi header\r\n old body\r\n" + kReset + "\r\n" + record);
}

// A run that ends before its script does fails the test: a key or check left
// over would otherwise go unnoticed.
TEST(Session, KeysLeftOverFailTheTest) {
  struct Row {
    const char* what;
    std::function<void(Board&)> extra;
  };
  const Row rows[] = {
      {"a key after the save", [](Board& b) { b.host.type("X"); }},
      {"a check after the save", [](Board& b) { b.host.then([] {}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    b.host.type("{Enter}{Enter}S");
    row.extra(b);
    EXPECT_NONFATAL_FAILURE(b.run(), "left over");
  }
}

TEST(Session, EmptyFolderCreatesBothFiles) {
  Board b;
  b.host.type("{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("", {}));
  EXPECT_EQ(b.read("newsg"), ansi_entry("", {}) + kReset + kCrLf);
  EXPECT_EQ(b.read("news.bak"), "");
  EXPECT_EQ(b.read("newsg.bak"), "");
}

TEST(Session, ConfigWithPreamblesAndNoUpper) {
  Board b;
  b.write("ORB.CFG",
          "1,News.Txt,1,top.txt,noupper\r\n1,NEWSG.ANS,1,ANSTOP\r\n4,7\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.write("top.txt", "Plain preamble 1\r\nPlain preamble 2");
  b.write("anstop", "Ansi preamble\n");
  b.write("news.txt", kOldPlain);
  b.host.type("  Meeting tonight   {Enter}Bring snacks{Enter}{Enter}s");
  EXPECT_EQ(b.run(), 0);

  std::string text = " December 11:    Meeting tonight ";
  int w = static_cast<int>(text.size());
  EXPECT_EQ(b.read("news.txt"), "Plain preamble 1\r\nPlain preamble 2\r\n" + kMark + kCrLf + kMark +
                                    "----[" + text + "]" + std::string(71 - w, '-') + kCrLf +
                                    kMark + kCrLf + "  Bring snacks\r\n" + kMark +
                                    "old header 1\r\n  old text\r\n" + kMark +
                                    "old header 2\r\n  more text\r\n");
  // The configured name keeps the case the file has on disk; the backup takes it too.
  EXPECT_TRUE(b.exists("news.bak"));
  EXPECT_EQ(b.read("news.bak"), kOldPlain);
  std::string ansi = b.read("NEWSG.ANS");
  EXPECT_EQ(ansi.substr(0, 15), "Ansi preamble\r\n");
  EXPECT_EQ(ansi.substr(15, 11), kMark + "\x1b[1;31;47m");  // LINE colours 4,7
  EXPECT_EQ(ansi.substr(ansi.size() - 6), kReset + kCrLf);
}

// Lines longer than the reader's buffer, in a preamble and among the old
// entries, reach the saved files whole; an old ANSI file whose last line is a
// long one still gets its closing reset line.
TEST(Session, LinesOfAnyLengthAreSavedWhole) {
  Board b;
  const std::string long_line(platform::LineReader::kBufferSize * 3 / 2, 'L');
  b.write("ORB.CFG", "1,NEWS,1,TOP\r\n1,NEWSG,1,TOP\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.write("top", long_line);  // no line end
  const std::string old_entries = kMark + long_line + "\r\n" + long_line + "\r\n";
  b.write("news", "dropped preamble " + long_line + "\r\n" + old_entries);
  b.write("newsg", old_entries + kReset + long_line);
  b.host.type("Title{Enter}Text{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), long_line + kCrLf + plain_entry("Title", {"Text"}) + old_entries);
  EXPECT_EQ(b.read("newsg"), long_line + kCrLf + ansi_entry("Title", {"Text"}) + old_entries +
                                 kReset + long_line + kCrLf + kReset + kCrLf);
}

TEST(Session, AbortAnsweredNoThenYesPutsEverythingBack) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.set_mtime("news", 1000000000LL * 1600000000);
  b.set_mtime("newsg", 1000000000LL * 1600000123);
  b.host.type("Title{Enter}Some text{Enter}{Enter}a");
  b.host.then([&] {
    // Between the question and the answer the news files hold nothing of the old entries.
    EXPECT_EQ(b.read("news"), "");
    EXPECT_EQ(b.row(2).substr(24, 32), "Abort News Edit Session?  (Y/N):");
  });
  b.host.type("xn");
  b.host.then([&] { EXPECT_NE(b.row(2).find("ORB Commands:"), std::string::npos); });
  b.host.type("Ay");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
  EXPECT_EQ(b.mtime("news"), 1000000000LL * 1600000000);
  EXPECT_EQ(b.mtime("newsg"), 1000000000LL * 1600000123);
  EXPECT_FALSE(b.exists("news.bak"));
  EXPECT_FALSE(b.exists("newsg.bak"));
}

TEST(Session, AbortPutsBackTheNamesAsTheyStoodOnTheDisk) {
  Board b;
  b.write("ORB.CFG", "1,NEWS.TXT,0\r\n1,NEWSG.ANS,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.write("news.txt", kOldPlain);
  b.write("Newsg.Ans", kOldAnsi);
  std::filesystem::permissions(
      b.path("news.txt"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  b.host.type("T{Enter}x{Enter}{Enter}AY");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news.txt"), kOldPlain);
  EXPECT_EQ(b.read("Newsg.Ans"), kOldAnsi);
  EXPECT_EQ(std::filesystem::status(b.path("news.txt")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(b.dir.path()))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Newsg.Ans", "ORB.CFG", "news.txt"}));
}

TEST(Session, AbortThroughLinksRestoresTheFilesTheyLeadTo) {
  Board b;
  std::filesystem::create_directory(b.path("shared"));
  b.write("shared/news", kOldPlain);
  b.write("shared/newsg", kOldAnsi);
  b.set_mtime("shared/news", 1000000000LL * 1600000000);
  std::filesystem::create_symlink("shared/news", b.path("news"));
  std::filesystem::create_hard_link(b.path("shared/newsg"), b.path("newsg"));
  b.host.type("T{Enter}x{Enter}{Enter}AY");
  EXPECT_EQ(b.run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(b.path("news")));
  EXPECT_EQ(b.read("shared/news"), kOldPlain);
  EXPECT_EQ(b.mtime("shared/news"), 1000000000LL * 1600000000);
  EXPECT_EQ(b.read("shared/newsg"), kOldAnsi);
  EXPECT_EQ(std::filesystem::hard_link_count(b.path("newsg")), 2u);
  EXPECT_FALSE(b.exists("news.bak"));
  EXPECT_FALSE(b.exists("newsg.bak"));
}

TEST(Session, AbortWithANewsFileDeletedDuringTheRun) {
  Board b;
  b.write("news", kOldPlain);
  b.host.type("T{Enter}x{Enter}{Enter}");
  b.host.then([&] { std::filesystem::remove(b.path("news")); });
  b.host.type("AY");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists("newsg"));  // it did not exist before the run
}

// A news file that did not exist before the run is gone again after an abort
// (A or Ctrl-C), a hang-up, and the recovery of a session cut off: no empty
// file is left in its place, nor its backup.
TEST(Session, NewsFilesThatDidNotExistAreGoneAgain) {
  struct Row {
    const char* what;
    const char* keys;
    bool hang_up;
  };
  for (const Row& row :
       {Row{"A then Y", "T{Enter}x{Enter}{Enter}AY", false},
        Row{"Ctrl-C then Y", "T{Enter}x{Ctrl-C}Y", false}, Row{"hang-up", "T{Enter}x", true}}) {
    SCOPED_TRACE(row.what);
    Board b;
    b.write("news", kOldPlain);
    b.host.type(row.keys);
    if (row.hang_up) b.host.hang_up();
    b.run();
    EXPECT_EQ(b.read("news"), kOldPlain);
    for (const char* name : {"newsg", "news.bak", "newsg.bak", "ORB-ID.LCK"})
      EXPECT_FALSE(b.exists(name)) << name;
  }
  // Killed once the news files were emptied: the next run puts the old files
  // back and removes the one the killed run had created.
  struct Killed {};
  Board b;
  b.write("news", kOldPlain);
  b.host.type("T{Enter}x{Enter}");
  b.host.then([] { throw Killed{}; });
  EXPECT_THROW(b.run(), Killed);
  EXPECT_TRUE(b.exists("newsg"));
  platform::VirtualHost next(b.dir.path());
  next.facts.pid = 4200;
  next.processes = {{4200, 7700}};
  next.then([&] {
    EXPECT_EQ(b.read("news"), kOldPlain);
    EXPECT_FALSE(b.exists("newsg"));
  });
  next.type("T{Enter}{Enter}AY");
  EXPECT_EQ(control::run(next, ""), 0);
  EXPECT_FALSE(b.exists("newsg"));
}

TEST(Session, HangUpAfterOpeningRestoresTheNewsFiles) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.type("Title{Enter}half a line");
  b.host.hang_up();
  EXPECT_EQ(b.run(), 128 + SIGHUP);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
}

TEST(Session, BrokenConfigStopsBeforeAnyFileIsTouched) {
  for (const char* cfg : {"2,NEWS,0\r\n", "1,NEWS\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n",
                          "1,NEWS,0\r\n1,NEWSG,0\r\n8,0\r\n6,0\r\n2,0\r\n3,0\r\n"}) {
    Board b;
    b.write("ORB.CFG", cfg);
    b.write("news", kOldPlain);
    EXPECT_EQ(b.run(), platform::exit_status::kConfig) << cfg;
    EXPECT_EQ(b.row(4), pad("Configuration File Error!")) << cfg;
    EXPECT_EQ(b.attr(4, 1), 12);
    EXPECT_EQ(b.host.beeps(), 1);
    EXPECT_EQ(b.read("news"), kOldPlain);
    EXPECT_FALSE(b.exists("news.bak"));
  }
}

TEST(Session, ConfigFoundThroughTheOrbVariable) {
  for (const char* orb : {"cfg", "cfg\\", "cfg/"}) {
    Board b;
    std::filesystem::create_directory(b.path("cfg"));
    b.write("cfg/ORB.CFG", "1,PLAIN.TXT,0\r\n0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
    b.host.environment["ORB"] = orb;
    b.host.type("{Enter}{Enter}S");
    EXPECT_EQ(b.run(), 0) << orb;
    EXPECT_TRUE(b.exists("PLAIN.TXT")) << orb;
    EXPECT_FALSE(b.exists("newsg")) << orb;
  }
}

TEST(Session, ShortConfigEndsWithError62) {
  Board b;
  b.write("ORB.CFG", "1,NEWS,0\r\n1,NEWSG,0\r\n1,0\r\n6,0\r\n2,0\r\n");
  b.write("news", kOldPlain);
  EXPECT_EQ(b.run(), 1);
  EXPECT_EQ(b.row(3), pad("Error # 62 .  Contact author with error number."));
  EXPECT_EQ(b.read("news"), kOldPlain);
}

TEST(Session, DiskFullDuringTheSavePutsTheOriginalsBack) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.type("Title{Enter}Text{Enter}{Enter}");
  b.host.then([&] { b.host.files().set_disk_space(100); });
  b.host.type("S");
  EXPECT_EQ(b.run(), 1);
  EXPECT_EQ(b.row(5), pad("Error # 61 .  Contact author with error number."));
  // Left half written, the next run would copy them over their backups.
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
}

TEST(Session, ShellThatCannotStartPutsTheOriginalsBack) {
  Board b;
  b.write("news", kOldPlain);
  b.host.shell_action = [] { throw platform::OrbError(70); };
  b.host.type("Title{Enter}Text{Alt-Q}");
  EXPECT_EQ(b.run(), 1);
  bool shown = false;
  for (int r = 1; r <= 25; ++r) shown = shown || b.row(r).find("Error # 70 .") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists("news.bak"));
}

TEST(Session, BackupThatIsTheNewsFileItselfStopsTheRun) {
  Board b;
  b.write("news", kOldPlain);
  std::filesystem::create_symlink("news", b.path("news.bak"));
  EXPECT_EQ(b.run(), platform::exit_status::kFileRefused);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_NE(b.row(4).find("failed"), std::string::npos);
}

TEST(Session, FailedBackupLeavesTheNewsFileAlone) {
  Board b;
  b.write("news", kOldPlain);
  b.host.files().set_disk_space(3);  // the copy runs out of room
  EXPECT_EQ(b.run(), platform::exit_status::kFileRefused);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists("newsg"));
  EXPECT_NE(b.row(4).find("failed"), std::string::npos);
}

// The backups go to the disk while the title is typed; one that cannot be
// flushed (gone before its flush began) ends the run once the title is typed,
// before any news file is emptied.
TEST(Session, BackupThatCannotBeFlushedLeavesTheNewsFilesAlone) {
  Board b;
  b.write("news", kOldPlain);
  b.write("newsg", kOldAnsi);
  b.host.environment["ORB_TEST_HOLD"] = "backup";
  b.host.then([&] { std::filesystem::remove(b.path("news.bak")); });
  b.host.type("Title{Enter}");
  EXPECT_EQ(b.run(), platform::exit_status::kFileRefused);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
  EXPECT_FALSE(b.exists("ORB-ID.LCK"));
  EXPECT_EQ(b.row(6), pad("Backup of news to news.bak failed.  News files left untouched."));
}

TEST(Session, DeletionModeTouchesNothingYet) {
  Board b;
  b.write("news", kOldPlain);
  b.host.type("{Esc}");  // the deletion tool's list: leave at once
  EXPECT_EQ(b.run("  /d:news  "), 0);
  EXPECT_EQ(b.read("news"), kOldPlain);
  EXPECT_FALSE(b.exists("news.bak"));
}

TEST(Session, WrappedWordMovesToTheNextLine) {
  Board b;
  b.host.type("{Enter}" + std::string(70, 'a') + " bcd{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("", {std::string(70, 'a') + " ", "bcd"}));
}

TEST(Session, NinetyNineLinesEndTypingByThemselves) {
  Board b;
  std::vector<std::string> lines;
  std::string script = "{Enter}";
  for (int i = 1; i <= 99; ++i) {
    lines.push_back("Line " + std::to_string(i));
    script += lines.back() + "{Enter}";
  }
  b.host.type(script + "S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("", lines));
}

TEST(Session, ReviewKeysOnALongEntryThenSave) {
  Board b;
  std::vector<std::string> lines;
  std::string script = "{Enter}";
  for (int i = 1; i <= 50; ++i) {
    lines.push_back("Line " + std::to_string(i));
    script += lines.back() + "{Enter}";
  }
  b.host.type(script + "{Enter}{PgDn}");
  b.host.then([&] {
    EXPECT_EQ(b.row(3).substr(0, 12), "23 [Line 23 ");
    EXPECT_EQ(b.row(24).substr(0, 12), "44 [Line 44 ");
  });
  b.host.type("{PgDn}");
  b.host.then([&] { EXPECT_EQ(b.row(24).substr(0, 12), "50 [Line 50 "); });
  b.host.type("{Home}");
  b.host.then([&] { EXPECT_EQ(b.row(3).substr(0, 11), " 1 [Line 1 "); });
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("", lines));
}

}  // namespace

namespace {

// A restore on a full disk: the news file reached through a symbolic link
// takes its backup back by a rename (no space needed); one with a second
// hard link must be copied in place, which fails, is reported, and leaves the
// lock, while the other news file is still put back. The next run, with room
// on the disk again, puts back what was left.
TEST(Session, RestoreOnAFullDiskPutsBackEveryFileItCan) {
  Board b;
  std::filesystem::create_directory(b.path("shared"));
  b.write("shared/news", kOldPlain);
  b.set_mtime("shared/news", 1000000000LL * 1600000000);
  std::filesystem::create_symlink("shared/news", b.path("news"));
  b.write("newsg", kOldAnsi);
  b.host.type("T{Enter}x{Enter}{Enter}");
  b.host.then([&] { b.host.files().set_disk_space(0); });
  b.host.type("AY");
  EXPECT_EQ(b.run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(b.path("news")));
  EXPECT_EQ(b.read("shared/news"), kOldPlain);
  EXPECT_EQ(b.mtime("shared/news"), 1000000000LL * 1600000000);
  EXPECT_EQ(b.read("newsg"), kOldAnsi);
  EXPECT_FALSE(b.exists("ORB-ID.LCK"));

  Board h;
  std::filesystem::create_directory(h.path("shared"));
  h.write("shared/news", kOldPlain);
  std::filesystem::create_hard_link(h.path("shared/news"), h.path("news"));
  h.write("newsg", kOldAnsi);
  h.host.type("T{Enter}x{Enter}{Enter}");
  h.host.then([&] { h.host.files().set_disk_space(0); });
  h.host.type("AY");
  EXPECT_EQ(h.run(), platform::exit_status::kError);
  EXPECT_NE(h.row(5).find("Error # 61"), std::string::npos) << h.row(5);
  EXPECT_EQ(h.read("newsg"), kOldAnsi);  // put back although the first one failed
  EXPECT_TRUE(h.exists("ORB-ID.LCK"));
  EXPECT_TRUE(h.exists("news.bak"));
  h.host.files().set_disk_space(std::nullopt);
  platform::VirtualHost next(h.dir.path());
  next.facts.pid = 4200;
  next.processes = {{4200, 7700}};
  next.type("T{Enter}{Enter}AY");
  EXPECT_EQ(control::run(next, ""), 0);
  EXPECT_EQ(h.read("news"), kOldPlain);
  EXPECT_EQ(h.read("shared/news"), kOldPlain);
  EXPECT_EQ(h.read("newsg"), kOldAnsi);
  EXPECT_FALSE(h.exists("ORB-ID.LCK"));
}

}  // namespace
