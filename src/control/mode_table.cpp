// The dispatch table: every mode's name, synopsis, help, the reading of its
// words and the function that starts it. The editor and the deletion tool
// start through control::run as they always did; the other modes are files of
// their own under modes/.
#include <algorithm>
#include <map>
#include <set>

#include "control/command_line.h"
#include "control/config.h"
#include "control/read_only_modes.h"
#include "control/startup.h"
#include "platform/error.h"

namespace control {
namespace {

// A mode's words: its options with their values, its flags, the rest in order.
struct Words {
  // Keyed by the option's name with its dashes, e.g. "--file"; holds one value per option, since
  // read_words refuses a second one.
  std::map<std::string, std::string> values;
  // A flag given more than once is stored once here, without complaint.
  std::set<std::string> flags;
  // The words that are not options, in the order given: everything after "--", and also a lone
  // "-".
  std::vector<std::string> rest;
};

// Reads words against the mode's options (those in with_value take the next
// word, or "=value"); "--" ends the options. "" or the problem.
std::string read_words(const std::vector<std::string>& words,
                       const std::set<std::string>& with_value, const std::set<std::string>& flags,
                       Words& out) {
  // Turns false at the first "--"; from then on every word, even one that starts with a dash,
  // lands in rest.
  bool options = true;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (options && word == "--") {
      options = false;
      continue;
    }
    // An option needs a leading dash and at least one more character, so "-" and plain words such
    // as "x" go to rest.
    if (!options || word.size() < 2 || word[0] != '-') {
      out.rest.push_back(word);
      continue;
    }
    // With no '=', eq is npos and substr keeps the whole word as the name; "--file=a" gives the
    // name "--file" and the value "a", and "--file=" gives an empty value.
    std::size_t eq = word.find('=');
    std::string name = word.substr(0, eq);
    // Options with values are matched on the name before '=', but flags are matched on the whole
    // word, so "--cp437=1" is an unknown option.
    if (with_value.count(name) != 0) {
      // The option is the last word and has no "=value", so there is no next word to take.
      if (eq == std::string::npos && i + 1 == words.size()) return name + " needs a value";
      // The next word is taken whatever it looks like: "--title --wait" gives the title "--wait",
      // and ++i keeps it from being read as an option.
      std::string value = eq == std::string::npos ? words[++i] : word.substr(eq + 1);
      // emplace keeps the first value and reports false when the name is already there, so "--wait
      // 5 --wait=6" is refused.
      if (!out.values.emplace(name, value).second) return name + " is given twice";
    } else if (flags.count(word) != 0) {
      out.flags.insert(word);
    } else {
      return "unknown option " + word;
    }
  }
  // The empty string means success; each caller checks for a non-empty result and returns that
  // text as its own.
  return "";
}

// An entry number: 1, 2, ... in digits.
bool entry_number(const std::string& word, long& n) {
  // At most nine digits keeps std::stol, and the later cast to int in run_amend_mode, in range;
  // signs, spaces and an empty word are refused.
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != word.npos)
    return false;
  // Leading zeros are allowed, so "007" gives 7; "0" and "000" fail the check below, although n
  // has already been set to 0.
  n = std::stol(word);
  return n > 0;
}

// Gives the empty string when --file was not given.
std::string file_option(const Words& words) {
  auto file = words.values.find("--file");
  return file == words.values.end() ? "" : file->second;
}

// The program and /D: entries read nothing here; run_program passes command.tail to run instead.
std::string parse_nothing(const std::vector<std::string>&, Command&) { return ""; }

std::string parse_list(const std::vector<std::string>& words, Command& command) {
  Words w;
  // Only --file is known, so any other dashed word fails inside read_words before rest is looked
  // at.
  if (std::string problem = read_words(words, {"--file"}, {}, w); !problem.empty()) return problem;
  if (!w.rest.empty()) return "unexpected word " + w.rest.front();
  command.options = modes::ListOptions{file_option(w)};
  return "";
}

std::string parse_show(const std::vector<std::string>& words, Command& command) {
  Words w;
  if (std::string problem = read_words(words, {"--file"}, {"--cp437"}, w); !problem.empty())
    return problem;
  // Exactly one entry number must remain, and options may come before or after it: "--cp437 3" and
  // "3 --cp437" read alike.
  if (w.rest.empty()) return "show needs the number of an entry";
  if (w.rest.size() > 1) return "unexpected word " + w.rest[1];
  modes::ShowOptions options;
  if (!entry_number(w.rest[0], options.number)) return "not an entry number: " + w.rest[0];
  options.file = file_option(w);
  options.cp437 = w.flags.count("--cp437") != 0;
  command.options = options;
  return "";
}

