// Not built yet.
#include "colours/config_mode.h"

namespace colours {

void configuration_mode(control::State&) {}

}  // namespace colours
