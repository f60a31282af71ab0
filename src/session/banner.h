// Banner lines, kept scrambled in the program (every character code raised by
// one fixed offset) and unscrambled at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "session/state.h"
#include "session/version.h"

namespace session {

inline constexpr std::size_t kBannerWidth = 80;
using ScrambledLine = std::array<unsigned char, kBannerWidth>;
using BannerText = std::array<char, kBannerWidth>;

// A banner line made at compile time: `before`, the version and `after`,
// centred in 80 blanks (the odd blank goes to the right), or at column 1 when
// `at_right` is given, which then ends at column 80.
consteval BannerText banner_line(std::string_view before, std::string_view after,
                                 std::string_view at_right = {}) {
  BannerText out{};
  out.fill(' ');
  const std::size_t length = before.size() + kVersion.size() + after.size();
  if (length + at_right.size() > kBannerWidth) throw "a banner line is wider than 80 columns";
  std::size_t at = at_right.empty() ? (kBannerWidth - length) / 2 : 0;
  for (std::string_view piece : {before, kVersion, after})
    for (char c : piece) out[at++] = c;
  at = kBannerWidth - at_right.size();
  for (char c : at_right) out[at++] = c;
  return out;
}

// Scrambles an 80-character line at compile time, so only the shifted codes
// are in the program.
consteval ScrambledLine scramble(const BannerText& text, int offset) {
  ScrambledLine out{};
  for (std::size_t i = 0; i < kBannerWidth; ++i)
    out[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) + offset);
  return out;
}

consteval ScrambledLine scramble(const char (&text)[kBannerWidth + 1], int offset) {
  BannerText line{};
  for (std::size_t i = 0; i < kBannerWidth; ++i) line[i] = text[i];
  return scramble(line, offset);
}

// Lowers every character code of a stored line by the offset.
std::string unscramble(const ScrambledLine& line, int offset);

// Fills BannerLines 1-4 (80 characters each) from their scrambled form.
void unscramble_banner(State& state);

}  // namespace session
