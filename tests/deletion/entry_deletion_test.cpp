// The entry deletion tool (orb /D:name) run whole on a board folder: the news
// file written, keys typed, then the screens and the rewritten file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/error.h"
#include "services/text_screen.h"
#include "session/banner.h"
#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;

const std::string kPreamble = "Welcome to the board\r\nRead the news below\r\n";

std::string date(int day) { return entry_date(12, day); }

// Entry k of a plain file: header, then one line of text.
std::string plain(int k) {
  return plain_entry(date(k), "Entry " + std::to_string(k), {"Text of entry " + std::to_string(k)});
}

std::string plain_file(int count) {
  std::string out = kPreamble;
  for (int k = 1; k <= count; ++k) out += plain(k);
  return out;
}

// A marker line as the console shows it: the header mark as a blank.
std::string shown(std::string line) {
  for (char& c : line)
    if (c == kMark[0]) c = ' ';
  return line;
}

// Line 2 of a plain entry's header.
std::string plain_marker(int k) {
  std::string entry = plain(k);
  std::size_t start = entry.find(kCrLf) + 2;
  return entry.substr(start, entry.find(kCrLf, start) - start);
}

// The row of entry k: number right-aligned in columns 1-3, ". ", the marker line.
std::string entry_row(int k, const std::string& marker) {
  std::string number = std::to_string(k);
  return pad(std::string(3 - number.size(), ' ') + number + ". " + shown(marker));
}

// The names in the board's folder.
std::set<std::string> file_names(const Board& b) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(b.dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::string banner(int line) {
  Board scratch;
  session::unscramble_banner(scratch.state);
  return scratch.state.BannerLines[static_cast<std::size_t>(line)];
}

TEST(EntryDeletion, ListsThreeEntriesAndLeavesOnEsc) {
  Board b;
  b.write("news", plain_file(3));
  b.host.then([&] {
    EXPECT_EQ(b.attr(1, 1), 0x1E);
    EXPECT_EQ(b.attr(2, 1), 0x1B);
    EXPECT_NE(b.row(1), banner(1));  // the tool's own lines, not the exit screen's
    EXPECT_EQ(b.row(1), services::centred("ORB v" + std::string(session::kVersion) +
                                          "  -  Entry Deletion Tool"));
    EXPECT_EQ(b.row(4), pad("3 Entries:  ESC to Exit"));
    EXPECT_EQ(b.attr(4, 1), 0x0E);
    EXPECT_EQ(b.row(5).substr(0, 19), "Entry # to Delete: ");
    EXPECT_EQ(b.attr(5, 1), 0x0B);
    EXPECT_EQ(b.attr(5, 20), 0x1E);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(b.row(k + 6), entry_row(k, plain_marker(k))) << k;
      EXPECT_EQ(b.attr(k + 6, 1), 11);
      EXPECT_EQ(b.attr(k + 6, 4), 11);  // the full stop
    }
    EXPECT_EQ(b.row(10), pad(""));  // what ran over from entry 3 is gone
    EXPECT_TRUE(b.exists("ORB-ID.WRK"));
    EXPECT_EQ(b.host.screen().cursor_row, 5);
    EXPECT_EQ(b.host.screen().cursor_col, 20);
  });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);

  EXPECT_EQ(b.read("news"), plain_file(3));
  EXPECT_FALSE(b.exists("ORB-ID.WRK"));
  // The closing screen: the editor's banner lines 1 and 2, nothing else.
  EXPECT_EQ(b.row(1), banner(1));
  EXPECT_EQ(b.row(2), banner(2));
  EXPECT_EQ(b.attr(1, 1), 0x1E);
  EXPECT_EQ(b.attr(2, 1), 0x1B);
  for (int r = 3; r <= 25; ++r) EXPECT_EQ(b.row(r), pad("")) << r;
  EXPECT_EQ(b.host.screen().cursor_row, 5);
  EXPECT_EQ(b.host.screen().cursor_col, 1);
}

struct DeleteCase {
  int entry;
  std::string expected;
};

