// The machine without its terminal.
#include "platform/batch_host.h"

#include "platform/error.h"

namespace platform {

void BatchHost::run_shell() {
  throw OrbError(error_number::kDeviceUnavailable, "no terminal for the command shell");
}

// A pump that does not wait returns at once with nothing read; only a wait for a key throws.
void BatchHost::pump(bool wait) {
  if (wait) throw OrbError(error_number::kDeviceUnavailable, "no terminal to read keys from");
}

}  // namespace platform
