// ORB.CFG: which news files are edited, their names, backups and preambles,
// NOUPPER, and the four colour pairs of the ANSI header. Read on the machine
// alone, so every mode reads it the same way, with or without a terminal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "board/report.h"
#include "platform/machine.h"
#include "session/state.h"

namespace board {

struct Config {
  session::Settings settings;
  // The header's colour pairs by item (LINE, DATE, TITLE, TEXT); none
  // without an ORB.CFG, when the defaults stay.
  std::optional<std::array<session::ColourPair, 4>> colours;
};

// Locates ORB.CFG through the ORB variable and reads it, or gives the
// defaults when it is missing. An unusable file is refused through the
// reporter ("Configuration File Error!", status 3); a short one fails with
// error 62.
Config read_config(platform::Machine& machine, Reporter& reporter);

// The backup name of a news file name: up to and including its first "." then
// "bak", or the name followed by ".bak".
std::string backup_name(std::string_view name);

}  // namespace board
