// The common ending of the modes without a terminal: nothing on standard error
// on success, one line beginning "orb:" on a failure.
#include "modes/mode.h"

#include <new>

#include "platform/error.h"

namespace modes {

int run_mode(Context& context, const std::function<int()>& work) {
  try {
    return work();
  } catch (const Failure& failure) {
    say(context, failure.line);
    return failure.status;
  } catch (const platform::EndProgram& end) {
    // A refusal of the transaction, already said through its reporter.
    return end.status;
  } catch (const platform::OrbError& e) {
    say(context, std::string(e.what()) + " (error " + std::to_string(e.code) + ")");
    return platform::exit_status::kError;
  } catch (const std::bad_alloc&) {
    say(context, "out of memory (error 7)");
    return platform::exit_status::kError;
  }
}

void say(Context& context, const std::string& text) {
  context.out.flush();
  context.err << "orb: " << text << '\n';
  context.err.flush();
}

}  // namespace modes
