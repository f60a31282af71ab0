// Command K in whole sessions on the tests' own dictionary: each choice on
// row 2, what the saved files hold afterwards, the board's word list, the
// words left alone, replacements that carry words on, and no dictionary.
#include "editor/spell_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board.h"
#include "support/entries.h"
#include "test_paths.h"

namespace {

using namespace testing_support;

const std::string kFixtures = ORB_SOURCE_DIR "/tests/fixtures/spell";
const std::string kDec11 = entry_date(12, 11);  // the virtual host's date
constexpr int kHighlight = 0x70;                // black on light grey
// Empties the replacement field, which starts with the three letters of the word.
const std::string kRubOut3 = "{Backspace}{Backspace}{Backspace}";

// A board whose host finds the tests' dictionary, orb_TEST.
struct SpellBoard : Board {
  SpellBoard() {
    host.dictionaries = {kFixtures};
    host.environment["ORB_DICT"] = "orb_TEST";
  }
  // Types the title and the lines, ends typing with an empty line, then the
  // command mode's keys.
  void type_entry(const std::string& title, const std::vector<std::string>& lines,
                  const std::string& keys) {
    host.type(title + "{Enter}");
    for (const std::string& line : lines) host.type(line + "{Enter}");
    host.type("{Enter}" + keys);
  }
  // Runs the session, which must end by saving.
  void run_saved() { ASSERT_EQ(run(), 0); }
  void expect_saved(const std::string& title, const std::vector<std::string>& lines) {
    EXPECT_EQ(read("news"), plain_entry(kDec11, title, lines));
    EXPECT_EQ(read("newsg"), ansi_entry(kDec11, title, lines) + kResetSeq + kCrLf);
  }
  // Cells first to last of row r are highlighted, and the cells beside them not.
  void expect_highlight(int r, int first, int last) const {
    for (int c = first - 1; c <= last + 1; ++c)
      EXPECT_EQ(attr(r, c) == kHighlight, c >= first && c <= last) << "row " << r << " col " << c;
  }
};

std::string end_message(int changed) {
  std::string text = "Spelling checked: " + std::to_string(changed) +
                     (changed == 1 ? " word" : " words") + " changed.  Hit a key...";
  return pad(std::string((80 - text.size()) / 2, ' ') + text);
}

TEST(SpellCommand, NumbersTakeSuggestionsInTitleAndText) {
  SpellBoard b;
  b.type_entry("Teh news", {"the fox", "teh dog to recieve"}, "K");
  b.host.then([&] {
    // The title on row 25, its word highlighted; the suggestions and choices on row 2.
    EXPECT_EQ(b.row(25), pad("Title: Teh news"));
    b.expect_highlight(25, 8, 10);
    EXPECT_EQ(b.row(2), pad(" 1 The  2 Tea  3 Ten").substr(0, 53) + "Replace Skip All Learn ESC ");
    EXPECT_EQ(b.attr(2, 2), 0x1E);
    EXPECT_EQ(b.attr(2, 4), 0x1F);
    EXPECT_EQ(b.attr(2, 54), 0x1E);  // R
    EXPECT_EQ(b.attr(2, 55), 0x1B);  // eplace
  });
  b.host.type("1");
  b.host.then([&] {
    // The word in the text area, highlighted where it stands on line 2.
    EXPECT_EQ(b.row(4).substr(0, 22), " 2 [teh dog to recieve");
    b.expect_highlight(4, 5, 7);
    EXPECT_EQ(b.row(25), pad(""));
  });
  b.host.type("2");
  b.host.then([&] { b.expect_highlight(4, 16, 22); });
  b.host.type("1");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(3)); });
  b.host.type("{Left}");  // a key for the prompt: the command has ended
  // The typed text kept for a session cut off holds the words as K left them.
  b.host.then(
      [&] { EXPECT_EQ(b.read("ORB-ID.TXT"), "The news\r\nthe fox\r\ntea dog to receive\r\n"); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("The news", {"the fox", "tea dog to receive"});
}

TEST(SpellCommand, SkipSkipAllAndLearn) {
  SpellBoard b;
  // S skips one place: teh is asked again. A skips ofr everywhere; L learns modem.
  b.type_entry("news", {"teh ofr modem", "ofr teh modem"}, "KSALS");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(0)); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("news", {"teh ofr modem", "ofr teh modem"});
  EXPECT_EQ(b.read("ORB-WORDS.TXT"), "modem\r\n");
}

