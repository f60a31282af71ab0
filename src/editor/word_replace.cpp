// Replacing a word keeps the rest of the entry as it was typed: the lines are
// a keystroke stream broken by WORDWRAP, so a line that grows breaks again by
// the same rules and the words it loses flow on into its paragraph.
#include "editor/word_replace.h"

#include <algorithm>
#include <vector>

namespace editor {
namespace {

using session::kLineWidth;
using session::kMaxLines;
constexpr std::size_t kWidth = kLineWidth;
constexpr std::size_t kThreshold = kWidth - 3;  // a blank typed past it ends the line

bool all_blanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// True when the rest broken off line i goes on at the start of line i + 1:
// the line was wrapped (it ends with a blank) and the next is a typed line.
bool continues_next(const std::vector<std::string>& lines, std::size_t i, std::string_view rest) {
  return rest.back() == ' ' && i + 1 < lines.size() && !lines[i + 1].empty() &&
         lines[i + 1].size() <= kWidth;
}

}  // namespace

std::pair<std::string, std::string> typed_break(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::size_t p = k + 1;  // the position WORDWRAP types the character at
    if (text[k] == ' ' && p > kThreshold)
      return {std::string(text.substr(0, p)), std::string(text.substr(p))};
    if (p < kWidth) continue;
    // The line is full: it breaks after its last blank, or before the last character.
    std::size_t blank = text.find_last_of(' ', k);
    std::size_t q = blank == std::string_view::npos ? p - 1 : blank + 1;
    return {std::string(text.substr(0, q)), std::string(text.substr(q))};
  }
  return {std::string(text), ""};
}

std::optional<TextPlace> replace_in_entry(session::State& state, int n, std::size_t start,
                                          std::size_t length, std::string_view replacement) {
  std::vector<std::string> lines(state.EntryText.begin() + 1,
                                 state.EntryText.begin() + 1 + state.UsedLines);
  std::size_t i = static_cast<std::size_t>(n - 1);
  const bool typed = lines[i].size() <= kWidth;
  lines[i].replace(start, length, replacement);
  TextPlace after{n, start + replacement.size()};
  while (typed && lines[i].size() > kWidth) {
    auto [kept, rest] = typed_break(lines[i]);
    lines[i] = kept;
    const bool here = after.line == static_cast<int>(i) + 1;
    if (all_blanks(rest)) {  // blanks at the end of a line carry nothing
      if (here) after.column = std::min(after.column, kept.size());
      break;
    }
    if (here && after.column > kept.size()) {
      after.line += 1;
      after.column -= kept.size();
    }
    if (continues_next(lines, i, rest))
      lines[i + 1].insert(0, rest);
    else
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
    ++i;
  }
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) return std::nullopt;
  for (std::size_t j = 0; j < lines.size(); ++j) state.EntryText[j + 1] = std::move(lines[j]);
  state.UsedLines = static_cast<int>(lines.size());
  return after;
}

}  // namespace editor
