// The configuration mode in whole sessions: the preview, the menu and the pair
// editor on the screen, the saved colours in the ANSI file's bytes, and the
// screen given back as F10 found it.
#include <gtest/gtest.h>

#include "services/text_screen.h"
#include "support/board.h"
#include "support/entries.h"
#include "support/snapshot.h"

namespace {

using namespace testing_support;
using services::MAKEATTR;

const std::string kDec11 = entry_date(12, 11);  // the virtual host's date

// The ANSI file of a new folder after saving an entry.
std::string ansi_file(const std::string& title, const std::vector<std::string>& lines) {
  return ansi_entry(kDec11, title, lines) + kResetSeq + kCrLf;
}

// The first occurrence replaced: the header's own sequence, not the literal
// DATE colours that open the body.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Text placed at 1-based columns of an 80-character row.
std::string row_with(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string row(80, ' ');
  for (const auto& [col, text] : parts)
    row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

const std::string kRule33(33, '\xCD');

void expect_default_preview_and_menu(const Board& b) {
  EXPECT_EQ(b.row(1), row_with({{6, "\xC9" + kRule33 + "\xBB"}}));
  EXPECT_EQ(b.row(2), row_with({{2, "\xCD\xCD\xCD\xCD\xB9 December 11:  This is my title! \xCC" +
                                        std::string(38, '\xCD')}}));
  EXPECT_EQ(b.row(3), row_with({{6, "\xC8" + kRule33 + "\xBC"}}));
  EXPECT_EQ(b.row(4),
            row_with({{3, "And of course, the body of the news text would follow the title bar"}}));
  EXPECT_EQ(b.row(5), row_with({{3, "using the specified colors."}}));
  // LINE light blue, across rows 1 and 3 from column 2 to 78; DATE yellow;
  // TITLE light green; TEXT light cyan, its blanks not yet recoloured.
  for (auto [r, c] : {std::pair{1, 2}, {1, 78}, {2, 2}, {2, 6}, {2, 40}, {2, 78}, {3, 2}, {3, 78}})
    EXPECT_EQ(b.attr(r, c), 0x09) << r << "," << c;
  EXPECT_EQ(b.attr(2, 7), 0x0E);
  EXPECT_EQ(b.attr(2, 20), 0x0E);
  EXPECT_EQ(b.attr(2, 21), 0x0A);
  EXPECT_EQ(b.attr(2, 39), 0x0A);
  EXPECT_EQ(b.attr(4, 3), 0x0B);
  EXPECT_EQ(b.attr(5, 29), 0x0B);
  EXPECT_EQ(b.attr(4, 2), b.attr(10, 1));
  EXPECT_NE(b.attr(1, 79), 0x09);

  EXPECT_EQ(b.row(16), row_with({{24, "Press:"}, {33, "1"}, {36, "to redefine LINE colors"}}));
  EXPECT_EQ(b.row(19), row_with({{33, "4"}, {36, "to redefine TEXT colors"}}));
  EXPECT_EQ(b.row(20), row_with({{32, "ESC"}, {36, "to Exit with no changes"}}));
  EXPECT_EQ(b.row(21), row_with({{32, "END"}, {36, "to Exit and Save changes"}}));
  EXPECT_EQ(b.attr(16, 24), 0x0B);
  EXPECT_EQ(b.attr(16, 33), 0x0E);
  EXPECT_EQ(b.attr(20, 32), 0x0E);
  EXPECT_EQ(b.attr(21, 36), 0x0A);
  EXPECT_FALSE(b.host.screen().cursor_visible);
}

TEST(ConfigMode, PreviewAndMenuThenEscGivesTheScreenBack) {
  Board b;
  Snapshot before;
  b.host.type("Title{Enter}ab");
  b.host.then([&] { before.take(b); });
  b.host.type("{F10}");
  b.host.then([&] { expect_default_preview_and_menu(b); });
  b.host.type("{Esc}");
  b.host.then([&] {
    before.expect_same(b);
    EXPECT_TRUE(b.host.screen().cursor_visible);
  });
  b.host.type("c{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("newsg"), ansi_file("Title", {"abc"}));
}

// DATE as red on blue: the ANSI digits 1 and 4.
TEST(ConfigMode, EndInTheMenuPutsTheColoursIntoTheAnsiHeader) {
  Board b;
  b.host.type("T{Enter}x{F10}2{Down}{Down}{Right}");
  b.host.then([&] {
    EXPECT_EQ(b.row(14), row_with({{28, "* Redefining Date Colors *"}}));
    EXPECT_EQ(b.attr(14, 28), 0x0F);
    EXPECT_EQ(b.row(16),
              row_with({{25, "Press:"}, {33, "\x18/\x19"}, {37, "to change foreground"}}));
    EXPECT_EQ(b.row(17), row_with({{33, "\x1A/\x1B"}, {37, "to change background"}}));
    EXPECT_EQ(b.row(18), row_with({{33, "END"}, {37, "to return to menu"}}));
    EXPECT_EQ(b.row(20), pad(""));
    EXPECT_EQ(b.attr(16, 33), 0x0E);
    EXPECT_EQ(b.attr(16, 34), 0x0A);
    EXPECT_EQ(b.attr(17, 35), 0x0E);
    EXPECT_EQ(b.attr(2, 7), MAKEATTR(12, 1));  // light red on blue
    EXPECT_EQ(b.attr(2, 20), MAKEATTR(12, 1));
  });
  b.host.type("{End}");  // back to the menu: nothing saved yet
  b.host.then([&] {
    EXPECT_EQ(b.row(16), row_with({{24, "Press:"}, {33, "1"}, {36, "to redefine LINE colors"}}));
    EXPECT_EQ(b.row(14), pad(""));
  });
  b.host.type("{End}{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("newsg"), replaced(ansi_file("T", {"x"}), kDateSeq, "\x1b[1;31;44m"));
  EXPECT_EQ(b.read("news"), plain_entry(kDec11, "T", {"x"}));
}

TEST(ConfigMode, EndWithTheColoursUnchangedKeepsTheSequences) {
  Board b;
  b.host.type("T{Enter}x{F10}3{Up}{Down}{End}{End}{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("newsg"), ansi_file("T", {"x"}));
}

// Colours wrap round both ways; the pair editor recolours its item's whole
// rectangles; ESC drops every change and the next F10 starts from the colours
// in effect; the pair editor keeps the menu's working colours.
TEST(ConfigMode, PairEditorWrapsAndEscDropsTheChanges) {
  Board b;
  struct Step {
    const char* keys;
    int row, col, attr;
  };
  const Step steps[] = {
      {"{F10}4{Left}", 4, 2, MAKEATTR(11, 7)},  // TEXT background 0 - 1 = 7
      {"{Left}", 5, 78, MAKEATTR(11, 6)},
      {"{Right}{Right}", 4, 40, MAKEATTR(11, 0)},                 // 7 + 1 = 0
      {"{Up}{Up}{Up}{Up}{Up}", 4, 3, MAKEATTR(8, 0)},             // foreground 3 + 5 = 0
      {"{Down}", 5, 3, MAKEATTR(15, 0)},                          // 0 - 1 = 7
      {"Ax{Esc}{Home}{F10}{End}1{Right}", 1, 2, MAKEATTR(9, 1)},  // LINE on blue
      {"{Right}", 3, 78, MAKEATTR(9, 2)},
      {"{End}{Home}a", 2, 79, 0x0E},         // beside the rule: the cleared screen's colour
      {"{Esc}{F10}", 1, 2, MAKEATTR(9, 0)},  // again from the colours in effect
      {"{Esc}{F10}", 4, 3, MAKEATTR(11, 0)},
      {"2{Up}{End}", 2, 7, MAKEATTR(15, 0)},
      {"2{Up}", 2, 7, MAKEATTR(8, 0)},  // 7 + 1: the change before End was kept
  };
  b.host.type("T{Enter}x");
  for (const Step& step : steps) {
    b.host.type(step.keys);
    b.host.then([&b, step] {
      EXPECT_EQ(b.attr(step.row, step.col), step.attr) << step.keys;
      EXPECT_EQ(b.row(1).substr(5, 1), "\xC9") << step.keys;
    });
  }
  b.host.type("{End}{Esc}{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("newsg"), ansi_file("T", {"x"}));
}

// Without the ANSI file there is nothing to configure; the key that ends the
// notice is not passed on.
TEST(ConfigMode, NoticeWhenTheAnsiFileIsNotEdited) {
  Board b;
  b.write("ORB.CFG", "1,NEWS,0\r\n0,X\r\n1,0\r\n6,0\r\n2,0\r\n3,0\r\n");
  Snapshot before;
  b.host.type("T{Enter}ab");
  b.host.then([&] { before.take(b); });
  b.host.type("{F10}");
  b.host.then([&] {
    for (int r = 1; r <= 25; ++r) {
      std::string want =
          r == 11   ? row_with({{14, "You are not editing an ANSI version of the News file!!"}})
          : r == 13 ? row_with({{19, "There is no need to configure output colors."}})
          : r == 15 ? row_with({{27, "Hit any key to return to ORB"}})
                    : pad("");
      EXPECT_EQ(b.row(r), want) << "row " << r;
    }
    EXPECT_EQ(b.attr(11, 14), 0x0C);
    EXPECT_EQ(b.attr(13, 19), 0x0C);
    EXPECT_EQ(b.attr(15, 27), 0x0F);
  });
  b.host.type("q");
  b.host.then([&] {
    before.expect_same(b);
    EXPECT_TRUE(b.host.screen().cursor_visible);
  });
  b.host.type("c{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("NEWS"), plain_entry(kDec11, "T", {"abc"}));
  EXPECT_FALSE(b.exists("newsg"));
}

// From the command prompt: Alt-Q inside the mode gives its screen back; on
// leaving, the cursor stays hidden and Home is still the review key.
TEST(ConfigMode, FromCommandModeWithTheShellInside) {
  Board b;
  std::string script = "T{Enter}";
  for (int i = 1; i <= 30; ++i) script += "L" + std::to_string(i) + "{Enter}";
  Snapshot before;
  Snapshot menu;
  b.host.type(script + "{Enter}{PgDn}");
  b.host.then([&] { before.take(b); });
  b.host.type("{F10}1{Up}{End}");
  b.host.then([&] { menu.take(b); });
  b.host.type("{Alt-Q}");
  b.host.then([&] { menu.expect_same(b); });
  b.host.type("{Esc}");
  b.host.then([&] {
    before.expect_same(b);
    EXPECT_FALSE(b.host.screen().cursor_visible);
  });
  b.host.type("{Home}");
  b.host.then([&] { EXPECT_EQ(b.row(3).substr(0, 7), " 1 [L1 "); });
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.shell_starts(), 1);
}

}  // namespace
