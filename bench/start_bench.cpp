// The start of a session up to the title prompt (configuration, board lock,
// backups of both news files), side by side with cp of the same two files and
// sync. Both news files are ORB_BENCH_MB megabytes each (default 20);
// ORB_BENCH_ROUNDS rounds (default 5) after one warm-up round, the two taking
// turns to go first, medians compared. ORB_BENCH_DIR picks the folder.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/startup.h"
#include "platform/error.h"
#include "platform/virtual_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long env_number(const char* name, long fallback) {
  const char* value = std::getenv(name);
  long n = value ? std::atol(value) : 0;
  return n > 0 ? n : fallback;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void write_news(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string entry =
      "\xff"
      "header of an old entry\r\n";
  for (int i = 0; i < 8; ++i)
    entry += "  a line of old news text, as long as lines of old news are\r\n";
  for (std::size_t written = 0; written < bytes; written += entry.size()) out << entry;
}

// Removes what a start leaves, so that every round starts alike.
void clean(const fs::path& dir) {
  for (const char* name : {"news.bak", "newsg.bak", "cp-news", "cp-newsg", "ORB-ID.LCK"})
    fs::remove(dir / name);
  ::sync();
}

double time_cp(const fs::path& dir) {
  clean(dir);
  std::string command = "cd '" + dir.string() + "' && cp news cp-news && cp newsg cp-newsg && sync";
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::exit(1);
  return seconds_since(start);
}

// From the program's start to the title prompt's first wait for a key.
double time_start(const fs::path& dir) {
  clean(dir);
  platform::VirtualHost host(dir.string());
  auto start = Clock::now();
  try {
    control::run(host, "");
  } catch (const platform::ScriptExhausted&) {
  }
  double seconds = seconds_since(start);
  if (host.screen().row_text(5).rfind("Title:", 0) != 0) {
    std::fprintf(stderr, "start_bench: no title prompt\n");
    std::exit(1);
  }
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const long mb = env_number("ORB_BENCH_MB", 20);
  const long rounds = env_number("ORB_BENCH_ROUNDS", 5);
  std::string base = std::getenv("ORB_BENCH_DIR") ? std::getenv("ORB_BENCH_DIR")
                                                  : fs::temp_directory_path().string();
  std::string pattern = (fs::path(base) / "orb-start-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path dir = pattern;
  write_news(dir / "news", static_cast<std::size_t>(mb) << 20);
  write_news(dir / "newsg", static_cast<std::size_t>(mb) << 20);
  std::printf("start_bench: news files of %ld MB each in %s\n", mb, dir.c_str());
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
    std::printf("%s: cp + sync %.3f s, start to the title prompt %.3f s, ratio %.2f\n",
                round ? ("round " + std::to_string(round)).c_str() : "warm-up", cp, start,
                start / cp);
    if (round == 0) continue;
    cps.push_back(cp);
    starts.push_back(start);
  }
  std::printf(
      "ratio start to the title prompt / (cp + sync): %.2f (median %.3f s against %.3f s)\n",
      median(starts) / median(cps), median(starts), median(cps));
  fs::remove_all(dir);
  return 0;
}
