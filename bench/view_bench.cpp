// The caller's view on a large news file against the same on a small one:
// the time to orb view's first page (ORB_BENCH_MB megabytes, default 200,
// against 1 MB; target within 1.5 times), and orb html's peak memory on both
// (the real program in a child; target flat: the large within 1.5 times the
// small). ORB_BENCH_ROUNDS rounds (default 5) after a warm-up, the two sizes
// taking turns to go first, medians compared. ORB_BENCH_DIR picks the folder.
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
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "services/io.h"
#include "view/read_only.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::env_number;
using bench::median;

// An ANSI news file of entries in the header colours, about mb megabytes.
void write_news(const fs::path& path, long mb) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string entry = "\xff\x1b[1;34;40m    \xc9" + std::string(20, '\xcd') + "\xbb\x1b[0m\r\n" +
                      "\xff\x1b[1;34;40m\xcd\xcd\xcd\xcd\xb9\x1b[1;33;40m December 11: "
                      "\x1b[1;32;40m An old entry \x1b[1;34;40m\xcc\xcd\xcd\x1b[0m\r\n";
  for (int i = 0; i < 8; ++i)
    entry += " \x1b[1;36;40m a line of old news text, as long as lines of old news are \x1b[0m\r\n";
  const std::size_t bytes = static_cast<std::size_t>(mb) << 20;
  for (std::size_t written = 0; written < bytes; written += entry.size()) out << entry;
}

// From the start of orb view to its first page shown, waiting for a key;
// the sum of kStarts starts, each a fresh one.
constexpr int kStarts = 50;
double first_page(const fs::path& dir, const std::string& name) {
  double seconds = 0;
  for (int i = 0; i < kStarts; ++i) {
    platform::VirtualHost host(dir.string());
    services::Io io(host);
    auto start = Clock::now();
    host.then([&] { seconds += std::chrono::duration<double>(Clock::now() - start).count(); });
    host.type("{Esc}");
    view::view_news(io, {name});
  }
  return seconds;
}

// orb html of the file in a child: its peak memory in MB.
double html_peak_mb(const fs::path& dir, const std::string& name) {
  pid_t pid = ::fork();
  if (pid == 0) {
    std::string run = "cd '" + dir.string() + "' && exec '" + ORB_BINARY + "' html --file " + name +
                      " >/dev/null";
    ::execl("/bin/sh", "sh", "-c", run.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage;
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "view_bench: orb html failed on %s (wait status %d)\n", name.c_str(),
                 status);
    std::exit(1);
  }
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main() {
  const long mb = env_number("ORB_BENCH_MB", 200);
  const long rounds = env_number("ORB_BENCH_ROUNDS", 5);
  const fs::path dir = bench::make_dir("view");
  write_news(dir / "small", 1);
  write_news(dir / "large", mb);
  std::printf("view_bench: news files of 1 MB and %ld MB in %s\n", mb, dir.c_str());
  std::vector<double> small_pages, large_pages;
  for (long round = 0; round <= rounds; ++round) {
    double small = 0, large = 0;
    if (round % 2) {
      small = first_page(dir, "small");
      large = first_page(dir, "large");
    } else {
      large = first_page(dir, "large");
      small = first_page(dir, "small");
    }
    std::printf("%s: first page of orb view (%d starts): 1 MB %.4f s, %ld MB %.4f s, ratio %.2f\n",
                round ? ("round " + std::to_string(round)).c_str() : "warm-up", kStarts, small, mb,
                large, large / small);
    if (round == 0) continue;
    small_pages.push_back(small);
    large_pages.push_back(large);
  }
  std::printf("ratio first page %ld MB / 1 MB: %.2f (median %.4f s against %.4f s; target 1.5)\n",
              mb, median(large_pages) / median(small_pages), median(large_pages),
              median(small_pages));
  double small_peak = html_peak_mb(dir, "small");
  auto start = Clock::now();
  double large_peak = html_peak_mb(dir, "large");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "orb html peak memory: 1 MB %.1f MB, %ld MB %.1f MB (%.1f s), ratio %.2f (target 1.5)\n",
      small_peak, mb, large_peak, seconds, large_peak / small_peak);
  fs::remove_all(dir);
  return 0;
}
