// The Unix manners of the command line on top of the old command tail.
#include "control/command_line.h"

#include <cctype>

#include "session/version.h"

namespace control {
namespace {

bool is_help(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "/?"; }

// True from the argument that holds "/D:" (in any case) on: what follows is
// the deletion tool's file name, however it looks.
bool names_deletion(const std::string& arg) {
  std::string upper = arg;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("/D:") != std::string::npos;
}

void append(std::string& tail, const std::string& arg) {
  if (!tail.empty()) tail += ' ';
  tail += arg;
}

// orb view [--file NEWS] and orb html [--file NEWS] [-o FILE].
CommandLine read_read_only(CommandLine::Action action, const std::vector<std::string>& args) {
  CommandLine line;
  line.action = action;
  const char* mode = action == CommandLine::Action::view ? "view" : "html";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (is_help(arg)) return {CommandLine::Action::help, "", ""};
    std::string* value = arg == "--file" ? &line.file : nullptr;
    if (action == CommandLine::Action::html && arg == "-o") value = &line.output;
    if (value == nullptr)
      return {CommandLine::Action::refuse, "",
              std::string("orb ") + mode + ": unknown argument " + arg};
    if (i + 1 == args.size()) return {CommandLine::Action::refuse, "", arg + " needs a file name"};
    *value = args[++i];
  }
  return line;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "view") return read_read_only(CommandLine::Action::view, args);
  if (!args.empty() && args[0] == "html") return read_read_only(CommandLine::Action::html, args);
  CommandLine line;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && is_help(arg)) return {CommandLine::Action::help, "", ""};
    if (options && arg == "--version") return {CommandLine::Action::version, "", ""};
    if (options && arg == "-d") {
      if (i + 1 == args.size()) return {CommandLine::Action::refuse, "", "-d needs a file name"};
      line.tail = "/D:" + args[++i];
      options = false;
      continue;
    }
    if (options && names_deletion(arg)) options = false;
    if (options && arg.size() > 1 && arg[0] == '-')
      return {CommandLine::Action::refuse, "", "unknown option " + arg};
    append(line.tail, arg);
  }
  return line;
}

std::string usage_text() {
  return "Usage: orb                 add an entry to the news files of this folder\n"
         "       orb /D:NEWS         delete entries from the news file NEWS\n"
         "       orb -d NEWS         the same\n"
         "       orb view [--file NEWS]            page the news as callers see it\n"
         "       orb html [--file NEWS] [-o FILE]  write it as one web page\n"
         "       orb --help          show this summary (also -h and /?)\n"
         "       orb --version       show the version\n"
         "\n"
         "orb edits the plain and the ANSI news file (news and newsg, or the files\n"
         "named in ORB.CFG, found in the folder named by the variable ORB). Each is\n"
         "copied to a backup first. A blank line ends typing; then S saves, A\n"
         "aborts and V shows the news as callers will see it after S. Ctrl-C asks\n"
         "to abort at any time while typing: Y puts the news files back as they\n"
         "were and ends, N goes on. orb view and orb html only read (a news file a\n"
         "session has open: its backup); Esc or Q ends orb view.\n"
         "\n"
         "Exit status: 0 saved, aborted or done; 1 error; 2 wrong command line;\n"
         "3 ORB.CFG unusable; 4 news file does not exist; 5 board in use;\n"
         "6 a file refused; 128+N ended by signal N.\n";
}

std::string version_text() { return "orb " + std::string(session::kVersion) + "\n"; }

}  // namespace control
