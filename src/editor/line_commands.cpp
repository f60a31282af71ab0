// The line commands of the command mode: D shows a line on row 25 and deletes
// it when confirmed, I inserts typed lines before a line with the lines around
// the insertion point shown, E edits a line in a field on row 25, and C goes
// back to typing at the last line of the entry.
#include "editor/line_commands.h"

#include <algorithm>
#include <string>

#include "editor/edit_screen.h"
#include "editor/wordwrap.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/numform.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace editor {
namespace attr = session::attr;
namespace {

using session::kLineWidth;
using session::kMaxLines;
constexpr int kEditMask = services::char_class::kLetters | services::char_class::kDigits |
                          services::char_class::kOther | services::char_class::kBlank;
using platform::key_char::kEnter;
using platform::key_char::kEsc;

// Insert shows up to ten lines above the insertion point and eleven below it,
// and types the new lines on row 13, scrolling rows 3-13 only.
constexpr int kInsertRow = 13;
constexpr int kContextBelow = 10;  // lines B to B + 10
constexpr int kContextAbove = 10;  // lines B - 1 down to B - 10

using services::kBlankRow;

std::string two_digits(int n) {
  std::string text;
  services::NUMFORM("##", n, text);
  return text;
}

// Asks for a line number between 1 and UsedLines. False when the command ends
// here: ESC, or a number out of range after its message.
bool choose_line(session::State& state, std::string_view prompt, int& n) {
  int end_key = 0;
  line_number_prompt(state, prompt, n, end_key);
  if (end_key == kEsc) {
    back_to_command_prompt(state);
    return false;
  }
  if (n < 1 || n > state.UsedLines) {
    invalid_line_number(state);
    return false;
  }
  return true;
}

// Back to typing for Insert and Continue: the Home hot key works again and the
// status rows show the instruction and the line counts.
void switch_to_typing(session::State& state) {
  state.mode = session::EditorMode::typing;
  state.host().enable_trap(session::kHelpKey, true);
  draw_status_rows(state);
  // Blanks rows 3-24 in the attribute of cell (3, 1).
  services::SCROLLUP(state.io, 3, 1, 24, 80, 0);
}

// Rows 14-24 show lines B on, numbered as they will be once the first new line
// is in; rows 12 up to 3 show the lines before B with their own numbers.
void draw_insert_context(session::State& state, int before) {
  for (int line = before; line <= before + kContextBelow && line <= state.UsedLines; ++line)
    draw_numbered_line(state, line - before + kInsertRow + 1, line + 1, state.EntryText[line]);
  for (int line = before - 1; line >= before - kContextAbove && line >= 1; --line)
    draw_numbered_line(state, line - before + kInsertRow, line, state.EntryText[line]);
}

// After k new lines, each old line below shows the number it will have once the
// next new line is in. A number past 99 comes only on the last pass, which the
// full redraw follows at once: it is not written.
void renumber_context(session::State& state, int before, int k, int used_at_start) {
  for (int i = before; i <= before + kContextBelow && i <= used_at_start; ++i) {
    int number = i + k + 1;
    if (number > kMaxLines) continue;
    services::PUTTEXT(state.io, two_digits(number), i - before + kInsertRow + 1, 1,
                      state.ColorMap[session::colour::kLightCyan]);
  }
}

// The new line becomes line B + k - 1 (k counts it already); the old lines
// from there on move down by one.
void store_inserted_line(session::State& state, int line, const std::string& text) {
  for (int j = state.UsedLines; j > line; --j) state.EntryText[j] = state.EntryText[j - 1];
  state.EntryText[line] = text;
}

}  // namespace

