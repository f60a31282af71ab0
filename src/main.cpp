// orb: adds a dated, titled entry to the top of a bulletin board's news files.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/read_only_modes.h"
#include "control/startup.h"
#include "platform/batch_host.h"
#include "platform/error.h"
#include "platform/terminal/terminal_host.h"

int main(int argc, char** argv) {
  // Help, version and a wrong command line are answered before anything else:
  // no terminal is taken and no file is touched.
  control::CommandLine line =
      control::read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case control::CommandLine::Action::help:
      std::fputs(control::usage_text().c_str(), stdout);
      return platform::exit_status::kDone;
    case control::CommandLine::Action::version:
      std::fputs(control::version_text().c_str(), stdout);
      return platform::exit_status::kDone;
    case control::CommandLine::Action::refuse:
      std::fprintf(stderr, "orb: %s\n%s", line.problem.c_str(), control::usage_text().c_str());
      return platform::exit_status::kUsage;
    case control::CommandLine::Action::run:
    case control::CommandLine::Action::view:
    case control::CommandLine::Action::html:
      break;
  }
  // orb html writes a page and reads no key: it needs no terminal.
  const bool batch = line.action == control::CommandLine::Action::html;
  if (!batch && !platform::TerminalHost::available()) {
    std::fputs(
        "orb: needs a terminal: run it in an interactive terminal window, "
        "not with its input or output redirected.\n",
        stderr);
    return platform::exit_status::kError;
  }
  // The host is gone (the terminal put back) before anything is said here.
  try {
    if (batch) {
      platform::BatchHost host;
      try {
        return control::run_html(host, line.file, line.output);
      } catch (const platform::EndProgram& end) {
        // What the run said on its screen (an unusable ORB.CFG) goes to stderr.
        for (int row = 1; row <= platform::Screen::kRows; ++row) {
          std::string text = host.screen().row_text(row);
          for (char& c : text)
            if (c == '\0') c = ' ';
          text.erase(text.find_last_not_of(' ') + 1);
          if (!text.empty()) std::fprintf(stderr, "orb: %s\n", text.c_str());
        }
        return end.status;
      }
    }
    platform::TerminalHost host;
    if (line.action == control::CommandLine::Action::view)
      return control::run_view(host, line.file);
    return control::run(host, line.tail);
  } catch (const platform::Terminated& signal) {
    return 128 + signal.signal_number;
  } catch (const platform::EndProgram& end) {
    return end.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orb: %s\n", e.what());
    return platform::exit_status::kError;
  } catch (...) {
    std::fputs("orb: unexpected failure\n", stderr);
    return platform::exit_status::kError;
  }
}
