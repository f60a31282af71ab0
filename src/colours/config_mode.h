// The configuration mode (F10): the colours of the ANSI header chosen with a
// live preview, in effect for the rest of the run.
#pragma once

#include "session/state.h"

namespace colours {

void configuration_mode(session::State& state);

}  // namespace colours
