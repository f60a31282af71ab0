// Which dictionary the environment names, and opening it from the folders:
// the real Hunspell on the tests' own small dictionary.
#include "platform/spelling/dictionary.h"

#include <gtest/gtest.h>

#include <map>

#include "test_paths.h"

namespace {

using platform::spelling::open_dictionary;
using platform::spelling::wanted_dictionaries;

const std::string kFixtures = ORB_SOURCE_DIR "/tests/fixtures/spell";

platform::spelling::EnvLookup lookup(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(WantedDictionaries, OrbDictThenTheLocaleThenEnUs) {
  using Names = std::vector<std::string>;
  struct {
    std::map<std::string, std::string> env;
    Names wanted;
  } const cases[] = {
      {{}, {"en_US"}},
      {{{"ORB_DICT", "de_DE"}, {"LANG", "fr_FR.UTF-8"}}, {"de_DE"}},
      {{{"ORB_DICT", ""}, {"LANG", "fr_FR.UTF-8"}}, {"fr_FR", "en_US"}},
      {{{"LANG", "de_DE.UTF-8@euro"}}, {"de_DE", "en_US"}},
      {{{"LANG", "C.UTF-8"}}, {"en_US"}},
      {{{"LANG", "POSIX"}}, {"en_US"}},
      {{{"LANG", "en_US.UTF-8"}}, {"en_US"}},
      // LC_ALL over LC_MESSAGES over LANG; an empty one does not count.
      {{{"LC_ALL", "nl_NL"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, {"nl_NL", "en_US"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, {"de_DE", "en_US"}},
      // The first locale variable set decides, even when it names no language.
      {{{"LC_MESSAGES", "C"}, {"LANG", "fr_FR"}}, {"en_US"}},
  };
  for (const auto& c : cases) {
    Names got = wanted_dictionaries(lookup(c.env));
    EXPECT_EQ(got, c.wanted) << (c.env.empty() ? "no variables" : c.env.begin()->second);
  }
}

TEST(OpenDictionary, FindsTheFirstWantedPairInTheFolders) {
  const std::vector<std::string> folders = {"/nonexistent", kFixtures};
  auto dictionary = open_dictionary(lookup({{"LANG", "orb_TEST.UTF-8"}}), folders);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->encoding(), "UTF-8");
  EXPECT_TRUE(dictionary->knows("receive"));
  EXPECT_FALSE(dictionary->knows("recieve"));
  EXPECT_EQ(dictionary->suggest("recieve"), std::vector<std::string>{"receive"});
  dictionary->add("modem");
  EXPECT_TRUE(dictionary->knows("modem"));
  EXPECT_TRUE(dictionary->knows("Modem"));
  // A path names the pair itself.
  EXPECT_NE(open_dictionary(lookup({{"ORB_DICT", kFixtures + "/orb_TEST"}}), {}), nullptr);
}

TEST(OpenDictionary, NoneWhenTheNamedPairIsMissing) {
  const std::vector<std::string> folders = {kFixtures};
  // ORB_DICT names one dictionary: no other is taken in its place.
  EXPECT_EQ(open_dictionary(lookup({{"ORB_DICT", "xx_XX"}}), folders), nullptr);
  EXPECT_EQ(open_dictionary(lookup({{"LANG", "xx_XX"}}), folders), nullptr);  // no en_US here
  EXPECT_EQ(open_dictionary(lookup({{"ORB_DICT", "orb_TEST"}}), {}), nullptr);
  EXPECT_EQ(open_dictionary(lookup({{"ORB_DICT", kFixtures + "/none"}}), {}), nullptr);
}

}  // namespace
