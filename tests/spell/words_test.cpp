// The words a line offers the spelling check, and the ones it leaves alone.
#include "spell/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> checked(std::string_view line) {
  std::vector<std::string> words;
  for (const spell::Word& w : spell::words_to_check(line))
    words.emplace_back(line.substr(w.start, w.length));
  return words;
}

TEST(WordsToCheck, SkipsWhatIsNotAWord) {
  using Words = std::vector<std::string>;
  struct {
    const char* line;
    Words words;
  } const cases[] = {
      {"The quick, brown fox.", {"The", "quick", "brown", "fox"}},
      {"  don't 'quote' it's", {"don't", "quote", "it's"}},
      {"well-known (words)", {"well", "known", "words"}},
      // Numbers and words with digits.
      {"call 555-1234 at 9pm on the 2nd, 1,200 baud MP3", {"call", "at", "on", "the", "baud"}},
      // URLs and mail addresses, whole.
      {"see http://bbs.example.org/files or www.exmaple.com", {"see", "or"}},
      {"mail sysop@bbs.example.org today", {"mail", "today"}},
      // File names with an extension; a sentence's full stop is not one.
      {"edit ORB.CFG and (news.bak), read README.html. Done.", {"edit", "and", "read", "Done"}},
      // Capitals of up to 4 letters; longer ones are words.
      {"BBS ANSI CPU I A ADMIN Sysop", {"ADMIN", "Sysop"}},
      // The letters of code page 437: café, Straße, ÑANDU.
      {"caf\x82 Stra\xE1"
       "e \xA5"
       "AND\x9A",
       {"caf\x82",
        "Stra\xE1"
        "e",
        "\xA5"
        "AND\x9A"}},
      {"", {}},
      {"--- *** ===", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(checked(c.line), c.words) << c.line;
}

TEST(WordsToCheck, GivesEachWordsPlace) {
  EXPECT_EQ(spell::words_to_check("  teh x.TXT recieve"),
            (std::vector<spell::Word>{{2, 3}, {12, 7}}));
}

TEST(IsOneWord, AcceptsOnlyASingleWord) {
  struct {
    const char* text;
    bool word;
  } const cases[] = {{"sysop", true},  {"don't", true}, {"caf\x82", true}, {"two words", false},
                     {"", false},      {"123", false},  {"-dash", false},  {"end'", false},
                     {"word.", false}, {"2nd", true}};
  for (const auto& c : cases) EXPECT_EQ(spell::is_one_word(c.text), c.word) << c.text;
}

}  // namespace
