// Code page 437 words in the dictionaries' encodings and back.
#include "spell/encoding.h"

#include <gtest/gtest.h>

namespace {

using spell::from_dictionary;
using spell::to_dictionary;
using Text = std::optional<std::string>;

TEST(Encoding, Cp437ToTheDictionaryAndBack) {
  struct {
    const char* encoding;
    const char* cp437;
    Text encoded;  // none: no form in that encoding
  } const cases[] = {
      {"UTF-8", "news", "news"},
      {"UTF-8", "caf\x82", "caf\xC3\xA9"},  // é
      {"UTF-8",
       "Stra\xE1"
       "e",
       "Stra\xC3\x9F"
       "e"},                         // ß
      {"utf8", "\x9A", "\xC3\x9C"},  // Ü, the name in any case
      {"ISO8859-1", "caf\x82", "caf\xE9"},
      {"ISO-8859-1", "\xA5", "\xD1"},  // Ñ
      {"ISO8859-15", "caf\x82", "caf\xE9"},
      {"ISO8859-1", "\xE3", std::nullopt},  // π has no Latin-1 form
      {"KOI8-R", "word", "word"},           // other encodings: ASCII only
      {"KOI8-R", "caf\x82", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.cp437);
    EXPECT_EQ(to_dictionary(c.cp437, c.encoding), c.encoded);
    if (c.encoded) {
      EXPECT_EQ(from_dictionary(*c.encoded, c.encoding), Text(c.cp437));
    }
  }
}

TEST(Encoding, DictionaryWordsWithoutACp437FormAreNone) {
  EXPECT_EQ(from_dictionary("c\xC5\x93ur", "UTF-8"), std::nullopt);  // œ
  EXPECT_EQ(from_dictionary("\xBD", "ISO8859-15"), std::nullopt);    // œ in Latin-9
  EXPECT_EQ(from_dictionary("\xBD", "ISO8859-1"), Text("\xAB"));     // ½ in Latin-1
  EXPECT_EQ(from_dictionary("caf\xC3", "UTF-8"), std::nullopt);      // a broken sequence
  EXPECT_EQ(from_dictionary("\xE9", "KOI8-R"), std::nullopt);
}

}  // namespace
