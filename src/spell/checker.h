// The spelling check of code page 437 text: the words the dictionary, the
// board's word list and the operator's choices know, the next unknown word of
// a line, and the dictionary's suggestions in code page 437.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spelling/dictionary.h"
#include "spell/words.h"

namespace spell {

// The suggestions offered for a word: at most this many.
inline constexpr std::size_t kMostSuggestions = 5;

class Checker {
 public:
  // The dictionary, and the board's words it knows besides.
  Checker(std::unique_ptr<platform::spelling::Dictionary> dictionary,
          const std::vector<std::string>& board_words);

  bool knows(std::string_view word);
  // The first word of the line from character from (0-based) on that is not known.
  std::optional<Word> next_unknown(std::string_view line, std::size_t from);
  // Up to five suggestions, best first; one with a character code page 437
  // lacks is left out.
  std::vector<std::string> suggestions(std::string_view word);
  // Knows the word, and its capitalised forms, from now on.
  void accept(std::string_view word);

 private:
  std::unique_ptr<platform::spelling::Dictionary> dictionary_;
  std::set<std::string, std::less<>> accepted_;
};

}  // namespace spell
