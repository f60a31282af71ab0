// Ctrl-C, the way out, in whole runs: while typing (also inserted lines) and
// in the command mode it asks the abort question, N goes on exactly where it
// stopped and Y puts the news files back; in fields and in the deletion tool
// it keeps its page-key meaning. Ctrl-C and Ctrl-D never become text.
#include <gtest/gtest.h>

#include "support/board.h"
#include "support/entries.h"
#include "support/snapshot.h"

namespace {

using namespace testing_support;

const std::string kDec11 = entry_date(12, 11);  // the virtual host's date
const std::string kOldPlain = kMark + "old header\r\n  old text\r\n";
const std::string kOldAnsi = kMark + "old ansi header\r\n" + kResetSeq + "\r\n";
const std::string kQuestion = "Abort News Edit Session?  (Y/N):";

struct WayOutBoard : Board {
  WayOutBoard() {
    write("news", kOldPlain);
    write("newsg", kOldAnsi);
  }
  // Presses Ctrl-C, checks the question, answers with other keys and then N,
  // and checks that the screen and cursor stand as before the Ctrl-C.
  void ctrl_c_answered_no() {
    auto before = std::make_shared<Snapshot>();
    host.then([this, before] { before->take(*this); });
    host.type("{Ctrl-C}");
    host.then([this] {
      EXPECT_EQ(row(2), pad(std::string(24, ' ') + kQuestion));
      EXPECT_EQ(attr(2, 30), 31);
    });
    host.type("x{Enter}n");
    host.then([this, before] { before->expect_same(*this); });
  }
  void expect_untouched() {
    EXPECT_EQ(read("news"), kOldPlain);
    EXPECT_EQ(read("newsg"), kOldAnsi);
    EXPECT_FALSE(exists("news.bak"));
    EXPECT_FALSE(exists("newsg.bak"));
  }
};

TEST(WayOut, CtrlCWhileTypingAnsweredNoGoesOnWhereItStopped) {
  WayOutBoard b;
  b.host.type("Title{Enter}Some te");
  b.ctrl_c_answered_no();
  b.host.type("xt{Ctrl-D} and{Ctrl-C}");
  b.host.type("N more{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"Some text and more"}) + kOldPlain);
  EXPECT_EQ(b.read("newsg"), ansi_entry(kDec11, "Title", {"Some text and more"}) + kOldAnsi);
}

TEST(WayOut, CtrlCAnsweredYesPutsTheFilesBack) {
  struct Row {
    const char* where;
    const char* keys;
  };
  const Row rows[] = {
      {"typing the first line", "Title{Enter}half a line{Ctrl-C}"},
      {"typing after a wrapped line",
       "T{Enter}one two three four five six seven eight nine ten eleven twelve thirteen{Ctrl-C}"},
      {"the command mode", "Title{Enter}a line{Enter}{Enter}{Ctrl-C}"},
      {"the command mode after review keys", "T{Enter}a{Enter}{Enter}{PgDn}{Up}{Ctrl-C}"},
      {"inserting a line", "T{Enter}a{Enter}{Enter}I1{Enter}new{Ctrl-C}"},
      {"continuing", "T{Enter}a{Enter}{Enter}Cb{Ctrl-C}"},
      // The help page's "any key" is the key typing reads next.
      {"the help page while typing", "T{Enter}ab{Home}{Ctrl-C}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    WayOutBoard b;
    b.write("news", kOldPlain);
    b.host.type(row.keys);
    b.host.then([&] { EXPECT_EQ(b.row(2), pad(std::string(24, ' ') + kQuestion)); });
    b.host.type("y");
    EXPECT_EQ(b.run(), 0);
    b.expect_untouched();
    // The exit screen.
    EXPECT_EQ(b.attr(1, 1), 0x1E);
    EXPECT_EQ(b.attr(2, 1), 0x1B);
    EXPECT_EQ(b.host.screen().cursor_row, 5);
  }
}

TEST(WayOut, CtrlCInTheCommandModeAnsweredNo) {
  WayOutBoard b;
  b.host.type("Title{Enter}first{Enter}second{Enter}{Enter}");
  b.ctrl_c_answered_no();
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"first", "second"}) + kOldPlain);
}

