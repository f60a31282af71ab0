// A board set up as the editor finds it after start-up: colour map and banner
// lines in place, the screen in the mode a test asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/command_mode.h"
#include "editor/edit_screen.h"
#include "platform/error.h"
#include "services/text_output.h"
#include "support/board.h"

namespace testing_support {

struct EditorBoard : Board {
  EditorBoard() {
    for (int i = 0; i < 16; ++i) state.ColorMap[i] = i;
    for (int i = 1; i <= 4; ++i) state.BannerLines[i] = pad("Banner line " + std::to_string(i));
    services::set_text_area(state.io, 3, 24);
  }

  // The hand-over to the editor: typing mode, rows 3-24 cleared, status rows,
  // the text colour current, the cursor at row 3, column 1.
  void start_typing() {
    state.mode = session::EditorMode::typing;
    state.UsedLines = 0;
    services::clear_text_area(state.io);
    editor::draw_status_rows(state);
    services::set_colour(state.io, state.ColorMap[14]);
  }

  // An entry of n lines "Line 1", "Line 2", ...
  void fill(int n) {
    for (int i = 1; i <= n; ++i) state.EntryText[i] = "Line " + std::to_string(i);
    state.UsedLines = n;
  }

  // count characters of row r from column c on.
  std::string text(int r, int c, int count) const { return row(r).substr(c - 1, count); }
  // The two-digit number at the start of row r.
  int number_on(int r) const { return std::stoi(text(r, 1, 2)); }
  int cursor_row() const { return host.screen().cursor_row; }
  int cursor_col() const { return host.screen().cursor_col; }
};

// An entry of n lines "Line 1", "Line 2", ... at the end of typing, with the
// Home hot key live as the hand-over leaves it, ready for the command mode.
struct CommandModeBoard : EditorBoard {
  explicit CommandModeBoard(int lines = 0) {
    host.define_trap(session::kHelpKey, platform::scan::kHome, 0);
    host.enable_trap(session::kHelpKey, true);
    fill(lines);
    start_typing();
    state.UsedLines = lines;
  }
  // Runs the command mode until the key script runs dry.
  void run() { EXPECT_THROW(editor::enter_command_mode(state), platform::ScriptExhausted); }
};

inline std::string repeat(char c, std::size_t n) { return std::string(n, c); }

}  // namespace testing_support
