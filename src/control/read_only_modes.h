// orb view and orb html from the command line: the news files ORB.CFG names
// (or the one --file names), handed to the read-only modes of view/.
#pragma once

#include <string>

#include "platform/host.h"

namespace control {

// orb view [--file NEWS]: pages until Esc or Q; the exit status.
int run_view(platform::Host& host, const std::string& file);
// orb html [--file NEWS] [-o FILE]: the ANSI news file unless --file; the exit status.
int run_html(platform::Host& host, const std::string& file, const std::string& output);

}  // namespace control
