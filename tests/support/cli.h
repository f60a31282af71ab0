// The modes without a terminal run in the test's own process: the command line
// read as the program reads it, the mode started on the board's virtual host,
// and what it wrote to standard output and error kept.
#pragma once

#include <string>
#include <vector>

#include "support/board.h"

namespace testing_support {

struct CliRun {
  int status = -1;
  std::string out, err;
};

// Runs "orb ARGS..." on the board, as the real program does after main.
CliRun run_cli(Board& board, const std::vector<std::string>& args);

}  // namespace testing_support
