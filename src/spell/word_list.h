// The board's word list, ORB-WORDS.TXT beside ORB.CFG: the words the
// operator has taught the spelling check, one a line in code page 437, so a
// board's own words (sysop, doors, handles) are learnt once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/state.h"

namespace spell {

inline constexpr std::string_view kWordListName = "ORB-WORDS.TXT";

// The list's name: in the folder the ORB variable names, as ORB.CFG.
std::string word_list_name(session::State& state);

// The words of the list. A missing or unreadable list has none, and a line
// that is not one word is left out.
std::vector<std::string> read_word_list(session::State& state);

// Adds a word at the end of the list, creating it when it is missing;
// throws OrbError when it cannot be written.
void add_to_word_list(session::State& state, std::string_view word);

}  // namespace spell
