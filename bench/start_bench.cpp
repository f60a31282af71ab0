// The start of a session up to the title prompt: the real orb in a
// pseudo-terminal of 80x25, from its start until the title prompt has been
// drawn (ORB.CFG, the board lock, the backups of both news files), side by
// side with cp of the same two files without sync (the backups' flush to the
// disk runs while the title is typed). On an empty board (both news files
// empty) and with two news files of ORB_BENCH_MB megabytes each (default
// 200). ORB_BENCH_ROUNDS rounds (default 5) after one warm-up round, the two
// taking turns to go first, medians compared. ORB_BENCH_DIR picks the folder.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

void write_news(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string entry =
      "\xff"
      "header of an old entry\r\n";
  for (int i = 0; i < 8; ++i)
    entry += "  a line of old news text, as long as lines of old news are\r\n";
  for (std::size_t written = 0; written < bytes; written += entry.size()) out << entry;
}

// Removes what a start leaves and lets the disk catch up, so that every
// round starts alike.
void clean(const fs::path& dir) {
  for (const char* name : {"news.bak", "newsg.bak", "cp-news", "cp-newsg", "ORB-ID.LCK"})
    fs::remove(dir / name);
  ::sync();
}

double time_cp(const fs::path& dir) {
  clean(dir);
  std::string command = "cd '" + dir.string() + "' && cp news cp-news && cp newsg cp-newsg";
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::exit(1);
  return bench::seconds_since(start);
}

// From the program's start until the title prompt is on the terminal; then
// the program is ended (a terminate signal) and waited for.
double time_start(const fs::path& dir) {
  clean(dir);
  int master = -1;
  auto start = Clock::now();
  pid_t pid = bench::start_orb(master, dir.string());
  if (pid < 0) {
    std::fprintf(stderr, "start_bench: no pseudo-terminal\n");
    std::exit(1);
  }
  bool shown = bench::read_until(master, "Title:", 120000);
  double seconds = bench::seconds_since(start);
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) bench::read_until_quiet(master, 50, 1000);
  ::close(master);
  if (!shown) {
    std::fprintf(stderr, "start_bench: no title prompt\n");
    std::exit(1);
  }
  return seconds;
}

// Rounds of both sides on one board; prints each round and the medians.
void compare(const fs::path& dir, const char* board, long rounds) {
  std::vector<double> cps, starts;
  for (long round = 0; round <= rounds; ++round) {
    double cp = 0, start = 0;
    if (round % 2) {
      cp = time_cp(dir);
      start = time_start(dir);
    } else {
      start = time_start(dir);
      cp = time_cp(dir);
    }
    std::printf("%s, %s: cp %.4f s, start to the title prompt %.4f s, ratio %.2f\n", board,
                round ? ("round " + std::to_string(round)).c_str() : "warm-up", cp, start,
                start / cp);
    if (round == 0) continue;
    cps.push_back(cp);
    starts.push_back(start);
  }
  std::printf("%s: ratio start to the title prompt / cp: %.2f (median %.4f s against %.4f s)\n",
              board, bench::median(starts) / bench::median(cps), bench::median(starts),
              bench::median(cps));
}

}  // namespace

int main() {
  const long mb = bench::env_number("ORB_BENCH_MB", 200);
  const long rounds = bench::env_number("ORB_BENCH_ROUNDS", 5);
  const fs::path dir = bench::make_dir("start");
  write_news(dir / "news", 0);
  write_news(dir / "newsg", 0);
  std::printf("start_bench: in %s\n", dir.c_str());
  compare(dir, "empty board", rounds);
  write_news(dir / "news", static_cast<std::size_t>(mb) << 20);
  write_news(dir / "newsg", static_cast<std::size_t>(mb) << 20);
  compare(dir, (std::to_string(mb) + " MB news files").c_str(), rounds);
  double load[3] = {0, 0, 0};
  if (::getloadavg(load, 3) == 3)
    std::printf("start_bench: load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
  fs::remove_all(dir);
  return 0;
}
