// orb amend N as whole sessions on a board folder: the command line read as
// the program reads it, keys in, the news files' bytes and the screen out.
#include <gtest/gtest.h>

#include <functional>

#include "support/board.h"
#include "support/cli.h"
#include "support/entries.h"

namespace {

using namespace testing_support;

// Three entries typed on three days, the newest on top, as orb itself writes
// them; the backups of those runs gone.
struct Files {
  std::string plain, ansi;
};

Files three_entries(Board& b) {
  const struct {
    int day;
    const char* title;
    const char* line;
  } days[] = {{9, "Oldest", "first news"}, {10, "Middle", "second news"}, {11, "Newest", "third"}};
  for (const auto& d : days) {
    b.host.date = {2026, 12, d.day};
    b.host.type(std::string(d.title) + "{Enter}" + d.line + "{Enter}{Enter}S");
    EXPECT_EQ(b.run(), 0);
  }
  for (const char* bak : {"news.bak", "newsg.bak"}) std::remove(b.path(bak).c_str());
  return {b.read("news"), b.read("newsg")};
}

int amend(Board& b, const std::vector<std::string>& words) {
  std::vector<std::string> args{"amend"};
  args.insert(args.end(), words.begin(), words.end());
  int status = run_cli(b, args).status;
  EXPECT_EQ(b.host.keys_left(), 0u) << "keys or checks of the script were left over";
  return status;
}

std::string replaced(std::string file, const std::string& was, const std::string& now) {
  std::size_t at = file.find(was);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) file.replace(at, was.size(), now);
  return file;
}

const std::string kDec10 = entry_date(12, 10);

// Entry 2 of 3, with its title lengthened and one line edited (E), saved (S)
// on another day: only entry 2's bytes change, and it keeps its date.
TEST(Amend, EditedEntryIsSavedInItsPlaceWithItsDate) {
  Board b;
  Files before = three_entries(b);
  b.host.date = {2027, 2, 3};
  b.host.type("{End} fixed{Enter}E1{Enter}{Home}{Ctrl-End}second news, mended{Enter}S");
  EXPECT_EQ(amend(b, {"2"}), 0);
  const std::string line = pad("second news, mended", 74);  // E keeps the whole field
  EXPECT_TRUE(b.read("news") == replaced(before.plain,
                                         plain_entry(kDec10, "Middle", {"second news"}),
                                         plain_entry(kDec10, "Middle fixed", {line})));
  EXPECT_TRUE(b.read("newsg") == replaced(before.ansi,
                                          ansi_entry(kDec10, "Middle", {"second news"}),
                                          ansi_entry(kDec10, "Middle fixed", {line})));
  // The backups hold the files as they were; the board is free again.
  EXPECT_TRUE(b.read("news.bak") == before.plain);
  EXPECT_TRUE(b.read("newsg.bak") == before.ansi);
  for (const char* name : {"ORB-ID.LCK", "ORB-ID.TXT"}) EXPECT_FALSE(b.exists(name)) << name;
}

// The title field shows the entry's title with the cursor after it; after
// Enter the command mode shows the text lines as after a merge, and the text
// is kept for a session cut off. A (confirmed) leaves both files byte for byte
// and time for time as they were.
TEST(Amend, AbortLeavesBothFilesAsTheyWere) {
  Board b;
  Files before = three_entries(b);
  b.set_mtime("news", 1'000'000'000'000'000'000LL);
  b.host.then([&b] {
    EXPECT_EQ(b.row(5).substr(0, 13), "Title:Middle ");
    EXPECT_EQ(b.host.screen().cursor_col, 13);
  });
  // X, a letter the command prompt ignores: the screen is the prompt's.
  b.host.type("{Enter}X");
  b.host.then([&b] {
    EXPECT_NE(b.row(3).find(" 1 [second news"), std::string::npos) << b.row(3);
    EXPECT_NE(b.row(2).find("ORB Commands:  Abort"), std::string::npos) << b.row(2);
    EXPECT_EQ(b.read("ORB-ID.TXT"), "Middle\r\nsecond news\r\n");
  });
  b.host.type("AY");
  EXPECT_EQ(amend(b, {"2"}), 0);
  EXPECT_TRUE(b.read("news") == before.plain);
  EXPECT_TRUE(b.read("newsg") == before.ansi);
  EXPECT_EQ(b.mtime("news"), 1'000'000'000'000'000'000LL);
  for (const char* name : {"news.bak", "newsg.bak", "ORB-ID.LCK", "ORB-ID.TXT"})
    EXPECT_FALSE(b.exists(name)) << name;
}

