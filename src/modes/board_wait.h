// Taking the board for a mode without a terminal: at once, or with --wait
// trying again until the board is free or the time is up. While it waits, the
// "board in use" refusal is kept quiet; the last one is said.
#pragma once

#include <functional>

#include "board/report.h"
#include "platform/machine.h"

namespace modes {

// The reporter of a mode that may wait for the board.
class WaitingReporter : public board::LineReporter {
 public:
  using board::LineReporter::LineReporter;
  bool quiet_in_use = false;

 protected:
  void say_refusal(const board::Refusal& refusal) override;
};

// Runs take (a Transaction's take_board or take_board_for_rewrite) until it
// takes the board, trying again every quarter second for up to wait_seconds.
// A board still in use then ends the run with status 5.
void take_board_waiting(platform::Machine& machine, WaitingReporter& reporter, long wait_seconds,
                        const std::function<void()>& take);

}  // namespace modes
