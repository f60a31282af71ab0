// The banner lines name the program's version in their places: centred lines
// stay centred and the status rows keep their key lists at the right edge,
// whatever the version's length.
#include "session/banner.h"

#include <gtest/gtest.h>

#include <string>

#include "services/text_screen.h"
#include "session/version.h"
#include "support/board.h"

namespace {

// The text at column 1, the rest of the 80 columns blank but for `right`,
// which ends at column 80.
std::string spread(const std::string& left, const std::string& right) {
  return left + std::string(80 - left.size() - right.size(), ' ') + right;
}

using testing_support::Board;

TEST(BannerLines, NameTheVersionInTheirPlaces) {
  Board board;
  session::unscramble_banner(board.state);
  const std::string v(session::kVersion);
  const std::string expected[] = {
      services::centred("ORB v" + v + "  -  News Entry Editor for PCBoard"),
      services::centred("Thank you for using ORB v" + v + ".  Back to the board!"),
      spread("  ORB v" + v + " News Editor", "[Home] Help    [F10] Colours    [AltQ] DOS Shell  "),
      spread("  ORB v" + v + " News Editor - Review", "[PgUp] [PgDn] [Up] [Down] [Home] [End]    "),
  };
  for (int line = 1; line <= 4; ++line)
    EXPECT_EQ(board.state.BannerLines[static_cast<std::size_t>(line)], expected[line - 1])
        << "banner line " << line;
}

}  // namespace
