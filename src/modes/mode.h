// What every mode without a terminal shares: the host, standard output and
// error, ORB.CFG when the mode needs it, and the one way a mode fails: one
// line on standard error beginning "orb:", and its exit status.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/machine.h"
#include "session/state.h"

namespace modes {

// A mode's refusal or failure: the line said after "orb: " and the exit status.
struct Failure {
  int status;
  std::string line;
};

struct Context {
  platform::Machine& machine;
  std::ostream& out;
  std::ostream& err;
  // ORB.CFG read as the editor reads it; throws Failure when it is unusable.
  std::function<session::Settings()> settings;
};

// Runs a mode's work: its status, or a Failure and any unexpected error told
// in one line on standard error.
int run_mode(Context& context, const std::function<int()>& work);

// One line on standard error: "orb: " and the text.
void say(Context& context, const std::string& text);

}  // namespace modes