// Every other way out of an amend puts the news files back as they were:
// Ctrl-C while typing, a hang-up, a full disk in the middle of the save.
TEST(Amend, EveryWayOutPutsTheFilesBack) {
  struct Row {
    const char* what;
    int status;
    std::function<void(Board&)> keys;
  };
  const Row rows[] = {
      {"Ctrl-C", 0, [](Board& b) { b.host.type("{Enter}C more{Ctrl-C}Y"); }},
      {"hang-up", 129,
       [](Board& b) {
         b.host.type("{Enter}C more{Enter}");
         b.host.hang_up();
       }},
      {"full disk", 1,
       [](Board& b) {
         b.host.type("{Enter}");
         b.host.then([&b] { b.host.files().set_disk_space(100); });
         b.host.type("S");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    Files before = three_entries(b);
    row.keys(b);
    EXPECT_EQ(amend(b, {"2"}), row.status);
    b.host.files().set_disk_space(std::nullopt);
    EXPECT_TRUE(b.read("news") == before.plain);
    EXPECT_TRUE(b.read("newsg") == before.ansi);
    EXPECT_FALSE(b.exists("ORB-ID.LCK"));
  }
}

// The hot keys work as for a new entry: Alt-Q starts the shell, and F10's
// colours (DATE red on blue) go into the amended entry's ANSI header alone.
TEST(Amend, HotKeysWorkAsForANewEntry) {
  Board b;
  Files before = three_entries(b);
  b.host.type("{Enter}{Alt-Q}{F10}2{Down}{Down}{Right}{End}{End}S");
  EXPECT_EQ(amend(b, {"2"}), 0);
  EXPECT_EQ(b.host.shell_starts(), 1);
  std::string header = ansi_entry(kDec10, "Middle", {"second news"});
  header.replace(header.find(kDateSeq), kDateSeq.size(), "\x1b[1;31;44m");  // ESC [1;31;44m
  EXPECT_TRUE(b.read("newsg") ==
              replaced(before.ansi, ansi_entry(kDec10, "Middle", {"second news"}), header));
  EXPECT_TRUE(b.read("news") == before.plain);
}

// Without N, entry 1. The header is laid out as the save lays one out today:
// the run's colours (the frame red here) and NOUPPER form, with the entry's
// own month and day; the lines above the first entry (a preamble written long
// ago) and the entry below stay, and no preamble file is written.
TEST(Amend, HeaderInTheRunsFormAndNoPreamble) {
  Board b;
  b.write("ORB.CFG", "1,NEWS,1,TOP,NOUPPER\r\n1,NEWSG,1,TOP\r\n4,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  b.write("TOP", "A preamble that changed since\r\n");
  const std::string above = "Old preamble\r\n";
  const std::string below_p = plain_entry(kDec10, "Two", {"y"});
  const std::string below_a = ansi_entry(kDec10, "Two", {"y"}) + kResetSeq + "\r\n";
  b.write("news", above + plain_entry(kDec10, "One", {"x"}) + below_p);
  b.write("newsg", above + ansi_entry(kDec10, "One", {"x"}) + below_a);
  b.host.type("{Enter}S");
  EXPECT_EQ(amend(b, {}), 0);
  const std::string m = kMark, dashes(71 - 19, '-');
  EXPECT_EQ(b.read("news"), above + m + "\r\n" + m + "----[ December 10:  One ]" + dashes + "\r\n" +
                                m + "\r\n  x\r\n" + below_p);
  std::string red = ansi_entry(kDec10, "One", {"x"});
  for (std::size_t at; (at = red.find(kLineSeq)) != std::string::npos;)
    red.replace(at, kLineSeq.size(), "\x1b[1;31;40m");  // ESC [1;31;40m: bold red on black
  EXPECT_EQ(b.read("newsg"), above + red + below_a);
}

// What both files or the editor cannot hold is refused before anything is
// copied: one line names it, the status tells it, and no file is touched.
TEST(Amend, RefusedWithNothingTouched) {
  const std::vector<std::string> hundred(100, "a line");
  const std::string long_title(51, 'T');
  const std::string e1p = plain_entry(kDec10, "One", {"text"});
  const std::string e1a = ansi_entry(kDec10, "One", {"text"});
  struct Row {
    const char* what;
    std::string plain, ansi;
    const char* n;
    int status;
    const char* said;
  };
  const Row rows[] = {
      {"titles differ", e1p, ansi_entry(kDec10, "Two", {"text"}) + kResetSeq + "\r\n", "1", 9,
       "Entry 1 of news and of newsg differ in the title (\"One\" and \"Two\")"},
      {"dates differ", e1p, ansi_entry(entry_date(12, 9), "One", {"text"}), "1", 9,
       "differ in the date (\"December 10\" and \"December 9\")"},
      {"a line differs", plain_entry(kDec10, "One", {"a", "b"}),
       ansi_entry(kDec10, "One", {"a", "c"}), "1", 9, "differ in text line 2"},
      {"a line more", plain_entry(kDec10, "One", {"a", "b"}), ansi_entry(kDec10, "One", {"a"}), "1",
       9, "differ in the number of text lines (2 and 1)"},
      {"100 lines", plain_entry(kDec10, "One", hundred), ansi_entry(kDec10, "One", hundred), "1", 8,
       "Entry 1 has 100 text lines; the editor holds 99: nothing was changed."},
      {"long title", plain_entry(kDec10, long_title, {"x"}), ansi_entry(kDec10, long_title, {"x"}),
       "1", 8, "The title of entry 1 has 51 characters; the title field holds 50"},
      {"no entry 2", e1p, e1a, "2", 7, "news has 1 entry: there is no entry 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    b.write("news", row.plain);
    b.write("newsg", row.ansi);
    EXPECT_EQ(amend(b, {row.n}), row.status);
    EXPECT_TRUE(b.read("news") == row.plain);
    EXPECT_TRUE(b.read("newsg") == row.ansi);
    for (const char* name : {"news.bak", "newsg.bak", "ORB-ID.LCK", "ORB-ID.TXT"})
      EXPECT_FALSE(b.exists(name)) << name;
    EXPECT_NE((b.row(3) + b.row(4)).find(row.said), std::string::npos) << b.row(3) << b.row(4);
  }
}

// With the ANSI file alone edited, only it is read and written: the plain
// file may hold anything.
TEST(Amend, OneFileEditedOnlyItIsRead) {
  Board b;
  b.write("ORB.CFG", "0\r\n1,newsg,0\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  const std::string e1 = ansi_entry(kDec10, "One", {"text"}), e2 = ansi_entry(kDec10, "Two", {"x"});
  b.write("news", "not the same at all");
  b.write("newsg", e1 + e2 + kResetSeq + "\r\n");
  b.host.type("{End}!{Enter}S");
  EXPECT_EQ(amend(b, {"2"}), 0);
  EXPECT_EQ(b.read("news"), "not the same at all");
  EXPECT_TRUE(b.read("newsg") == e1 + ansi_entry(kDec10, "Two!", {"x"}) + kResetSeq + "\r\n");
  EXPECT_FALSE(b.exists("news.bak"));
}

// The last entry, saved unchanged (Enter, S) or with a line added (C): whose
// last line ends the file without a line end, or that stands just above a
// SAUCE record after a Ctrl-Z. The entry comes back as the save writes it
// and the rest stays.
TEST(Amend, LastEntryAtTheEndOfTheFileAndAboveATail) {
  const std::string e1p = plain_entry(kDec10, "One", {"text"});
  const std::string e1a = ansi_entry(kDec10, "One", {"text"});
  const std::string e2p = plain_entry(kDec10, "Two", {"line", "last"});
  const std::string e2a = ansi_entry(kDec10, "Two", {"line", "last"});
  const std::string sauce = std::string("\x1A") + "SAUCE00 art" + std::string(3, '\0');
  const std::string reset = kResetSeq + "\r\n";
  auto open_end = [](const std::string& s) { return s.substr(0, s.size() - 2); };
  struct Row {
    const char* what;
    std::string plain, ansi;  // as they stand before
    const char* keys;
    std::string plain_after, ansi_after;
  };
  const std::string e3p = plain_entry(kDec10, "Two", {"line", "last", "more"});
  const std::string e3a = ansi_entry(kDec10, "Two", {"line", "last", "more"});
  const Row rows[] = {
      {"no line end", e1p + open_end(e2p), e1a + open_end(e2a), "{Enter}S", e1p + e2p, e1a + e2a},
      {"no line end, a line added", e1p + open_end(e2p), e1a + open_end(e2a + reset),
       "{Enter}C{Enter}more{Enter}{Enter}S", e1p + e3p, e1a + e3a + open_end(reset)},
      {"SAUCE tail", e1p + e2p + sauce, e1a + e2a + reset + sauce, "{Enter}S", e1p + e2p + sauce,
       e1a + e2a + reset + sauce},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    b.write("news", row.plain);
    b.write("newsg", row.ansi);
    b.host.type(row.keys);
    EXPECT_EQ(amend(b, {"2"}), 0);
    EXPECT_EQ(b.read("news"), row.plain_after);
    EXPECT_EQ(b.read("newsg"), row.ansi_after);
  }
}

// An entry without text: in the ANSI file its body start stands in front of
// the next entry's header. A line added (C) goes between the two; the entries
// around it stay byte for byte.
TEST(Amend, EntryWithoutTextGetsALine) {
  Board b;
  const std::string e1p = plain_entry(kDec10, "One", {"x"}), e1a = ansi_entry(kDec10, "One", {"x"});
  const std::string e3p = plain_entry(kDec10, "Three", {"z"});
  const std::string e3a = ansi_entry(kDec10, "Three", {"z"}) + kResetSeq + "\r\n";
  b.write("news", e1p + plain_entry(kDec10, "Two", {}) + e3p);
  b.write("newsg", e1a + ansi_entry(kDec10, "Two", {}) + e3a);
  b.host.type("{Enter}Cnew line{Enter}{Enter}S");
  EXPECT_EQ(amend(b, {"2"}), 0);
  EXPECT_TRUE(b.read("news") == e1p + plain_entry(kDec10, "Two", {"new line"}) + e3p);
  EXPECT_TRUE(b.read("newsg") == e1a + ansi_entry(kDec10, "Two", {"new line"}) + e3a);
}

// A line longer than 74 characters (merged, or by another tool) is kept whole
// in the plain file and cut in the ANSI file, as the save always does.
TEST(Amend, LongLinesAreKeptWhole) {
  Board b;
  const std::string longer(90, 'L');
  b.write("news", plain_entry(kDec10, "One", {longer}));
  b.write("newsg", ansi_entry(kDec10, "One", {longer}));
  b.host.type("{Enter}S");
  EXPECT_EQ(amend(b, {"1"}), 0);
  EXPECT_TRUE(b.read("news") == plain_entry(kDec10, "One", {longer}));
  EXPECT_TRUE(b.read("newsg") == ansi_entry(kDec10, "One", {longer}));
}

}  // namespace