CommandEnd delete_command(session::State& state) {
  auto& io = state.io;
  int n = 0;
  if (!choose_line(state, "Line To Delete:", n)) return CommandEnd::prompt;

  services::PUTTEXT(io, kBlankRow, 25, 1, attr::kYellowOnRed);
  services::PUTTEXT(io, two_digits(n) + " [" + state.EntryText[n], 25, 1, attr::kYellowOnRed);
  services::PUTTEXT(io, "]", 25, 79, attr::kYellowOnRed);
  services::PUTTEXT(io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  services::PUTTEXT(io, "Selected line is displayed on row 25 - Delete this line?  (Y/N):", 2, 9,
                    attr::kYellowOnBlue);
  std::string answer;
  services::KEYIN(io, "YN", answer);
  if (answer == "Y") {
    services::PUTTEXT(io, services::centred("Deleting Line..."), 2, 1, attr::kLightRedOnBlue);
    for (int i = n; i < state.UsedLines; ++i) state.EntryText[i] = state.EntryText[i + 1];
    state.EntryText[state.UsedLines].clear();
    --state.UsedLines;
    state.TopLine = 1;
    redraw_text_area(state);
  }
  // Row 25 stays a blank bar in yellow on red: the status rows blank it in the
  // colour of its first cell.
  back_to_command_prompt(state);
  return CommandEnd::prompt;
}

CommandEnd insert_command(session::State& state) {
  auto& io = state.io;
  if (state.UsedLines == kMaxLines) {
    no_more_room(state);
    return CommandEnd::prompt;
  }
  int before = 0;
  if (!choose_line(state, "Insert Before Line:", before)) return CommandEnd::prompt;

  const int used_at_start = state.UsedLines;
  switch_to_typing(state);
  draw_insert_context(state, before);
  services::set_text_area(io, 3, kInsertRow);
  services::locate(io, kInsertRow, 1);
  services::show_cursor(io, true);

  std::string line;
  for (int k = 0; k < kMaxLines - used_at_start;) {
    open_typed_line(state, before + k);
    WORDWRAP(state.io, line, kLineWidth, state.CarryText);
    // A word wrapped off what becomes line 99 is dropped.
    std::string next = state.UsedLines == kMaxLines - 1 ? "" : state.CarryText;
    state.CarryText.clear();
    if (line.empty()) break;
    ++state.UsedLines;
    ++k;
    renumber_context(state, before, k, used_at_start);
    show_line_counts(state);
    store_inserted_line(state, before + k - 1, line);
    line = next;
  }
  return CommandEnd::full_redraw;
}

CommandEnd edit_command(session::State& state) {
  auto& io = state.io;
  int n = 0;
  if (!choose_line(state, "Line To Edit:", n)) return CommandEnd::prompt;

  services::PUTTEXT(io, kBlankRow, 25, 1, attr::kYellowOnRed);
  services::PUTTEXT(io, two_digits(n) + " [" + std::string(kLineWidth, ' ') + "]", 25, 1,
                    attr::kWhiteOnRed);
  services::PUTTEXT(io, services::centred("Edit line on Row 25     ENTER=Save     ESC=Abort"), 2, 1,
                    attr::kYellowOnBlue);
  std::string field = state.EntryText[n];
  field.resize(kLineWidth, ' ');
  int length = std::min(static_cast<int>(state.EntryText[n].size()), kLineWidth);
  services::locate(io, 25, 5);
  services::show_cursor(io, true);
  // The field options are those the line-number prompt has just set.
  int end_key = 0;
  services::EDITFLD(io, field, length, kEditMask, 0, attr::kYellowOnRed, end_key);
  // A hot key pressed during the field runs now that the field has ended.
  services::dispatch_hot_keys(io);
  if (end_key == kEnter) {
    // The whole field is the line, trailing blanks included.
    state.EntryText[n] = field;
    redraw_text_area(state);
  }
  // Row 25 stays a blank bar in white on red until the next full redraw.
  back_to_command_prompt(state);
  return CommandEnd::prompt;
}

CommandEnd continue_command(session::State& state) {
  auto& io = state.io;
  if (state.UsedLines == kMaxLines) {
    no_more_room(state);
    return CommandEnd::prompt;
  }
  switch_to_typing(state);
  const int used = state.UsedLines;
  // Up to 20 lines before the last one, on rows 3-22; the last line is
  // re-opened on the row below them.
  const int first = used > 21 ? used - 20 : 1;
  for (int line = first; line < used; ++line) draw_text_line(state, line - first + 3, line);
  services::set_text_area(io, 3, 24);
  services::locate(io, used > 0 ? used - first + 3 : 3, 1);
  services::set_colour(io, state.ColorMap[session::colour::kYellow]);
  text_entry(state, std::max(used - 1, 0));
  return CommandEnd::full_redraw;
}

}  // namespace editor
