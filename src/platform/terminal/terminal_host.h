// The real terminal: raw mode, the cell screen drawn with xterm/VT sequences
// (only changed cells, only before a wait), a key decoder for the common
// terminals, signals, resizes, and the command shell.
#pragma once

#include <memory>

#include "platform/host.h"

namespace platform {

class TerminalHost : public Host {
 public:
  // True when standard input and output are a terminal orb can run in.
  static bool available();

  // Puts the terminal into raw mode and clears it; the destructor puts
  // everything back and leaves the last screen readable with the prompt below it.
  TerminalHost();
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  bool is_color() override;
  void present() override;
  void beep() override;
  void run_shell() override;

 protected:
  // Throws Terminated when a hang-up, terminate or interrupt signal has come
  // (or the terminal has gone).
  void pump(bool wait) override;
  void drain() override;

 private:
  // Takes the signals that came: resizes repaint, the others end the run.
  void take_signals();
  // Decodes what was typed into keystrokes; true when any came.
  bool take_input();
  // Measures the terminal: the message when it is too small, else a full
  // repaint (now, or with the next present).
  void fit_size(bool repaint_now = true);
  // Asks a terminal that is too small to grow to 80x25 and gives it a moment.
  void ask_to_grow();
  // While the message shows: keeps what is typed for later; Ctrl-C ends the
  // run as an interrupt does.
  void hold_input();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
