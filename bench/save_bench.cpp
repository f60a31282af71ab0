// Saving an entry into large news files, side by side with cp of the same two
// files followed by sync. Both news files (plain and ANSI) and their backups are
// ORB_BENCH_MB megabytes each (default 200); ORB_BENCH_ROUNDS rounds (default 5)
// are timed after one warm-up round that is shown but not counted, the two
// taking turns to go first, and the medians compared. The save runs in a child process so the
// peak memory reported is the save's own. ORB_BENCH_DIR picks the folder
// (default: the system's temporary folder; it should be on a real disk).
#include <sys/resource.h>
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

#include "bench_news.h"
#include "bench_support.h"
#include "control/startup.h"
#include "news/header.h"
#include "news/save.h"
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "session/defaults.h"
#include "session/state.h"

namespace {

namespace fs = std::filesystem;
using bench::body_text;
using bench::Clock;
using bench::cpu_seconds;
using bench::Entries;
using bench::env_number;
using bench::make_entries;
using bench::median;
using bench::seconds_since;

struct Timing {
  double seconds = 0;
  double cpu = 0;
};

void write_backup(const fs::path& path, const std::vector<std::string>& entries, std::size_t bytes,
                  const std::string& closing) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "Welcome to the bench board's news.\r\n";
  std::size_t written = 0;
  for (std::size_t k = 0; written < bytes; ++k) {
    const std::string& entry = entries[k % entries.size()];
    out << entry;
    written += entry.size();
  }
  out << closing;
}

Timing time_cp(const fs::path& dir) {
  fs::remove(dir / "cp-news");
  fs::remove(dir / "cp-newsg");
  ::sync();
  std::string command =
      "cd '" + dir.string() + "' && cp news.bak cp-news && cp newsg.bak cp-newsg && sync";
  double cpu_start = cpu_seconds(RUSAGE_CHILDREN);
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "cp failed\n");
    std::exit(1);
  }
  return {seconds_since(start), cpu_seconds(RUSAGE_CHILDREN) - cpu_start};
}

struct SaveResult {
  double seconds = 0;
  double cpu = 0;
  long rss_before_kb = 0;  // the child's peak before the save
  long rss_peak_kb = 0;    // and after it
};

// In the child: the state as the opening phase leaves it, then command S.
SaveResult run_save(const fs::path& dir) {
  platform::VirtualHost host(dir.string());
  session::State state(host);
  session::set_global_values(state);
  state.EntryTitle = "Benchmark entry";
  state.UsedLines = 4;
  for (int i = 1; i <= 4; ++i)
    state.EntryText[i] = "A line of the new entry, number " + std::to_string(i) + ".";
  board::ScreenReporter reporter(state);
  board::Transaction txn(host, reporter, state.settings);
  txn.outputs().ansi.emplace(host.files().open_write(state.settings.GraphicsName));
  txn.outputs().plain.emplace(host.files().open_write(state.settings.PlainName));
  SaveResult result;
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  result.rss_before_kb = usage.ru_maxrss;
  double cpu_start = cpu_seconds(RUSAGE_SELF);
  auto start = Clock::now();
  try {
    control::end_session(state, txn, editor::SessionEnd::save);
  } catch (const platform::EndProgram&) {
  }
  result.seconds = seconds_since(start);
  result.cpu = cpu_seconds(RUSAGE_SELF) - cpu_start;
  ::getrusage(RUSAGE_SELF, &usage);
  result.rss_peak_kb = usage.ru_maxrss;
  return result;
}

SaveResult time_save(const fs::path& dir) {
  fs::remove(dir / "news");
  fs::remove(dir / "newsg");
  ::sync();
  return bench::in_child<SaveResult>("the save", [&] { return run_save(dir); });
}

}  // namespace

int main() {
  const long mb = env_number("ORB_BENCH_MB", 200);
  const long rounds = env_number("ORB_BENCH_ROUNDS", 5);
  const fs::path dir = bench::make_dir("save");

  {
    platform::VirtualHost host(dir.string());
    session::State state(host);
    session::set_global_values(state);
    Entries entries = make_entries(state);
    const std::size_t bytes = static_cast<std::size_t>(mb) << 20;
    write_backup(dir / "news.bak", entries.plain, bytes, "");
    write_backup(dir / "newsg.bak", entries.ansi, bytes, "\x1b[0m\r\n");
  }
  ::sync();
  std::printf("save_bench: news files of %ld MB each (plain and ANSI) in %s\n", mb, dir.c_str());

  std::vector<double> cp_times, save_times, cp_cpu, save_cpu;
  long peak_kb = 0, before_kb = 0;
  for (long round = 0; round <= rounds; ++round) {
    Timing cp;
    SaveResult save;
    if (round % 2) {
      cp = time_cp(dir);
      save = time_save(dir);
    } else {
      save = time_save(dir);
      cp = time_cp(dir);
    }
    std::string label = round ? "round " + std::to_string(round) : "warm-up";
    std::printf("%s: cp + sync %.3f s (cpu %.3f s), save %.3f s (cpu %.3f s), ratio %.2f\n",
                label.c_str(), cp.seconds, cp.cpu, save.seconds, save.cpu,
                save.seconds / cp.seconds);
    peak_kb = std::max(peak_kb, save.rss_peak_kb);
    before_kb = std::max(before_kb, save.rss_before_kb);
    if (round == 0) continue;
    cp_times.push_back(cp.seconds);
    save_times.push_back(save.seconds);
    cp_cpu.push_back(cp.cpu);
    save_cpu.push_back(save.cpu);
  }
  double cp = median(cp_times), save = median(save_times);
  std::printf("median: cp + sync %.3f s (cpu %.3f s), save %.3f s (cpu %.3f s)\n", cp,
              median(cp_cpu), save, median(save_cpu));
  std::printf("ratio save / (cp + sync): %.2f (target <= 2, aim 1.2)\n", save / cp);
  std::printf("peak memory of the save process: %.1f MB (%.1f MB before the save began)\n",
              peak_kb / 1024.0, before_kb / 1024.0);
  std::printf("sizes: news %.1f MB, newsg %.1f MB\n", fs::file_size(dir / "news") / 1048576.0,
              fs::file_size(dir / "newsg") / 1048576.0);

  if (!std::getenv("ORB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
