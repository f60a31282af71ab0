// STRIPBLK: blanks off both ends.
#include "services/stripblk.h"

#include <gtest/gtest.h>

namespace {

// A single blank or tab is left as it stands while two or more blanks vanish; tab, CR and LF are
// stripped like spaces around "x".
TEST(Stripblk, RemovesBlanksAtBothEnds) {
  struct Row {
    std::string in, out;
  } rows[] = {{"  12 ", "12"}, {"", ""},      {" ", " "},     {"\t", "\t"},
              {"  ", ""},      {"     ", ""}, {"a b", "a b"}, {"\t x\r\n", "x"}};
  for (Row& r : rows) {
    std::string text = r.in;
    services::STRIPBLK(text);
    EXPECT_EQ(text, r.out) << "[" << r.in << "]";
  }
}

}  // namespace
