// orb view and orb html on a board: the news file itself, or its backup while
// a session has the news files open (the lock file's phase says so); nothing
// is ever written.
#include "view/read_only.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/board_lock.h"
#include "support/board.h"

namespace {

using testing_support::Board;

// Builds the text of ORB-ID.LCK: an "editor" session in the given phase, held by this board's own
// host, with news and newsg each paired with its backup.
std::string lock_text(const Board& board, const std::string& phase) {
  platform::LockRecord record;
  record.session = "editor";
  record.phase = phase;
  record.holder = board.host.facts;
  record.files = {{"news", "news.bak"}, {"newsg", "newsg.bak"}};
  return platform::format_lock(record);
}

// Counts every entry in the board's folder, so a test can show that viewing created no file, not
// even a lock.
std::size_t file_count(const Board& board) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(board.dir.path())) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(ReadOnlyView, TheBackupWhileASessionHasTheNewsFilesOpen) {
  struct Row {
    std::string phase;  // "" for no lock file
    std::string row1, row25;
  };
  // Only the "open" phase switches the view to newsg.bak; with no lock file, or in the "backup"
  // phase, the news file itself is shown.
  const Row rows[] = {
      {"", "as callers see it now", " NEWSG  rows 1-1 of 1"},
      {"backup", "as callers see it now", " NEWSG  rows 1-1 of 1"},
      {"open", "as callers last saw it", "(in use: its backup newsg.bak)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.phase);
    Board board;
    board.write("newsg", "\x1b[1;33mas callers see it now\r\n");
    board.write("newsg.bak", "\x1b[1;33mas callers last saw it\r\n");
    if (!row.phase.empty()) board.write("ORB-ID.LCK", lock_text(board, row.phase));
    const std::size_t files = file_count(board);
    std::string shown1, shown25;
    // Queued ahead of the Esc, so rows 1 and 25 are captured while the first page is on screen,
    // before the key ends the view.
    board.host.then([&] {
      shown1 = board.row(1);
      shown25 = board.row(25);
    });
    board.host.type("{Esc}");
    view::view_news(board.state.io, {"NEWSG"});
    EXPECT_EQ(shown1.find(row.row1), 0u) << shown1;
    EXPECT_EQ(board.attr(1, 1), 0x0E);  // bold yellow
    EXPECT_NE(shown25.find(row.row25), std::string::npos) << shown25;
    EXPECT_NE(shown25.find("Esc or Q: leave"), std::string::npos) << shown25;
    // An unchanged count shows that the viewer wrote and left behind nothing.
    EXPECT_EQ(file_count(board), files);

    // The HTML export must choose between file and backup just as the viewer did, so the page
    // holds the same first row.
    view::html_news(board.host.files(), "newsg", "page.html");
    std::string page = board.read("page.html");
    EXPECT_NE(page.find(row.row1), std::string::npos);
  }
}

TEST(ReadOnlyView, TabGoesToTheNextFileAndQLeaves) {
  Board board;
  board.write("newsg", "ansi\r\n");
  board.write("news", "plain\r\n");
  std::string first, second;
  board.host.then([&] { first = board.row(1); });
  board.host.type("{Tab}");
  board.host.then([&] { second = board.row(1) + board.row(25); });
  board.host.type("q");
  view::view_news(board.state.io, {"newsg", "news"});
  EXPECT_EQ(first.substr(0, 4), "ansi");
  EXPECT_EQ(second.substr(0, 5), "plain");
  EXPECT_NE(second.find("Tab: newsg"), std::string::npos) << second;
  // A count of zero shows that q was read and ended the view.
  EXPECT_EQ(board.host.keys_left(), 0u);
}

}  // namespace

namespace {

// The paging keys on 30 rows: the last page ends at the last row, as the
// command mode's does, and no key scrolls past it.
TEST(ReadOnlyView, PagingKeysStopAtTheLastRow) {
  Board board;
  std::string file;
  for (int i = 1; i <= 30; ++i) file += "line " + std::to_string(i) + "\r\n";
  board.write("art", file);
  std::vector<std::string> tops;
  // Each key is followed by a capture of the top row's first eight characters and the status row.
  for (const char* key : {"{PgDn}", "{Down}", "{Up}", "{Home}", "{End}", "{PgUp}", "{Down}"}) {
    board.host.type(key);
    board.host.then([&] { tops.push_back(board.row(1).substr(0, 8) + "|" + board.row(25)); });
  }
  board.host.type("{Esc}");
  view::view_news(board.state.io, {"art"});
  const char* expected[] = {"line 7", "line 7", "line 6", "line 1", "line 7", "line 1", "line 2"};
  ASSERT_EQ(tops.size(), 7u);
  for (std::size_t i = 0; i < tops.size(); ++i)
    EXPECT_EQ(tops[i].substr(0, std::string(expected[i]).size()), expected[i]) << i;
  EXPECT_NE(tops[0].find("rows 7-30 of 30"), std::string::npos) << tops[0];
}

}  // namespace
