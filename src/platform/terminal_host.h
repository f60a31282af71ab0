// The real terminal: raw mode, the cell screen drawn with xterm/VT sequences
// (only changed cells, only before a wait), a key decoder for the common
// terminals, signals, resizes, and the command shell.
#pragma once

#include <memory>

#include "platform/host.h"

namespace platform {

class TerminalHost : public Host {
 public:
  // Puts the terminal into raw mode; the destructor puts everything back and
  // leaves the last screen readable with the prompt below it.
  TerminalHost();
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  bool is_color() override;
  void present() override;
  std::optional<std::string> env(const std::string& name) override;
  Date today() override;
  void beep() override;
  void run_shell() override;

 protected:
  void pump(bool wait) override;
  void drain() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
