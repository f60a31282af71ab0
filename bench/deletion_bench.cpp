// The deletion tool on a large news file, side by side with the same work done
// by cp, sync and grep:
// - listing (the work copy made and the entries found) against cp of the file
//   and grep -c of the marker lines in the copy;
// - deleting one entry, from the Enter to the next listing (the news file
//   written anew and flushed, the list shown again), against cp of the file
//   and sync of the copy (its fsync);
// - peak memory of each, beside the size of the entry index, and of both on a
//   file that is one line without a line end.
// ORB_BENCH_MB sets the news file's size (default 200, about 100,000 entries),
// ORB_BENCH_LINE_MB the one-line file's (default 500), ORB_BENCH_ROUNDS the
// timed rounds (default 5, after one warm-up round shown but not counted; the
// two sides take turns to go first; medians and best rounds compared). The
// tool runs in child processes, so the peak memory is its own. ORB_BENCH_DIR
// picks the folder (default: the system's temporary folder; it should be on a
// real disk).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_news.h"
#include "bench_support.h"
#include "deletion/entry_deletion.h"
#include "deletion/entry_scan.h"
#include "deletion/rewrite.h"
#include "news/entries.h"
#include "news/header.h"
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "session/banner.h"
#include "session/defaults.h"
#include "session/state.h"

