// The terminal device itself: its mode (raw while orb runs, put back on every
// way out), the signals that reach a full-screen program, the window size,
// writing that never hangs on a terminal that has gone, and starting a child
// in the foreground.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::tty {

// True when standard input and output are both a terminal.
bool is_terminal();

// The one owner of the terminal's mode: saves it on construction, makes it raw
// on enter(), and puts the saved mode back on restore() and in the destructor.
class RawMode {
 public:
  RawMode();  // throws OrbError when standard input is not a terminal
  ~RawMode() { restore(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  void enter();
  void restore();

 private:
  termios saved_{};
  bool raw_ = false;
};

// Hang-up, terminate, interrupt, window size change and continue arrive as
// bytes in a pipe that the key wait watches; broken pipes are ignored. The
// previous handlers come back with the destructor.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  int fd() const { return read_fd_; }
  // The signals that arrived since the last call, oldest first.
  std::vector<int> take();
  // While a child owns the terminal, interrupt and quit are the child's keys.
  void ignore_interrupts(bool ignore);

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

// Writes everything; false when the terminal is gone.
bool write_all(std::string_view bytes);
// Reads what waits on standard input, at most one buffer: the bytes, or
// nothing with gone set when the terminal has hung up.
std::string read_input(bool& gone);
// Waits until the signal pipe or (with keys set) standard input has something,
// or timeout_ms pass (-1: no limit).
void wait_readable(int signal_fd, bool keys, int timeout_ms);
// Drops what was typed and not read yet.
void discard_input();

struct Size {
  int cols = 0, rows = 0;  // 0: the terminal does not say
  friend bool operator==(const Size&, const Size&) = default;
};
Size window_size();

// Runs a program interactively in the foreground and waits for it; returns
// 0, or the errno of why it could not be started.
int run_foreground(const std::string& path);

}  // namespace platform::tty
