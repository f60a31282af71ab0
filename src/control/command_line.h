// The program's arguments read once into a typed command: the mode and its
// options. The old forms keep their meaning: "/D:NAME" anywhere (and "-d NAME")
// starts the deletion tool, "--help", "-h" and "/?" and "--version" answer at
// once, a DOS-style "/" option is ignored, and no words start the editor. A
// first word names a mode; a word that names none is refused.
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "modes/amend.h"
#include "modes/delete.h"
#include "modes/list.h"
#include "modes/post.h"
#include "modes/show.h"
#include "platform/host.h"

namespace control {

struct ModeEntry;

// orb view [--file NEWS] and orb html [--file NEWS] [-o FILE].
struct ViewOptions {
  std::string file;  // "" for ORB.CFG's
};
struct HtmlOptions {
  std::string file;    // "" for ORB.CFG's
  std::string output;  // "" for standard output
};

// A mode's own options, as its words give them.
using ModeOptions =
    std::variant<std::monostate, modes::ListOptions, modes::ShowOptions, ViewOptions, HtmlOptions,
                 modes::PostOptions, modes::DeleteOptions, modes::AmendOptions>;

struct Command {
  enum class Action { run, help, version, refuse };
  Action action = Action::run;
  // run: the mode to start; help and refuse: the mode told about (none: the program).
  const ModeEntry* mode = nullptr;
  std::string tail;  // the editor and the deletion tool: the arguments joined by single blanks
  ModeOptions options;
  std::string problem;  // refuse: what was wrong, for the operator
};

// What a mode is started with.
struct Launch {
  platform::Host& host;
  std::ostream& out;
  std::ostream& err;
};

// One row of the dispatch table.
struct ModeEntry {
  const char* name;   // the word after "orb"; "" for the editor, "/D:" for the deletion tool
  const char* usage;  // its synopsis, after "orb "
  const char* summary;
  const char* help;  // what its own --help says below the synopsis
  bool needs_terminal;
  // Reads the words after the name into the command's options: "" or the problem.
  std::string (*parse)(const std::vector<std::string>& words, Command& command);
  int (*run)(Launch& launch, const Command& command);
};

// The dispatch table, in the order the usage summary lists the modes.
const std::vector<ModeEntry>& mode_table();

// Reads the arguments after the program's name.
Command read_command_line(const std::vector<std::string>& args);

// The usage summary that --help prints and a refused command line shows; for a
// mode, that mode's own.
std::string usage_text(const ModeEntry* mode = nullptr);
// The line --version prints.
std::string version_text();

// Starts the command's mode (action run) on the host.
int start(platform::Host& host, const Command& command, std::ostream& out, std::ostream& err);

}  // namespace control
