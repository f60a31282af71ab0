// Banner lines, kept scrambled in the program (every character code raised by
// one fixed offset) and unscrambled at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "session/state.h"

namespace session {

inline constexpr std::size_t kBannerWidth = 80;
using ScrambledLine = std::array<unsigned char, kBannerWidth>;

// Scrambles an 80-character line at compile time, so only the shifted codes
// are in the program.
consteval ScrambledLine scramble(const char (&text)[kBannerWidth + 1], int offset) {
  ScrambledLine out{};
  for (std::size_t i = 0; i < kBannerWidth; ++i)
    out[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) + offset);
  return out;
}

// Lowers every character code of a stored line by the offset.
std::string unscramble(const ScrambledLine& line, int offset);

// Fills BannerLines 1-4 (80 characters each) from their scrambled form.
void unscramble_banner(State& state);

}  // namespace session
