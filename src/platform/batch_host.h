// The host of a mode that needs no terminal but reads ORB.CFG through the
// session's state (orb html): the real machine's files, environment and date;
// nothing is shown and no key is read, so it runs with its input and output
// redirected.
#pragma once

#include "platform/host.h"

namespace platform {

class BatchHost : public Host {
 public:
  BatchHost() : Host("") {}

  bool is_color() override { return false; }
  void present() override {}
  void beep() override {}
  // There is no terminal to give the shell: fails like a shell that cannot start.
  void run_shell() override;

 protected:
  // No keyboard: a test's hold point waits as the machine's does.
  void hold_here(std::string_view point) override { Machine::hold_here(point); }
  // No keyboard: a wait for a key fails.
  void pump(bool wait) override;
};

}  // namespace platform
