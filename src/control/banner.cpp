// The banner lines: line 1 and 2 close the exit screen, line 3 heads the
// start-up and typing screens, line 4 the command mode. They are stored with
// every character code raised by one fixed offset.
#include "control/banner.h"

#include <array>
#include <cstddef>

namespace control {
namespace {

constexpr int kOffset = 17;
constexpr std::size_t kWidth = 80;

using Stored = std::array<unsigned char, kWidth>;

// Scrambles a line at compile time, so only the shifted codes are in the program.
consteval Stored scramble(const char (&text)[kWidth + 1]) {
  Stored out{};
  for (std::size_t i = 0; i < kWidth; ++i)
    out[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) + kOffset);
  return out;
}

constexpr std::array<Stored, 4> kStored = {
    scramble("                   ORB v3.0  -  News Entry Editor for PCBoard                   "),
    scramble("               Thank you for using ORB v3.0.  Back to the board!                "),
    scramble("  ORB v3.0 News Editor        [Home] Help    [F10] Colours    [AltQ] DOS Shell  "),
    scramble("  ORB v3.0 News Editor - Review       [PgUp] [PgDn] [Up] [Down] [Home] [End]    "),
};

}  // namespace

void unscramble_banner(State& state) {
  for (std::size_t line = 0; line < kStored.size(); ++line) {
    std::string text(kWidth, ' ');
    for (std::size_t i = 0; i < kWidth; ++i)
      text[i] = static_cast<char>(kStored[line][i] - kOffset);
    state.BannerLines[line + 1] = text;
  }
}

}  // namespace control
