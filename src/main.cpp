// orb: adds a dated, titled entry to the top of a bulletin board's news files.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "platform/batch_host.h"
#include "platform/error.h"
#include "platform/terminal/terminal_host.h"

namespace {

// A mode that draws on the screen: only it needs a terminal.
int run_in_terminal(const control::Command& command) {
  if (!platform::TerminalHost::available()) {
    std::fputs(
        "orb: needs a terminal: run it in an interactive terminal window, "
        "not with its input or output redirected.\n",
        stderr);
    return platform::exit_status::kError;
  }
  // The host is gone (the terminal put back) before anything is said here.
  platform::TerminalHost host;
  return control::start(host, command, std::cout, std::cerr);
}

int run(const control::Command& command) {
  if (command.mode->needs_terminal) return run_in_terminal(command);
  platform::BatchHost host;
  return control::start(host, command, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Help, version and a wrong command line are answered before anything else:
  // no terminal is taken and no file is touched.
  control::Command command =
      control::read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case control::Command::Action::help:
      std::cout << control::usage_text(command.mode);
      return platform::exit_status::kDone;
    case control::Command::Action::version:
      std::cout << control::version_text();
      return platform::exit_status::kDone;
    case control::Command::Action::refuse:
      std::cerr << "orb: " << command.problem << '\n' << control::usage_text(command.mode);
      return platform::exit_status::kUsage;
    case control::Command::Action::run:
      break;
  }
  try {
    return run(command);
  } catch (const platform::Terminated& signal) {
    return 128 + signal.signal_number;
  } catch (const platform::EndProgram& end) {
    return end.status;
  } catch (const std::exception& e) {
    std::cerr << "orb: " << e.what() << '\n';
    return platform::exit_status::kError;
  } catch (...) {
    std::cerr << "orb: unexpected failure\n";
    return platform::exit_status::kError;
  }
}
