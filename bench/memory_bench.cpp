// Peak memory with news and merge files of one endless line: whole runs of
// the program on the virtual host, each in a child process of its own so the
// peak is that run's. A news file of ORB_BENCH_LINE_MB megabytes (default 500)
// without a line end, through the start-up (configuration, backup copy,
// preamble), a whole session that saves, and the deletion tool (/D:); a merge
// file of ORB_BENCH_MERGE_MB megabytes (default 1024) merged and saved. The
// target for each is 32 MB; a run of nothing but the start of an empty board
// is the baseline. ORB_BENCH_DIR picks the folder (default: the system's
// temporary folder).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_support.h"
#include "control/startup.h"
#include "platform/error.h"
#include "platform/virtual_host.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::env_number;

constexpr double kTargetMb = 32;

// A file of mb megabytes of one line: first, then 'x' to the end, no line end.
void write_one_line(const fs::path& path, long mb, const std::string& first) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << first;
  const std::string chunk(1 << 20, 'x');
  for (long i = 0; i < mb; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

struct Run {
  int status = -1;
  double seconds = 0;
  double peak_mb = 0;
};

// Runs orb on the board folder with the key script and command tail in a child.
Run run_child(const fs::path& dir, const std::string& keys, const std::string& tail, bool hang_up) {
  auto start = Clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    platform::VirtualHost host(dir.string());
    host.type(keys);
    if (hang_up) host.hang_up();
    int status = 0;
    try {
      status = control::run(host, tail);
    } catch (const platform::ScriptExhausted&) {
      status = 99;
    }
    ::_exit(status);
  }
  int wait_status = 0;
  struct rusage usage;
  ::wait4(pid, &wait_status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  run.peak_mb = usage.ru_maxrss / 1024.0;
  return run;
}

void report(const char* what, const Run& run, const std::string& outcome) {
  std::printf("%-52s peak %6.1f MB  %6.2f s  exit %d  %s  %s\n", what, run.peak_mb, run.seconds,
              run.status, run.peak_mb <= kTargetMb ? "(<= 32 MB)" : "(OVER 32 MB)",
              outcome.c_str());
}

std::string head(const fs::path& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string text(n, '\0');
  in.read(text.data(), static_cast<std::streamsize>(n));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

void clear(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace

int main() {
  const long line_mb = env_number("ORB_BENCH_LINE_MB", 500);
  const long merge_mb = env_number("ORB_BENCH_MERGE_MB", 1024);
  const fs::path dir = bench::make_dir("memory");
  const std::uintmax_t line_bytes = static_cast<std::uintmax_t>(line_mb) << 20;
  std::printf("memory_bench: one-line news file %ld MB, one-line merge file %ld MB, in %s\n",
              line_mb, merge_mb, dir.c_str());

  report("baseline: start-up on an empty board, hang-up", run_child(dir, "", "", true), "");

  // The line begins with the header mark, so the save copies it as an old entry.
  const std::string mark = "\xFF";
  write_one_line(dir / "news", line_mb, mark);
  Run startup = run_child(dir, "Title{Enter}", "", true);
  report("start-up: config, backup copy, news opened", startup,
         fs::file_size(dir / "news") == line_bytes + 1 ? "news file whole after the hang-up"
                                                       : "NEWS FILE NOT WHOLE");

  Run save = run_child(dir, "Title{Enter}A new line{Enter}{Enter}S", "", false);
  std::uintmax_t saved = fs::file_size(dir / "news");
  report("whole session with the save", save,
         saved > line_bytes + 1 ? "old line copied whole (" + std::to_string(saved >> 20) + " MB)"
                                : "OLD LINE LOST");

  clear(dir);
  write_one_line(dir / "news", line_mb, mark);
  Run deletion = run_child(dir, "{Esc}", "/D:news", true);
  report("deletion tool /D: listing the file, Esc", deletion,
         fs::file_size(dir / "news") == line_bytes + 1 ? "news file unchanged" : "NEWS CHANGED");

  clear(dir);
  write_one_line(dir / "big.txt", merge_mb, "");
  // M and the file; the note on cut lines empties the keyboard and takes a
  // key (so two are typed); before line 1; then the save.
  Run merge =
      run_child(dir, "Title{Enter}Typed line{Enter}{Enter}Mbig.txt{Enter}  1{Enter}S", "", false);
  std::string news = head(dir / "news", 64 << 10);
  bool kept = news.find("Typed line") != std::string::npos &&
              news.find(std::string(32767, 'x')) != std::string::npos &&
              news.find(std::string(32768, 'x')) == std::string::npos;
  report("merge of the one-line file, then the save", merge,
         kept ? "entry kept, line cut at 32,767" : "ENTRY OR LINE WRONG");

  if (!std::getenv("ORB_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