TEST(WayOut, CtrlCWhileInsertingAnsweredNo) {
  WayOutBoard b;
  b.host.type("T{Enter}a{Enter}b{Enter}{Enter}I2{Enter}ne");
  b.ctrl_c_answered_no();
  b.host.type("w{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "T", {"a", "new", "b"}) + kOldPlain);
}

// In the title and in a line-number field Ctrl-C is PgDn, which these fields
// refuse with the bell; Ctrl-D is Right (here over the x, typed over).
TEST(WayOut, CtrlCInAFieldIsAPageKey) {
  WayOutBoard b;
  b.host.type("Tix{Ctrl-C}{Left}{Left}{Ctrl-D}tle{Enter}");
  b.host.then([&] { EXPECT_EQ(b.host.beeps(), 1); });
  b.host.type("a{Enter}{Enter}D{Ctrl-C}");
  b.host.then([&] {
    EXPECT_EQ(b.host.beeps(), 2);
    EXPECT_NE(b.row(2).find("ESC to Abort"), std::string::npos);
  });
  b.host.type("{Esc}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "Title", {"a"}) + kOldPlain);
}

std::string numbered_news(int count) {
  std::string out;
  for (int k = 1; k <= count; ++k)
    out += plain_entry("May " + std::to_string(k), "Entry " + std::to_string(k), {"text"});
  return out;
}

// In the deletion tool Ctrl-C pages down a long list and is refused in a
// short one; Esc still ends the tool, with nothing deleted.
TEST(WayOut, CtrlCInTheDeletionToolIsPgDn) {
  for (int count : {3, 40}) {
    SCOPED_TRACE(count);
    Board b;
    b.write("news", numbered_news(count));
    b.host.type("{Ctrl-C}");
    b.host.then([&] {
      if (count == 3) {
        EXPECT_EQ(b.host.beeps(), 1);
        EXPECT_EQ(b.row(7).substr(0, 3), "  1");
      } else {
        EXPECT_EQ(b.row(7).substr(0, 3), " 17");
      }
    });
    b.host.type("{Esc}");
    EXPECT_EQ(b.run("/D:news"), 0);
    EXPECT_EQ(b.read("news"), numbered_news(count));
  }
}

}  // namespace

// Y after Ctrl-C, wherever it was asked, ends with the very screen and files
// that A then Y gives: the banner on rows 1 and 2, the rest blank, the cursor
// on row 5, the news files as they were.
TEST(WayOut, CtrlCAnsweredYesEndsAsAThenYDoes) {
  WayOutBoard reference;
  reference.host.type("T{Enter}a{Enter}{Enter}Ay");
  EXPECT_EQ(reference.run(), 0);
  Snapshot a_then_y;
  a_then_y.take(reference);
  const char* const places[] = {
      "Title{Enter}half a line{Ctrl-C}",
      "T{Enter}one two three four five six seven eight nine ten eleven twelve thirteen{Ctrl-C}",
      "T{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}7{Enter}8{Enter}9{Enter}10{Enter}"
      "11{Enter}12{Enter}13{Enter}14{Enter}15{Enter}16{Enter}17{Enter}18{Enter}19{Enter}20{Enter}"
      "21{Enter}22{Enter}23{Enter}24{Enter}25{Ctrl-C}",
      "Title{Enter}a line{Enter}{Enter}{Ctrl-C}",
      "T{Enter}a{Enter}{Enter}I1{Enter}new{Ctrl-C}",
      "T{Enter}a{Enter}{Enter}Cb{Ctrl-C}",
      "T{Enter}ab{Home}{Ctrl-C}",
  };
  for (const char* keys : places) {
    SCOPED_TRACE(keys);
    WayOutBoard b;
    b.host.type(keys);
    b.host.type("y");
    EXPECT_EQ(b.run(), 0);
    b.expect_untouched();
    a_then_y.expect_same(b);
    EXPECT_EQ(b.host.screen().cursor_visible, reference.host.screen().cursor_visible);
  }
}
