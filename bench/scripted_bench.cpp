// The modes without a terminal on large news files, side by side with the
// same work done by cp, sync and grep:
// - orb post into two news files of ORB_BENCH_MB megabytes each (default 200)
//   against cp of both files and sync (goal: at most 2.4 times);
// - orb list of one such file against cp of it and grep -c of its marker
//   lines in the copy (goal: at most 1.0 times);
// - orb delete of one entry of it against cp of it and sync (goal: at most
//   1.2 times);
// - the peak memory of each beside the same run on files of 1 MB: flat in the
//   files' size, the entry index of list and delete aside.
// The program runs as a child process, so its peak memory is its own (the
// child's getrusage). ORB_BENCH_ROUNDS timed rounds (default 5) follow one
// warm-up round shown but not counted; the two sides take turns to go first,
// and their medians are compared. ORB_BENCH_DIR picks the folder (see
// bench_support.h).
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

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

// One old entry as the save lays it out: the three header lines (the middle
// one is the marker line), then text lines; about 2 KB.
std::string old_entry(long k, bool ansi) {
  const std::string mark = "\xFF";
  const std::string text = ansi ? "\x1b[1;36;40m " : "  ";
  std::string entry = mark + "    \xC9\xCD\xCD\xCD\xCD\xBB\r\n" + mark +
                      "\xCD\xCD\xCD\xCD\xB9 December 11:  Old entry " + std::to_string(k) +
                      " \xCC\xCD\xCD\xCD\xCD\r\n" + mark + "    \xC8\xCD\xCD\xCD\xCD\xBC\r\n";
  for (int i = 0; i < 26; ++i)
    entry += text + "The board's old news, line " + std::to_string(i) +
             ": callers, files and the weekend's outage.\r\n";
  return entry;
}

// A news file of about mb megabytes; the ANSI one closed with its reset line.
void write_news(const fs::path& path, long mb, bool ansi) {
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  long k = 0;
  for (long written = 0; written < (mb << 20);) {
    chunk += old_entry(++k, ansi);
    if (chunk.size() >= (1u << 20)) {
      written += static_cast<long>(chunk.size());
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk;
  if (ansi) out << "\x1b[0m\r\n";
}

struct Ran {
  double seconds = 0;
  long peak_kb = 0;
};

// Runs argv in dir, standard input from in (or /dev/null) and standard output
// to /dev/null; its time and the child's peak memory.
Ran run(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& in = {}) {
  std::fflush(stdout);  // the child must not print what is buffered again
  auto start = Clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    if (!std::freopen(in.empty() ? "/dev/null" : in.c_str(), "rb", stdin)) _exit(127);
    if (!std::freopen("/dev/null", "wb", stdout)) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s failed\n", argv[0].c_str(), argv.size() > 1 ? argv[1].c_str() : "");
    std::exit(1);
  }
  return Ran{bench::seconds_since(start), usage.ru_maxrss};
}

// One comparison: orb's command against the baseline, rounds after a warm-up,
// taking turns to go first. Prints the rounds and the ratio of the medians.
struct Side {
  std::vector<std::string> argv;
  fs::path in;
};
double compare(const char* what, const Side& orb, const Side& base, const fs::path& dir,
               long rounds, long& peak_kb) {
  std::vector<double> orb_s, base_s;
  for (long round = 0; round <= rounds; ++round) {
    Ran o, b;
    if (round % 2 == 0) {
      o = run(orb.argv, dir, orb.in);
      b = run(base.argv, dir, base.in);
    } else {
      b = run(base.argv, dir, base.in);
      o = run(orb.argv, dir, orb.in);
    }
    peak_kb = std::max(peak_kb, o.peak_kb);
    std::printf("  %s round %ld%s: orb %.2f s, baseline %.2f s\n", what, round,
                round == 0 ? " (warm-up)" : "", o.seconds, b.seconds);
    if (round == 0) continue;
    orb_s.push_back(o.seconds);
    base_s.push_back(b.seconds);
  }
  std::printf("%s: orb %.2f s, baseline %.2f s\n", what, bench::median(orb_s),
              bench::median(base_s));
  return bench::median(orb_s) / bench::median(base_s);
}

}  // namespace

int main() {
  const long mb = bench::env_number("ORB_BENCH_MB", 200);
  const long rounds = bench::env_number("ORB_BENCH_ROUNDS", 5);
  fs::path dir = bench::make_dir("scripted");
  const fs::path text = dir / "text.txt";
  std::ofstream(text) << "The board is down on Sunday for a new modem.\n"
                         "Callers who upload before then get double ratios.\n";
  const std::string orb = ORB_BINARY;
  const Side post{{orb, "post", "--title", "Bench"}, text};
  const Side list{{orb, "list", "--file", "news"}, {}};
  const Side del{{orb, "delete", "1", "--file", "news"}, {}};

  // The same runs on 1 MB files: the peak memory to compare with.
  long small_post = 0, small_list = 0, small_delete = 0;
  write_news(dir / "news", 1, false);
  write_news(dir / "newsg", 1, true);
  small_post = run(post.argv, dir, post.in).peak_kb;
  small_list = run(list.argv, dir).peak_kb;
  small_delete = run(del.argv, dir).peak_kb;

  write_news(dir / "news", mb, false);
  write_news(dir / "newsg", mb, true);
  std::printf("news files of %ld MB each\n", mb);
  long post_kb = 0, list_kb = 0, delete_kb = 0;
  double post_ratio =
      compare("orb post into both", post,
              {{"sh", "-c", "cp news copy-of-news && cp newsg copy-of-newsg && sync"}, {}}, dir,
              rounds, post_kb);
  double list_ratio = compare(
      "orb list", list,
      {{"sh", "-c", "cp news copy-of-news && grep -ac '\xCD\xCD\xCD\xCD\xB9' copy-of-news"}, {}},
      dir, rounds, list_kb);
  double delete_ratio =
      compare("orb delete of one entry", del, {{"sh", "-c", "cp news copy-of-news && sync"}, {}},
              dir, rounds, delete_kb);
  std::printf("orb post into 2 x %ld MB: ratio %.2f (goal <= 2.4)\n", mb, post_ratio);
  std::printf("orb list of %ld MB: ratio %.2f (goal <= 1.0)\n", mb, list_ratio);
  std::printf("orb delete of one entry of %ld MB: ratio %.2f (goal <= 1.2)\n", mb, delete_ratio);
  std::printf(
      "peak memory at %ld MB / at 1 MB: post %ld / %ld KB, list %ld / %ld KB, delete "
      "%ld / %ld KB\n",
      mb, post_kb, small_post, list_kb, small_list, delete_kb, small_delete);
  fs::remove_all(dir);
  return 0;
}
