// Command J: after a Y/N confirmation, strips the trailing blanks of every line
// and widens the gaps of the long lines until each is 74 characters long.
#include "editor/justify.h"

#include <string>

#include "services/keyboard.h"
#include "services/strings.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace editor {
namespace attr = session::attr;
namespace {

constexpr int kShortestWidened = 61;  // lines of 60 characters or fewer stay as they are
using session::kLineWidth;

int length(const std::string& s) { return static_cast<int>(s.size()); }

// Pass 1: removes every trailing character of code 32 or less.
void trim_trailing(std::string& line) {
  int kept = 0;
  services::TRIMSTR(line, 2, kept);
  line.resize(static_cast<std::size_t>(kept));
}

// Widens one gap of s from cursor (1-based) on: one blank goes after the first
// blank at or after the cursor, and the cursor moves to the first character
// after that run of blanks. With no blank left, nothing is inserted and the
// cursor goes back to 1.
void widen_gap(std::string& s, int& cursor) {
  std::size_t found = s.find(' ', static_cast<std::size_t>(cursor - 1));
  int q = 1;
  if (found != std::string::npos) {
    s.insert(found + 1, 1, ' ');
    q = static_cast<int>(found) + 2;
  }
  while (s[static_cast<std::size_t>(q - 1)] == ' ') {
    if (++q > length(s)) q = 1;
  }
  cursor = q;
}

bool widens(const std::string& line) {
  return length(line) >= kShortestWidened && line[0] != ' ' && line.find(' ') != std::string::npos;
}

// Pass 2 on one line: gaps widened alternately from the left and from the right
// until the line is 74 characters long.
void widen_line(std::string& line) {
  int left = 1;
  int right = 1;
  while (length(line) < kLineWidth) {
    widen_gap(line, left);
    if (length(line) >= kLineWidth) break;
    services::REVERSE(line);
    widen_gap(line, right);
    services::REVERSE(line);
  }
}

void justify_text(session::State& state) {
  for (int n = 1; n <= state.UsedLines; ++n) trim_trailing(state.EntryText[n]);
  for (int n = 1; n < state.UsedLines; ++n) {
    std::string& line = state.EntryText[n];
    if (widens(line)) widen_line(line);
  }
}

}  // namespace

CommandEnd justify_command(session::State& state) {
  auto& io = state.io;
  services::PUTTEXT(io, services::centred("Confirm Justification  (Y/N)"), 2, 1,
                    attr::kYellowOnBlue);
  std::string key = " ";
  services::KEYIN(io, "YN", key);
  if (key[0] == 'N') return CommandEnd::prompt;
  services::PUTTEXT(io, services::centred("Justifying, Please Wait..."), 2, 1,
                    attr::kBlueOnLightGrey);
  state.host().present();
  justify_text(state);
  return CommandEnd::full_redraw;
}

}  // namespace editor
