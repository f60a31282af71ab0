// The program's arguments read the Unix way before anything else happens:
// help and version are answered without touching a file, "-d NAME" is another
// spelling of "/D:NAME", an unknown option is refused, and everything else
// becomes the command tail as the program has always read it.
#pragma once

#include <string>
#include <vector>

namespace control {

struct CommandLine {
  enum class Action { run, help, version, refuse, view, html };
  Action action = Action::run;
  std::string tail;     // for run: the arguments joined by single blanks
  std::string problem;  // for refuse: what was wrong, for the operator
  std::string file;     // for view and html: --file NEWS ("" for ORB.CFG's)
  std::string output;   // for html: -o FILE ("" for standard output)
};

// Reads the arguments after the program's name.
CommandLine read_command_line(const std::vector<std::string>& args);

// The usage summary that --help prints and a refused option shows.
std::string usage_text();
// The line --version prints.
std::string version_text();

}  // namespace control
