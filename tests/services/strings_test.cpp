// In-place string services: UPCASE, REVERSE and TRIMSTR.
#include "services/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace services;

// Only ASCII lowercase letters change: 0x82, the brace after z, the backquote before a and 0xE1
// all stay as they are, and an empty string stays empty.
TEST(Upcase, RaisesOnlyAToZ) {
  struct Row {
    std::string in, out;
  } rows[] = {{"news.bak", "NEWS.BAK"}, {"a\x82z{`", "A\x82Z{`"}, {"", ""}, {"\xe1", "\xe1"}};
  for (Row& r : rows) {
    UPCASE(r.in);
    EXPECT_EQ(r.in, r.out);
  }
}

// Covers odd and even lengths, one character, the empty string and trailing blanks, which move to
// the front along with the rest.
TEST(Reverse, ReversesInPlace) {
  struct Row {
    std::string in, out;
  } rows[] = {{"abc", "cba"}, {"ab", "ba"}, {"a", "a"}, {"", ""}, {"ab cd ", " dc ba"}};
  for (Row& r : rows) {
    REVERSE(r.in);
    EXPECT_EQ(r.in, r.out);
  }
}

// As the rows show, which 1 trims only leading blanks ("  ab  " gives length 4, "ab  "), 2 only
// trailing ones, 3 both, and 0 leaves the text whole.
TEST(Trimstr, GivesTheLengthWithoutBlanksAndMovesTheKeptTextToTheFront) {
  struct Row {
    std::string in;
    int which;
    int length;
    std::string front;  // the first `length` characters afterwards
  } rows[] = {
      {"abc   ", 2, 3, "abc"},
      {"  ab  ", 3, 2, "ab"},
      {"  ab  ", 1, 4, "ab  "},
      {"    ", 2, 0, ""},
      {"    ", 3, 0, ""},
      {"    ", 1, 0, ""},
      {"", 3, 0, ""},
      {"  ab  ", 0, 6, "  ab  "},
      {"\t\x01"
       "a b\x1f\r\n",
       3, 3, "a b"},               // control characters count as blanks
      {"ab\xff", 2, 3, "ab\xff"},  // 255 is no blank
  };
  for (Row& r : rows) {
    std::string text = r.in;
    // Starting at -1 shows that TRIMSTR sets the length on every row, even when it comes out as 0.
    int length = -1;
    TRIMSTR(text, r.which, length);
    EXPECT_EQ(length, r.length) << r.in << " " << r.which;
    EXPECT_EQ(text.size(), r.in.size()) << "the text keeps its own length";
    EXPECT_EQ(text.substr(0, length), r.front) << r.in << " " << r.which;
  }
}

}  // namespace
