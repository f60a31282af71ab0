// orb delete N...: deletes entries from the news files with no terminal, by
// the numbers orb list gives, through the same safe rewrite as /D:, under the
// board lock.
#pragma once

#include <string>
#include <vector>

#include "modes/mode.h"

namespace modes {

struct DeleteOptions {
  std::vector<long> numbers;  // as listed before the deletion; each once
  std::string file;           // --file; empty: both edited news files of ORB.CFG
  long wait_seconds = 0;      // --wait: how long to wait for a board in use
};

// Takes the board (waiting with --wait), then deletes the entries, each news
// file in one rewrite. Refuses, touching nothing, a number a file does not
// have and, for two files, entries of one number that differ in date or title.
int delete_entries(Context& context, const DeleteOptions& options);

}  // namespace modes
