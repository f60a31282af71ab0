// ORB.CFG: located through the ORB variable, read once at start-up into the
// settings and the ANSI header's colours. Six lines: the plain news file, the
// ANSI news file, then the colour pairs of LINE, DATE, TITLE and TEXT.
#include "board/config.h"

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "services/strings.h"

namespace board {
namespace {

// The PC colours 0-7 in ANSI colour order, as the header writes them.
constexpr std::string_view kColorDigits = "04261537";

[[noreturn]] void config_error(Reporter& reporter) {
  reporter.refuse(Refusal{{"Configuration File Error!"}, platform::exit_status::kConfig});
}

// The ORB directory followed by ORB.CFG; either "\" or "/" ends a directory.
std::string config_name(platform::Machine& machine) {
  std::string dir = machine.env("ORB").value_or("");
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '/';
  return dir + "ORB.CFG";
}

bool file_exists(platform::Machine& machine, std::string_view name) {
  return machine.files().can_read(name);
}

// The next line, upper-cased; a file that ends before it is error 62.
std::string next_line(platform::LineReader& reader) {
  std::string line;
  if (!reader.next(line))
    throw platform::OrbError(platform::error_number::kInputPastEnd,
                             "ORB.CFG: input past end of file");
  services::UPCASE(line);
  return line;
}

// The fields of line 1 or line 2.
struct NewsFileLine {
  int& edit;
  std::string& name;
  std::string& backup;
  int& preamble;
  std::string& preamble_name;
};

// "1,NAME,0" or "1,NAME,1,PREAMBLE" or "0". Position 2 and the character after
// the flag are separators that are not examined.
void read_news_line(platform::Machine& machine, Reporter& reporter, const std::string& line,
                    NewsFileLine fields) {
  if (!line.empty() && line[0] == '0') {
    fields.edit = 0;
    return;
  }
  if (line.empty() || line[0] != '1') config_error(reporter);
  fields.edit = 1;
  std::size_t comma = line.find(',', 2);
  if (comma == std::string::npos) config_error(reporter);
  fields.name = line.substr(2, comma - 2);
  fields.backup = backup_name(fields.name);
  std::size_t flag = comma + 1;
  char flag_char = flag < line.size() ? line[flag] : '\0';
  if (flag_char == '0') {
    fields.preamble = 0;
  } else if (flag_char == '1') {
    std::size_t start = std::min(flag + 2, line.size());
    std::size_t end = line.find(',', start);
    fields.preamble_name =
        line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A preamble file that is not there is dropped without a word.
    fields.preamble = file_exists(machine, fields.preamble_name) ? 1 : 0;
  } else {
    config_error(reporter);
  }
}

// "F,B": two PC colour digits 0-7; anything after position 3 is ignored.
session::ColourPair read_colour_line(Reporter& reporter, const std::string& line) {
  std::string_view digits = kColorDigits;
  if (line.size() < 3 || line[1] != ',') config_error(reporter);
  if (digits.find(line[0]) == std::string_view::npos ||
      digits.find(line[2]) == std::string_view::npos)
    config_error(reporter);
  return session::ColourPair{line[0] - '0', line[2] - '0'};
}

bool same_name(std::string_view a, std::string_view b) {
  std::string x(a), y(b);
  services::UPCASE(x);
  services::UPCASE(y);
  return x == y;
}

// Two edited news files must never share one backup, nor may a backup be a news
// file: the second copy would overwrite the only safe copy of the first. A
// clashing backup takes the news file's whole name followed by ".bak" instead.
void keep_backups_apart(session::Settings& s) {
  std::vector<std::string> taken;
  if (s.EditPlain) taken.push_back(s.PlainName);
  if (s.EditGraphics) taken.push_back(s.GraphicsName);
  auto settle = [&taken](int edit, const std::string& name, std::string& backup) {
    if (!edit) return;
    auto clashes = [&] {
      return std::any_of(taken.begin(), taken.end(),
                         [&](const std::string& t) { return same_name(t, backup); });
    };
    if (clashes()) backup = name + ".bak";
    while (clashes()) backup += ".bak";
    taken.push_back(backup);
  };
  settle(s.EditPlain, s.PlainName, s.PlainBackup);
  settle(s.EditGraphics, s.GraphicsName, s.GraphicsBackup);
}

}  // namespace

Config read_config(platform::Machine& machine, Reporter& reporter) {
  Config config;
  std::string name = config_name(machine);
  if (!file_exists(machine, name)) return config;
  platform::LineReader reader = machine.files().open_read(name);
  session::Settings& s = config.settings;

  std::string line = next_line(reader);
  read_news_line(machine, reporter, line,
                 {s.EditPlain, s.PlainName, s.PlainBackup, s.PlainPreamble, s.PlainPreambleName});
  if (s.EditPlain == 1 && line.find("NOUPPER") != std::string::npos) s.NoUpper = 1;

  line = next_line(reader);
  read_news_line(machine, reporter, line,
                 {s.EditGraphics, s.GraphicsName, s.GraphicsBackup, s.GraphicsPreamble,
                  s.GraphicsPreambleName});

  std::array<session::ColourPair, 4> colours{};
  for (int item : {session::kLine, session::kDate, session::kTitle, session::kText})
    colours[static_cast<std::size_t>(item)] = read_colour_line(reporter, next_line(reader));
  config.colours = colours;
  keep_backups_apart(s);
  return config;
}

std::string backup_name(std::string_view name) {
  // Only the last component of a path counts: "..\NEWS" must not give ".bak".
  std::size_t file_start = name.find_last_of("\\/");
  file_start = file_start == std::string_view::npos ? 0 : file_start + 1;
  std::size_t dot = name.find('.', file_start);
  if (dot == std::string_view::npos) return std::string(name) + ".bak";
  return std::string(name.substr(0, dot + 1)) + "bak";
}

}  // namespace board
