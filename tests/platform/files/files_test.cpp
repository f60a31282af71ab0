// DOS names on the host's file system, the text reader and the writer.
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/error.h"
#include "support/board.h"

namespace platform {
namespace {

using testing_support::Board;

// The rows trace resolve: an exact host name wins, otherwise a name differing only in case is
// found, path part by path part. The drive prefix and backslashes of "C:BBS\\TOP.TXT" still lead
// to Bbs/Top.Txt. A name with no match keeps its own spelling, as NEWS.BAK and missing/a.txt show.
TEST(DosNames, MatchExactlyThenIgnoringCase) {
  Board b;
  b.write("news", "x");
  b.write("NEWSG", "y");
  std::filesystem::create_directory(b.path("Bbs"));
  b.write("Bbs/Top.Txt", "z");
  Files files(b.dir.path());
  struct Row {
    const char* dos;
    const char* host;
  } rows[] = {
      {"NEWS", "news"},
      {"news", "news"},
      {"newsg", "NEWSG"},
      {"C:BBS\\TOP.TXT", "Bbs/Top.Txt"},
      {"bbs/top.txt", "Bbs/Top.Txt"},
      {"NEWS.BAK", "NEWS.BAK"},
      {"missing\\a.txt", "missing/a.txt"},
  };
  // Streaming row.dos names the row that failed.
  for (const auto& row : rows) EXPECT_EQ(files.resolve(row.dos), b.path(row.host)) << row.dos;
}

// The copy's name takes its case from the existing news, so NEWS.bak is created as news.bak; both
// copy and rename keep the modification time set here.
TEST(DosNames, BackupTakesTheCaseOfItsFileAndRenameKeepsTheTime) {
  Board b;
  b.write("news", "old entries\r\n");
  b.set_mtime("news", 1000000000LL * 1500000000);
  Files files(b.dir.path());
  ASSERT_EQ(files.copy("NEWS", "NEWS.bak").status, 0);
  EXPECT_TRUE(b.exists("news.bak"));
  EXPECT_FALSE(b.exists("NEWS.bak"));
  EXPECT_EQ(b.read("news.bak"), "old entries\r\n");
  EXPECT_EQ(b.mtime("news.bak"), 1000000000LL * 1500000000);

  // rename finds NEWS.bak through the case-insensitive match on news.bak.
  files.remove("NEWS");
  files.rename("NEWS.bak", "Renamed");
  EXPECT_TRUE(b.exists("Renamed"));
  EXPECT_FALSE(b.exists("news.bak"));
  EXPECT_EQ(b.mtime("Renamed"), 1000000000LL * 1500000000);
}

// copy reports its error number in status, while remove and open_write throw OrbError carrying it
// in code.
TEST(DosNames, FailuresCarryTheProgramsErrorNumbers) {
  Board b;
  Files files(b.dir.path());
  std::filesystem::create_directory(b.path("dir"));
  EXPECT_EQ(files.copy("absent", "x.bak").status, 2);
  EXPECT_EQ(files.copy("dir", "x.bak").status, 5);
  EXPECT_FALSE(files.can_read("dir"));
  // ASSERT stops the test when the pipe cannot be made, since the check after it needs it.
  ASSERT_EQ(::mkfifo(b.path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(files.can_read("pipe"));  // and does not wait for a writer
  EXPECT_FALSE(files.can_read(""));
  // If remove returns instead of throwing, FAIL() marks the test failed.
  try {
    files.remove("absent");
    FAIL();
  } catch (const OrbError& e) {
    EXPECT_EQ(e.code, 53);
  }
  // A missing folder in the path gives 3, not the 2 of a missing file.
  EXPECT_EQ(files.copy("absent-dir\\file", "x.bak").status, 3);
  try {
    files.open_write("absent-dir\\file");
    FAIL();
  } catch (const OrbError& e) {
    EXPECT_EQ(e.code, 76);
  }
}

// Each row gets a fresh board, and "f" is opened as "F" through the case-insensitive lookup. Only
// CR LF or LF ends a line, so a lone CR stays inside one. Ctrl-Z ends reading even mid-line,
// keeping the text before it.
TEST(LineReader, LineEndsAndCtrlZ) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } rows[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lone lf", "a\nb\n", {"a", "b"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"lone cr stays", "a\rb\r\n", {"a\rb"}},
      {"empty lines", "\r\n\r\nx", {"", "", "x"}},
      {"ctrl-z ends reading",
       "a\r\nb\x1a"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"ctrl-z at line start", "a\r\n\x1a\r\nb\r\n", {"a"}},
      {"empty file", "", {}},
  };
  for (const auto& row : rows) {
    Board b;
    b.write("f", row.bytes);
    Files files(b.dir.path());
    LineReader reader = files.open_read("F");
    std::vector<std::string> got;
    std::string line;
    while (reader.next(line)) got.push_back(line);
    EXPECT_EQ(got, row.lines) << row.name;
  }
}

// A line of any length comes in pieces no longer than the buffer, with CR LF
// found even when the buffer ends between its two characters; next() keeps a
// line whole up to its limit and skips the rest.
TEST(LineReader, LongLinesComeInPiecesOrCut) {
  Board b;
  const std::size_t size = LineReader::kBufferSize;
  // The 'y' sits on the last byte of the first buffer-sized piece, so a split one byte off changes
  // the compared text.
  std::string long_line(3 * size, 'x');
  long_line[size - 1] = 'y';
  std::string split_crlf(size - 1, 'c');  // its CR is the buffer's last byte
  b.write("f",
          "a\r\n" + long_line + "\r\n" + split_crlf + "\r\nb\r\n" + long_line + "\x1a" + "after");
  Files files(b.dir.path());
  {
    LineReader reader = files.open_read("f");
    // Each piece is appended to the last entry and a line end opens a new one; the empty entry
    // opened after the final line end is popped.
    std::vector<std::string> lines(1);
    std::string_view piece;
    bool line_end = false;
    while (reader.next_piece(piece, line_end)) {
      EXPECT_LE(piece.size(), size);
      lines.back().append(piece);
      if (line_end) lines.emplace_back();
    }
    lines.pop_back();
    EXPECT_EQ(lines, (std::vector<std::string>{"a", long_line, split_crlf, "b", long_line}));
  }
  LineReader reader = files.open_read("f");
  std::string line;
  // next(line, limit) keeps at most limit characters and sets cut() only when characters were
  // skipped: "b" with limit 1 and split_crlf with limit size fit exactly and are not cut.
  struct Row {
    std::size_t limit;
    std::string line;
    bool cut;
  } rows[] = {
      {10, "a", false},
      {size, long_line.substr(0, size), true},
      {size, split_crlf, false},
      {1, "b", false},
      {kLongestLine, long_line.substr(0, kLongestLine), true},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(reader.next(line, row.limit));
    EXPECT_EQ(line, row.line);
    EXPECT_EQ(reader.cut(), row.cut);
  }
  // The Ctrl-Z after the last long line ends reading, so "after" never comes.
  EXPECT_FALSE(reader.next(line));
  // A line longer than the buffer cannot be had as one view.
  LineReader views = files.open_read("f");
  std::string_view view;
  // The short first line fits one view; the next, three buffers long, throws.
  ASSERT_TRUE(views.next(view));
  EXPECT_THROW(views.next(view), OrbError);
}

TEST(Writer, FullDiskFailsWithCode61AndKeepsWhatFit) {
  Board b;
  Files files(b.dir.path());
  // "abc\r\n" is exactly the 5 bytes allowed and "def\r\n" does not fit. The failure surfaces at
  // close with code 61, and the file keeps the first line.
  files.set_disk_space(5);
  Writer out = files.open_write("out");
  out.write_line("abc");
  out.write_line("def");
  try {
    out.close();
    FAIL();
  } catch (const OrbError& e) {
    EXPECT_EQ(e.code, 61);
  }
  EXPECT_EQ(b.read("out"), "abc\r\n");
  files.set_disk_space(3);
  b.write("src", "0123456789");
  // With 3 bytes left the copy fails with status -1 but keeps the first three bytes.
  EXPECT_EQ(files.copy("src", "dst").status, -1);
  EXPECT_EQ(b.read("dst"), "012");
}

}  // namespace
}  // namespace platform
