// Start-up in its fixed order, the title prompt, the hand-over to the editor,
// the exit screen and the error handler. Every way out of a run comes back
// here as an exception and leaves through run().
#include "control/startup.h"

#include <csignal>
#include <new>
#include <optional>

#include "board/report.h"
#include "board/transaction.h"
#include "control/config.h"
#include "control/hot_keys.h"
#include "deletion/entry_deletion.h"
#include "editor/command_mode.h"
#include "editor/edit_screen.h"
#include "modes/amend.h"
#include "news/save.h"
#include "platform/error.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/strings.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/banner.h"
#include "session/defaults.h"
#include "session/recovery.h"

namespace control {
namespace attr = session::attr;
namespace {

using namespace services;

// The command tail as the program reads it: leading blanks skipped, a-z upper-cased.
std::string read_tail(const std::string& raw) {
  std::size_t start = raw.find_first_not_of(' ');
  std::string tail = start == std::string::npos ? "" : raw.substr(start);
  if (auto cr = tail.find('\r'); cr != std::string::npos) tail.erase(cr);
  UPCASE(tail);
  return tail;
}

void define_hot_keys(session::State& state) {
  auto& host = state.host();
  host.define_trap(session::kHelpKey, platform::scan::kHome, 0);
  host.define_trap(session::kShellKey, platform::letter_scan_code('Q'), platform::kAltBit);
  host.define_trap(session::kConfigKey, platform::scan::kF10, -1);
  for (int id : {session::kHelpKey, session::kShellKey, session::kConfigKey})
    host.enable_trap(id, true);
}

// The title field: empty for a new entry; an amended entry's title stands in
// it, the cursor after it, ready to edit.
void ask_title(session::State& state) {
  Io& io = state.io;
  EDITOPT(io, " ", 0, 1, 1, -1);
  std::string field = state.EntryTitle;
  int length = static_cast<int>(field.size());
  field.resize(session::kTitleWidth, ' ');
  PUTTEXT(io, "Title:", 5, 1, attr::kYellowOnBlack);
  locate(io, 5, 7);
  show_cursor(io, true);
  int exit_code = 0;
  EDITFLD(io, field, length, 55, 0, attr::kYellowOnBlue, exit_code);
  dispatch_hot_keys(io);
  int kept = 0;
  TRIMSTR(field, 2, kept);
  state.EntryTitle = field.substr(0, static_cast<std::size_t>(kept));
}

// The editor's run: the transaction of its news files, once ORB.CFG is read,
// and for orb amend the number of the entry and where it goes back.
struct EditRun {
  EditRun(session::State& s, std::optional<int> n) : state(s), reporter(s), amend(n) {}
  session::State& state;
  board::ScreenReporter reporter;
  std::optional<board::Transaction> txn;
  std::optional<int> amend;
  news::EntrySpot spot;
};

// The recovery text starts with the title, beside the board's lock.
void keep_title(session::State& state, const board::Transaction& txn) {
  if (!txn.holds_board()) return;
  state.recovery_text.open(state.host().files().resolve(txn.beside(board::kRecoveryName)));
  state.recovery_text.append_line(state.EntryTitle);
}

// A confirmed abort: "Restoring Originals, please wait...." on row 2, the text
// area cleared, every backup put back, and the typed text done with.
void restoring_originals(session::State& state, board::Transaction& txn) {
  Io& io = state.io;
  PUTTEXT(io, centred("Restoring Originals, please wait...."), 2, 1, attr::kWhiteOnBlue);
  SCROLLUP(io, 3, 1, 24, 80, 0);
  locate(io, 5, 1);
  state.host().present();
  txn.restore();
  state.recovery_text.remove();
}

// A new entry starts with typing on line 1; an amended one in the command
// mode with its text shown, as after a merge.
void hand_over_to_editor(EditRun& run) {
  session::State& state = run.state;
  auto& host = state.host();
  state.mode = session::EditorMode::typing;
  host.enable_trap(session::kHelpKey, true);
  host.enable_trap(session::kShellKey, true);
  if (!run.amend) state.UsedLines = 0;
  clear_text_area(state.io);
  editor::draw_status_rows(state);
  set_colour(state.io, state.ColorMap[session::colour::kYellow]);
  editor::SessionEnd ending = editor::SessionEnd::abort;
  try {
    if (!run.amend) editor::text_entry(state, 0);
    ending = editor::enter_command_mode(state);
  } catch (const editor::AbortChosen&) {
    // Ctrl-C while typing, answered Y: ending stays abort, and it ends as the
    // command mode's A does.
    editor::leave_typing_for_the_end(state);
  }
  end_session(state, *run.txn, ending, run.spot);
}

// orb amend: entry n read and checked once the board is held (a session cut
// off is put back first) and before anything is copied.
void take_entry(EditRun& run) {
  if (!run.amend) return;
  run.txn->refuse_irregular_files();
  run.spot = modes::take_entry_to_amend(run.state, run.reporter, *run.amend);
}

int run_editor(EditRun& run) {
  session::State& state = run.state;
  Io& io = state.io;
  state.mode = session::EditorMode::startup;
  editor::draw_status_rows(state);
  set_text_area(io, 3, 24);
  clear_text_area(io);
  define_hot_keys(state);
  session::set_global_values(state);
  state.MonoScreen = ISCOLOR(io) ? 0 : 1;
  state.ColorMap[0] = 0;
  for (int i = 1; i <= 15; ++i) state.ColorMap[i] = (15 - i) * state.MonoScreen + i;
  read_config(state);
  board::Transaction& txn = run.txn.emplace(state.host(), run.reporter, state.settings);
  txn.hold = [&state](std::string_view point) { state.host().test_hold(point); };
  txn.take_board();
  take_entry(run);
  txn.back_up();
  ask_title(state);
  keep_title(state, txn);
  // An amended entry's text is kept from the start, as the title is.
  if (run.amend) session::keep_whole_text(state, false);
  // An amended entry keeps the lines above the first entry: no preambles.
  txn.open(!run.amend);
  hand_over_to_editor(run);
  return 0;
}

// The end of a run that did not complete a save or an abort: the typed text
// goes to the disk whole, the originals are put back, and the board is let go
// when nothing waits to be put back any more (else the next run does it).
void end_cut_short(EditRun& run) {
  session::keep_whole_text(run.state, true);
  if (run.txn) run.txn->end_cut_short();
}

// Inside a handler: true when the exception in flight is one of the
// program's own endings (the end, a signal, a failure).
bool ended_by_orb() {
  try {
    throw;
  } catch (const platform::EndProgram&) {
    return true;
  } catch (const platform::Terminated&) {
    return true;
  } catch (const platform::OrbError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The deletion tool, with the board held for it.
int run_deletion(session::State& state, const std::string& argument) {
  board::ScreenReporter reporter(state);
  board::Transaction txn(state.host(), reporter, state.settings);
  try {
    // The tool's text area, so that a refusal or a recovery is read on a clear screen.
    set_text_area(state.io, 3, 25);
    clear_text_area(state.io);
    txn.take_board_for_rewrite(argument);
  } catch (const platform::EndProgram& end) {
    return end.status;
  } catch (const platform::OrbError& e) {
    reporter.error(e);
    return platform::exit_status::kError;
  }
  try {
    int status = deletion::entry_deletion(state, argument);
    txn.end_cut_short();
    return status;
  } catch (...) {
    // What the program ends itself puts the news files right; anything else
    // stands for a kill, which leaves them as they are.
    if (ended_by_orb()) txn.end_cut_short();
    throw;
  }
}

// The editor's run with every way out of it: whatever ends it early puts the
// news files back and lets the board go.
int run_guarded(session::State& state, std::optional<int> amend) {
  EditRun edit(state, amend);
  try {
    return run_editor(edit);
  } catch (const platform::EndProgram& end) {
    end_cut_short(edit);
    return end.status;
  } catch (const platform::Terminated& signal) {
    // A dropped connection or a kill must not leave the news files emptied.
    end_cut_short(edit);
    return 128 + signal.signal_number;
  } catch (const platform::OrbError& e) {
    edit.reporter.error(e);
    end_cut_short(edit);
    return platform::exit_status::kError;
  } catch (const std::bad_alloc&) {
    edit.reporter.error(platform::OrbError(platform::error_number::kOutOfMemory));
    end_cut_short(edit);
    return platform::exit_status::kError;
  }
}

}  // namespace

void exit_screen(session::State& state) {
  PUTTEXT(state.io, state.BannerLines[1], 1, 1, attr::kYellowOnBlue);
  PUTTEXT(state.io, state.BannerLines[2], 2, 1, attr::kLightCyanOnBlue);
  locate(state.io, 5, 1);
  throw platform::EndProgram{};
}

void end_session(session::State& state, board::Transaction& txn, editor::SessionEnd ending,
                 const news::EntrySpot& spot) {
  if (ending == editor::SessionEnd::save) {
    news::save_entry(state, txn.outputs(), spot);
    news::complete_news_files(state, txn.outputs(), spot);
    txn.complete();
    // The news files are on the disk: the board is free, the typed text done with.
    state.recovery_text.remove();
  } else {
    restoring_originals(state, txn);
  }
  exit_screen(state);
}

int run(platform::Host& host, const std::string& raw_tail) {
  session::State state(host);
  return run(state, raw_tail);
}

int run(session::State& state, const std::string& raw_tail) {
  state.io.run_hot_keys = [&state] { run_noted_hot_keys(state); };
  session::unscramble_banner(state);
  std::string tail = read_tail(raw_tail);
  if (auto at = tail.find("/D:"); at != std::string::npos)
    return run_deletion(state, tail.substr(at + 3));
  return run_guarded(state, std::nullopt);
}

int run_amend(platform::Host& host, int n) {
  session::State state(host);
  return run_amend(state, n);
}

int run_amend(session::State& state, int n) {
  state.io.run_hot_keys = [&state] { run_noted_hot_keys(state); };
  session::unscramble_banner(state);
  return run_guarded(state, n);
}

}  // namespace control
