// Saving: whole news files after command S, from the outputs as the opening
// phase leaves them and the backups as the backup phase leaves them.
#include "news/save.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "board/transaction.h"
#include "control/startup.h"
#include "news/header.h"
#include "platform/error.h"
#include "services/text_output.h"
#include "session/defaults.h"
#include "support/board.h"

namespace {

using testing_support::Board;
using testing_support::pad;

const std::string M = "\xFF";  // header mark
const std::string kReset = "\x1b[0m";
const std::string kBodyStart = "\x1b[1;33;40m";
const std::string kText = "\x1b[1;36;40m";

std::string dl(std::size_t n) { return std::string(n, '\xCD'); }  // ═

// An old entry as an earlier run wrote it (content only matters as lines).
const std::string kOld1 =
    M + "    \xC9===\xBB\r\n" + M + "old entry one\r\n" + M + "    \xC8===\xBC\r\n  text one\r\n";
const std::string kOld2 =
    M + "    \xC9===\xBB\r\n" + M + "old entry two\r\n" + M + "    \xC8===\xBC\r\n  text two\r\n";

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    session::set_global_values(b.state);
    services::set_text_area(b.state.io, 3, 24);
    b.host.date = {2026, 12, 11};
    b.state.EntryTitle = "Title";
  }

  // The outputs as the opening phase leaves them: emptied, holding the preambles.
  void open_outputs(const std::string& plain_preamble = "", const std::string& ansi_preamble = "") {
    auto& files = b.host.files();
    txn.reset();
    board::Outputs& out = txn.emplace(b.host, reporter, s).outputs();
    if (s.EditGraphics) {
      out.ansi.emplace(files.open_write(s.GraphicsName));
      out.ansi->write(ansi_preamble);
    }
    if (s.EditPlain) {
      out.plain.emplace(files.open_write(s.PlainName));
      out.plain->write(plain_preamble);
    }
  }

  void set_text(const std::vector<std::string>& lines) {
    b.state.UsedLines = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) b.state.EntryText[i + 1] = lines[i];
  }

  void save() {
    EXPECT_THROW(control::end_session(b.state, *txn, editor::SessionEnd::save),
                 platform::EndProgram);
  }

  // The new entry as the header functions build it (checked byte by byte there).
  std::string plain_entry() {
    std::string out;
    for (const auto& line : news::plain_header(b.state, b.host.date)) out += line + "\r\n";
    for (int i = 1; i <= b.state.UsedLines; ++i)
      out += news::plain_body_line(b.state.EntryText[i]) + "\r\n";
    return out;
  }
  std::string ansi_entry() {
    std::string out;
    for (const auto& line : news::ansi_header(b.state, b.host.date)) out += line + "\r\n";
    out += kBodyStart;
    for (int i = 1; i <= b.state.UsedLines; ++i)
      out += news::ansi_body_line(b.state, b.state.EntryText[i]) + "\r\n";
    return out;
  }

  Board b;
  session::Settings& s = b.state.settings;
  board::ScreenReporter reporter{b.state};
  std::optional<board::Transaction> txn;
};

TEST_F(SaveTest, BothFilesGetPreambleNewEntryAndOldEntries) {
  const std::string old_preamble = "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\n";
  b.write("news.bak", old_preamble + kOld1 + kOld2);
  b.write("newsg.bak", old_preamble + kOld1 + kOld2 + kReset + "\r\n");
  open_outputs("Welcome\r\n", "\x1b[1;37mWelcome\x1b[0m\r\n");
  set_text({"One", "Two", "", "", "Five"});
  save();

  const std::string line = "\x1b[1;34;40m";
  auto body = [&](const std::string& text) {
    return " " + kText + " " + pad(text, 74) + "  " + kReset + "\r\n";
  };
  // clang-format off
  EXPECT_EQ(b.read("news"),
            "Welcome\r\n" +
            M + "    \xC9" + dl(21) + "\xBB\r\n" +
            M + dl(4) + "\xB9 December 11:  Title \xCC" + dl(50) + "\r\n" +
            M + "    \xC8" + dl(21) + "\xBC\r\n" +
            "  One\r\n  Two\r\n  \r\n  \r\n  Five\r\n" +
            kOld1 + kOld2);
  EXPECT_EQ(b.read("newsg"),
            "\x1b[1;37mWelcome\x1b[0m\r\n" +
            M + line + "    \xC9" + dl(21) + "\xBB" + std::string(50, ' ') + kReset + "\r\n" +
            M + line + dl(4) + "\xB9\x1b[1;33;40m December 11: \x1b[1;32;40m Title " + line +
                "\xCC" + dl(50) + kReset + "\r\n" +
            M + line + "    \xC8" + dl(21) + "\xBC" + std::string(50, ' ') + kReset + "\r\n" +
            kBodyStart + body("One") + body("Two") + body("") + body("") + body("Five") +
            kOld1 + kOld2 + kReset + "\r\n");
  // clang-format on

  // The backups stay as they were; the outputs are closed.
  EXPECT_EQ(b.read("news.bak"), old_preamble + kOld1 + kOld2);
  EXPECT_FALSE(txn->outputs().plain.has_value());
  EXPECT_FALSE(txn->outputs().ansi.has_value());
  // The saving bar stays on row 2 (the banner lines are empty here); the text area is blank.
  EXPECT_EQ(b.row(2), std::string(29, ' ') + "Saving, please wait..." + std::string(29, ' '));
  EXPECT_EQ(b.attr(2, 1), 0x1F);
  EXPECT_EQ(b.attr(2, 80), 0x1F);
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(b.row(r), pad("")) << r;
  EXPECT_EQ(b.host.screen().cursor_row, 5);
  EXPECT_EQ(b.host.screen().cursor_col, 1);
  EXPECT_GE(b.host.presents, 1);
}