// --wait SECONDS: a whole number of seconds, up to a day.
std::string wait_option(const Words& words, long& seconds) {
  // An absent --wait leaves seconds as the caller's options already had it.
  auto wait = words.values.find("--wait");
  if (wait == words.values.end()) return "";
  const std::string& value = wait->second;
  // The five-digit limit lets std::stol run without overflow; "86400" passes, while "90000" and
  // "100000" both fail.
  if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != value.npos ||
      std::stol(value) > 86400)
    return "--wait takes a number of seconds up to 86400, not " + value;
  seconds = std::stol(value);
  return "";
}

std::string parse_post(const std::vector<std::string>& words, Command& command) {
  Words w;
  if (std::string problem = read_words(words, {"--title", "--wait"}, {"--cp437"}, w);
      !problem.empty())
    return problem;
  // At most one FILE word; with none, options.file keeps the value PostOptions gives it.
  if (w.rest.size() > 1) return "unexpected word " + w.rest[1];
  modes::PostOptions options;
  if (std::string problem = wait_option(w, options.wait_seconds); !problem.empty()) return problem;
  if (auto title = w.values.find("--title"); title != w.values.end()) options.title = title->second;
  if (!w.rest.empty()) options.file = w.rest[0];
  options.cp437 = w.flags.count("--cp437") != 0;
  command.options = options;
  return "";
}

std::string parse_delete(const std::vector<std::string>& words, Command& command) {
  Words w;
  if (std::string problem = read_words(words, {"--file", "--wait"}, {}, w); !problem.empty())
    return problem;
  // The numbers are checked and stored in the order given; the first bad or repeated one ends
  // parsing, and command is left unchanged.
  if (w.rest.empty()) return "delete needs the numbers of the entries";
  modes::DeleteOptions options;
  if (std::string problem = wait_option(w, options.wait_seconds); !problem.empty()) return problem;
  for (const std::string& word : w.rest) {
    long n = 0;
    if (!entry_number(word, n)) return "not an entry number: " + word;
    // Duplicates are compared as numbers, so "2" and "02" count as the same entry; each word is
    // searched against the ones already stored.
    if (std::find(options.numbers.begin(), options.numbers.end(), n) != options.numbers.end())
      return "entry " + word + " is given twice";
    options.numbers.push_back(n);
  }
  options.file = file_option(w);
  command.options = options;
  return "";
}

std::string parse_amend(const std::vector<std::string>& words, Command& command) {
  Words w;
  // amend declares no options, so any dashed word other than "--" is reported as unknown.
  if (std::string problem = read_words(words, {}, {}, w); !problem.empty()) return problem;
  if (w.rest.size() > 1) return "unexpected word " + w.rest[1];
  // Without a number, options.number keeps AmendOptions' default; a given number must pass
  // entry_number.
  modes::AmendOptions options;
  if (!w.rest.empty() && !entry_number(w.rest[0], options.number))
    return "not an entry number: " + w.rest[0];
  command.options = options;
  return "";
}

std::string parse_view(const std::vector<std::string>& words, Command& command) {
  Words w;
  if (std::string problem = read_words(words, {"--file"}, {}, w); !problem.empty()) return problem;
  if (!w.rest.empty()) return "unexpected word " + w.rest.front();
  command.options = ViewOptions{file_option(w)};
  return "";
}

std::string parse_html(const std::vector<std::string>& words, Command& command) {
  // The one-dash "-o" is read like the others: "-o FILE" or "-o=FILE".
  Words w;
  if (std::string problem = read_words(words, {"--file", "-o"}, {}, w); !problem.empty())
    return problem;
  if (!w.rest.empty()) return "unexpected word " + w.rest.front();
  auto output = w.values.find("-o");
  // A missing -o becomes an empty output name, which is passed unchanged to run_html.
  command.options = HtmlOptions{file_option(w), output == w.values.end() ? "" : output->second};
  return "";
}

// ORB.CFG for a mode without a terminal: read as the editor reads it, its
// problems as the mode's failure.
session::Settings configured_settings(platform::Host& host) {
  // This State exists only to read the file; its settings are returned by value and the rest is
  // dropped.
  session::State state(host);
  try {
    read_config(state);
  } catch (const platform::EndProgram& end) {
    // read_config ends with EndProgram; its status is kept and only the message is replaced, so
    // the mode fails with the same status the editor would.
    throw modes::Failure{end.status, "ORB.CFG: Configuration File Error!"};
  }
  return state.settings;
}

