// What the benchmarks share: numbers from the environment, the clock, the
// CPU time used, work run in a child process of its own, the median of the rounds, a folder of
// their own, and the real orb started in a pseudo-terminal of 80x25 with what it writes read back.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// A positive number from the environment, else the fallback.
inline long env_number(const char* name, long fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  long n = std::atol(value);
  return n > 0 ? n : fallback;
}

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// User plus system CPU seconds of this process or of its waited-for children.
inline double cpu_seconds(int who) {
  struct rusage usage;
  ::getrusage(who, &usage);
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// Runs work in a child process, so that its peak memory is its own, and
// brings back its result (a plain struct, through a pipe). Ends the program,
// saying what failed, when the child fails.
template <typename Result>
Result in_child(const char* what, const std::function<Result()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(1);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    Result result;
    try {
      result = work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s failed: %s\n", what, e.what());
      ::_exit(1);
    }
    if (::write(fds[1], &result, sizeof result) != sizeof result) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  Result result;
  bool ok = ::read(fds[0], &result, sizeof result) == sizeof result;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: the child failed\n", what);
    std::exit(1);
  }
  return result;
}

// The middle round (the upper of the two middle ones for an even count).
inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A new folder "orb-<name>-bench-XXXXXX" in ORB_BENCH_DIR (default: the
// system's temporary folder; it should be on a real disk). Ends the program
// when it cannot be made.
inline std::filesystem::path make_dir(const char* name) {
  const char* chosen = std::getenv("ORB_BENCH_DIR");
  std::string base = chosen ? chosen : std::filesystem::temp_directory_path().string();
  std::string pattern =
      (std::filesystem::path(base) / ("orb-" + std::string(name) + "-bench-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

// Reads what the program writes until it has been quiet for quiet_ms, at most max_ms.
inline std::string read_until_quiet(int fd, int quiet_ms, int max_ms) {
  std::string out;
  auto deadline = Clock::now() + std::chrono::milliseconds(max_ms);
  while (Clock::now() < deadline) {
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, quiet_ms) <= 0) break;
    char buffer[8192];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// Reads what the program writes until it holds text; false when the program
// ends or max_ms pass first.
inline bool read_until(int fd, const std::string& text, int max_ms) {
  std::string out;
  auto deadline = Clock::now() + std::chrono::milliseconds(max_ms);
  while (out.find(text) == std::string::npos) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd in{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&in, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[8192];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Starts orb on the slave side of a new pseudo-terminal of 80x25, as the
// session leader with that terminal as its controlling terminal.
inline pid_t start_orb(int& master, const std::string& dir) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
  std::string slave_name = ::ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(master, TIOCSWINSZ, &size);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    int slave = ::open(slave_name.c_str(), O_RDWR);
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
    ::close(master);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("NO_COLOR");
    ::execl(ORB_BINARY, ORB_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

}  // namespace bench
