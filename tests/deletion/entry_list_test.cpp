// The paged entry list of the deletion tool (17 entries or more): paging keys,
// the scrolled row, other keys that list afresh, and deleting from a page.
#include "deletion/entry_list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;

std::string entry(int k) {
  return plain_entry("May " + std::to_string(k), "Entry " + std::to_string(k), {"text"});
}

std::string news(int count) {
  std::string out = "preamble\r\n";
  for (int k = 1; k <= count; ++k) out += entry(k);
  return out;
}

// The entry numbers on rows 7-22, checking that they run on one by one.
int first_shown(const Board& b) {
  int first = std::stoi(b.row(7).substr(0, 3));
  for (int r = 7; r <= 22; ++r) {
    EXPECT_EQ(std::stoi(b.row(r).substr(0, 3)), first + r - 7) << "row " << r;
    EXPECT_NE(b.row(r).find("Entry " + std::to_string(first + r - 7) + " "), std::string::npos);
  }
  EXPECT_EQ(b.row(23), pad(""));
  return first;
}

TEST(EntryList, SeventeenEntriesPageAndScroll) {
  Board b;
  b.write("news", news(17));
  b.host.then([&] {
    EXPECT_EQ(b.row(4), pad("17 Entries: ESC to Exit, or Up/Dn/PgUp/PgDn"));
    EXPECT_EQ(first_shown(b), 1);
    EXPECT_EQ(b.attr(7, 3), 11);  // the number
    EXPECT_EQ(b.attr(7, 4), 14);  // the full stop
  });
  b.host.type("{Down}");
  b.host.then([&] {
    EXPECT_EQ(first_shown(b), 2);
    EXPECT_EQ(b.attr(21, 4), 14);  // moved up with the scroll
    EXPECT_EQ(b.attr(22, 4), 11);  // the row that came in
  });
  b.host.type("{Down}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 2); });
  b.host.type("{PgUp}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 1); });
  b.host.type("{Up}{PgUp}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 1); });
  b.host.type("{PgDn}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 2); });
  b.host.type("{PgDn}{Up}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 1); });
  b.host.type("{Ctrl-X}");  // Ctrl-X is Down
  b.host.then([&] { EXPECT_EQ(first_shown(b), 2); });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  EXPECT_EQ(b.read("news"), news(17));
  EXPECT_EQ(b.host.beeps(), 0);
  EXPECT_FALSE(b.exists("ORB-ID.WRK"));
}

TEST(EntryList, PagesOfSixteen) {
  Board b;
  b.write("news", news(40));
  for (auto [keys, first] : {std::pair{"{PgDn}", 17},
                             {"{PgDn}", 25},
                             {"{PgDn}", 25},
                             {"{PgUp}", 9},
                             {"{Up}", 8},
                             {"{PgUp}", 1}}) {
    b.host.type(keys);
    b.host.then([&b, first = first] { EXPECT_EQ(first_shown(b), first); });
  }
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
}

TEST(EntryList, DeletingFromThePagedListListsAfresh) {
  Board b;
  b.write("news", news(18));
  // 0 and numbers above the count are refused; then the last entry goes.
  b.host.type("{Down}{Down}0{Enter}19{Enter}18{Enter}");
  b.host.then([&] {
    EXPECT_EQ(b.row(4), pad("17 Entries: ESC to Exit, or Up/Dn/PgUp/PgDn"));
    EXPECT_EQ(first_shown(b), 1);
  });
  b.host.type("1{Enter}");
  b.host.then([&] { EXPECT_EQ(b.row(4), pad("16 Entries:  ESC to Exit")); });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
  std::string expected = "preamble\r\n";
  for (int k = 2; k <= 17; ++k) expected += entry(k);
  EXPECT_EQ(b.read("news"), expected);
}

TEST(EntryList, OtherKeysMakeANewWorkCopyAndListFromTheTop) {
  Board b;
  b.write("news", news(20));
  b.host.type("{PgDn}");
  // Someone changes the file meanwhile: F1 lists what it holds now.
  b.host.then([&] { b.write("news", news(19)); });
  b.host.type("{F1}");
  b.host.then([&] {
    EXPECT_EQ(b.row(4).substr(0, 11), "19 Entries:");
    EXPECT_EQ(first_shown(b), 1);
    EXPECT_EQ(b.read("ORB-ID.WRK"), news(19));
  });
  b.host.type("{Alt-X}");
  b.host.then([&] { EXPECT_EQ(first_shown(b), 1); });
  b.host.type("{Esc}");
  EXPECT_EQ(b.run("/D:news"), 0);
}

}  // namespace
