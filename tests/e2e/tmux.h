// A real terminal for end-to-end tests: a detached tmux session on a server of
// its own, running a command at a fixed size. Keys go in with send-keys; the
// screen comes back cell by cell, glyph and colours, through capture-pane.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// One cell as tmux shows it. Colours are SGR numbers (30-37 and 90-97
// foreground, 40-47 and 100-107 background), -1 for the terminal's default.
struct ShownCell {
  std::string glyph = " ";  // UTF-8
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false;
};

struct Capture {
  int cols = 0, rows = 0;
  std::vector<ShownCell> cells;
  int cursor_row = 0, cursor_col = 0;  // 1-based
  bool cursor_visible = false;

  const ShownCell& at(int row, int col) const { return cells[(row - 1) * cols + (col - 1)]; }
  // The glyphs of n cells from a 1-based row and column, as UTF-8.
  std::string text(int row, int col = 1, int n = -1) const;
  // True when the row holds this text anywhere.
  bool row_has(int row, std::string_view what) const {
    return text(row).find(what) != std::string::npos;
  }
  // The first 1-based row that holds this text, 0 if none.
  int find_row(std::string_view what) const;
};

class TmuxSession {
 public:
  // True when tmux can be run here.
  static bool available();

  // Starts a shell command in a detached session of that size, in dir, with
  // TERM set and NO_COLOR unset. The pane closes when the command ends: a
  // command whose last screen is to be read ends with a sleep.
  TmuxSession(const std::string& command, const std::string& dir, int cols = 80, int rows = 25,
              const std::string& term = "xterm-256color");
  // Kills the session's server.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types UTF-8 text literally.
  void type(const std::string& text);
  // Presses keys by their tmux names ("Enter", "Escape", "Left", "F10", "C-a").
  void press(const std::string& key_name);
  // Sends raw bytes as the terminal would (send-keys -H).
  void send_bytes(std::string_view bytes);
  // Pastes text as tmux pastes a buffer: bracketed when the program asked for
  // bracketed paste, line ends (LF) sent as CR.
  void paste(const std::string& text);
  void resize(int cols, int rows);

  Capture capture();
  // Captures until the condition holds or timeout_ms pass; the last capture is
  // kept in last() either way.
  bool wait_for(const std::function<bool(const Capture&)>& condition, int timeout_ms = 10000);
  const Capture& last() const { return last_; }

 private:
  std::string tmux(std::vector<std::string> args);

  std::string socket_;
  Capture last_;
};

// Waits until the text stands anywhere on the screen; false after the timeout.
bool shows(TmuxSession& tmux, const std::string& text);

// orb started in a new tmux session of cols x rows in dir, through the script
// run.sh there: "<env>'orb' <args>", then "orb ended: <status>" is shown and
// the pane stays for a minute.
std::unique_ptr<TmuxSession> start_orb(const std::string& dir, const std::string& args = "",
                                       const std::string& env = "", int rows = 25);

// The process id of orb, the only child of a shell that wrote its own id to
// pid_file; waits up to 2 s for the file. 0 when there is none.
pid_t child_of_shell(const std::string& pid_file);

}  // namespace e2e
