// The marker scan of a news file fed in pieces of every size: the same
// entries, line numbers, offsets and end of text as the file read line by line.
#include "news/entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/board.h"

namespace {

using news::NewsScan;

// The file read line by line as the editor reads text files: up to the first
// Ctrl-Z, lines ending at LF (a CR before it dropped), a last line without a
// line end counted when it holds anything.
NewsScan read_line_by_line(const std::string& file) {
  NewsScan scan;
  scan.size = static_cast<std::int64_t>(file.size());
  std::string text = file.substr(0, file.find('\x1A'));
  scan.text_end = static_cast<std::int64_t>(text.size());
  std::size_t start = 0, previous = 0;
  for (long number = 1; start < text.size(); ++number) {
    std::size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == text.npos ? text.npos : lf - start);
    if (lf == text.npos || line.empty() || line.back() != '\r') scan.crlf_only = false;
    if (lf != text.npos && !line.empty() && line.back() == '\r') line.pop_back();
    bool dash = line.rfind("\xFF----[", 0) == 0;
    for (const char* marker : {"\xCD\xCD\xCD\xCD\xB9", "====[", "\xC4\xC4\xC4\xC4\xB4"}) {
      if (!dash && line.find(marker) == line.npos) continue;
      scan.entries.push_back(
          {line, number, static_cast<std::int64_t>(previous), static_cast<std::int64_t>(start)});
      break;
    }
    previous = start;
    if (lf == text.npos) break;
    start = lf + 1;
  }
  return scan;
}

NewsScan scan_in_pieces(const std::string& file, std::size_t piece) {
  news::EntryScanner scanner;
  for (std::size_t at = 0; at < file.size(); at += piece) scanner.feed(file.substr(at, piece));
  return scanner.finish();
}

void expect_same(const NewsScan& got, const NewsScan& want, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.size, want.size);
  EXPECT_EQ(got.text_end, want.text_end);
  EXPECT_EQ(got.crlf_only, want.crlf_only);
  ASSERT_EQ(got.entries.size(), want.entries.size());
  for (std::size_t k = 0; k < got.entries.size(); ++k) {
    EXPECT_EQ(got.entries[k].marker_line, want.entries[k].marker_line) << "entry " << k + 1;
    EXPECT_EQ(got.entries[k].line_number, want.entries[k].line_number) << "entry " << k + 1;
    EXPECT_EQ(got.entries[k].header_offset, want.entries[k].header_offset) << "entry " << k + 1;
    EXPECT_EQ(got.entries[k].marker_offset, want.entries[k].marker_offset) << "entry " << k + 1;
  }
}

// Random lines built from the bytes that matter (markers and their parts,
// CR, LF, ESC, the box line's byte), so markers, CR LF pairs and lines fall
// across every boundary between pieces.
std::string random_file(unsigned seed, bool with_ctrl_z) {
  std::mt19937 random(seed);
  const std::vector<std::string> parts = {"\xCD\xCD\xCD\xCD\xB9",
                                          "====[",
                                          "\xC4\xC4\xC4\xC4\xB4",
                                          "\xCD\xCD\xCD",
                                          "==[",
                                          "\xB9",
                                          "\xC4",
                                          "\r\n",
                                          "\n",
                                          "\r",
                                          "\x1b[1;31m",
                                          "text ",
                                          "\xFF----[",
                                          "----[",
                                          "\xFF",
                                          "[",
                                          "="};
  std::string file;
  while (file.size() < 20000) file += parts[random() % parts.size()];
  if (with_ctrl_z) file.insert(file.size() * 3 / 4, "\x1A");
  return file;
}

TEST(EntryScan, PiecesOfAnySizeFindWhatLineByLineReadingFinds) {
  std::vector<std::string> files = {
      "",
      "no line end ====[",
      "\r\n\n\r\r\n",
      "first\r\n\xFF\xCD\xCD\xCD\xCD\xB9 title\r\nbody\nx====[\r\n\x1A tail ====[\r\n",
      "====[ on line one\r\n====[ and two\r\n",
      "\xFF----[ May 1 ]---\r\nx\xFF----[ no\r\n\xFF---[ no\r\n\xFF----[\n",
  };
  for (unsigned seed = 1; seed <= 6; ++seed) files.push_back(random_file(seed, seed % 2 == 0));
  for (const std::string& file : files) {
    NewsScan want = read_line_by_line(file);
    for (std::size_t piece : {1, 2, 3, 4, 5, 15, 16, 17, 33, 4096, 1 << 20})
      expect_same(
          scan_in_pieces(file, piece), want,
          "piece of " + std::to_string(piece) + " in a file of " + std::to_string(file.size()));
  }
}

