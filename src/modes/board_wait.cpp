// The wait for a board in use: polled with the machine's sleep, so a test's
// virtual host passes the time without waiting.
#include "modes/board_wait.h"

#include "platform/error.h"

namespace modes {
namespace {

constexpr int kPollMs = 250;

}  // namespace

void WaitingReporter::say_refusal(const board::Refusal& refusal) {
  if (quiet_in_use && refusal.status == platform::exit_status::kBoardInUse) return;
  board::LineReporter::say_refusal(refusal);
}

void take_board_waiting(platform::Machine& machine, WaitingReporter& reporter, long wait_seconds,
                        const std::function<void()>& take) {
  const long long limit_ms = static_cast<long long>(wait_seconds) * 1000;
  for (long long waited = 0;; waited += kPollMs) {
    reporter.quiet_in_use = waited < limit_ms;
    try {
      take();
      reporter.quiet_in_use = false;
      return;
    } catch (const platform::EndProgram& end) {
      reporter.quiet_in_use = false;
      if (end.status != platform::exit_status::kBoardInUse || waited >= limit_ms) throw;
    }
    machine.sleep_ms(kPollMs);
  }
}

}  // namespace modes
