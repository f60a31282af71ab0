// The sample board of `make run`: its news files must hold entries exactly as
// orb writes them, so that a save there puts the new entry on top of entries
// of the same form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "news/header.h"
#include "session/defaults.h"
#include "support/board.h"
#include "test_paths.h"

namespace {

using testing_support::Board;

std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF at the end";
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(SampleBoard, NewsFilesHoldEntriesAsOrbWritesThem) {
  Board b;
  session::set_global_values(b.state);
  const std::string dir = b.path("board");
  const std::string script =
      std::string("bash '") + ORB_SOURCE_DIR + "/scripts/sample-board.sh' '" + dir + "'";
  ASSERT_EQ(std::system(script.c_str()), 0);

  // Rebuild both files from the plain file's dates, titles and texts.
  std::vector<std::string> plain = crlf_lines(b.read("board/news"));
  std::string expected_plain, expected_ansi;
  int entries = 0;
  for (std::size_t i = 0; i < plain.size();) {
    ASSERT_EQ(plain[i][0], '\xFF') << "line " << i + 1;
    ASSERT_LT(i + 2, plain.size());
    // Line 2: mark, ════╣, " Month D:  Title " or " Month D ", ╠, fill.
    std::string text = plain[i + 1].substr(6, plain[i + 1].find('\xCC') - 6);
    std::size_t blank = text.find(' ', 1);
    std::size_t colon = text.find(':');
    std::string month = text.substr(1, blank - 1);
    int day = std::stoi(text.substr(blank + 1));
    b.state.EntryTitle =
        colon == std::string::npos ? "" : text.substr(colon + 3, text.size() - colon - 4);
    platform::Date date{2000, 0, day};
    for (int m = 1; m <= 12; ++m)
      if (b.state.MonthNames[m] == month) date.month = m;
    ASSERT_NE(date.month, 0) << month;
    for (const auto& line : news::plain_header(b.state, date)) expected_plain += line + "\r\n";
    for (const auto& line : news::ansi_header(b.state, date)) expected_ansi += line + "\r\n";
    expected_ansi += news::kAnsiBodyStart;
    for (i += 3; i < plain.size() && plain[i][0] != '\xFF'; ++i) {
      ASSERT_EQ(plain[i].substr(0, 2), "  ");
      expected_plain += news::plain_body_line(plain[i].substr(2)) + "\r\n";
      expected_ansi += news::ansi_body_line(b.state, plain[i].substr(2)) + "\r\n";
    }
    ++entries;
  }
  expected_ansi += "\x1b[0m\r\n";
  EXPECT_GE(entries, 3);
  EXPECT_EQ(b.read("board/news"), expected_plain);
  EXPECT_EQ(b.read("board/newsg"), expected_ansi);

  // A second run leaves an existing board alone.
  b.write("board/news", "changed");
  ASSERT_EQ(std::system(script.c_str()), 0);
  EXPECT_EQ(b.read("board/news"), "changed");
}

}  // namespace
