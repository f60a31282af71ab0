/*
 * Parses the arguments as the program does and, for a run action only, starts the mode on the
 * board's host, keeping what it wrote to standard output and error.
 */
#include "support/cli.h"

#include <sstream>

#include "control/command_line.h"

namespace testing_support {

CliRun run_cli(Board& board, const std::vector<std::string>& args) {
  control::Command command = control::read_command_line(args);
  CliRun ran;
  // Any other action returns status -1 with empty output.
  if (command.action != control::Command::Action::run) return ran;
  std::ostringstream out, err;
  ran.status = control::start(board.host, command, out, err);
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

}  // namespace testing_support
