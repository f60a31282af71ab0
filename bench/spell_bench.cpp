// K on a full entry of 99 lines up to its first unknown word shown, side by
// side with `hunspell -l` on the same text. The one unknown word stands at
// the end of line 99, so both check every word; both load Debian's en_US
// dictionary, which is most of the time either takes. orb's side runs in
// this process through the virtual host, as K runs inside orb (dictionary
// load, the board's word list, every word, the suggestions for the unknown
// word, the screen drawn); hunspell's side is the command, started afresh
// each round. ORB_BENCH_ROUNDS rounds (default 7) after a warm-up round,
// the two taking turns to go first; medians and best rounds compared.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/spell_command.h"
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "services/text_output.h"
#include "session/state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::env_number;
using bench::median;
using bench::seconds_since;

const char* const kWords[] = {"the",   "board",   "will",   "open",    "new",    "file",
                              "areas", "for",     "all",    "callers", "this",   "week",
                              "and",   "message", "base",   "gets",    "a",      "fresh",
                              "start", "on",      "Friday", "evening", "please", "read",
                              "rules", "before",  "you",    "upload",  "games",  "music"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];
const std::string kUnknown = "recieve";

// 99 lines of up to 73 characters of known words; the last ends with the unknown one.
std::vector<std::string> entry_lines() {
  std::vector<std::string> lines;
  unsigned seed = 7;
  for (int n = 1; n <= session::kMaxLines; ++n) {
    std::string line;
    const std::size_t room = n == session::kMaxLines ? 73 - kUnknown.size() - 1 : 73;
    for (;;) {
      seed = seed * 1103515245u + 12345u;
      std::string word = kWords[(seed >> 16) % kWordCount];
      if (line.size() + word.size() + 1 > room) break;
      line += (line.empty() ? "" : " ") + word;
    }
    if (n == session::kMaxLines) line += " " + kUnknown;
    lines.push_back(line);
  }
  return lines;
}

// K in a session of its own, until it waits for the choice on the first unknown word.
double time_orb(const fs::path& dir, const std::vector<std::string>& lines) {
  platform::VirtualHost host(dir.string());
  host.dictionaries = platform::spelling::system_dictionary_folders();
  host.environment["ORB_DICT"] = "en_US";
  session::State state(host);
  for (int i = 0; i < 16; ++i) state.ColorMap[i] = i;
  state.mode = session::EditorMode::command;
  services::set_text_area(state.io, 3, 24);
  state.EntryTitle = "Board news";
  for (std::size_t i = 0; i < lines.size(); ++i) state.EntryText[i + 1] = lines[i];
  state.UsedLines = static_cast<int>(lines.size());
  auto start = Clock::now();
  try {
    editor::spell_command(state);
  } catch (const platform::ScriptExhausted&) {
    double seconds = seconds_since(start);
    if (host.screen().row_text(2).find("1 receive") == std::string::npos) {
      std::fprintf(stderr, "spell_bench: K did not stop at %s\n", kUnknown.c_str());
      std::exit(1);
    }
    return seconds;
  }
  std::fprintf(stderr, "spell_bench: K found no unknown word (is hunspell-en-us installed?)\n");
  std::exit(1);
}

// hunspell -d en_US -l on the text file, its output into the file named by out.
double time_hunspell(const fs::path& text, const fs::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, text.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* argv[] = {const_cast<char*>("hunspell"), const_cast<char*>("-d"),
                  const_cast<char*>("en_US"), const_cast<char*>("-l"), nullptr};
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "hunspell", &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "spell_bench: hunspell (the command) is not installed: make setup-test\n");
    std::exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  double seconds = seconds_since(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  return seconds;
}

// orb's share of the time: the dictionary loaded, and the suggestions for the unknown word.
void time_parts(std::vector<double>& load, std::vector<double>& suggest) {
  platform::VirtualHost host(fs::temp_directory_path().string());
  host.dictionaries = platform::spelling::system_dictionary_folders();
  host.environment["ORB_DICT"] = "en_US";
  auto start = Clock::now();
  auto dictionary = host.open_dictionary();
  load.push_back(seconds_since(start));
  start = Clock::now();
  dictionary->suggest(kUnknown);
  suggest.push_back(seconds_since(start));
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main() {
  const long rounds = env_number("ORB_BENCH_ROUNDS", 7);
  const fs::path dir =
      fs::temp_directory_path() / ("orb-spell-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<std::string> lines = entry_lines();
  {
    std::ofstream text(dir / "entry.txt");
    text << "Board news\n";
    for (const std::string& line : lines) text << line << '\n';
  }
  std::printf("spell_bench: K on 99 lines (%zu words to check) vs hunspell -d en_US -l\n", [&] {
    std::size_t n = 0;
    for (const auto& l : lines) n += std::count(l.begin(), l.end(), ' ') + 1;
    return n;
  }());
  std::vector<double> orb, hun, load, suggest;
  for (long round = 0; round <= rounds; ++round) {
    double o = 0, h = 0;
    if (round % 2 == 0) {
      o = time_orb(dir, lines), h = time_hunspell(dir / "entry.txt", dir / "unknown.txt");
    } else {
      h = time_hunspell(dir / "entry.txt", dir / "unknown.txt"), o = time_orb(dir, lines);
    }
    if (read_file(dir / "unknown.txt") != kUnknown + "\n") {
      std::fprintf(stderr, "spell_bench: hunspell -l found other unknown words\n");
      return 1;
    }
    std::printf("%s: K %.1f ms, hunspell -l %.1f ms: ratio %.2f\n",
                round ? ("round " + std::to_string(round)).c_str() : "warm-up", o * 1e3, h * 1e3,
                o / h);
    if (round == 0) continue;
    orb.push_back(o), hun.push_back(h);
    time_parts(load, suggest);
  }
  std::printf("median: K %.1f ms, hunspell -l %.1f ms: ratio %.2f (target <= 2)\n",
              median(orb) * 1e3, median(hun) * 1e3, median(orb) / median(hun));
  std::printf(
      "best rounds: K %.1f ms, hunspell -l %.1f ms: ratio %.2f\n",
      *std::min_element(orb.begin(), orb.end()) * 1e3,
      *std::min_element(hun.begin(), hun.end()) * 1e3,
      *std::min_element(orb.begin(), orb.end()) / *std::min_element(hun.begin(), hun.end()));
  std::printf("of K's time: the dictionary loaded %.1f ms, the suggestions for %s %.1f ms\n",
              median(load) * 1e3, kUnknown.c_str(), median(suggest) * 1e3);
  fs::remove_all(dir);
  return 0;
}
