// The words of a line of code page 437 text that the spelling check looks
// at, and the ones it leaves alone: numbers, words with digits, URLs, mail
// addresses, file names with an extension and capitals of up to 4 letters.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace spell {

// A word of a line: its first character (0-based) and its length.
struct Word {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const Word&, const Word&) = default;
};

// True for the letters of code page 437: A-Z, a-z and the accented letters.
bool is_letter(char c);

// The words of the line the check looks at, in order.
std::vector<Word> words_to_check(std::string_view line);

// True when the text is one word, as a line of the board's word list must be.
bool is_one_word(std::string_view text);

}  // namespace spell
