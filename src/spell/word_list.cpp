// Reading and growing the board's word list. The list is read whole at every
// check, and a word learnt is appended at once, so two sessions in a row (or
// a hand edit between them) all see the same list.
#include "spell/word_list.h"

#include "platform/error.h"
#include "spell/words.h"

namespace spell {
namespace {

// The line without the blanks (code 32 or less) around it.
std::string_view trimmed(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') line.remove_prefix(1);
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string word_list_name(session::State& state) {
  std::string dir = state.host().env("ORB").value_or("");
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '/';
  return dir + std::string(kWordListName);
}

std::vector<std::string> read_word_list(session::State& state) {
  std::vector<std::string> words;
  const std::string name = word_list_name(state);
  if (!state.host().files().can_read(name)) return words;
  try {
    platform::LineReader reader = state.host().files().open_read(name);
    std::string line;
    while (reader.next(line)) {
      std::string_view word = trimmed(line);
      if (is_one_word(word)) words.emplace_back(word);
    }
  } catch (const platform::OrbError&) {
    // What could be read counts; the rest of an unreadable list is not an error.
  }
  return words;
}

void add_to_word_list(session::State& state, std::string_view word) {
  state.host().files().append_line(word_list_name(state), word);
}

}  // namespace spell
