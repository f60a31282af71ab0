// Placeholder until start-up lands.
#include "control/startup.h"

namespace control {
int run(platform::Host&, const std::string&) { return 0; }
}  // namespace control
