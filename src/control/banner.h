// The four banner lines, kept scrambled in the program and unscrambled at start-up.
#pragma once

#include "control/state.h"

namespace control {

// Fills BannerLines 1-4 (80 characters each) from their scrambled form.
void unscramble_banner(State& state);

}  // namespace control
