// Start-up in its fixed order, the title prompt, the hand-over to the editor,
// the exit screen and the error handler. Every way out of a run comes back
// here as an exception and leaves through run().
#include "control/startup.h"

#include <csignal>
#include <new>

#include "control/board.h"
#include "control/config.h"
#include "control/hot_keys.h"
#include "control/news_files.h"
#include "deletion/entry_deletion.h"
#include "editor/command_mode.h"
#include "editor/edit_screen.h"
#include "news/save.h"
#include "platform/error.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/strings.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/banner.h"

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

void ask_title(session::State& state) {
  Io& io = state.io;
  EDITOPT(io, " ", 0, 1, 1, -1);
  std::string field(session::kTitleWidth, ' ');
  int length = 0;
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

void hand_over_to_editor(session::State& state) {
  auto& host = state.host();
  state.mode = session::EditorMode::typing;
  host.enable_trap(session::kHelpKey, true);
  host.enable_trap(session::kShellKey, true);
  state.UsedLines = 0;
  clear_text_area(state.io);
  editor::draw_status_rows(state);
  set_colour(state.io, state.ColorMap[session::colour::kYellow]);
  editor::SessionEnd ending = editor::SessionEnd::abort;
  try {
    editor::text_entry(state, 0);
    ending = editor::enter_command_mode(state);
  } catch (const editor::AbortChosen&) {
    // Ctrl-C while typing, answered Y: ending stays abort.
  }
  end_session(state, ending);
}

int run_editor(session::State& state) {
  Io& io = state.io;
  state.mode = session::EditorMode::startup;
  editor::draw_status_rows(state);
  set_text_area(io, 3, 24);
  clear_text_area(io);
  define_hot_keys(state);
  set_global_values(state);
  state.MonoScreen = ISCOLOR(io) ? 0 : 1;
  state.ColorMap[0] = 0;
  for (int i = 1; i <= 15; ++i) state.ColorMap[i] = (15 - i) * state.MonoScreen + i;
  read_config(state);
  take_board_for_editor(state);
  backup_phase(state);
  ask_title(state);
  keep_title(state);
  news_files_about_to_open(state);
  opening_phase(state);
  hand_over_to_editor(state);
  return 0;
}

// An unexpected failure: one line at the text cursor, then the end.
void error_handler(session::State& state, int code) {
  print_line(state.io, "Error # " + std::to_string(code) + " .  Contact author with error number.");
}

// A run that ends early after the news files were emptied puts the originals
// back, as a confirmed abort does: left half written, the next run would copy
// them over the backups, the only complete copies of the old entries.
void put_originals_back(session::State& state) {
  if (!state.outputs_open) return;
  try {
    restore_originals(state);
  } catch (const platform::OrbError& e) {
    error_handler(state, e.code);
  }
}

// The end of a run that did not complete a save or an abort: the typed text
// goes to the disk whole, the originals are put back, and the board is let go
// when nothing waits to be put back any more (else the next run does it).
void end_cut_short(session::State& state) {
  session::keep_whole_text(state, true);
  put_originals_back(state);
  try {
    release_board(state);
  } catch (const platform::OrbError& e) {
    error_handler(state, e.code);
  }
}

// The deletion tool, with the board held for it.
int run_deletion(session::State& state, const std::string& argument) {
  try {
    take_board_for_deletion(state, argument);
  } catch (const platform::EndProgram& end) {
    return end.status;
  } catch (const platform::OrbError& e) {
    error_handler(state, e.code);
    return platform::exit_status::kError;
  }
  int status = 0;
  try {
    status = deletion::entry_deletion(state, argument);
  } catch (const platform::EndProgram&) {
    end_cut_short(state);
    throw;
  } catch (const platform::Terminated&) {
    end_cut_short(state);
    throw;
  } catch (const platform::OrbError&) {
    end_cut_short(state);
    throw;
  }
  end_cut_short(state);
  return status;
}

}  // namespace

void set_global_values(session::State& state) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  for (int m = 1; m <= 12; ++m) state.MonthNames[m] = kMonths[m - 1];
  state.ColorItemNames = {" Line ", " Date ", " Title ", " Text "};
  state.HeaderColors = {session::ColourPair{1, 0}, session::ColourPair{6, 0},
                        session::ColourPair{2, 0}, session::ColourPair{3, 0}};
  state.HeaderSequences = {"\x1b[1;34;40m", "\x1b[1;33;40m", "\x1b[1;32;40m", "\x1b[1;36;40m"};
}

void exit_screen(session::State& state) {
  PUTTEXT(state.io, state.BannerLines[1], 1, 1, attr::kYellowOnBlue);
  PUTTEXT(state.io, state.BannerLines[2], 2, 1, attr::kLightCyanOnBlue);
  locate(state.io, 5, 1);
  throw platform::EndProgram{};
}

void end_session(session::State& state, editor::SessionEnd ending) {
  if (ending == editor::SessionEnd::save) {
    news::save_entry(state);
    news::complete_news_files(state);
    // The news files are on the disk: the board is free, the typed text done with.
    finish_session(state);
  } else {
    restoring_originals(state);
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
  try {
    return run_editor(state);
  } catch (const platform::EndProgram& end) {
    end_cut_short(state);
    return end.status;
  } catch (const platform::Terminated& signal) {
    // A dropped connection or a kill must not leave the news files emptied.
    end_cut_short(state);
    return 128 + signal.signal_number;
  } catch (const platform::OrbError& e) {
    error_handler(state, e.code);
    end_cut_short(state);
    return platform::exit_status::kError;
  } catch (const std::bad_alloc&) {
    error_handler(state, platform::error_number::kOutOfMemory);
    end_cut_short(state);
    return platform::exit_status::kError;
  }
}

}  // namespace control