modes::Context context_of(Launch& launch) {
  // The settings are read only when the mode calls this function, and each call reads ORB.CFG
  // again. The lambda keeps the host's address, so the host must outlive the context.
  return modes::Context{launch.host, launch.out, launch.err,
                        [host = &launch.host] { return configured_settings(*host); }};
}

// The tail is passed on as typed; run upper-cases it itself and looks for /D: to choose the
// deletion tool over the editor.
int run_program(Launch& launch, const Command& command) { return run(launch.host, command.tail); }

int run_list(Launch& launch, const Command& command) {
  modes::Context context = context_of(launch);
  // std::get relies on parse_list having stored ListOptions in the variant; the table pairs each
  // parse function with its run function, which keeps the two matched.
  return modes::list(context, std::get<modes::ListOptions>(command.options));
}

int run_show(Launch& launch, const Command& command) {
  modes::Context context = context_of(launch);
  return modes::show(context, std::get<modes::ShowOptions>(command.options));
}

int run_post(Launch& launch, const Command& command) {
  modes::Context context = context_of(launch);
  return modes::post(context, launch.host, std::get<modes::PostOptions>(command.options));
}

int run_delete(Launch& launch, const Command& command) {
  modes::Context context = context_of(launch);
  return modes::delete_entries(context, std::get<modes::DeleteOptions>(command.options));
}

int run_amend_mode(Launch& launch, const Command& command) {
  // The cast stays in range because entry_number accepts at most nine digits.
  return run_amend(launch.host,
                   static_cast<int>(std::get<modes::AmendOptions>(command.options).number));
}

int run_view_mode(Launch& launch, const Command& command) {
  return run_view(launch.host, std::get<ViewOptions>(command.options).file);
}

int run_html_mode(Launch& launch, const Command& command) {
  const auto& options = std::get<HtmlOptions>(command.options);
  try {
    return run_html(launch.host, options.file, options.output);
  } catch (const platform::EndProgram& end) {
    // What the run said on its screen (an unusable ORB.CFG) goes to stderr.
    for (int row = 1; row <= platform::Screen::kRows; ++row) {
      // After the run has ended, each screen row is read back, so what the run showed there
      // reaches standard error one line at a time.
      std::string text = launch.host.screen().row_text(row);
      for (char& c : text)
        if (c == '\0') c = ' ';
      // An all-blank row gives npos, and npos + 1 wraps to 0, so erase empties the row and it is
      // skipped below; "ab  " becomes "ab".
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) launch.err << "orb: " << text << '\n';
    }
    // The EndProgram's own status is returned once the screen text has been written.
    return end.status;
  }
}

// Each help text is the fourth field of its entry in mode_table; the first two entries have an
// empty help.
constexpr const char* kPostHelp =
    "Adds an entry on top of the news files, byte for byte what typing its text\n"
    "in orb and pressing S saves. The text comes from FILE, or from standard\n"
    "input when FILE is absent or -; it is UTF-8, mapped to code page 437 as\n"
    "typed keys are (with --cp437: code page 437 bytes as they are). Each input\n"
    "line is typed in one go: a word passing column 74 is carried to the next\n"
    "line, a Tab goes to the next multiple of 8 columns, empty lines stay and\n"
    "trailing ones go; line ends may be CR LF or LF. The title is T, or empty.\n"
    "It takes the board as orb does: a board in use ends it at once, or with\n"
    "--wait after waiting up to S seconds for it. Needs no terminal; prints\n"
    "nothing on success, one line beginning orb: on standard error otherwise.\n"
    "Example (crontab): 0 6 * * 1 cd /bbs && orb post --title Stats stats.txt\n"
    "\n"
    "Exit status: 0 posted; 1 error; 2 wrong command line; 3 ORB.CFG unusable;\n"
    "4 FILE does not exist; 5 board in use; 6 a file refused; 8 the title or\n"
    "text refused (a control character, a character with no code page 437 form,\n"
    "a title over 50 characters, more than 99 lines after wrapping).\n";

constexpr const char* kDeleteHelp =
    "Deletes the entries numbered N (as orb list numbers them before the\n"
    "deletion) from both edited news files of ORB.CFG, or from NEWS alone with\n"
    "--file. Each file is written anew once, as /D: writes it, under the board\n"
    "lock; a board in use ends it at once, or with --wait after waiting up to\n"
    "S seconds. A number the file does not have, a number given twice, or an entry\n"
    "whose date or title differs between the two files is refused, and nothing\n"
    "is deleted. Needs no terminal; prints nothing on success.\n"
    "\n"
    "Exit status: 0 deleted; 1 error; 2 wrong command line (a number given\n"
    "twice); 3 ORB.CFG unusable; 4 a news file does not exist; 5 board in use;\n"
    "6 a file refused; 7 no entry N; 9 entry N differs between the news files.\n";