TEST(EntryDeletion, DeletesTheChosenEntryAndListsAgain) {
  const std::vector<DeleteCase> cases = {
      {1, kPreamble + plain(2) + plain(3)},  // the lines before the first header stay
      {2, kPreamble + plain(1) + plain(3)},
      {3, kPreamble + plain(1) + plain(2)},  // the last entry runs to the end of the file
  };
  for (const auto& c : cases) {
    Board b;
    b.write("news", plain_file(3));
    b.host.type(std::to_string(c.entry) + "{Enter}");
    b.host.then([&] {
      EXPECT_EQ(b.read("news"), c.expected) << c.entry;
      EXPECT_EQ(b.row(4), pad("2 Entries:  ESC to Exit"));
      EXPECT_EQ(b.read("ORB-ID.WRK"), c.expected);  // a fresh work copy
      EXPECT_EQ(b.row(12), pad(""));
    });
    b.host.type("{Esc}");
    EXPECT_EQ(b.run("/D:NEWS"), 0);
    EXPECT_EQ(b.read("news"), c.expected) << c.entry;
    EXPECT_FALSE(b.exists("ORB-ID.WRK"));
    EXPECT_FALSE(b.exists("ORB-ID.NEW"));
  }
}

TEST(EntryDeletion, DeletingEveryEntryInTurnLeavesThePreamble) {
  Board b;
  b.write("news", plain_file(3));
  b.host.type("1{Enter}1{Enter}1{Enter}");
  b.host.then([&] { EXPECT_EQ(b.row(4), pad("0 Entries:  ESC to Exit")); });
  b.host.type("1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), kPreamble);
}

TEST(EntryDeletion, OtherLinesKeepTheirBytes) {
  Board b;
  // A lone CR and high characters inside lines; a lone LF and a last line
  // without a line end: every line comes back followed by CR LF.
  std::string head = "caf\x82 \x1b[1;31mred\x1b[0m\rx\r\n\r\nlf only\n";
  std::string tail = "\x01\x02 controls\r\n  last line";
  b.write("news", head + plain(1) + plain(2) + tail);
  b.host.type("1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), "caf\x82 \x1b[1;31mred\x1b[0m\rx\r\n\r\nlf only\r\n" + plain(2) +
                                "\x01\x02 controls\r\n  last line\r\n");
}

TEST(EntryDeletion, MarkersAnywhereInALineCount) {
  Board b;
  std::string file = kPreamble + plain(1) + "  see \xC4\xC4\xC4\xC4\xB4 here\r\n" +
                     "x====[ also\r\n" + "  a dash line  ----[ in the text\r\n";
  b.write("news", file);
  b.host.then([&] {
    EXPECT_EQ(b.row(4), pad("3 Entries:  ESC to Exit"));
    EXPECT_EQ(b.row(8), entry_row(2, "  see \xC4\xC4\xC4\xC4\xB4 here"));
    EXPECT_EQ(b.row(9), entry_row(3, "x====[ also"));
  });
  // Entry 2 (the marker in the text) runs from the line before it to the line
  // two before entry 3's marker line, the line right after it: only the text
  // line of entry 1 goes.
  b.host.type("2{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  std::string entry1 = plain(1);
  std::string kept = kPreamble + entry1.substr(0, entry1.rfind("  Text")) +
                     "  see \xC4\xC4\xC4\xC4\xB4 here\r\n" + "x====[ also\r\n" +
                     "  a dash line  ----[ in the text\r\n";
  EXPECT_EQ(b.read("news"), kept);
}

// The dash form the save writes with NOUPPER is an entry like the box form:
// the header mark and "----[" at the start of a line.
TEST(EntryDeletion, TheDashFormIsAnEntry) {
  Board b;
  auto dash = [](int day, const std::string& body) {
    std::string text = " May " + std::to_string(day) + " ";
    return kMark + kCrLf + kMark + "----[" + text + "]" + std::string(71 - text.size(), '-') +
           kCrLf + kMark + kCrLf + "  " + body + kCrLf;
  };
  b.write("news", kPreamble + dash(1, "one") + dash(2, "two") + dash(3, "three"));
  b.host.then([&] {
    EXPECT_EQ(b.row(4), pad("3 Entries:  ESC to Exit"));
    EXPECT_EQ(b.row(8).substr(0, 17), "  2.  ----[ May 2");
  });
  b.host.type("2{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), kPreamble + dash(1, "one") + dash(3, "three"));
}

TEST(EntryDeletion, RefusedNumbersDeleteNothing) {
  // 0, an empty field, a number above the count; cursor keys and letters beep.
  Board b;
  b.write("news", plain_file(2));
  b.host.type("0{Enter}{Enter}3{Enter}{Up}{Down}{PgUp}{PgDn}a{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), plain_file(2));
  EXPECT_EQ(b.host.beeps(), 5);
}

TEST(EntryDeletion, NoEntriesOnlyEscLeaves) {
  Board b;
  std::string dash = kPreamble + kMark + "\r\n" + " " + kMark + "----[ May 1 ]" +
                     std::string(64, '-') + "\r\n" + kMark + "\r\n  body\r\n";
  b.write("news", dash);
  b.host.then([&] { EXPECT_EQ(b.row(4), pad("0 Entries:  ESC to Exit")); });
  b.host.type("1{Enter}0{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), dash);
}

TEST(EntryDeletion, AnsiMarkerLinesShowInTheirColours) {
  Board b;
  std::string file = "\x1b[2J\r\n" + ansi_entry(date(1), "First", {"one"}) +
                     ansi_entry(date(2), "", {"two"}) + kResetSeq + kCrLf;
  b.write("newsg", file);
  b.host.then([&] {
    EXPECT_EQ(b.row(4), pad("2 Entries:  ESC to Exit"));
    // Column 6 is the header mark, a blank before the first sequence.
    std::string text = " \xCD\xCD\xCD\xCD\xB9 December 1:  First \xCC";
    EXPECT_EQ(b.row(7).substr(0, 5 + text.size()), "  1. " + text);
    EXPECT_EQ(b.row(7).find('\x1b'), std::string::npos);
    EXPECT_EQ(b.attr(7, 6), 0x07);
    EXPECT_EQ(b.attr(7, 7), 0x09);  // the LINE colour, bright blue
    EXPECT_EQ(b.attr(7, 80), 0x09);
    EXPECT_EQ(b.attr(8, 6), 0x07);   // entry 1's line ended with the reset
    EXPECT_EQ(b.attr(7, 13), 0x0E);  // the date, bright yellow
    EXPECT_EQ(b.attr(7, 25), 0x0A);  // the title, bright green
    EXPECT_EQ(b.row(8).substr(0, 5), "  2. ");
    EXPECT_EQ(b.row(9), pad(""));
  });
  b.host.type("1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:newsg"), 0);
  // The DATE sequence that opens the first entry's body goes with it.
  EXPECT_EQ(b.read("newsg"), "\x1b[2J\r\n" + ansi_entry(date(2), "", {"two"}) + kResetSeq + kCrLf);
}

TEST(EntryDeletion, ALongMarkerLineIsCutAtTheRowAfterIt) {
  Board b;
  std::string text_line = "  " + std::string(300, 'x') + "\xCD\xCD\xCD\xCD\xB9 \x1b[1;31mred";
  b.write("news", plain(1) + text_line + "\r\n" + plain(2));
  b.host.then([&] {
    EXPECT_EQ(b.row(1).find("Entry Deletion") != std::string::npos, true);  // nothing scrolled
    EXPECT_EQ(b.row(8), entry_row(2, "  " + std::string(73, 'x')));
    EXPECT_EQ(b.row(9), entry_row(3, plain_marker(2)));
    // The cut line's colour change still came through: entry 3's blank mark is red.
    EXPECT_EQ(b.attr(9, 6), 0x0C);
  });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
}

TEST(EntryDeletion, MissingFileOrEmptyName) {
  struct Case {
    std::string tail, row4;
  };
  for (const Case& c : {Case{"/D:NOPE", "NOPE Does Not Exist!"}, Case{"/D:", " Does Not Exist!"},
                        Case{"  /d:nope  ", "NOPE Does Not Exist!"}}) {
    Board b;
    EXPECT_EQ(b.run(c.tail), platform::exit_status::kNotFound) << c.tail;
    EXPECT_EQ(b.row(1), banner(1));
    EXPECT_EQ(b.row(2), banner(2));
    EXPECT_EQ(b.row(4), pad(c.row4));
    EXPECT_EQ(b.attr(4, 2), 0x0C);
    EXPECT_EQ(b.host.screen().cursor_row, 5);
    EXPECT_FALSE(b.exists("ORB-ID.WRK"));
    EXPECT_FALSE(b.exists("ORB.CFG"));
  }
}

// A full disk while the news file is written anew (after the work copy took
// its share): at the start of the new file, or part-way through it.
TEST(EntryDeletion, FailedRewriteLeavesTheNewsFileAndTheWorkCopy) {
  const std::string file = plain_file(3);
  const auto size = static_cast<std::int64_t>(file.size());
  for (std::int64_t space : {size + 10, size + 300}) {
    Board b;
    b.write("news", file);
    b.host.files().set_disk_space(space);
    b.host.type("2{Enter}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kError) << space;
    EXPECT_EQ(b.row(15), pad("Error # 61"));
    EXPECT_EQ(b.attr(15, 1), 0x0C);
    EXPECT_EQ(b.row(12), pad(""));
    EXPECT_EQ(b.host.screen().cursor_row, 20);
    EXPECT_EQ(b.read("news"), file);
    EXPECT_EQ(b.read("ORB-ID.WRK"), file);
    EXPECT_EQ(file_names(b), (std::set<std::string>{"news", "ORB-ID.WRK"}));  // nothing left over
  }
}

TEST(EntryDeletion, ReadOnlyNewsFileIsNotReplaced) {
  Board b;
  b.write("news", plain_file(2));
  namespace fs = std::filesystem;
  fs::permissions(b.path("news"), fs::perms::owner_read | fs::perms::group_read);
  if (std::FILE* probe = std::fopen(b.path("news").c_str(), "a")) {
    std::fclose(probe);
    GTEST_SKIP() << "permissions do not bind here (running as root)";
  }
  b.host.type("1{Enter}");
  EXPECT_EQ(b.run("/D:news"), 1);
  EXPECT_EQ(b.row(15), pad("Error # 70"));
  EXPECT_EQ(b.read("news"), plain_file(2));
  EXPECT_FALSE(b.exists("ORB-ID.NEW"));
}

TEST(EntryDeletion, KeepsTheNewsFilePermissions) {
  Board b;
  b.write("news", plain_file(2));
  namespace fs = std::filesystem;
  auto mode = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(b.path("news"), mode);
  b.host.type("1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), kPreamble + plain(2));
  EXPECT_EQ(fs::status(b.path("news")).permissions() & fs::perms::all, mode);
}

TEST(EntryDeletion, FailedWorkCopyTouchesNothing) {
  Board b;
  b.write("news", plain_file(2));
  b.host.files().set_disk_space(5);
  EXPECT_EQ(b.run("/D:news"), platform::exit_status::kFileRefused);
  EXPECT_EQ(b.read("news"), plain_file(2));
  EXPECT_FALSE(b.exists("ORB-ID.WRK"));
  // The message stays on the closing screen.
  EXPECT_EQ(b.row(4), pad("Error Making Backup - Aborting!"));
  EXPECT_EQ(b.row(1), banner(1));
}

TEST(EntryDeletion, TheWorkCopyItselfIsNeverTheNewsFile) {
  // The same file under its own name, another spelling, and a link.
  for (const char* name : {"orb-id.wrk", "sub\\..\\ORB-ID.WRK", "LINK"}) {
    Board b;
    b.write("ORB-ID.WRK", plain_file(2));
    std::filesystem::create_directory(b.path("sub"));
    std::filesystem::create_symlink("ORB-ID.WRK", b.path("link"));
    EXPECT_EQ(b.run(std::string("/D:") + name), platform::exit_status::kFileRefused) << name;
    EXPECT_EQ(b.row(4), pad("Error Making Backup - Aborting!")) << name;
    EXPECT_EQ(b.read("ORB-ID.WRK"), plain_file(2)) << name;
  }
}

TEST(EntryDeletion, DeletingThroughALinkRewritesTheFileItPointsTo) {
  Board b;
  b.write("real", plain_file(3));
  std::filesystem::create_symlink("real", b.path("news"));
  b.host.type("2{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:NEWS"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(b.path("news")));
  EXPECT_LT(b.read("real").size(), plain_file(3).size());
  EXPECT_FALSE(b.exists("ORB-ID.NEW"));
}

TEST(EntryDeletion, HangUpAtThePromptRemovesTheWorkCopy) {
  Board b;
  b.write("news", plain_file(2));
  b.host.hang_up();
  EXPECT_GT(b.run("/D:news"), 128);
  EXPECT_EQ(b.read("news"), plain_file(2));
  EXPECT_FALSE(b.exists("ORB-ID.WRK"));
}

}  // namespace
