// Reading the command line: the old forms first, as they always behaved, then
// a first word that names a mode and the mode's own words.
#include "control/command_line.h"

#include <algorithm>
#include <cctype>
#include <optional>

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

const ModeEntry* entry_named(std::string_view name) {
  for (const ModeEntry& entry : mode_table())
    if (name == entry.name) return &entry;
  return nullptr;
}

// A mode's word: only the modes named by a word are, never the editor nor /D:.
const ModeEntry* mode_word(const std::string& word) {
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return nullptr;
  return entry_named(word);
}

Command refusal(const ModeEntry* mode, std::string problem) {
  Command command;
  command.action = Command::Action::refuse;
  command.mode = mode;
  command.problem = std::move(problem);
  return command;
}

// The words after a mode's name: its --help, else its own reading of them.
Command read_mode(const ModeEntry& mode, const std::vector<std::string>& words) {
  Command command;
  command.mode = &mode;
  auto end_of_options = std::find(words.begin(), words.end(), "--");
  if (std::any_of(words.begin(), end_of_options,
                  [](const std::string& w) { return w == "--help" || w == "-h"; })) {
    command.action = Command::Action::help;
    return command;
  }
  std::string problem = mode.parse(words, command);
  if (!problem.empty()) return refusal(&mode, problem);
  return command;
}

}  // namespace

Command read_command_line(const std::vector<std::string>& args) {
  Command command;
  command.mode = entry_named("");
  bool options = true;
  std::optional<std::string> unknown;  // a first word that names no mode
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && is_help(arg)) return Command{Command::Action::help};
    if (options && arg == "--version") return Command{Command::Action::version};
    if (options && arg == "-d") {
      if (i + 1 == args.size()) return refusal(nullptr, "-d needs a file name");
      command.tail = "/D:" + args[++i];
      command.mode = entry_named("/D:");
      options = false;
      continue;
    }
    if (options && names_deletion(arg)) {
      options = false;
      command.mode = entry_named("/D:");
    }
    if (options && arg.size() > 1 && arg[0] == '-')
      return refusal(nullptr, "unknown option " + arg);
    // A DOS-style option other than /D: and /? is ignored, as it always was.
    if (options && !unknown && (arg.empty() || arg[0] != '/')) {
      if (const ModeEntry* mode = mode_word(arg))
        return read_mode(*mode, std::vector<std::string>(args.begin() + i + 1, args.end()));
      unknown = arg;
    }
    append(command.tail, arg);
  }
  if (unknown && command.mode == entry_named(""))
    return refusal(nullptr, "unknown mode \"" + *unknown + "\"");
  return command;
}

// A synopsis and what it does: the summary in its column, or two blanks after
// a longer synopsis (the next line only when the row would pass 80 columns).
std::string usage_line(std::string_view lead, std::string_view usage, std::string_view summary) {
  constexpr std::size_t kColumn = 29;
  std::string line = std::string(lead) + "orb " + std::string(usage);
  if (line.size() + 2 <= kColumn)
    line.resize(kColumn, ' ');
  else if (line.size() + 2 + summary.size() <= 80)
    line += "  ";
  else
    line += "\n" + std::string(kColumn, ' ');
  return line + std::string(summary) + "\n";
}

std::string usage_text(const ModeEntry* mode) {
  if (mode != nullptr && mode->help[0] != '\0')
    return std::string("Usage: orb ") + mode->usage + "\n\n" + mode->help;
  std::string text;
  for (const ModeEntry& entry : mode_table()) {
    // One line for each spelling of the mode ("/D:NEWS", then "-d NEWS").
    std::string_view usage = entry.usage;
    bool first = true;
    do {
      std::size_t nl = std::min(usage.find('\n'), usage.size());
      text += usage_line(text.empty() ? "Usage: " : "       ", usage.substr(0, nl),
                         first ? entry.summary : "the same");
      usage.remove_prefix(std::min(nl + 1, usage.size()));
      first = false;
    } while (!usage.empty());
  }
  return text + usage_line("       ", "MODE --help", "the help of a mode") +
         usage_line("       ", "--help", "show this summary (also -h and /?)") +
         usage_line("       ", "--version", "show the version") +
         "\n"
         "orb edits the plain and the ANSI news file (news and newsg, or those ORB.CFG\n"
         "in the folder named by ORB names), each backed up first. A blank line ends\n"
         "typing; then S saves, A aborts, V shows the news as callers see it; Ctrl-C\n"
         "asks to abort. list, show, view, html only read; post, delete need no terminal.\n"
         "\n"
         "Exit status: 0 saved, aborted or done; 1 error; 2 wrong command line;\n"
         "3 ORB.CFG unusable; 4 no such file; 5 board in use; 6 a file refused; 7 no\n"
         "such entry; 8 text refused; 9 news files differ; 128+N ended by signal N.\n";
}

std::string version_text() { return "orb " + std::string(session::kVersion) + "\n"; }

}  // namespace control
