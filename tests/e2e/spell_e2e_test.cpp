// K in the real orb under tmux at 80x25 with Debian's en_US dictionary: the
// misspelt words of a typed entry are offered their right forms, and the
// saved files hold the entry as if it had been typed right.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "e2e/tmux.h"
#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using e2e::Capture;
using e2e::shows;
using e2e::TmuxSession;
using namespace testing_support;

constexpr int kBlackFg = 30, kLightGreyBg = 47;  // the highlighted word, as SGR numbers

TEST(SpellE2e, MisspeltWordsAreOfferedTheirRightFormsAndSavedSo) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic"))
    GTEST_SKIP() << "hunspell-en-us is not installed";
  Board board;
  auto started = e2e::start_orb(board.dir.path(), "", "ORB_DICT=en_US ");
  TmuxSession& tmux = *started;
  ASSERT_TRUE(shows(tmux, "Title:"));
  tmux.type("Board news");
  tmux.press("Enter");
  ASSERT_TRUE(shows(tmux, "Enter a blank line"));
  tmux.type("teh board will recieve new files");
  tmux.press("Enter");
  tmux.press("Enter");
  ASSERT_TRUE(shows(tmux, "ORB Commands:"));
  tmux.type("K");

  ASSERT_TRUE(shows(tmux, "Replace Skip All Learn ESC")) << tmux.last().text(2);
  const Capture& first = tmux.last();
  EXPECT_EQ(first.text(2, 1, 6), " 1 the") << first.text(2);
  EXPECT_EQ(first.text(3, 1, 7), " 1 [teh");
  EXPECT_EQ(first.at(3, 5).fg, kBlackFg);
  EXPECT_EQ(first.at(3, 5).bg, kLightGreyBg);
  EXPECT_NE(first.at(3, 8).bg, kLightGreyBg);
  tmux.type("1");

  ASSERT_TRUE(tmux.wait_for([](const Capture& c) { return c.text(2, 1, 10) == " 1 receive"; }))
      << tmux.last().text(2);
  EXPECT_EQ(tmux.last().text(3, 1, 24), " 1 [the board will recie");
  tmux.type("1");
  ASSERT_TRUE(shows(tmux, "Spelling checked: 2 words changed.  Hit a key..."));
  tmux.type("S");
  ASSERT_TRUE(shows(tmux, "orb ended: 0"));

  const std::vector<std::string> lines = {"the board will receive new files"};
  EXPECT_EQ(board.read("news"), plain_entry(today(), "Board news", lines));
  EXPECT_EQ(board.read("newsg"), ansi_entry(today(), "Board news", lines) + kResetSeq + kCrLf);
}

}  // namespace
