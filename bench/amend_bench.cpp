// Amending the first and the last entry of large news files, from S to the
// end, side by side with cp of the same two files followed by sync. The news
// files (plain and ANSI) hold the same entries, the plain one ORB_BENCH_MB
// megabytes (default 200) and the ANSI one more. ORB_BENCH_ROUNDS rounds
// (default 3) are timed for each entry after one warm-up round that is shown
// but not counted, the two taking turns to go first, and the medians compared.
// The amend runs in a child process so the peak memory reported is its own
// (reading entry N included), beside the same amend on news files of 1 MB:
// flat when the two are alike. ORB_BENCH_DIR picks the folder.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_news.h"
#include "bench_support.h"
#include "board/report.h"
#include "board/transaction.h"
#include "control/startup.h"
#include "modes/amend.h"
#include "news/entries.h"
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
using bench::make_entries;
using bench::median;
using bench::seconds_since;

struct Timing {
  double seconds = 0;
  double cpu = 0;
  long peak_kb = 0;  // the amend's child: its peak memory
};

// news.bak and newsg.bak in dir holding the same entries, as many as make the
// plain one mb megabytes (the ANSI one is larger); the entries' count.
int make_backups(const fs::path& dir, long mb) {
  platform::VirtualHost host(dir.string());
  session::State state(host);
  session::set_global_values(state);
  Entries entries = make_entries(state);
  std::ofstream plain(dir / "news.bak", std::ios::binary),
      ansi(dir / "newsg.bak", std::ios::binary);
  plain << "Welcome to the bench board's news.\r\n";
  ansi << "Welcome to the bench board's news.\r\n";
  const std::size_t bytes = static_cast<std::size_t>(mb) << 20;
  int count = 0;
  for (std::size_t written = 0; written < bytes; ++count) {
    const std::size_t k = static_cast<std::size_t>(count) % entries.plain.size();
    plain << entries.plain[k];
    ansi << entries.ansi[k];
    written += entries.plain[k].size();
  }
  ansi << "\x1b[0m\r\n";
  return count;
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
  return {seconds_since(start), cpu_seconds(RUSAGE_CHILDREN) - cpu_start, 0};
}

// In the child: entry n read as amend reads it before the backups are made
// (here from the backups, which hold the same bytes) and one line of it
// changed, the news files emptied as the opening leaves them for an amend (no
// preambles); then command S is timed, to the files closed on the disk.
Timing run_amend(const fs::path& dir, int n) {
  platform::VirtualHost host(dir.string());
  session::State state(host);
  session::set_global_values(state);
  board::ScreenReporter reporter(state);
  session::Settings kept = state.settings;
  state.settings.PlainName = kept.PlainBackup;
  state.settings.GraphicsName = kept.GraphicsBackup;
  news::EntrySpot spot;
  try {
    spot = modes::take_entry_to_amend(state, reporter, n);
  } catch (const platform::EndProgram&) {
    // Refused: what it said is on the screen's row 3.
    throw std::runtime_error(host.screen().row_text(3) + host.screen().row_text(4));
  }
  state.settings = kept;
  state.EntryText[1] = "A mended line of the amended entry.";
  board::Transaction txn(host, reporter, state.settings);
  txn.outputs().ansi.emplace(host.files().open_write(state.settings.GraphicsName));
  txn.outputs().plain.emplace(host.files().open_write(state.settings.PlainName));
  double cpu_start = cpu_seconds(RUSAGE_SELF);
  auto start = Clock::now();
  try {
    control::end_session(state, txn, editor::SessionEnd::save, spot);
  } catch (const platform::EndProgram&) {
  }
  Timing timing{seconds_since(start), cpu_seconds(RUSAGE_SELF) - cpu_start, 0};
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  timing.peak_kb = usage.ru_maxrss;
  return timing;
}

// The amend in a child process; the news files it wrote checked for size.
Timing time_amend(const fs::path& dir, int n) {
  fs::remove(dir / "news");
  fs::remove(dir / "newsg");
  ::sync();
  Timing timing = bench::in_child<Timing>("the amend", [&] { return run_amend(dir, n); });
  // Only entry n changed: each file within a few KB of its backup.
  for (const char* name : {"news", "newsg"}) {
    auto was = static_cast<long long>(fs::file_size(dir / (std::string(name) + ".bak")));
    auto now = static_cast<long long>(fs::file_size(dir / name));
    if (std::llabs(now - was) >= 4096) {
      std::fprintf(stderr, "the amend's child failed\n");
      std::exit(1);
    }
  }
  return timing;
}

// Rounds of cp + sync and of the amend of entry n, taking turns to go first.
void compare(const fs::path& dir, int n, long rounds, long small_kb) {
  std::vector<double> cp_times, amend_times, cp_cpu, amend_cpu;
  long peak_kb = 0;
  for (long round = 0; round <= rounds; ++round) {
    Timing cp, amend;
    if (round % 2) {
      cp = time_cp(dir);
      amend = time_amend(dir, n);
    } else {
      amend = time_amend(dir, n);
      cp = time_cp(dir);
    }
    std::string label = round ? "round " + std::to_string(round) : "warm-up";
    std::printf(
        "entry %d, %s: cp + sync %.3f s (cpu %.3f s), amend %.3f s (cpu %.3f s), "
        "ratio %.2f\n",
        n, label.c_str(), cp.seconds, cp.cpu, amend.seconds, amend.cpu, amend.seconds / cp.seconds);
    peak_kb = std::max(peak_kb, amend.peak_kb);
    if (round == 0) continue;
    cp_times.push_back(cp.seconds);
    amend_times.push_back(amend.seconds);
    cp_cpu.push_back(cp.cpu);
    amend_cpu.push_back(amend.cpu);
  }
  double cp = median(cp_times), amend = median(amend_times);
  std::printf("entry %d median: cp + sync %.3f s (cpu %.3f s), amend %.3f s (cpu %.3f s)\n", n, cp,
              median(cp_cpu), amend, median(amend_cpu));
  std::printf("entry %d ratio amend / (cp + sync): %.2f (target <= 1.3)\n", n, amend / cp);
  std::printf("entry %d peak memory of the amend: %.1f MB (on 1 MB files: %.1f MB)\n", n,
              peak_kb / 1024.0, small_kb / 1024.0);
}

}  // namespace

int main() {
  const long mb = bench::env_number("ORB_BENCH_MB", 200);
  const long rounds = bench::env_number("ORB_BENCH_ROUNDS", 3);
  const fs::path dir = bench::make_dir("amend"), small = dir / "small";
  fs::create_directory(small);
  const int last = make_backups(dir, mb), small_last = make_backups(small, 1);
  ::sync();
  std::printf("amend_bench: news files of %.0f and %.0f MB (plain and ANSI), %d entries, in %s\n",
              static_cast<double>(fs::file_size(dir / "news.bak")) / (1 << 20),
              static_cast<double>(fs::file_size(dir / "newsg.bak")) / (1 << 20), last, dir.c_str());
  compare(dir, 1, rounds, time_amend(small, 1).peak_kb);
  compare(dir, last, rounds, time_amend(small, small_last).peak_kb);
  if (!std::getenv("ORB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
