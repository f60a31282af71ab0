// The command mode: the full redraw, the command prompt with its letters and
// its six review keys, and the dialogues the commands share on row 2. K (the
// spelling check) works beside the eight letters the command line names.
#include "editor/command_mode.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editor/edit_screen.h"
#include "editor/justify.h"
#include "editor/line_commands.h"
#include "editor/merge.h"
#include "editor/more_help.h"
#include "editor/spell_command.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/recovery.h"
#include "view/caller_view.h"

namespace editor {
namespace attr = session::attr;
namespace {

using platform::key_char::kCtrlC;
using platform::key_char::kEnter;
using platform::key_char::kEsc;

using services::kBlankRow;

// Rows 3-24 as the scrolling text area, row 25 black, lines 1-22 shown.
void full_redraw(session::State& state) {
  services::set_text_area(state.io, 3, 24);
  services::PUTTEXT(state.io, kBlankRow, 25, 1, attr::kBlackOnBlack);
  state.TopLine = 1;
  redraw_text_area(state);
}

// Step 1 of the command prompt, done on every pass.
void prompt_status(session::State& state) {
  state.mode = session::EditorMode::command;
  // Home is a review key here, not the help screen.
  state.host().enable_trap(session::kHelpKey, false);
  services::show_cursor(state.io, false);
  draw_status_rows(state);
}

void move_to(session::State& state, int top_line) {
  state.TopLine = top_line;
  redraw_text_area(state);
}

// A review key (by scan code) when the entry is longer than the text area;
// any other extended key does nothing.
void review(session::State& state, int scan) {
  const int used = state.UsedLines;
  const int top = state.TopLine;
  if (used < kTextRows + 1) return;
  switch (scan) {
    case platform::scan::kPgUp:
      if (top != 1) move_to(state, std::max(top - kTextRows, 1));
      break;
    case platform::scan::kPgDn:
      if (top + kTextRows <= used)
        move_to(state, std::min(top + kTextRows, used - (kTextRows - 1)));
      break;
    case platform::scan::kUp:
      if (top == 1) break;
      state.TopLine = top - 1;
      services::SCROLLDN(state.io, 3, 1, 24, 80, 1);
      draw_text_line(state, 3, state.TopLine);
      break;
    case platform::scan::kDown:
      if (top > used - kTextRows) break;
      state.TopLine = top + 1;
      services::SCROLLUP(state.io, 3, 1, 24, 80, 1);
      draw_text_line(state, 24, state.TopLine + kTextRows - 1);
      break;
    case platform::scan::kHome:
      if (top != 1) move_to(state, 1);
      break;
    case platform::scan::kEnd:
      if (top != used - (kTextRows - 1)) move_to(state, used - (kTextRows - 1));
      break;
    default:
      break;
  }
}

// Runs the command of a letter. False when the letter is no command (yet):
// the prompt then reads the next key without redrawing anything. S, and A
// when confirmed, end the session: the prompt returns the operator's choice.
bool run_command(session::State& state, char letter, CommandEnd& end,
                 std::optional<SessionEnd>& ending) {
  switch (letter) {
    case 'A':
    case kCtrlC:
      if (abort_confirmed(state.io)) ending = SessionEnd::abort;
      end = CommandEnd::prompt;
      break;
    case 'C':
      end = continue_command(state);
      break;
    case 'D':
      end = delete_command(state);
      break;
    case 'E':
      end = edit_command(state);
      break;
    case 'I':
      end = insert_command(state);
      break;
    case 'J':
      end = justify_command(state);
      break;
    case 'M':
      end = merge_command(state);
      break;
    case 'K':
      end = spell_command(state);
      break;
    case 'S':
      ending = SessionEnd::save;
      return true;
    case 'V':
      // The news as callers will see it after S; the prompt goes on as it was.
      view::show_after_save(state);
      end = CommandEnd::ignored;
      break;
    default:
      return false;
  }
  return end != CommandEnd::ignored;
}

// The command prompt: returns when a command asks for the full redraw
// (nothing), or the operator's choice when the session ends.
std::optional<SessionEnd> command_prompt(session::State& state) {
  for (;;) {
    prompt_status(state);
    for (;;) {
      platform::Key key = services::next_key(state.io);
      if (key.extended()) {
        if (key.scan == platform::scan::kF1)
          more_help_page(state.io);
        else
          review(state, key.scan);
        break;
      }
      char letter = static_cast<char>(key.ch);
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      CommandEnd end = CommandEnd::prompt;
      std::optional<SessionEnd> ending;
      if (!run_command(state, letter, end, ending)) continue;
      if (ending) return ending;
      session::keep_whole_text(state, false);  // the text as the command left it
      if (end == CommandEnd::full_redraw) return std::nullopt;
      break;
    }
  }
}

}  // namespace

SessionEnd enter_command_mode(session::State& state) {
  for (;;) {
    full_redraw(state);
    if (std::optional<SessionEnd> ending = command_prompt(state)) return *ending;
  }
}

void leave_typing_for_the_end(session::State& state) {
  full_redraw(state);
  prompt_status(state);
}

bool abort_confirmed(services::Io& io) {
  services::PUTTEXT(io, services::centred("Abort News Edit Session?  (Y/N):"), 2, 1,
                    attr::kWhiteOnBlue);
  std::string key = " ";
  services::KEYIN(io, "YN", key);
  return key[0] == 'Y';
}

void back_to_command_prompt(session::State& state) {
  services::set_text_area(state.io, 3, 24);
  draw_status_rows(state);
}

void line_number_prompt(session::State& state, std::string_view prompt, int& n, int& end_key) {
  auto& io = state.io;
  services::set_text_area(io, 2, 24);
  services::PUTTEXT(io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  services::PUTTEXT(io, prompt, 2, 3, attr::kLightCyanOnBlue);
  services::PUTTEXT(io, "ESC to Abort", 2, 67, attr::kLightCyanOnBlue);
  services::EDITOPT(io, " ", 0, 1, 1, -1);
  std::string field = "  ";
  int length = 0;
  services::locate(io, 2, static_cast<int>(prompt.size()) + 4);
  services::show_cursor(io, true);
  services::EDITFLD(io, field, length, services::char_class::kDigits, 0, attr::kYellowOnBlue,
                    end_key);
  // A hot key pressed during the field runs now that the field has ended.
  services::dispatch_hot_keys(io);
  if (end_key == kEsc) return;
  end_key = kEnter;
  services::show_cursor(io, false);
  n = 0;
  for (int i = 0; i < length; ++i) n = n * 10 + (field[i] - '0');
}

void invalid_line_number(session::State& state) {
  services::set_text_area(state.io, 3, 24);
  draw_status_rows(state);
  std::string message = services::centred("Invalid Line Number!  Hit A Key To Continue...");
  services::PUTTEXT(state.io, message, 2, 1, attr::kBlueOnMagenta);
  services::wait_for_key(state.io);
  draw_status_rows(state);
}

void no_more_room(session::State& state) {
  services::set_text_area(state.io, 3, 24);
  services::PUTTEXT(state.io, kBlankRow, 2, 1, attr::kYellowOnBlue);
  services::PUTTEXT(state.io, "Sorry, no more room!  Hit any key to continue...", 2, 18,
                    attr::kWhiteOnBlue);
  services::wait_for_key(state.io);
  draw_status_rows(state);
}

}  // namespace editor