TEST_F(SaveTest, NoUpperUsesTheDashForm) {
  s.NoUpper = 1;
  b.state.EntryTitle.clear();
  b.host.date = {2026, 5, 1};
  b.write("news.bak", kOld1);
  b.write("newsg.bak", "");
  open_outputs();
  set_text({"Hi"});
  save();
  EXPECT_EQ(b.read("news"), M + "\r\n" + M + "----[ May 1 ]" + std::string(64, '-') + "\r\n" + M +
                                "\r\n  Hi\r\n" + kOld1);
}

// The ANSI file alone (the plain file is not edited): how the old entries are
// copied, and when the closing reset line is added; what followed a Ctrl-Z comes
// after it unchanged. The entry is empty, so the body's colour sequence is
// followed at once by the first old line.
TEST_F(SaveTest, AnsiCopyOfOldEntriesAndClosingLine) {
  const std::string h = M + "header\r\n";
  struct Row {
    const char* what;
    std::string backup, copied;
  };
  const Row rows[] = {
      {"empty backup", "", kReset + "\r\n"},
      {"ends in reset", h + "body\r\n" + kReset + "\r\n", h + "body\r\n" + kReset + "\r\n"},
      {"reset without CR LF", h + "body\r\n" + kReset, h + "body\r\n" + kReset + "\r\n"},
      {"other last line", h + "body\r\n", h + "body\r\n" + kReset + "\r\n"},
      {"reset with a blank", h + kReset + " \r\n", h + kReset + " \r\n" + kReset + "\r\n"},
      {"no header, last line reset", "text\r\n" + kReset + "\r\n", ""},
      {"no header", "text\r\nmore\r\n", kReset + "\r\n"},
      {"lone LF and Ctrl-Z", "pre\n" + M + "h\na\nb\x1ajunk" + kReset + "\r\n",
       M + "h\r\na\r\nb\r\n" + kReset + "\r\n\x1ajunk" + kReset + "\r\n"},
      {"Ctrl-Z first", "\x1a" + h, kReset + "\r\n\x1a" + h},
      {"Ctrl-Z after reset", h + kReset + "\r\n\x1a" + "garbage\r\n",
       h + kReset + "\r\n\x1a" + "garbage\r\n"},
      {"lone CR stays", h + "x\r\r\n" + "y\ry\r\n", h + "x\r\r\n" + "y\ry\r\n" + kReset + "\r\n"},
      {"mark not first", " " + M + "x\r\n" + h, h + kReset + "\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board board;
    session::set_global_values(board.state);
    board.state.settings.EditPlain = 0;
    board.state.EntryTitle = "T";
    board.write("news", "plain file stays\r\n");
    board.write("newsg.bak", row.backup);
    board::ScreenReporter said(board.state);
    board::Transaction news_files(board.host, said, board.state.settings);
    news_files.outputs().ansi.emplace(board.host.files().open_write("newsg"));
    EXPECT_THROW(control::end_session(board.state, news_files, editor::SessionEnd::save),
                 platform::EndProgram);
    std::string header;
    for (const auto& line : news::ansi_header(board.state, board.host.date))
      header += line + "\r\n";
    EXPECT_EQ(board.read("newsg"), header + kBodyStart + row.copied);
    EXPECT_EQ(board.read("news"), "plain file stays\r\n");
    EXPECT_FALSE(board.exists("news.bak"));
  }
}

TEST_F(SaveTest, PlainCopyHasNoClosingLine) {
  s.EditGraphics = 0;
  b.write("newsg", "ansi file stays");
  struct Row {
    std::string backup, copied;
  };
  const Row rows[] = {
      {"", ""},
      {"junk\n" + M + "h\nbody", M + "h\r\nbody\r\n"},
      {M + "h\r\n" + kReset + "\r\n", M + "h\r\n" + kReset + "\r\n"},
  };
  for (const Row& row : rows) {
    b.write("news.bak", row.backup);
    open_outputs("PRE\r\n");
    set_text({"a"});
    std::string entry = plain_entry();
    save();
    EXPECT_EQ(b.read("news"), "PRE\r\n" + entry + row.copied);
  }
  EXPECT_EQ(b.read("newsg"), "ansi file stays");
  EXPECT_FALSE(b.exists("newsg.bak"));
}

// Backups larger than the reader's buffer, with CR LF and lone LF lines mixed,
// a line longer than the buffer, and a Ctrl-Z deep inside: reading stops there,
// and what follows it comes last, as it was.
TEST_F(SaveTest, LargeBackupsAreCopiedExactly) {
  std::mt19937 random(7);
  std::string backup = "old preamble\n";
  std::string expected;
  auto add = [&](const std::string& text, bool lone_lf) {
    backup += text + (lone_lf ? "\n" : "\r\n");
    expected += text + "\r\n";
  };
  for (int i = 0; expected.size() < 3'500'000; ++i) {
    std::string text = (i % 40 == 0 ? M + "header " : "  body ") + std::to_string(i);
    text.resize(text.size() + random() % 90, 'x');
    if (i == 20000) text.append(1'500'000, 'L');
    add(text, random() % 50 == 0);
  }
  std::string after = kReset + "\r\nnever read as lines\n";
  b.write("newsg.bak", backup + "tail\x1a" + after);
  b.write("news.bak", backup + kReset + "\n");
  open_outputs();
  set_text({"x"});
  std::string plain = plain_entry(), ansi = ansi_entry();
  save();
  EXPECT_TRUE(b.read("news") == plain + expected + kReset + "\r\n") << "plain file differs";
  EXPECT_TRUE(b.read("newsg") == ansi + expected + "tail\r\n" + kReset + "\r\n\x1a" + after)
      << "ANSI file differs";
}

// An amended entry: the bytes before and after its place stay exactly as the
// backup holds them (an old preamble, a lone LF, no reset line, a Ctrl-Z tail),
// and its header shows its own date, not the day of saving.
TEST_F(SaveTest, AmendedEntryReplacesItsBytesOnly) {
  const std::string above = "old preamble\n" + kOld1, below = kOld2 + "last\x1aSAUCE";
  const std::string was = M + "x\r\n" + M + "old header\r\n" + M + "x\r\n  old text\r\n";
  b.write("news.bak", above + was + below);
  b.write("newsg.bak", above + kBodyStart + was + below);
  news::EntrySpot spot;
  spot.plain = news::ByteRange{static_cast<std::int64_t>(above.size()),
                               static_cast<std::int64_t>((above + was).size())};
  // The ANSI body start above it belongs to the entry above (an empty one).
  spot.ansi = news::ByteRange{spot.plain->begin + 10, spot.plain->end + 10};
  spot.date = {0, 3, 7};
  open_outputs();
  set_text({"new text"});
  b.host.date = spot.date;  // the entry as built for its own day
  std::string plain = plain_entry(), ansi = ansi_entry();
  b.host.date = {2026, 12, 11};
  news::save_entry(b.state, txn->outputs(), spot);
  news::complete_news_files(b.state, txn->outputs(), spot);
  txn->outputs().plain->close();
  txn->outputs().ansi->close();
  EXPECT_TRUE(b.read("news") == above + plain + below);
  EXPECT_TRUE(b.read("newsg") == above + kBodyStart + ansi + below);
  EXPECT_NE(plain.find("March 7"), std::string::npos);
}

TEST_F(SaveTest, FullDiskEndsWithError61AndKeepsTheBackups) {
  std::string big = kOld1;
  while (big.size() < 3'000'000) big += "  " + std::string(74, 'b') + "\r\n";
  struct Row {
    std::int64_t space;
    std::string old;  // small: the disk fills when the outputs are closed
  };
  for (const Row& row : {Row{100, kOld1}, Row{2'000'000, big}}) {
    SCOPED_TRACE(row.space);
    b.write("news.bak", row.old);
    b.write("newsg.bak", row.old + kReset + "\r\n");
    open_outputs();
    set_text({"One"});
    b.host.files().set_disk_space(row.space);
    try {
      control::end_session(b.state, *txn, editor::SessionEnd::save);
      ADD_FAILURE() << "the save went through on a full disk";
    } catch (const platform::OrbError& e) {
      EXPECT_EQ(e.code, 61);
    }
    b.host.files().set_disk_space(std::nullopt);
    EXPECT_TRUE(b.read("news.bak") == row.old);
    EXPECT_TRUE(b.read("newsg.bak") == row.old + kReset + "\r\n");
    txn.reset();
  }
}

}  // namespace
