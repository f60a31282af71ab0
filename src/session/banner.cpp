// The banner lines: line 1 and 2 close the exit screen, line 3 heads the
// start-up and typing screens, line 4 the command mode. They are stored with
// every character code raised by one fixed offset.
#include "session/banner.h"

#include <array>
#include <cstddef>

namespace session {
namespace {

constexpr int kOffset = 17;

constexpr std::array<ScrambledLine, 4> kStored = {
    scramble(banner_line("ORB v", "  -  News Entry Editor for PCBoard"), kOffset),
    scramble(banner_line("Thank you for using ORB v", ".  Back to the board!"), kOffset),
    scramble(banner_line("  ORB v", " News Editor",
                         "[Home] Help    [F10] Colours    [AltQ] DOS Shell  "),
             kOffset),
    scramble(banner_line("  ORB v", " News Editor - Review",
                         "[PgUp] [PgDn] [Up] [Down] [Home] [End]    "),
             kOffset),
};

}  // namespace

std::string unscramble(const ScrambledLine& line, int offset) {
  std::string text(kBannerWidth, ' ');
  for (std::size_t i = 0; i < kBannerWidth; ++i) text[i] = static_cast<char>(line[i] - offset);
  return text;
}

void unscramble_banner(State& state) {
  for (std::size_t line = 0; line < kStored.size(); ++line)
    state.BannerLines[line + 1] = unscramble(kStored[line], kOffset);
}

}  // namespace session