constexpr const char* kViewHelp =
    "Pages the news files as callers see them, the ANSI one first: Esc or Q ends.\n"
    "With --file, that news file alone. A news file a session has open shows its\n"
    "backup, and the last row says so. Only reads: no lock, no backup.\n";

constexpr const char* kHtmlHelp =
    "Writes the ANSI news file (or the --file one) as callers see it, as one web\n"
    "page: to FILE with -o, else to standard output. Needs no terminal; only\n"
    "reads the news files.\n";

constexpr const char* kAmendHelp =
    "Puts entry N (1, the top one, by default; numbered as orb list numbers them)\n"
    "back into the editor. It starts as a new entry does (the board taken, each\n"
    "news file copied to its backup); the title field shows the entry's title,\n"
    "and after Enter the command mode its text. S writes it back in its place\n"
    "with its own date; every other byte of the news files stays as it was. A\n"
    "leaves the files exactly as they were. With both news files edited, entry N\n"
    "must be the same entry in both.\n"
    "\n"
    "Exit status: 0 saved or aborted; 1 error; 2 wrong command line; 3 ORB.CFG\n"
    "unusable; 4 a news file does not exist; 5 board in use; 6 a file refused;\n"
    "7 no entry N; 8 it does not fit the editor (over 99 lines, a title over 50\n"
    "characters, a line over 32767 characters, a date that is no month and day);\n"
    "9 entry N differs between the two news files.\n";

constexpr const char* kListHelp =
    "Prints one line per entry of the news file: its number as orb /D: numbers it\n"
    "(1 = the top entry), its date and its title, separated by tabs, in UTF-8.\n"
    "Without --file it lists the plain news file of ORB.CFG, or the ANSI one when\n"
    "only that is edited. While a session has the news files open it reads the\n"
    "backup, and says so on standard error.\n"
    "\n"
    "Exit status: 0 listed; 1 error; 2 wrong command line; 3 ORB.CFG unusable;\n"
    "4 the news file does not exist; 6 it is not a regular file.\n";

constexpr const char* kShowHelp =
    "Prints entry N of the news file: its title line, then its text lines, without\n"
    "the header frame, the two leading blanks and colour sequences. Output is\n"
    "UTF-8, or code page 437 with --cp437. The file is chosen as orb list chooses\n"
    "it. Example: orb show 1 | mail -s news sysop\n"
    "\n"
    "Exit status: 0 shown; 1 error; 2 wrong command line; 3 ORB.CFG unusable;\n"
    "4 the news file does not exist; 6 it is not a regular file; 7 no entry N.\n";

}  // namespace

const std::vector<ModeEntry>& mode_table() {
  // Built once, on the first call; the returned reference stays valid for the rest of the run. The
  // fields are, in order: name, synopsis, one-line summary, help, a flag, parse function and run
  // function. The flag is true only for the entries started through run, run_amend and run_view.
  // The first entry's name is empty, and the synopsis of /D: holds two lines.
  static const std::vector<ModeEntry> table = {
      {"", "", "add an entry to the news files of this folder", "", true, parse_nothing,
       run_program},
      {"/D:", "/D:NEWS\n-d NEWS", "delete entries from the news file NEWS", "", true, parse_nothing,
       run_program},
      {"amend", "amend [N]", "edit entry N (1: the top one) again in its place", kAmendHelp, true,
       parse_amend, run_amend_mode},
      {"list", "list [--file NEWS]", "print the entries of a news file, one a line", kListHelp,
       false, parse_list, run_list},
      {"show", "show N [--file NEWS] [--cp437]", "print entry N of a news file", kShowHelp, false,
       parse_show, run_show},
      {"post", "post [--title T] [--wait S] [--cp437] [FILE]", "add an entry from text", kPostHelp,
       false, parse_post, run_post},
      {"delete", "delete N... [--file NEWS] [--wait S]", "delete entries", kDeleteHelp, false,
       parse_delete, run_delete},
      {"view", "view [--file NEWS]", "page the news as callers see it", kViewHelp, true, parse_view,
       run_view_mode},
      {"html", "html [--file NEWS] [-o FILE]", "write it as one web page", kHtmlHelp, false,
       parse_html, run_html_mode},
  };
  return table;
}

int start(platform::Host& host, const Command& command, std::ostream& out, std::ostream& err) {
  // Launch lives only for this call; the mode's run function gets it by reference, and its result
  // is returned unchanged as the exit status.
  Launch launch{host, out, err};
  return command.mode->run(launch, command);
}

}  // namespace control
