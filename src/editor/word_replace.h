// A word of the entry replaced in place, the line's last words carried on to
// the next line when the replacement makes a typed line too long, as typing
// carries them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "session/state.h"

namespace editor {

// A place in the entry: line 1-99 and a character of it (0-based).
struct TextPlace {
  int line = 1;
  std::size_t column = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// Where WORDWRAP would end a line typed as this text with the limit 74: the
// line it keeps and the rest, which starts the next line. The rest is empty
// when the whole text fits.
std::pair<std::string, std::string> typed_break(std::string_view text);

// Replaces length characters of line n from start on. A typed line (74
// characters or fewer) that grows past 74 breaks as WORDWRAP breaks it; the
// rest goes on at the start of the next line when the line ends with a blank
// (it was wrapped, so the next line continues it), and otherwise onto a new
// line of its own, and so on down. Returns the place just after the
// replacement; none, with the entry unchanged, when it would pass 99 lines.
std::optional<TextPlace> replace_in_entry(session::State& state, int n, std::size_t start,
                                          std::size_t length, std::string_view replacement);

}  // namespace editor
