// The one reporter of the news-file transaction: what it has to tell the
// operator (a refusal that ends the run, a session cut off put back first, a
// failure it went on after) goes through here, as a red line with a beep on
// the screen, or as one line beginning "orb:" on standard error.
#pragma once

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/machine.h"
#include "session/state.h"

namespace board {

// Why a run cannot go on, and the exit status it ends with.
struct Refusal {
  std::vector<std::string> lines;
  int status = platform::exit_status::kError;
  // On the screen: from row 3 of the text area (else after a new line).
  bool top_row = false;
};

class Reporter {
 public:
  virtual ~Reporter() = default;
  // Says why the run cannot go on, then ends it (throws platform::EndProgram).
  [[noreturn]] void refuse(const Refusal& refusal);
  // A session cut off that was put back (or found) before this one began.
  virtual void tell(const std::string& line) = 0;
  // An unexpected failure, told with its error number.
  virtual void error(const platform::OrbError& failure) = 0;

 protected:
  virtual void say_refusal(const Refusal& refusal) = 0;
};

// The editor's and the deletion tool's reporter: the text area of the screen.
class ScreenReporter : public Reporter {
 public:
  explicit ScreenReporter(session::State& state) : state_(state) {}
  void tell(const std::string& line) override;
  // "Error # N .  Contact author with error number." at the text cursor.
  void error(const platform::OrbError& failure) override;

 protected:
  void say_refusal(const Refusal& refusal) override;

 private:
  session::State& state_;
};

// The reporter of a mode without a terminal: one line on standard error each.
class LineReporter : public Reporter {
 public:
  explicit LineReporter(platform::Machine& machine) : machine_(machine) {}
  void tell(const std::string& line) override;
  void error(const platform::OrbError& failure) override;

 protected:
  void say_refusal(const Refusal& refusal) override;

 private:
  platform::Machine& machine_;
};

}  // namespace board