namespace {

namespace fs = std::filesystem;
using bench::body_text;
using bench::Clock;
using bench::cpu_seconds;
using bench::env_number;
using bench::median;
using bench::seconds_since;

constexpr const char* kWorkCopy = "ORB-ID.WRK";

// A plain news file of about bytes bytes: entries of 20 to 34 lines, about 2 KB each.
std::size_t write_news(const fs::path& path, std::size_t bytes) {
  platform::VirtualHost host(path.parent_path().string());
  session::State state(host);
  session::set_global_values(state);
  std::vector<std::string> entries;
  unsigned seed = 1;
  for (int k = 0; k < 64; ++k) {
    platform::Date date{2000, 1 + k % 12, 1 + (k * 7) % 28};
    state.EntryTitle = "Entry number " + std::to_string(k) + " of the bench board";
    std::string entry;
    for (const auto& line : news::plain_header(state, date)) entry += line + "\r\n";
    for (int i = 0; i < 20 + k % 15; ++i) entry += news::plain_body_line(body_text(seed)) + "\r\n";
    entries.push_back(entry);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "Welcome to the bench board's news.\r\n";
  std::size_t written = 0, count = 0;
  for (; written < bytes; ++count) {
    const std::string& entry = entries[count % entries.size()];
    out << entry;
    written += entry.size();
  }
  return count;
}

// One line without a line end: a marker, then words with colour sequences.
void write_one_line(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string piece;
  while (piece.size() < (1 << 20))
    piece += "\x1b[1;3" + std::to_string(piece.size() % 8) + "m word ";
  out << "\xFF\xCD\xCD\xCD\xCD\xB9 one long line ";
  for (std::size_t written = 0; written < bytes; written += piece.size()) out << piece;
}

struct Timing {
  double seconds = 0;
  double cpu = 0;
  long peak_kb = 0;   // the child's peak memory
  long index_kb = 0;  // the entry index's share of it
  long entries = 0;
};

// Runs work in a child process and brings back its timing with the child's peak memory.
Timing in_child(const std::function<Timing()>& work) {
  return bench::in_child<Timing>("the tool", [&] {
    Timing t = work();
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    t.peak_kb = usage.ru_maxrss;
    return t;
  });
}

long index_kb(const news::NewsScan& scan) {
  std::size_t bytes = scan.entries.capacity() * sizeof(news::Entry);
  for (const auto& e : scan.entries)
    if (e.marker_line.capacity() > 15) bytes += e.marker_line.capacity() + 1;
  return static_cast<long>(bytes / 1024);
}

Timing tool_list(const fs::path& dir, const std::string& news_name) {
  return in_child([&] {
    platform::Files files(dir.string());
    news::NewsScan scan;
    double cpu = cpu_seconds(RUSAGE_SELF);
    auto start = Clock::now();
    if (!deletion::copy_and_scan(files, news_name, kWorkCopy, scan)) throw platform::OrbError(61);
    Timing t;
    t.seconds = seconds_since(start);
    t.cpu = cpu_seconds(RUSAGE_SELF) - cpu;
    t.index_kb = index_kb(scan);
    t.entries = static_cast<long>(scan.entries.size());
    return t;
  });
}

// The deletion tool itself deletes the entry in the middle (or the only one):
// timed from the Enter that picks it to the next listing waiting for a key,
// after an untimed first listing.
Timing tool_delete(const fs::path& dir, const std::string& news_name) {
  return in_child([&] {
    news::NewsScan scan;
    {
      platform::Files files(dir.string());
      if (!deletion::copy_and_scan(files, news_name, kWorkCopy, scan)) throw platform::OrbError(61);
    }
    int n = static_cast<int>(scan.entries.size() + 1) / 2;
    platform::VirtualHost host(dir.string());
    session::State state(host);
    Timing t;
    double cpu = 0;
    Clock::time_point start;
    host.type(std::to_string(n));
    host.then([&] {
      ::sync();  // the first work copy's writing is the listing's, not the deletion's
      cpu = cpu_seconds(RUSAGE_SELF);
      start = Clock::now();
    });
    host.type("{Enter}");
    host.then([&] {
      t.seconds = seconds_since(start);
      t.cpu = cpu_seconds(RUSAGE_SELF) - cpu;
    });
    host.type("{Esc}");
    session::set_global_values(state);
    session::unscramble_banner(state);
    if (deletion::entry_deletion(state, news_name) != 0) throw platform::OrbError(61);
    t.index_kb = index_kb(scan);
    t.entries = static_cast<long>(scan.entries.size());
    return t;
  });
}

Timing shell(const fs::path& dir, const std::string& command) {
  double cpu = cpu_seconds(RUSAGE_CHILDREN);
  auto start = Clock::now();
  if (std::system(("cd '" + dir.string() + "' && " + command).c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  Timing t;
  t.seconds = seconds_since(start);
  t.cpu = cpu_seconds(RUSAGE_CHILDREN) - cpu;
  return t;
}

double least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Before each timing: no copies left, nothing waiting to be written, and the
// news file read once, so both sides start from it in memory.
void clear(const fs::path& dir) {
  for (const char* name : {"cp-copy", "cp-list", "count", kWorkCopy}) fs::remove(dir / name);
  ::sync();
  std::ifstream in(dir / "news", std::ios::binary);
  std::vector<char> chunk(1 << 20);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
  }
}

// One round of listing and of deleting, each side by side with its baseline.
struct Round {
  Timing cp_grep, list, cp_sync, del;
};

Round run_round(const fs::path& dir, bool tool_first) {
  // Into a file: grep stops at the first match when its output is /dev/null.
  const std::string grep = "LC_ALL=C grep -c -a -F -f markers cp-list >count";
  Round r{};
  auto baseline_list = [&] {
    clear(dir);
    r.cp_grep = shell(dir, "cp news cp-list && " + grep);
  };
  auto baseline_delete = [&] {
    clear(dir);
    r.cp_sync = shell(dir, "cp news cp-copy && sync cp-copy");
  };
  auto list = [&] {
    clear(dir);
    r.list = tool_list(dir, "news");
  };
  auto remove_one = [&] {
    clear(dir);
    r.del = tool_delete(dir, "news");
  };
  if (tool_first) {
    list(), baseline_list(), remove_one(), baseline_delete();
  } else {
    baseline_list(), list(), baseline_delete(), remove_one();
  }
  return r;
}

}  // namespace

int main() {
  const long mb = env_number("ORB_BENCH_MB", 200);
  const long line_mb = env_number("ORB_BENCH_LINE_MB", 500);
  const long rounds = env_number("ORB_BENCH_ROUNDS", 5);
  const fs::path dir = bench::make_dir("deletion");
  std::size_t entries = write_news(dir / "news", static_cast<std::size_t>(mb) << 20);
  std::ofstream(dir / "markers", std::ios::binary)
      << "\xCD\xCD\xCD\xCD\xB9\n====[\n\xC4\xC4\xC4\xC4\xB4\n";
  ::sync();
  std::printf("deletion_bench: a news file of %ld MB with %zu entries in %s\n", mb, entries,
              dir.c_str());

  std::vector<double> cp_grep, list, cp_sync, del, cp_grep_cpu, list_cpu, cp_sync_cpu, del_cpu;
  Timing list_peak, del_peak;
  for (long round = 0; round <= rounds; ++round) {
    Round r = run_round(dir, round % 2 == 0);
    std::string label = round ? "round " + std::to_string(round) : "warm-up";
    std::printf(
        "%s: list %.3f s (cpu %.3f) vs cp + grep -c %.3f s (cpu %.3f): %.2f; "
        "delete %.3f s (cpu %.3f) vs cp + sync %.3f s (cpu %.3f): %.2f\n",
        label.c_str(), r.list.seconds, r.list.cpu, r.cp_grep.seconds, r.cp_grep.cpu,
        r.list.seconds / r.cp_grep.seconds, r.del.seconds, r.del.cpu, r.cp_sync.seconds,
        r.cp_sync.cpu, r.del.seconds / r.cp_sync.seconds);
    list_peak = r.list;
    del_peak = r.del;
    if (round == 0) continue;
    cp_grep.push_back(r.cp_grep.seconds), cp_grep_cpu.push_back(r.cp_grep.cpu);
    list.push_back(r.list.seconds), list_cpu.push_back(r.list.cpu);
    cp_sync.push_back(r.cp_sync.seconds), cp_sync_cpu.push_back(r.cp_sync.cpu);
    del.push_back(r.del.seconds), del_cpu.push_back(r.del.cpu);
  }
  std::printf(
      "median: list %.3f s (cpu %.3f), cp + grep -c %.3f s (cpu %.3f): ratio %.2f, "
      "cpu %.2f (target <= 1.0)\n",
      median(list), median(list_cpu), median(cp_grep), median(cp_grep_cpu),
      median(list) / median(cp_grep), median(list_cpu) / median(cp_grep_cpu));
  std::printf(
      "median: delete %.3f s (cpu %.3f), cp + sync of the copy %.3f s (cpu %.3f): "
      "ratio %.2f, cpu %.2f (target <= 1.2)\n",
      median(del), median(del_cpu), median(cp_sync), median(cp_sync_cpu),
      median(del) / median(cp_sync), median(del_cpu) / median(cp_sync_cpu));
  // On a machine shared with other work the least disturbed rounds say most.
  std::printf(
      "best rounds: list %.3f s vs cp + grep -c %.3f s: ratio %.2f; delete %.3f s vs "
      "cp + sync %.3f s: ratio %.2f\n",
      least(list), least(cp_grep), least(list) / least(cp_grep), least(del), least(cp_sync),
      least(del) / least(cp_sync));
  std::printf(
      "peak memory: list %.1f MB, delete %.1f MB; of which the index of %ld entries %.1f MB\n",
      list_peak.peak_kb / 1024.0, del_peak.peak_kb / 1024.0, list_peak.entries,
      list_peak.index_kb / 1024.0);

  write_one_line(dir / "oneline", static_cast<std::size_t>(line_mb) << 20);
  clear(dir);
  Timing line_list = tool_list(dir, "oneline");
  clear(dir);
  Timing line_del = tool_delete(dir, "oneline");
  std::printf(
      "one line of %ld MB without a line end: list %.1f MB peak (%.2f s), delete %.1f MB "
      "peak (%.2f s) (target < 32 MB)\n",
      line_mb, line_list.peak_kb / 1024.0, line_list.seconds, line_del.peak_kb / 1024.0,
      line_del.seconds);

  if (!std::getenv("ORB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
