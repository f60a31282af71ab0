// The check on the tests' own dictionary: unknown words, suggestions in code
// page 437 (one without a form there left out), and words accepted.
#include "spell/checker.h"

#include <gtest/gtest.h>

#include <map>

#include "test_paths.h"

namespace {

const std::string kFixtures = ORB_SOURCE_DIR "/tests/fixtures/spell";

spell::Checker fixture_checker(const std::vector<std::string>& board_words = {}) {
  auto dictionary = platform::spelling::open_dictionary(
      [](const std::string& name) -> std::optional<std::string> {
        if (name == "ORB_DICT") return "orb_TEST";
        return std::nullopt;
      },
      {kFixtures});
  EXPECT_NE(dictionary, nullptr);
  return spell::Checker(std::move(dictionary), board_words);
}

TEST(Checker, FindsTheNextUnknownWord) {
  spell::Checker checker = fixture_checker();
  const std::string line = "teh quick fox is 2nd on BBS recieve";
  auto first = checker.next_unknown(line, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (spell::Word{0, 3}));
  auto second = checker.next_unknown(line, 3);
  ASSERT_TRUE(second);
  EXPECT_EQ(line.substr(second->start, second->length), "recieve");
  EXPECT_FALSE(checker.next_unknown(line, second->start + 1));
  EXPECT_TRUE(checker.knows("caf\x82"));  // café, through UTF-8
  EXPECT_TRUE(checker.knows("The"));      // capitalised at a sentence's start
}

TEST(Checker, SuggestionsComeInCp437) {
  spell::Checker checker = fixture_checker();
  using Words = std::vector<std::string>;
  EXPECT_EQ(checker.suggestions("teh"), (Words{"the", "tea", "ten"}));
  EXPECT_EQ(checker.suggestions("cafe"), (Words{"caf\x82"}));
  // The dictionary's first suggestion, cœur, has no code page 437 form.
  EXPECT_EQ(checker.suggestions("coeur"), (Words{"cour"}));
  EXPECT_EQ(checker.suggestions("qqqqqqqq"), Words{});
}

TEST(Checker, KnowsTheBoardsWordsAndTheAcceptedOnes) {
  spell::Checker checker = fixture_checker({"modem", "Fidonet"});
  EXPECT_TRUE(checker.knows("modem"));
  EXPECT_TRUE(checker.knows("Modem"));
  EXPECT_TRUE(checker.knows("Fidonet"));
  EXPECT_FALSE(checker.knows("fidonet"));
  EXPECT_FALSE(checker.knows("handel"));
  checker.accept("handel");
  EXPECT_TRUE(checker.knows("handel"));
  // A word the dictionary's encoding lacks is still known as it stands.
  checker.accept("\xE3zza");  // πzza
  EXPECT_TRUE(checker.knows("\xE3zza"));
}

}  // namespace
