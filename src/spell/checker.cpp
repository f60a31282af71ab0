// The check itself: each word goes to the dictionary in the dictionary's own
// encoding; the words accepted in this check (the board's list, A and L) are
// known as they stand and, through the dictionary, capitalised too.
#include "spell/checker.h"

#include <algorithm>

#include "spell/encoding.h"

namespace spell {

Checker::Checker(std::unique_ptr<platform::spelling::Dictionary> dictionary,
                 const std::vector<std::string>& board_words)
    : dictionary_(std::move(dictionary)) {
  for (const std::string& word : board_words) accept(word);
}

bool Checker::knows(std::string_view word) {
  if (accepted_.count(word) != 0) return true;
  auto encoded = to_dictionary(word, dictionary_->encoding());
  return encoded && dictionary_->knows(*encoded);
}

std::optional<Word> Checker::next_unknown(std::string_view line, std::size_t from) {
  for (const Word& word : words_to_check(line)) {
    if (word.start < from) continue;
    if (!knows(line.substr(word.start, word.length))) return word;
  }
  return std::nullopt;
}

std::vector<std::string> Checker::suggestions(std::string_view word) {
  std::vector<std::string> shown;
  auto encoded = to_dictionary(word, dictionary_->encoding());
  if (!encoded) return shown;
  for (const std::string& suggestion : dictionary_->suggest(*encoded)) {
    auto cp437 = from_dictionary(suggestion, dictionary_->encoding());
    if (!cp437 || *cp437 == word || std::find(shown.begin(), shown.end(), *cp437) != shown.end())
      continue;
    shown.push_back(*cp437);
    if (shown.size() == kMostSuggestions) break;
  }
  return shown;
}

void Checker::accept(std::string_view word) {
  accepted_.emplace(word);
  if (auto encoded = to_dictionary(word, dictionary_->encoding())) dictionary_->add(*encoded);
}

}  // namespace spell
