// The caller's view renderer on small pieces of ANSI art: each checks the
// rows of cells a caller's terminal would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board.h"
#include "view/document.h"

namespace {

using testing_support::TempDir;
using view::Row;

std::string text(const Row& row) {
  std::string out;
  for (const platform::Cell& cell : row) out += static_cast<char>(cell.ch);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct Rendered {
  std::vector<Row> rows;
  std::string line(std::size_t i) const { return i < rows.size() ? text(rows[i]) : "<none>"; }
  int attr(std::size_t row, int col) const { return rows.at(row)[col - 1].attr; }
};

// Renders a file holding bytes, every row of it.
Rendered render(std::string_view bytes) {
  testing_support::Board board;
  board.write("art.ans", bytes);
  view::Document doc(board.host.files(), {view::Part{"", "art.ans", false}});
  Rendered r;
  doc.each_row([&](const Row& row) { r.rows.push_back(row); });
  return r;
}

TEST(CallerViewRenderer, CursorForwardAbsolutePositionSaveRestoreAndErase) {
  // ESC [5C: five columns on; ESC [3;10H: row 3, column 10; ESC [s and ESC [u:
  // save and restore; ESC [K: erase to the end of the row; ESC [2K the whole row.
  Rendered r = render(
      "ab\x1b[5Ccd\r\n"
      "\x1b[3;10HX\x1b[sYYYY\x1b[uZ\r\n"
      "gone\x1b[1Grest\x1b[Ktail\r\n"
      "wiped\x1b[2K\r\n"
      "last\r\n");
  EXPECT_EQ(r.line(0), "ab     cd");
  EXPECT_EQ(r.line(1), "");
  EXPECT_EQ(r.line(2), "         XZYYY");
  EXPECT_EQ(r.line(3), "resttail");
  EXPECT_EQ(r.line(4), "");
  EXPECT_EQ(r.line(5), "last");
  EXPECT_EQ(r.rows.size(), 6u);
}

TEST(CallerViewRenderer, ALongLineWrapsAtEightyColumns) {
  std::string line(200, 'x');
  for (int i = 0; i < 200; ++i) line[i] = static_cast<char>('a' + i % 26);
  Rendered r = render(line + "\r\nnext\r\n");
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(r.line(0), line.substr(0, 80));
  EXPECT_EQ(r.line(1), line.substr(80, 80));
  EXPECT_EQ(r.line(2), line.substr(160));
  EXPECT_EQ(r.line(3), "next");
}

TEST(CallerViewRenderer, BoldIsBrightAndBlinkIsTheBlinkBit) {
  // ESC [1;34;40m bright blue on black; ESC [5;31;44m blinking red on blue;
  // ESC [0;37;41m grey on red; ESC [7m reversed; ESC [22m bold off again.
  Rendered r =
      render("\x1b[1;34;40mA\x1b[0;5;31;44mB\x1b[0;37;41mC\x1b[7mD\x1b[0;1mE\x1b[22mF\x1b[0m\r\n");
  EXPECT_EQ(r.line(0), "ABCDEF");
  EXPECT_EQ(r.attr(0, 1), 0x09);  // light blue on black
  EXPECT_EQ(r.attr(0, 2), 0x94);  // blink, red on blue
  EXPECT_EQ(r.attr(0, 3), 0x47);  // light grey on red
  EXPECT_EQ(r.attr(0, 4), 0x74);  // red on light grey
  EXPECT_EQ(r.attr(0, 5), 0x0F);  // bold default: white
  EXPECT_EQ(r.attr(0, 6), 0x07);
}

TEST(CallerViewRenderer, CodePage437BytesShowAsThemselves) {
  std::string all;
  for (int c = 0x80; c <= 0xFF; ++c) all += static_cast<char>(c);
  // The PC pictures of control codes a terminal does not act on show too.
  Rendered r = render(all.substr(0, 80) + "\r\n" + all.substr(80) + "\x01\x7f\r\n");
  ASSERT_EQ(r.rows.size(), 2u);
  for (int i = 0; i < 80; ++i) EXPECT_EQ(r.rows[0][i].ch, 0x80 + i) << i;
  for (int i = 0; i < 48; ++i) EXPECT_EQ(r.rows[1][i].ch, 0xD0 + i) << i;
  EXPECT_EQ(r.rows[1][48].ch, 0x01);
  EXPECT_EQ(r.rows[1][49].ch, 0x7F);
}

TEST(CallerViewRenderer, NothingAfterACtrlZIsShown) {
  Rendered r = render("news\r\nmore\r\n\x1aSAUCE00 title\x1b[2J garbage\r\n");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.line(0), "news");
  EXPECT_EQ(r.line(1), "more");
}

TEST(CallerViewRenderer, AFileCutInASequenceIsSafe) {
  for (std::string cut :
       {"text\x1b", "text\x1b[", "text\x1b[1;3", "text\x1b]0;title", "text\x1b[1;34;40"}) {
    Rendered r = render(cut);
    ASSERT_EQ(r.rows.size(), 1u) << cut;
    EXPECT_EQ(r.line(0), "text");
  }
  // A PC character inside a sequence ends it and is drawn.
  Rendered r = render(
      "a\x1b[1\xcd"
      "b\r\n");
  EXPECT_EQ(r.line(0),
            "a\xcd"
            "b");
}

TEST(CallerViewRenderer, APageFarDownIsTheSameFromAMarkAsFromTheTop) {
  // Art that moves the cursor up over what it drew, on and on, so that a page
  // rendered from a mark must carry the screen, the pen and the saved cursor.
  std::string art;
  for (int i = 0; i < 3000; ++i) {
    art += "\x1b[s\x1b[1;3" + std::to_string(i % 8) + "mline " + std::to_string(i) + "\r\n";
    if (i % 7 == 0) art += "\x1b[2A\x1b[40C*\x1b[u\x1b[1B";
  }
  testing_support::Board board;
  board.write("art.ans", art);
  view::Document whole(board.host.files(), {view::Part{"", "art.ans", false}});
  std::vector<Row> all;
  whole.each_row([&](const Row& row) { all.push_back(row); });

  view::Document paged(board.host.files(), {view::Part{"", "art.ans", false}});
  EXPECT_EQ(paged.count_all(), all.size());
  for (std::size_t first :
       {std::size_t{0}, std::size_t{500}, std::size_t{2000}, all.size() - 10, std::size_t{777}}) {
    std::vector<Row> page = paged.rows(first, 24);
    ASSERT_EQ(page.size(), std::min<std::size_t>(24, all.size() - first)) << first;
    for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i], all[first + i]) << first + i;
  }
  EXPECT_TRUE(paged.rows(all.size(), 24).empty());
}

}  // namespace
