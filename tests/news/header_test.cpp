// The entry header in its three forms and the body lines, byte for byte.
#include "news/header.h"

#include <gtest/gtest.h>

#include "control/config.h"
#include "session/defaults.h"
#include "support/board.h"

namespace {

using testing_support::Board;

const std::string M = "\xFF";  // header mark
const std::string kLine = "\x1b[1;34;40m", kDateSeq = "\x1b[1;33;40m", kTitleSeq = "\x1b[1;32;40m";
const std::string kTextSeq = "\x1b[1;36;40m", kReset = "\x1b[0m";

// Builds n copies of byte 0xCD, the double horizontal bar that fills the frames; dl(33) is the bar
// above and below a 33-column date and title text.
std::string dl(std::size_t n) { return std::string(n, '\xCD'); }  // ═

// The columns a line shows: escape sequences take none.
std::size_t visible_width(const std::string& line) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b') {
      i = line.find('m', i);
      continue;
    }
    ++width;
  }
  return width;
}

class HeaderTest : public ::testing::Test {
 protected:
  // Fills the month names and the default colours that every header below reads.
  HeaderTest() { session::set_global_values(b.state); }
  Board b;
};

TEST_F(HeaderTest, PlainForms) {
  const std::string title50(50, 'T');
  struct Row {
    int month, day;
    std::string title;
    int no_upper;
    std::string text;
    std::array<std::string, 3> lines;
  };
  // clang-format off
  const Row rows[] = {
      {12, 11, "This is my title!", 0, " December 11:  This is my title! ",
       {M + "    \xC9" + dl(33) + "\xBB",
        M + dl(4) + "\xB9 December 11:  This is my title! \xCC" + dl(38),
        M + "    \xC8" + dl(33) + "\xBC"}},
      {12, 11, "", 0, " December 11 ",
       {M + "    \xC9" + dl(13) + "\xBB",
        M + dl(4) + "\xB9 December 11 \xCC" + dl(58),
        M + "    \xC8" + dl(13) + "\xBC"}},
      {5, 1, "", 1, " May 1 ",
       {M, M + "----[ May 1 ]" + std::string(64, '-'), M}},
      {6, 5, "Meeting", 1, " June 5:  Meeting ",
       {M, M + "----[ June 5:  Meeting ]" + std::string(53, '-'), M}},
      {9, 30, title50, 0, " September 30:  " + title50 + " ",
       {M + "    \xC9" + dl(67) + "\xBB",
        M + dl(4) + "\xB9 September 30:  " + title50 + " \xCC" + dl(4),
        M + "    \xC8" + dl(67) + "\xBC"}},
      {1, 31, "  Leading blanks", 0, " January 31:    Leading blanks ",
       {M + "    \xC9" + dl(31) + "\xBB",
        M + dl(4) + "\xB9 January 31:    Leading blanks \xCC" + dl(40),
        M + "    \xC8" + dl(31) + "\xBC"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    b.state.EntryTitle = row.title;
    b.state.settings.NoUpper = row.no_upper;
    // The header shows month and day only, so any year serves here.
    platform::Date date{1999, row.month, row.day};
    EXPECT_EQ(news::header_text(b.state, date), row.text);
    auto lines = news::plain_header(b.state, date);
    EXPECT_EQ(lines, row.lines);
    EXPECT_EQ(visible_width(lines[1]), 78u);
    // Without its sequences the ANSI text reads exactly like the plain one.
    std::string ansi = news::ansi_header_text(b.state, date);
    // Once its colour sequences are skipped, the ANSI text must be exactly as wide as the plain
    // text.
    EXPECT_EQ(visible_width(ansi), row.text.size());
    for (const std::string& line : news::ansi_header(b.state, date))
      EXPECT_EQ(visible_width(line), 78u);
  }
}

// In the ANSI form, the frame lines are padded with blanks to 78 columns: mark + 4 + ╔ + 33 + ╗ +
// 38 blanks. The blank before the title moves from the date's colour into the title's colour.
TEST_F(HeaderTest, AnsiFormWithDefaultColours) {
  b.state.EntryTitle = "This is my title!";
  platform::Date date{2026, 12, 11};
  EXPECT_EQ(news::ansi_header_text(b.state, date),
            kDateSeq + " December 11: " + kTitleSeq + " This is my title! " + kLine);
  std::array<std::string, 3> expected = {
      M + kLine + "    \xC9" + dl(33) + "\xBB" + std::string(38, ' ') + kReset,
      M + kLine + dl(4) + "\xB9" + kDateSeq + " December 11: " + kTitleSeq + " This is my title! " +
          kLine + "\xCC" + dl(38) + kReset,
      M + kLine + "    \xC8" + dl(33) + "\xBC" + std::string(38, ' ') + kReset};
  EXPECT_EQ(news::ansi_header(b.state, date), expected);

  b.state.EntryTitle.clear();
  EXPECT_EQ(news::ansi_header_text(b.state, date), kDateSeq + " December 11 " + kLine);
  EXPECT_EQ(
      news::ansi_header(b.state, date)[1],
      M + kLine + dl(4) + "\xB9" + kDateSeq + " December 11 " + kLine + "\xCC" + dl(58) + kReset);
}

TEST_F(HeaderTest, AnsiFormFollowsChangedColours) {
  // Only the line and title colours change, so the date keeps its default sequence. The expected
  // bytes show the numbers 4 on 7 written as 31;47 and 7 on 1 written as 37;44.
  news::set_header_colour(b.state, session::kLine, 4, 7);
  news::set_header_colour(b.state, session::kTitle, 7, 1);
  b.state.EntryTitle = "X";
  platform::Date date{2026, 3, 2};
  auto lines = news::ansi_header(b.state, date);
  // The first 11 bytes are the mark followed by the 10-byte line colour sequence.
  EXPECT_EQ(lines[0].substr(0, 11), M + "\x1b[1;31;47m");
  EXPECT_EQ(lines[1], M + "\x1b[1;31;47m" + dl(4) + "\xB9" + kDateSeq +
                          " March 2: \x1b[1;37;44m X \x1b[1;31;47m\xCC" + dl(58) + kReset);
}

TEST_F(HeaderTest, BodyLines) {
  // The plain line keeps all 80 characters, but the ANSI line cuts the text to 74.
  const std::string long_text = std::string(74, 'a') + "bcdefg";  // 80 characters, after a merge
  struct Row {
    std::string text, plain, ansi;
  };
  // An ANSI body line is a blank, the text colour, a blank, the text padded or cut to 74, two
  // blanks and a reset, which makes 78 visible columns.
  const Row rows[] = {
      {"Hello", "  Hello", " " + kTextSeq + " Hello" + std::string(69, ' ') + "  " + kReset},
      {"", "  ", " " + kTextSeq + " " + std::string(74, ' ') + "  " + kReset},
      {long_text, "  " + long_text, " " + kTextSeq + " " + std::string(74, 'a') + "  " + kReset},
      {std::string(74, 'z'), "  " + std::string(74, 'z'),
       " " + kTextSeq + " " + std::string(74, 'z') + "  " + kReset},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(news::plain_body_line(row.text), row.plain);
    EXPECT_EQ(news::ansi_body_line(b.state, row.text), row.ansi);
  }
  // The body start sequence is written once before the first body line, and it is the same bytes
  // as the date colour.
  EXPECT_EQ(news::kAnsiBodyStart, "\x1b[1;33;40m");
}

}  // namespace
