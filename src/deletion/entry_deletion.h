// The entry deletion tool (/D:): lists the entries of a news file and deletes
// the ones the operator picks.
#pragma once

#include <string>

#include "session/state.h"

namespace deletion {

// Runs the tool on the news file named by the argument (the command tail after
// "/D:"); returns the process exit status.
int entry_deletion(session::State& state, const std::string& argument);

}  // namespace deletion
