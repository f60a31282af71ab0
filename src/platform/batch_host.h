// The host of a mode that needs no terminal (orb html): the files, the
// environment and the date of the machine; nothing is shown and no key is
// read, so it runs with its input and output redirected.
#pragma once

#include "platform/host.h"

namespace platform {

class BatchHost : public Host {
 public:
  BatchHost() : Host("") {}

  bool is_color() override { return false; }
  void present() override {}
  std::optional<std::string> env(const std::string& name) override;
  Date today() override;
  void beep() override {}
  // There is no terminal to give the shell: fails like a shell that cannot start.
  void run_shell() override;

 protected:
  // No keyboard: a wait for a key fails.
  void pump(bool wait) override;
};

}  // namespace platform
