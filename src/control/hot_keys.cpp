// The hot keys' handlers and their dispatch. A handler saves the whole screen
// and the cursor, works on a screen of its own and gives both back, so the
// step it interrupted carries on as if nothing had happened.
#include "control/hot_keys.h"

#include <string>

#include "colours/config_mode.h"
#include "editor/edit_screen.h"
#include "services/dwindow.h"
#include "services/keyboard.h"
#include "services/screen_guard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/version.h"

namespace control {
namespace attr = session::attr;
namespace {

using namespace services;

struct HelpLine {
  int row;
  int col;
  const char* text;
};

constexpr HelpLine kHelpLines[] = {
    {5, 4, "Editing:  Functions similiar to PC-Board's message editor.  Entering a"},
    {6, 14, "blank line will end editing and initiate command mode."},
    {7, 14, "At that point, you will have the following options:"},
    {9, 14, "A - Abort editing session and restore originals"},
    {10, 14, "C - Continue editing where you left off"},
    {11, 14, "D - Delete line(s) of text"},
    {12, 14, "E - Edit a line of text"},
    {13, 14, "I - Insert line(s) of text"},
    {14, 14, "J - Justify (expand white space) line(s) of text"},
    {15, 14, "M - Merge ASCII text file into editing session"},
    {16, 14, "S - Save editing session"},
    {18, 4, "Also:     [Home] at any time will display this help screen."},
    {19, 14, "[F10]  will enter configuration mode"},
    {20, 14, "       Use this to override default settings, or those"},
    {21, 14, "       set in your ORB.CFG file."},
    {22, 14, "[AltQ] will invoke a DOS Shell.  EXIT will return to ORB."},
    {24, 52, "Hit any key to return to ORB"},
};

// Marks a handler as running for as long as it runs, also when the run ends
// by an exception.
class Running {
 public:
  Running(session::State& state, int id) : state_(state), id_(id) {
    state_.hot_key_running[id_] = true;
  }
  ~Running() { state_.hot_key_running[id_] = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  session::State& state_;
  int id_;
};

void run_handler(session::State& state, int id) {
  switch (id) {
    case session::kHelpKey:
      help_screen(state);
      break;
    case session::kShellKey:
      command_shell(state);
      break;
    case session::kConfigKey:
      colours::configuration_mode(state);
      break;
    default:
      break;
  }
}

// Runs one handler; a press of its own key while it runs makes it run again
// once it has returned.
void run_hot_key(session::State& state, int id) {
  do {
    state.hot_key_again[id] = false;
    Running running(state, id);
    run_handler(state, id);
  } while (state.hot_key_again[id]);
}

}  // namespace

// Re-entered from the handlers' own key waits: another hot key runs at once
// inside the running handler, the running handler's own key waits for it.
void run_noted_hot_keys(session::State& state) {
  while (std::optional<int> id = state.host().take_hot_key()) {
    if (*id < session::kHelpKey || *id > session::kConfigKey) continue;
    if (state.hot_key_running[*id])
      state.hot_key_again[*id] = true;
    else
      run_hot_key(state, *id);
  }
}

// The help page is composed in a fresh buffer and shown until a key waits;
// that key stays for the step the help screen interrupted.
void help_screen(session::State& state) {
  Io& io = state.io;
  ScreenGuard guard(io);
  CellBuffer page{};
  const int fg = state.ColorMap[session::colour::kYellow];
  const int bg = state.ColorMap[session::colour::kBlue];
  const int attr = MAKEATTR(fg, bg);
  int explode = 1;
  int shadow = 0;
  std::string title;
  DWINDOW(io, page, 2, 2, 24, 79, 2, fg, bg, explode, shadow, 0, title);
  BUFTEXT(page, "Orbwrite v" + std::string(session::kVersion) + "  -  Help Screen", 3, 22, attr);
  for (const HelpLine& line : kHelpLines) BUFTEXT(page, line.text, line.row, line.col, attr);
  guard.take_whole_screen();
  SCRREST(io, page, 1, 1, 25, 80);

  wait_for_key(io);
  // F1 here only leaves the page, as any key does; it does not go on to open
  // the second help page where typing reads it.
  std::optional<platform::Key> key = state.host().waiting_key();
  if (key && key->extended() && key->scan == platform::scan::kF1) state.host().poll_key();

  guard.give_back();
  show_cursor(io, true);
}

// The news files stay open for output while the shell runs. Started from the
// help screen or the configuration mode, it gives back their screen as it was:
// the status rows and the text area are theirs to put back when they end.
void command_shell(session::State& state) {
  Io& io = state.io;
  const bool inside_handler =
      state.hot_key_running[session::kHelpKey] || state.hot_key_running[session::kConfigKey];
  const TextOutput area = io.out;
  ScreenGuard guard(io);
  guard.take_whole_screen();
  PUTTEXT(io, "ORB DOS Shell - \"EXIT\" to return.", 1, 1, attr::kYellowOnBlack);
  locate(io, 3, 1);

  state.host().run_shell();

  clear_text_area(io);
  if (inside_handler) {
    guard.give_back(area.top, area.bottom);
  } else {
    guard.give_back();
    // The status rows first: in command mode blanking row 25 moves the cursor.
    editor::draw_status_rows(state);
    guard.put_cursor_back();
  }
}

}  // namespace control
