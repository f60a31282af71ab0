// orb: adds a dated, titled entry to the top of a bulletin board's news files.
#include <string>

#include "control/startup.h"
#include "platform/terminal_host.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  platform::TerminalHost host;
  return control::run(host, tail);
}
