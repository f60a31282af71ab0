// The command mode: the full redraw, the command prompt with its letters and
// review keys, and the dialogues the commands share.
#pragma once

#include <string_view>

#include "session/state.h"

namespace editor {

// How a command hands back to the command mode: to the command prompt (its
// status rows drawn again), through the full redraw, or not at all: an ignored
// letter, after which the prompt reads the next key without redrawing.
enum class CommandEnd { prompt, full_redraw, ignored };

// How the operator ends the session at the command prompt: S saves the entry,
// A (confirmed) aborts it. Completing or restoring the news files is control's.
enum class SessionEnd { save, abort };

// Thrown when the operator confirms the abort with Ctrl-C while typing: it
// unwinds to control, which ends the session as an abort.
struct AbortChosen {};

// "Abort News Edit Session?  (Y/N):" on row 2 and the answer: true on Y.
bool abort_confirmed(services::Io& io);

// After Ctrl-C answered Y while typing: the command mode's full redraw and
// status rows, so that the end looks exactly as it does after A answered Y
// (row 25 black, so the terminal is left below row 5 and does not scroll).
void leave_typing_for_the_end(session::State& state);

// The full redraw: blanks row 25, shows lines 1-22 and runs the command prompt
// until the operator saves or aborts.
SessionEnd enter_command_mode(session::State& state);

// The line-number prompt on row 2: N (0-99) and the key that ended it (13 or 27).
void line_number_prompt(session::State& state, std::string_view prompt, int& n, int& end_key);
// "Invalid Line Number!  Hit A Key To Continue..." and the key wait; the key
// stays for the prompt. The caller then ends its command at the command prompt.
void invalid_line_number(session::State& state);
// "Sorry, no more room!  Hit any key to continue..." and the key wait; the key
// stays for the prompt. The caller then ends its command at the command prompt.
void no_more_room(session::State& state);
// Rows 3-24 as the scrolling text area and the status rows drawn again, as a
// command does before it ends at the command prompt (after ESC at a prompt).
void back_to_command_prompt(session::State& state);

}  // namespace editor