TEST(SpellCommand, TheWordListIsReadBackByTheNextSession) {
  SpellBoard b;
  b.write("ORB-WORDS.TXT", "Fidonet\r\nnot a word\r\n");
  b.type_entry("news", {"Fidonet modem"}, "KL");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(0)); });
  b.host.type("S");
  b.run_saved();
  EXPECT_EQ(b.read("ORB-WORDS.TXT"), "Fidonet\r\nnot a word\r\nmodem\r\n");
  // The next session knows both words: K finds nothing.
  b.type_entry("news", {"Fidonet Modem modem"}, "K");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(0)); });
  b.host.type("S");
  b.run_saved();
}

TEST(SpellCommand, ReplaceTypesInAField) {
  SpellBoard b;
  b.type_entry("news", {"teh recieve"}, "K");
  // ESC in the field and an emptied field give the choices back.
  b.host.type("R");
  b.host.then([&] {
    EXPECT_EQ(b.row(2), pad("  Replace with: teh" + std::string(47, ' ') + "ESC to Abort"));
    EXPECT_EQ(b.host.screen().cursor_row, 2);
    EXPECT_EQ(b.host.screen().cursor_col, 20);
  });
  b.host.type("{Esc}R" + kRubOut3 + "{Enter}");
  b.host.then([&] { EXPECT_EQ(b.row(2).substr(53), "Replace Skip All Learn ESC "); });
  b.host.type("R" + kRubOut3 + "The{Enter}");
  // The same word typed again changes nothing and goes on, as S does.
  b.host.type("R{Enter}");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(1)); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("news", {"The recieve"});
}

TEST(SpellCommand, EscEndsTheCheck) {
  SpellBoard b;
  b.type_entry("news", {"teh", "recieve"}, "K1{Esc}");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(1)); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("news", {"the", "recieve"});
}

TEST(SpellCommand, ScrollsToALineBelowTheTextArea) {
  SpellBoard b;
  std::vector<std::string> lines(40, "the fox");
  lines[34] = "the recieve";
  b.type_entry("news", lines, "K");
  b.host.then([&] {
    // Line 35 is near the middle of rows 3-24: lines 24-45 would pass the
    // end, so lines 19-40 are shown and line 35 stands on row 19.
    EXPECT_EQ(b.row(3).substr(0, 7), "19 [the");
    EXPECT_EQ(b.row(19).substr(0, 15), "35 [the recieve");
    b.expect_highlight(19, 9, 15);
  });
  b.host.type("1");
  b.host.type("S");
  b.run_saved();
  lines[34] = "the receive";
  b.expect_saved("news", lines);
}

TEST(SpellCommand, LeavesNumbersNamesAndShortCapitalsAlone) {
  SpellBoard b;
  b.type_entry("BBS news",
               {"the BBS on 2nd node at 9600 baud2 www.exmple.com",
                "sysop@bbs.exmple.org FILE.ZIP ANSI CPU", "http://exmple.org/teh ofr.txt"},
               "K");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(0)); });
  b.host.type("S");
  b.run_saved();
}

TEST(SpellCommand, WithoutADictionaryTheEntryStaysAsItIs) {
  SpellBoard b;
  b.host.dictionaries.clear();  // none installed
  b.type_entry("news", {"teh"}, "K");
  b.host.then([&] {
    std::string text =
        "No spelling dictionary: install hunspell-en-us or set ORB_DICT!  Hit a key...";
    EXPECT_EQ(b.row(2), pad(std::string((80 - text.size()) / 2, ' ') + text));
  });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("news", {"teh"});
}

// The same entry typed twice: once with a word misspelt and put right with K,
// once typed right. The saved files are the same byte for byte, carried words
// and all: a replacement that makes a line too long carries its last words on
// as typing would, into the wrapped line after it or, after a line ended with
// Enter, onto a line of its own.
TEST(SpellCommand, ReplacementCarriesWordsOnAsTyped) {
  const std::string paragraph =
      "the quick brown fox jumps over the lazy dog and the quick brown fox jumps "
      "over teh lazy dog and the quick brown fox jumps over the lazy dog and the "
      "quick brown fox jumps over the lazy dog";
  std::string right = paragraph;
  right.replace(right.find("teh"), 3, "the quick brown");
  const std::string last = "the dog jumps over the lazy fox and the fox jumps over teh lazy dog";
  std::string last_right = last;
  last_right.replace(last_right.find("teh"), 3, "the lazy lazy");

  SpellBoard fixed;
  fixed.host.type("news{Enter}" + paragraph + "{Enter}" + last + "{Enter}{Enter}");
  fixed.host.type("KR" + kRubOut3 + "the quick brown{Enter}R" + kRubOut3 + "the lazy lazy{Enter}");
  fixed.host.then([&] { EXPECT_EQ(fixed.row(2), end_message(2)); });
  fixed.host.type("S");
  fixed.run_saved();

  SpellBoard typed;
  typed.host.type("news{Enter}" + right + "{Enter}" + last_right + "{Enter}{Enter}S");
  typed.run_saved();
  EXPECT_EQ(fixed.read("news"), typed.read("news"));
  EXPECT_EQ(fixed.read("newsg"), typed.read("newsg"));
}

