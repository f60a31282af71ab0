// The editing screen: status rows for each editor mode, the line counts, the
// text-area redraw, the key wait, and text entry line after line.
#pragma once

#include <string>

#include "session/state.h"

namespace editor {

// The text area shows 22 lines of the entry, on rows 3-24.
inline constexpr int kTextRows = 22;

// Draws rows 1 and 2, and row 25 in typing and command mode, for the current mode.
void draw_status_rows(session::State& state);
// Writes UsedLines and 99 - UsedLines into row 25.
void show_line_counts(session::State& state);
// Draws lines TopLine to TopLine + 21 on rows 3-24.
void redraw_text_area(session::State& state);
// Shows a text on row r as the text area shows a line: number, " [", text, "]".
void draw_numbered_line(session::State& state, int row, int number, const std::string& text);
// Shows line n on row r as the text area does: number, brackets, text.
void draw_text_line(session::State& state, int row, int n);
// Prints line number n and " [" at the cursor before a line is typed, shows the
// cursor, and closes the bracket of its row and of the row above (which a line
// ended by a blank overwrites); the text colour is then current.
void open_typed_line(session::State& state, int n);
// Text entry from line resume + 1 on, until an empty line or line 99; trims
// trailing empty lines from UsedLines and returns. The caller then enters the
// command mode with its full redraw.
void text_entry(session::State& state, int resume);

}  // namespace editor
