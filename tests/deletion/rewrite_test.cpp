// The deletion tool's rewrite of the news file, run whole on a board folder:
// links and owner kept, the operator's other files left alone, every entry
// reachable by its number, the bytes after a Ctrl-Z carried, a full disk, and
// what an interrupted rewrite left behind.
#include "deletion/rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "deletion/entry_scan.h"
#include "platform/error.h"
#include "support/board.h"
#include "support/entries.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const std::string kPreamble = "Welcome to the board\r\n";

std::string plain(int k) {
  return plain_entry(entry_date(12, k), "Entry " + std::to_string(k),
                     {"Text of entry " + std::to_string(k)});
}

// Entries first to last.
std::string plain_entries(int first, int last) {
  std::string out;
  for (int k = first; k <= last; ++k) out += plain(k);
  return out;
}

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

struct stat status_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// A news file reached through a symbolic link into another folder, or one of
// two hard links: the deletion goes into the file itself and every name stays.
TEST(Rewrite, LinksStayAfterADeletion) {
  const std::string before = kPreamble + plain_entries(1, 3);
  const std::string after = kPreamble + plain(1) + plain(3);
  {
    Board b;
    fs::create_directory(b.path("boards"));
    b.write("boards/real", before);
    fs::create_symlink("boards/real", b.path("news"));
    b.host.type("2{Enter}{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_TRUE(fs::is_symlink(b.path("news")));
    EXPECT_EQ(fs::read_symlink(b.path("news")), "boards/real");
    EXPECT_EQ(b.read("boards/real"), after);
    EXPECT_EQ(names_in(b.path("boards")), std::set<std::string>{"real"});
    EXPECT_EQ(names_in(b.dir.path()), (std::set<std::string>{"boards", "news"}));
  }
  {
    Board b;
    b.write("news", before);
    fs::create_hard_link(b.path("news"), b.path("other"));
    b.host.type("2{Enter}{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_EQ(b.read("news"), after);
    EXPECT_EQ(b.read("other"), after);
    EXPECT_TRUE(fs::equivalent(b.path("news"), b.path("other")));
    EXPECT_EQ(fs::hard_link_count(b.path("news")), 2u);
    EXPECT_EQ(names_in(b.dir.path()), (std::set<std::string>{"news", "other"}));
  }
}

// The new file takes the old one's place (a new inode) with its owner and
// permission bits.
TEST(Rewrite, OwnerAndPermissionBitsAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  Board b;
  b.write("news", kPreamble + plain_entries(1, 2));
  ASSERT_EQ(::chown(b.path("news").c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(b.path("news").c_str(), 0640), 0);
  struct stat old = status_of(b.path("news"));
  b.host.type("1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
  EXPECT_EQ(b.read("news"), kPreamble + plain(2));
  struct stat now = status_of(b.path("news"));
  EXPECT_NE(now.st_ino, old.st_ino);
  EXPECT_EQ(now.st_uid, 4321u);
  EXPECT_EQ(now.st_gid, 4322u);
  EXPECT_EQ(now.st_mode & 07777, 0640u);
}

TEST(Rewrite, TheOperatorsOtherFilesAreUntouched) {
  Board b;
  b.write("news", kPreamble + plain_entries(1, 2));
  // Names a rewrite might once have used, and one close to its own pattern.
  const std::vector<std::string> theirs = {"ORB-ID.NEW", "ORB-ID.TMP", "news.orb-new.notes"};
  for (const std::string& name : theirs) {
    b.write(name, "the operator's " + name + "\r\n");
    b.set_mtime(name, 1'000'000'000'000'000'000LL);
  }
  b.host.type("1{Enter}1{Enter}{Esc}");
  EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
  EXPECT_EQ(b.read("news"), kPreamble);
  for (const std::string& name : theirs) {
    EXPECT_EQ(b.read(name), "the operator's " + name + "\r\n");
    EXPECT_EQ(b.mtime(name), 1'000'000'000'000'000'000LL) << name;
  }
  EXPECT_EQ(names_in(b.dir.path()),
            (std::set<std::string>{"news", "ORB-ID.NEW", "ORB-ID.TMP", "news.orb-new.notes"}));
}

// The number field and the list's number columns are as wide as the count.
TEST(Rewrite, EveryEntryCanBePickedByItsNumber) {
  struct Row {
    int count;
    int deleted;      // what "1000" and Enter delete
    int beeps;        // a fourth digit in a field of three rings
    std::string row;  // the start of row 7
  };
  for (const Row& row : {Row{1005, 1000, 0, "   1. "}, Row{999, 100, 1, "  1. "}}) {
    Board b;
    const std::string file = kPreamble + plain_entries(1, row.count);
    b.write("news", file);
    b.host.then([&] {
      EXPECT_EQ(b.row(7).substr(0, row.row.size()), row.row) << row.count;
      EXPECT_EQ(b.row(7).substr(row.row.size() + 1, 5), "\xCD\xCD\xCD\xCD\xB9");
    });
    b.host.type("1000{Enter}{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_EQ(b.host.beeps(), row.beeps) << row.count;
    EXPECT_TRUE(b.read("news") == kPreamble + plain_entries(1, row.deleted - 1) +
                                      plain_entries(row.deleted + 1, row.count))
        << "entry " << row.deleted << " of " << row.count << " was not the one deleted";
  }
}

// A record as ANSI art editors append after a Ctrl-Z: binary, with line ends
// and even a marker line of its own, none of it read.
const std::string kSauce = std::string("\x1A") + "SAUCE00Board news art" + std::string(5, '\0') +
                           "\r\n\xFF\xCD\xCD\xCD\xCD\xB9 not an entry\n\x01\x02\xFE";

TEST(Rewrite, WhatFollowsACtrlZIsKept) {
  const std::string ansi_head = "\x1b[2J\r\n";
  const std::string reset = kResetSeq + kCrLf;
  std::string ansi1 = ansi_entry(entry_date(12, 1), "One", {"one"});
  std::string ansi2 = ansi_entry(entry_date(12, 2), "Two", {"two"});
  struct Row {
    const char* what;
    std::string file;
    int listed, deleted;
    std::string expected;
  };
  const Row rows[] = {
      {"ANSI file with its record", ansi_head + ansi1 + ansi2 + reset + kSauce, 2, 1,
       ansi_head + ansi2 + reset + kSauce},
      {"the last entry before the record", kPreamble + plain_entries(1, 2) + kSauce, 2, 2,
       kPreamble + plain(1) + kSauce},
      {"an entry after a Ctrl-Z", plain_entries(1, 2) + "\x1A" + plain(3), 2, 1,
       plain(2) + "\x1A" + plain(3)},
      // Lines of the text end in CR LF as ever; the tail keeps its own bytes.
      {"Ctrl-Z inside a line", "lf only\n" + plain_entries(1, 2) + "last\x1Atail\nend", 2, 1,
       "lf only\r\n" + plain(2) + "last\r\n\x1Atail\nend"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    b.write("news", row.file);
    b.host.then(
        [&] { EXPECT_EQ(b.row(4), pad(std::to_string(row.listed) + " Entries:  ESC to Exit")); });
    b.host.type(std::to_string(row.deleted) + "{Enter}{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_EQ(b.read("news"), row.expected);
  }
}

// The disk fills part-way through the new file: every kind of news file keeps
// its bytes and its links, and nothing is left beside it.
TEST(Rewrite, FullDiskLeavesTheNewsFileAsItWas) {
  const std::string file = kPreamble + plain_entries(1, 3);
  for (const char* kind : {"file", "symbolic link", "hard link"}) {
    SCOPED_TRACE(kind);
    Board b;
    std::string real = kind == std::string("symbolic link") ? "real" : "news";
    b.write(real, file);
    if (real != "news") fs::create_symlink(real, b.path("news"));
    if (kind == std::string("hard link")) fs::create_hard_link(b.path("news"), b.path("other"));
    // The work copy takes one file's worth; the new file gets 300 bytes.
    b.host.files().set_disk_space(static_cast<std::int64_t>(file.size()) + 300);
    b.host.type("3{Enter}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kError);
    EXPECT_EQ(b.row(15), pad("Error # 61"));
    EXPECT_EQ(b.read("news"), file);
    EXPECT_EQ(b.read("ORB-ID.WRK"), file);
    std::set<std::string> expected = {"news", "ORB-ID.WRK"};
    if (real != "news") expected.insert(real);
    if (kind == std::string("hard link")) expected.insert("other");
    EXPECT_EQ(names_in(b.dir.path()), expected);
  }
}

// What a rewrite cut off by a crash or a kill left beside the news file: an
// unfinished new file is cleared away, a complete one waiting to be copied
// into a hard-linked file is copied; the operator is told once, below the list.
TEST(Rewrite, LeftoversOfAnInterruptedRewrite) {
  const std::string file = kPreamble + plain_entries(1, 2);
  {
    Board b;
    b.write("news", file);
    b.write("news.orb-new.Ab12Cd", kPreamble + "half of a new fi");
    b.host.then([&] {
      EXPECT_EQ(b.row(24),
                pad("NEWS: an unfinished deletion was cleared away; the file is as it was."));
      EXPECT_EQ(b.attr(24, 1), 0x0E);
    });
    b.host.type("1{Enter}");  // listed afresh: said only once
    b.host.then([&] { EXPECT_EQ(b.row(24), pad("")); });
    b.host.type("{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_EQ(b.read("news"), kPreamble + plain(2));
    EXPECT_EQ(names_in(b.dir.path()), std::set<std::string>{"news"});
  }
  {
    Board b;
    b.write("news", file.substr(0, 40));  // cut off while being copied into
    fs::create_hard_link(b.path("news"), b.path("other"));
    b.write("news.orb-done.Zz9Yy8", kPreamble + plain(2));
    b.host.then([&] {
      EXPECT_EQ(b.row(24), pad("NEWS: an interrupted deletion was completed."));
      EXPECT_EQ(b.row(4), pad("1 Entries:  ESC to Exit"));
    });
    b.host.type("{Esc}");
    EXPECT_EQ(b.run("/D:news"), platform::exit_status::kDone);
    EXPECT_EQ(b.read("other"), kPreamble + plain(2));
    EXPECT_EQ(names_in(b.dir.path()), (std::set<std::string>{"news", "other"}));
  }
}

}  // namespace

// After a deletion the tool lists the entries it already knows instead of
// reading the new file again: they are exactly what reading it finds, for
// every entry of files with a preamble, a marker on the first line, a Ctrl-Z
// tail, and one line end to mend (where nothing is taken as known).
TEST(Rewrite, EntriesKnownAfterADeletionAreTheNewFilesEntries) {
  const std::string header_first = plain_entries(1, 3);
  const std::string marker_first = plain_entries(1, 3).substr(plain(1).find("\r\n") + 2);
  const std::vector<std::string> files = {
      kPreamble + plain_entries(1, 4),
      header_first,
      marker_first,
      kPreamble + plain_entries(1, 3) + "\x1aSAUCE tail\r\n\x1a",
      kPreamble + plain_entries(1, 2) + "a lone LF ends this\n",
  };
  for (std::size_t f = 0; f < files.size(); ++f) {
    Board b;
    b.write("news", files[f]);
    platform::Files& disk = b.host.files();
    news::NewsScan scan;
    ASSERT_TRUE(deletion::copy_and_scan(disk, "news", "ORB-ID.WRK", scan));
    for (int n = 1; n <= static_cast<int>(scan.entries.size()); ++n) {
      SCOPED_TRACE("file " + std::to_string(f) + ", entry " + std::to_string(n));
      b.write("news", files[f]);
      ASSERT_TRUE(deletion::copy_and_scan(disk, "news", "ORB-ID.WRK", scan));
      deletion::rewrite_news(disk, "news", "ORB-ID.WRK", scan, {news::entry_extent(scan, n)});
      std::optional<news::NewsScan> known = deletion::scan_without_entry(scan, n);
      news::NewsScan fresh;
      ASSERT_TRUE(deletion::copy_and_scan(disk, "news", "ORB-ID.WRK", fresh));
      ASSERT_EQ(known.has_value(), scan.crlf_only);
      if (!known) continue;
      EXPECT_EQ(known->size, fresh.size);
      EXPECT_EQ(known->text_end, fresh.text_end);
      EXPECT_EQ(known->crlf_only, fresh.crlf_only);
      ASSERT_EQ(known->entries.size(), fresh.entries.size());
      for (std::size_t k = 0; k < fresh.entries.size(); ++k) {
        EXPECT_EQ(known->entries[k].marker_line, fresh.entries[k].marker_line);
        EXPECT_EQ(known->entries[k].line_number, fresh.entries[k].line_number);
        EXPECT_EQ(known->entries[k].header_offset, fresh.entries[k].header_offset);
        EXPECT_EQ(known->entries[k].marker_offset, fresh.entries[k].marker_offset);
      }
    }
  }
}