TEST(SpellCommand, ACarryPast99LinesIsRefused) {
  SpellBoard b;
  std::string line1 = "teh";
  for (int i = 0; i < 17; ++i) line1 += " the";  // 71 characters, ended with Enter
  b.host.type("news{Enter}" + line1 + "{Enter}");
  for (int i = 2; i <= 99; ++i) b.host.type("a{Enter}");  // typing stops after line 99
  b.host.type("KR" + kRubOut3 + "the quick{Enter}");
  b.host.then([&] {
    EXPECT_EQ(b.host.beeps(), 1);
    std::string text =
        "Sorry, the words carried on would take the entry past 99 lines!  Hit a key...";
    EXPECT_EQ(b.row(2), pad(std::string((80 - text.size()) / 2, ' ') + text));
  });
  // The key that ends the message is taken; the choices come back.
  b.host.type("x");
  b.host.then([&] { EXPECT_EQ(b.row(2).substr(0, 9), " 1 the  2"); });
  b.host.type("1");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(1)); });
  b.host.type("S");
  b.run_saved();
  std::vector<std::string> lines(99, "a");
  lines[0] = "the" + line1.substr(3);
  b.expect_saved("news", lines);
}

TEST(SpellCommand, TitleReplacementPast50CharactersIsRefused) {
  SpellBoard b;
  const std::string as(40, 'a');
  b.type_entry("teh " + as + " news", {}, "K");  // 49 characters
  b.host.then([&] { EXPECT_EQ(b.row(25), pad("Title: teh " + as + " news")); });
  b.host.type("R" + kRubOut3 + "the longer{Enter}");
  b.host.then([&] {
    EXPECT_EQ(b.host.beeps(), 1);
    std::string text = "Sorry, the title holds at most 50 characters!  Hit a key...";
    EXPECT_EQ(b.row(2), pad(std::string((80 - text.size()) / 2, ' ') + text));
  });
  // The key that ends the message is taken; the suggestion fits.
  b.host.type("x1A");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(1)); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("the " + as + " news", {});
}

// A merged line longer than a row: a word past the text area's edge is shown
// on row 25 in the 74 characters that end with it, and replaced in place.
TEST(SpellCommand, AWordPastTheRowsEdgeIsShownOnRow25) {
  SpellBoard b;
  std::string long_line;
  for (int i = 0; i < 20; ++i) long_line += "the ";
  long_line += "teh";  // characters 81-83
  b.write("long.txt", long_line + "\r\n");
  b.type_entry("news", {}, "Mlong.txt{Enter}1{Enter}K");
  b.host.then([&] {
    EXPECT_EQ(b.row(25), " 1 [" + long_line.substr(9) + "] ");
    b.expect_highlight(25, 76, 78);
    EXPECT_EQ(b.row(3).substr(0, 8), " 1 [the ");
  });
  b.host.type("1");
  b.host.then([&] { EXPECT_EQ(b.row(2), end_message(1)); });
  b.host.type("S");
  b.run_saved();
  b.expect_saved("news", {long_line.substr(0, 80) + "the"});
}

TEST(SpellCommand, CtrlCAsksTheAbortQuestion) {
  SpellBoard b;
  const std::string old = kMark + "old header\r\n  old text\r\n";
  b.write("news", old);
  b.type_entry("news", {"teh"}, "K{Ctrl-C}");
  b.host.then(
      [&] { EXPECT_NE(b.row(2).find("Abort News Edit Session?  (Y/N):"), std::string::npos); });
  b.host.type("n");
  b.host.then([&] { EXPECT_EQ(b.row(2).substr(0, 7), " 1 the "); });
  b.host.type("{Ctrl-C}y");
  EXPECT_EQ(b.run(), 0);
  EXPECT_EQ(b.read("news"), old);
}

}  // namespace
