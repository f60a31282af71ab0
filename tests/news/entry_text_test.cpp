// Entries laid out with the header code and read back through the one reading
// of entries: the same date, title and text lines in every header form, with
// any title, as the file streams past in pieces.
#include "news/entry_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "news/entries.h"
#include "news/header.h"
#include "session/defaults.h"
#include "support/board.h"

namespace {

using testing_support::Board;

enum class Form { box, dashes, ansi };

class EntryTextTest : public ::testing::Test {
 protected:
  EntryTextTest() { session::set_global_values(b.state); }

  // An entry as the save lays it out, every line followed by CR LF.
  std::string lay_out(Form form, platform::Date date, const std::string& title,
                      const std::vector<std::string>& lines) {
    b.state.EntryTitle = title;
    b.state.settings.NoUpper = form == Form::dashes ? 1 : 0;
    std::string out;
    auto header =
        form == Form::ansi ? news::ansi_header(b.state, date) : news::plain_header(b.state, date);
    for (const std::string& line : header) out += line + "\r\n";
    if (form == Form::ansi) out += news::kAnsiBodyStart;
    for (const std::string& text : lines)
      out +=
          (form == Form::ansi ? news::ansi_body_line(b.state, text) : news::plain_body_line(text)) +
          "\r\n";
    return out;
  }

  std::vector<std::string> body(const news::NewsScan& scan, int n) {
    news::EntryBody reader(b.state.host().files(), "news", scan, n);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) lines.push_back(line);
    return lines;
  }

  Board b;
};

TEST_F(EntryTextTest, EveryFormReadsBackItsDateTitleAndText) {
  struct Row {
    platform::Date date;
    std::string title;
  };
  const Row rows[] = {
      {{2026, 12, 11}, "This is my title!"},
      {{2026, 5, 1}, ""},
      {{2026, 9, 30}, std::string(50, 'T')},
      {{2026, 1, 5}, "  two leading blanks"},
      // Title characters that look like the frame or the colon.
      {{2026, 3, 2}, "a]b\xCC\xCD: c ----[ x"},
  };
  const std::vector<std::string> lines = {"first line", "", "  indented", std::string(74, 'w'),
                                          "last"};
  for (Form form : {Form::box, Form::dashes, Form::ansi}) {
    std::string file = "A preamble line\r\n";
    for (const Row& row : rows) file += lay_out(form, row.date, row.title, lines);
    if (form == Form::ansi) file += std::string(news::kReset) + "\r\n";
    b.write("news", file);
    news::NewsScan scan = news::scan_news_file(b.state.host().files(), "news");
    ASSERT_EQ(scan.entries.size(), std::size(rows)) << static_cast<int>(form);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE("form " + std::to_string(static_cast<int>(form)) + " entry " +
                   std::to_string(i + 1));
      news::HeaderFields fields = news::read_header(scan.entries[i].marker_line);
      EXPECT_EQ(fields.date,
                b.state.MonthNames[rows[i].date.month] + " " + std::to_string(rows[i].date.day));
      EXPECT_EQ(fields.title, rows[i].title);
      // The ANSI file's closing reset line is no text line of the last entry.
      EXPECT_EQ(body(scan, static_cast<int>(i + 1)), lines);
    }
  }
}

TEST_F(EntryTextTest, BodyLinesLoseTheirFrameAndKeepTheirText) {
  struct Row {
    std::string line, text;
  };
  const Row rows[] = {
      {"  plain text", "plain text"},
      {"   three blanks", " three blanks"},
      {"no blanks", "no blanks"},
      {"  trailing   ", "trailing"},
      {"\x1b[1;33;40m \x1b[1;36;40m ansi text      \x1b[0m", "ansi text"},
      {"\x1b[0m", ""},
      {"  stray \x1b escape and \x1b[1;31", "stray escape and"},
  };
  for (const Row& row : rows) EXPECT_EQ(news::body_text(row.line), row.text) << row.line;
}

// Entries whose lines end in a lone LF, one without header line 3, and a last
// line without a line end.
TEST_F(EntryTextTest, LooseLineEnds) {
  b.write("news",
          "\xFF\n\xFF----[ May 1:  One ]---\ntext one\n\n"
          "\xFF\r\n\xFF\xCD\xCD\xCD\xCD\xB9 May 2:  Two \xCC\xCD\r\n  two\r\n  last");
  news::NewsScan scan = news::scan_news_file(b.state.host().files(), "news");
  ASSERT_EQ(scan.entries.size(), 2u);
  EXPECT_EQ(news::read_header(scan.entries[0].marker_line).title, "One");
  EXPECT_EQ(body(scan, 1), std::vector<std::string>{"text one"});
  EXPECT_EQ(body(scan, 2), (std::vector<std::string>{"two", "last"}));
}

}  // namespace
