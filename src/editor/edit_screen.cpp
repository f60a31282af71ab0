// The editing screen: the three status rows for each editor mode, the line
// counts on row 25, the text area of 22 numbered rows, and text entry, which
// reads the entry line after line with WORDWRAP.
#include "editor/edit_screen.h"

#include <algorithm>
#include <string>

#include "editor/wordwrap.h"
#include "services/numform.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/recovery.h"

namespace editor {
namespace attr = session::attr;
namespace {

using services::kBlankRow;

const std::string kTypingRow2 =
    services::centred("Enter a blank line to end editing and enter command mode");
const std::string kTypingRow25 =
    services::centred("ORB Text Check:       of 99 Lines Used  -     Lines Free");

// Each command letter, and the rest of its word right after it.
struct CommandWord {
  int col;
  const char* rest;
};
constexpr CommandWord kCommandWords[] = {{19, "bort"}, {26, "ontinue"}, {36, "elLine"},
                                         {45, "dit"},  {51, "nsLine"},  {60, "ustify"},
                                         {69, "erge"}, {76, "ave"}};

// Row 2 of the command mode, in three layers: the bar with its title, the
// letters in yellow, the rest of each word in light cyan.
void draw_command_line(services::Io& io) {
  services::PUTTEXT(io, "  ORB Commands:" + std::string(65, ' '), 2, 1, attr::kWhiteOnBlue);
  services::PUTTEXT(io, "A      C         D        E     I        J        M      S  ", 2, 18,
                    attr::kYellowOnBlue);
  for (const auto& word : kCommandWords)
    services::PUTTEXT(io, word.rest, 2, word.col, attr::kLightCyanOnBlue);
}

// The line number, "[" and "]" and the text of line n on row r, as a full
// redraw draws them; column 3 keeps what the row had.
void redraw_row(session::State& state, int row, int n) {
  auto& io = state.io;
  services::set_colour(io, state.ColorMap[session::colour::kLightCyan]);
  services::locate(io, row, 1);
  services::print_number2(io, n);
  services::PUTTEXT(io, "[", row, 4, state.ColorMap[session::colour::kWhite]);
  services::PUTTEXT(io, "]", row, 79, state.ColorMap[session::colour::kWhite]);
  services::PUTTEXT(io, state.EntryText[n], row, 5, state.ColorMap[session::colour::kYellow]);
}

}  // namespace

void open_typed_line(session::State& state, int n) {
  auto& io = state.io;
  services::set_colour(io, state.ColorMap[session::colour::kLightCyan]);
  services::show_cursor(io, true);
  services::print_number2(io, n);
  services::set_colour(io, state.ColorMap[session::colour::kWhite]);
  services::print(io, " [");
  int row = io.screen().cursor_row;
  services::PUTTEXT(io, "]", row, 79, attr::kWhiteOnBlack);
  if (row > 3) services::PUTTEXT(io, "]", row - 1, 79, attr::kWhiteOnBlack);
  services::set_colour(io, state.ColorMap[session::colour::kYellow]);
}

void draw_status_rows(session::State& state) {
  auto& io = state.io;
  switch (state.mode) {
    case session::EditorMode::startup:
      services::PUTTEXT(io, state.BannerLines[3], 1, 1, attr::kYellowOnBlue);
      services::PUTTEXT(io, kBlankRow, 2, 1, attr::kYellowOnBlue);
      break;
    case session::EditorMode::typing:
      services::PUTTEXT(io, state.BannerLines[3], 1, 1, attr::kYellowOnBlue);
      services::PUTTEXT(io, kTypingRow2, 2, 1, attr::kYellowOnBlue);
      services::PUTTEXT(io, kTypingRow25, 25, 1, attr::kBlackOnRed);
      show_line_counts(state);
      break;
    case session::EditorMode::command:
      services::PUTTEXT(io, state.BannerLines[4], 1, 1, attr::kYellowOnBlue);
      draw_command_line(io);
      // Blanks row 25 in the attribute its first cell has.
      services::SCROLLUP(io, 25, 1, 25, 80, 0);
      break;
  }
}

void show_line_counts(session::State& state) {
  std::string used;
  std::string free;
  services::NUMFORM("##", state.UsedLines, used);
  services::NUMFORM("##", session::kMaxLines - state.UsedLines, free);
  services::PUTTEXT(state.io, used, 25, 32, attr::kYellowOnRed);
  services::PUTTEXT(state.io, free, 25, 56, attr::kYellowOnRed);
}

void redraw_text_area(session::State& state) {
  // Blanks rows 3-24 in the attribute of cell (3, 1).
  services::SCROLLUP(state.io, 3, 1, 24, 80, 0);
  for (int i = 1; i <= kTextRows; ++i) {
    int n = state.TopLine + i - 1;
    if (n > session::kMaxLines) break;  // TopLine never passes 78: lines beyond 99 do not exist
    redraw_row(state, i + 2, n);
  }
}

void draw_numbered_line(session::State& state, int row, int number, const std::string& text) {
  auto& io = state.io;
  services::set_colour(io, state.ColorMap[session::colour::kLightCyan]);
  services::locate(io, row, 1);
  services::print_number2(io, number);
  services::set_colour(io, state.ColorMap[session::colour::kWhite]);
  services::print(io, " [");
  services::PUTTEXT(io, "]", row, 79, attr::kWhiteOnBlack);
  services::PUTTEXT(io, text, row, 5, state.ColorMap[session::colour::kYellow]);
}

void draw_text_line(session::State& state, int row, int n) {
  draw_numbered_line(state, row, n, state.EntryText[n]);
}

void text_entry(session::State& state, int resume) {
  for (int line = resume + 1; line <= session::kMaxLines; ++line) {
    show_line_counts(state);
    open_typed_line(state, line);
    WORDWRAP(state.io, state.EntryText[line], session::kLineWidth, state.CarryText);
    // The word wrapped off the line starts the next one; off line 99 it is lost.
    if (line < session::kMaxLines) state.EntryText[line + 1] = state.CarryText;
    state.CarryText.clear();
    // An empty line ends typing, but not one that came in a paste: pasted
    // text is stored as it was, empty lines and all.
    if (state.EntryText[line].empty() && !state.io.host.last_key_pasted()) break;
    session::keep_line(state, line);
    state.UsedLines = std::min(state.UsedLines + 1, session::kMaxLines);
  }
  while (state.UsedLines > 0 && state.EntryText[state.UsedLines].empty()) --state.UsedLines;
}

}  // namespace editor
