// The board's word list: found beside ORB.CFG, read leniently, grown a line at a time.
#include "spell/word_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "support/board.h"

namespace {

using testing_support::Board;

TEST(WordList, ReadsTheWordsAndLeavesOutTheRest) {
  Board b;
  // Lines are trimmed of surrounding blanks; the two-word line, the empty line, 1200 and
  // "last-line" are left out, a bare LF ends a line as CRLF does, and the last line counts without
  // a line end.
  b.write("ORB-WORDS.TXT",
          "sysop\r\n  Fidonet  \r\ntwo words\r\n\r\n1200\r\ncaf\x82\nlast-line\r\nmodem");
  EXPECT_EQ(spell::read_word_list(b.state),
            (std::vector<std::string>{"sysop", "Fidonet", "caf\x82", "modem"}));
}

TEST(WordList, MissingOrUnreadableIsEmpty) {
  Board b;
  EXPECT_TRUE(spell::read_word_list(b.state).empty());
  // A directory where the file should be can't be read, and that too gives an empty list rather
  // than an error.
  std::filesystem::create_directory(b.path("ORB-WORDS.TXT"));
  EXPECT_TRUE(spell::read_word_list(b.state).empty());
}

TEST(WordList, LivesBesideOrbCfg) {
  Board b;
  std::filesystem::create_directory(b.path("cfg"));
  // With ORB set to "C:\CFG\" the name is appended directly; with "cfg" a '/' goes between them.
  b.host.environment["ORB"] = "C:\\CFG\\";
  EXPECT_EQ(spell::word_list_name(b.state), "C:\\CFG\\ORB-WORDS.TXT");
  b.host.environment["ORB"] = "cfg";
  EXPECT_EQ(spell::word_list_name(b.state), "cfg/ORB-WORDS.TXT");
  // The relative folder "cfg" is found inside the board folder, where it was created.
  spell::add_to_word_list(b.state, "sysop");
  EXPECT_EQ(b.read("cfg/ORB-WORDS.TXT"), "sysop\r\n");
}

TEST(WordList, AddsALineAtTheEnd) {
  Board b;
  // Each word is appended as its own line, ending in CRLF.
  spell::add_to_word_list(b.state, "sysop");
  spell::add_to_word_list(b.state, "modem");
  EXPECT_EQ(b.read("ORB-WORDS.TXT"), "sysop\r\nmodem\r\n");
  // Written by hand, the last line without its line end: it is ended first.
  b.write("ORB-WORDS.TXT", "sysop\r\nmodem");
  spell::add_to_word_list(b.state, "doors");
  EXPECT_EQ(b.read("ORB-WORDS.TXT"), "sysop\r\nmodem\r\ndoors\r\n");
  EXPECT_EQ(spell::read_word_list(b.state), (std::vector<std::string>{"sysop", "modem", "doors"}));
  std::filesystem::remove(b.path("ORB-WORDS.TXT"));
  std::filesystem::create_directory(b.path("ORB-WORDS.TXT"));
  // Adding with a directory in the file's place throws OrbError, while reading it only gave an
  // empty list.
  EXPECT_THROW(spell::add_to_word_list(b.state, "x"), platform::OrbError);
}

}  // namespace
