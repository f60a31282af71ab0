// ORB.CFG: which news files are edited, their names, backups and preambles,
// NOUPPER, and the four colour pairs of the ANSI header.
#pragma once

#include <string>
#include <string_view>

#include "session/state.h"

namespace control {

// Locates ORB.CFG through the ORB variable and reads it into the settings and
// header colours, or applies the defaults when it is missing. Ends the program
// through CFGERROR on an unusable file; a short file fails with error 62.
void read_config(session::State& state);

// The backup name of a news file name: up to and including its first "." then
// "bak", or the name followed by ".bak".
std::string backup_name(std::string_view name);

// Reports an unusable configuration file and ends the program.
[[noreturn]] void CFGERROR(session::State& state, std::string_view message, int colour);

}  // namespace control
