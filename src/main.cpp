// orb: adds a dated, titled entry to the top of a bulletin board's news files.
#include <cstdio>
#include <exception>
#include <string>

#include "control/startup.h"
#include "platform/error.h"
#include "platform/terminal_host.h"

int main(int argc, char** argv) {
  if (!platform::TerminalHost::available()) {
    std::fputs(
        "orb: needs a terminal: run it in an interactive terminal window, "
        "not with its input or output redirected.\n",
        stderr);
    return 1;
  }
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  // The host is gone (the terminal put back) before anything is said here.
  try {
    platform::TerminalHost host;
    return control::run(host, tail);
  } catch (const platform::Terminated& signal) {
    return 128 + signal.signal_number;
  } catch (const platform::EndProgram& end) {
    return end.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orb: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fputs("orb: unexpected failure\n", stderr);
    return 1;
  }
}
