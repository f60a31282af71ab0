// Bracketed pastes in whole runs of the editor: pasted text is typed text and
// nothing else, whatever it holds and wherever it lands.
#include <gtest/gtest.h>

#include "support/board.h"
#include "support/entries.h"

namespace {

using namespace testing_support;

const std::string kDec11 = entry_date(12, 11);  // the virtual host's date

std::string plain_entry(const std::string& title, const std::vector<std::string>& lines) {
  return testing_support::plain_entry(kDec11, title, lines);
}

// Two paragraphs with an empty line between them; the second starts with an
// "S", which would save the entry if it reached the command mode.
const std::string kTwoParagraphs =
    "Sysop meeting on Friday.\nBring your own disks.\n\nSnacks are on the board.\n";

TEST(Paste, TwoParagraphsAreSavedAsTypedText) {
  Board b;
  b.host.type("News{Enter}");
  b.host.paste(kTwoParagraphs);
  b.host.type("{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.keys_left(), 0u);
  EXPECT_EQ(b.read("news"),
            plain_entry("News", {"Sysop meeting on Friday.", "Bring your own disks.", "",
                                 "Snacks are on the board."}));
}

TEST(Paste, LongPastedLinesWrapAsTypedOnes) {
  Board b;
  b.host.type("{Enter}");
  b.host.paste(std::string(70, 'a') + " bcd\n");
  b.host.type("{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), plain_entry("", {std::string(70, 'a') + " ", "bcd"}));
}

// In the command mode, and on the hot keys' screens, a paste is dropped unread.
TEST(Paste, NeverReachesTheCommandMode) {
  Board b;
  b.host.type("{Enter}one line{Enter}{Enter}");
  b.host.paste("Ay\nSave\n");
  b.host.type("S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.keys_left(), 0u);
  EXPECT_EQ(b.read("news"), plain_entry("", {"one line"}));
}

// The abort question that Ctrl-C asks while typing takes a typed answer only.
TEST(Paste, NeverAnswersTheAbortQuestion) {
  Board b;
  b.host.type("{Enter}kept{Ctrl-C}");
  b.host.paste("Y");
  b.host.type("N{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.keys_left(), 0u);
  EXPECT_EQ(b.read("news"), plain_entry("", {"kept"}));
}

TEST(Paste, ATitleStopsAtTheFieldsEnd) {
  Board b;
  std::string long_title(45, 't');
  b.host.paste(long_title + " and more than fits\nS\n");
  b.host.type("{Enter}text{Enter}{Enter}S");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.host.beeps(), 0);
  EXPECT_EQ(b.read("news"), plain_entry(long_title + " and", {"text"}));
}

}  // namespace
