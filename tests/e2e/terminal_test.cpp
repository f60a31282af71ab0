// The real orb in a real terminal (tmux at 80x25): what it draws, glyphs and
// colours; typing; a terminal too small; and the terminal put back at the end.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>

#include "e2e/tmux.h"
#include "support/board.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::TmuxSession;

// SGR colour numbers as tmux reports them.
constexpr int kYellow = 93, kBlueBg = 44, kBlackBg = 40;

std::string dump(const Capture& shot) {
  std::string out = "\nthe terminal showed:\n";
  for (int row = 1; row <= shot.rows; ++row) out += shot.text(row) + "|\n";
  return out;
}

class OrbInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts orb in an empty board folder. After orb ends, the script says how
  // it ended and whether the terminal's mode is what it was before, on the
  // lines where a shell prompt would come.
  std::unique_ptr<TmuxSession> start(int cols = 80, int rows = 25) {
    std::ofstream script(dir.path() + "/run.sh");
    script << "saved=$(stty -g)\n"
           << "sh -c 'echo $$ > orb.pid; exec \"$0\"' '" << ORB_BINARY << "'\n"
           << "echo \"orb ended: $?\"\n"
           << "if [ \"$saved\" = \"$(stty -g)\" ]; then echo 'terminal mode restored'; fi\n"
           << "exec sleep 60\n";
    script.close();
    return std::make_unique<TmuxSession>("sh run.sh", dir.path(), cols, rows);
  }

  pid_t orb_pid() const {
    std::ifstream in(dir.path() + "/orb.pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  testing_support::TempDir dir;
};

TEST_F(OrbInTmux, StartUpScreenTypingAndTheTerminalPutBack) {
  auto tmux = start();
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.row_has(5, "Title:") && c.cursor_col == 7;
  })) << dump(tmux->last());
  Capture shot = tmux->last();

  // The status rows: yellow on blue (0x1E), the blanks of row 2 painted as cells.
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(shot.at(1, col).fg, kYellow) << "row 1 col " << col;
    EXPECT_EQ(shot.at(1, col).bg, kBlueBg) << "row 1 col " << col;
    EXPECT_EQ(shot.at(2, col).bg, kBlueBg) << "row 2 col " << col;
  }
  EXPECT_TRUE(shot.row_has(1, "ORB")) << dump(shot);
  // "Title:" in yellow on black (0x0E): black is black, not the terminal's own background.
  for (int col = 1; col <= 6; ++col) {
    EXPECT_EQ(shot.at(5, col).fg, kYellow);
    EXPECT_EQ(shot.at(5, col).bg, kBlackBg);
  }
  // The empty title field: 50 cells in 0x1E, the cursor at its start.
  for (int col = 7; col <= 56; ++col) EXPECT_EQ(shot.at(5, col).bg, kBlueBg) << "col " << col;
  EXPECT_EQ(shot.at(5, 57).bg, kBlackBg);
  EXPECT_TRUE(shot.cursor_visible);
  EXPECT_EQ(shot.cursor_row, 5);

  // Typed UTF-8 arrives as code page 437 and shows as the same glyphs: letters
  // and box drawing. The euro sign is not in code page 437: refused.
  tmux->type("Hi \xc3\xa9\xe2\x96\x91\xe2\x96\x93\xe2\x94\x82\xe2\x95\x97\xe2\x82\xac\xc3\xb1");
  const std::string typed =
      "Hi \xc3\xa9\xe2\x96\x91\xe2\x96\x93\xe2\x94\x82\xe2\x95\x97\xc3\xb1";  // Hi é░▓│╗ñ
  ASSERT_TRUE(tmux->wait_for([&](const Capture& c) {
    return c.text(5, 7, 9) == typed && c.cursor_col == 16;
  })) << dump(tmux->last());
  for (int col = 7; col < 16; ++col) {
    EXPECT_EQ(tmux->last().at(5, col).fg, kYellow) << "col " << col;
    EXPECT_EQ(tmux->last().at(5, col).bg, kBlueBg) << "col " << col;
  }
  // Backspace, as tmux sends it (^?), takes the last character back.
  tmux->press("BSpace");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.cursor_col == 15 && c.text(5, 15, 1) == " ";
  })) << dump(tmux->last());
  // Left as tmux sends it, then ESC O D: in the normal cursor mode orb sets,
  // that is PuTTY's Ctrl-Left, to the start of the word.
  tmux->press("Left");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.cursor_col == 14; }))
      << dump(tmux->last());
  tmux->send_bytes("\x1bOD");
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) { return c.cursor_col == 10; }))
      << dump(tmux->last());

  // Ended by a signal: the last screen stays, the prompt comes on the line
  // below its last row, in the terminal's own colours, with the cursor shown.
  ASSERT_GT(orb_pid(), 0);
  kill(orb_pid(), SIGTERM);
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.find_row("terminal mode restored") > 0;
  })) << dump(tmux->last());
  shot = tmux->last();
  EXPECT_TRUE(shot.row_has(1, "ORB"));
  EXPECT_TRUE(shot.row_has(5, "Title:"));
  EXPECT_EQ(shot.find_row("orb ended: 143"), 6) << dump(shot);  // 128 + SIGTERM
  EXPECT_EQ(shot.at(6, 1).fg, -1);
  EXPECT_EQ(shot.at(6, 1).bg, -1);
  EXPECT_TRUE(shot.cursor_visible);
}

// A terminal smaller than 80x25 gets a message and the keys wait; once it is
// large enough the screen is drawn and the held keys arrive.
TEST_F(OrbInTmux, SmallTerminalWaitsWithTheKeysHeld) {
  auto tmux = start(80, 24);
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.find_row("80x24") > 0 && c.find_row("80x25") > 0;
  })) << dump(tmux->last());
  tmux->type("abc");
  tmux->resize(80, 25);
  ASSERT_TRUE(tmux->wait_for([](const Capture& c) {
    return c.row_has(5, "Title:") && c.text(5, 7, 3) == "abc";
  })) << dump(tmux->last());
  EXPECT_EQ(tmux->last().find_row("80x24"), 0) << "the message is painted over";
}

}  // namespace