// A scan that stops looking for entries once it has enough: the entries up to
// one past enough as the full scan finds them, and the same size, end of text
// and line ends for the rest, which it only skims.
TEST(EntryScan, EnoughEntriesThenOnlyLineEnds) {
  std::string crlf;
  for (int k = 0; k < 300; ++k)
    crlf += (k % 7 == 0 ? "\xFF\xCD\xCD\xCD\xCD\xB9 entry " : "text line ") + std::to_string(k) +
            "\r\n";
  std::vector<std::string> files = {crlf, crlf + "open last line", crlf + "\x1A tail\n\n",
                                    crlf.substr(0, crlf.size() - 1) + "\n" + crlf};
  std::string lone_lf_late = crlf;
  lone_lf_late.replace(lone_lf_late.size() - 40, 2, "\n");
  files.push_back(lone_lf_late);
  for (unsigned seed = 1; seed <= 4; ++seed) files.push_back(random_file(seed, seed % 2 == 0));
  for (const std::string& file : files) {
    NewsScan full = read_line_by_line(file);
    for (std::size_t enough : {0, 1, 3, 20}) {
      for (std::size_t piece : {1, 15, 16, 17, 4096}) {
        news::EntryScanner scanner(enough);
        for (std::size_t at = 0; at < file.size(); at += piece)
          scanner.feed(file.substr(at, piece));
        NewsScan got = scanner.finish();
        std::string what = "enough " + std::to_string(enough) + ", piece " + std::to_string(piece);
        NewsScan want = full;
        if (want.entries.size() > enough + 1) want.entries.resize(enough + 1);
        ASSERT_GE(got.entries.size(), want.entries.size()) << what;
        got.entries.resize(want.entries.size());
        expect_same(got, want, what);
      }
    }
  }
}

// Of a marker line longer than the list can show, its beginning is kept whole
// and then only the colour sequences near its end.
TEST(EntryScan, ALongMarkerLineKeepsItsBeginningAndClosingColours) {
  std::string begin = "\xFF\xCD\xCD\xCD\xCD\xB9" + std::string(news::kWholeMarkerText, 'a');
  std::string middle = std::string(200000, 'b') + "\x1b[1;31m" + std::string(150000, 'c');
  std::string end =
      "d\x1b[0;32mgreen\x1b"
      "7e\x1b[";  // a sequence, ESC 7, an unfinished one
  std::string file = begin + middle + end + "\r\nnext\r\n";
  for (std::size_t piece : {7, 4096, 1 << 20}) {
    NewsScan scan = scan_in_pieces(file, piece);
    ASSERT_EQ(scan.entries.size(), 1u) << piece;
    EXPECT_EQ(scan.entries[0].marker_line, begin.substr(0, news::kWholeMarkerText) +
                                               "\x1b[0;32m\x1b"
                                               "7\x1b[")
        << piece;
  }
}

// The markers count anywhere in a line; the dash form only at the start of a
// line, right after the header mark.
TEST(EntryScan, MarkerLines) {
  struct Row {
    const char* line;
    bool marker;
  };
  const Row rows[] = {
      {"\xFF\xCD\xCD\xCD\xCD\xB9 May 1 ", true},
      {"text ====[ text", true},
      {"x\xC4\xC4\xC4\xC4\xB4", true},
      {"=====[", true},
      {"\xFF----[ May 1 ]---", true},
      {"\xFF----[", true},
      {"\xFF-----[ May 1 ]", false},
      {" \xFF----[ May 1 ]---", false},
      {"----[ May 1 ]---", false},
      {"x\xFF----[", false},
      {"\xFF---[", false},
      {"===[=[====\xB9\xCD\xCD\xCD\xCD \xCD\xCD\xCD\xCD\xB4", false},
      {"\xCD\xCD\xCD\xB9 ===[ \xC4\xC4\xC4\xB4", false},
      {"", false},
  };
  for (const Row& row : rows) EXPECT_EQ(news::is_marker_line(row.line), row.marker) << row.line;
}

// One entry found without keeping the others: the entry and its bytes are
// those of the whole scan, for every n and one past the last.
TEST(EntryScan, FindEntryGivesWhatTheWholeScanGives) {
  testing_support::Board b;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    b.write("news", random_file(seed, seed % 2 == 0));
    NewsScan whole = news::scan_news_file(b.host.files(), "news");
    auto count = static_cast<long>(whole.entries.size());
    for (long n = 1; n <= count + 1; ++n) {
      news::FoundEntry found = news::find_entry(b.host.files(), "news", n);
      // Counted as far as entry n + 1: all of them when there is no entry n.
      EXPECT_GE(found.count, std::min(count, n + 1));
      EXPECT_LE(found.count, count);
      if (n > count) {
        EXPECT_EQ(found.count, count);
        continue;
      }
      const news::Entry& want = whole.entries[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(found.entry.marker_line, want.marker_line) << n;
      EXPECT_EQ(found.entry.marker_offset, want.marker_offset) << n;
      news::ByteRange extent = news::entry_extent(whole, static_cast<int>(n));
      EXPECT_EQ(found.extent.begin, extent.begin) << n;
      EXPECT_EQ(found.extent.end, extent.end) << n;
    }
  }
}

}  // namespace
