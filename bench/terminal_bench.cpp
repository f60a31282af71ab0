// What the terminal backend costs: bytes sent per character typed into a
// field, bytes for a full 80x25 repaint, and the CPU the real orb uses while
// it waits for a key in a pseudo-terminal of its own.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "platform/terminal/render.h"
#include "session/banner.h"

namespace {

using bench::Clock;
using bench::read_until_quiet;
using bench::start_orb;
using platform::Cell;
using platform::Renderer;
using platform::Screen;

void put(Screen& screen, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) <= Screen::kCols; ++i)
    screen.at(row, col + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

// The editing screen as the operator sees it mid-entry: status rows, 22
// numbered lines of text in brackets, the line count bar.
Screen editor_screen() {
  Screen screen;
  for (auto& cell : screen.cells) cell = Cell{' ', 0x07};
  constexpr session::BannerText status = session::banner_line(
      "  ORB v", " News Editor", "[Home] Help    [F10] Colours    [AltQ] DOS Shell  ");
  put(screen, 1, 1, std::string(status.begin(), status.end()), 0x1E);
  put(screen, 2, 1, std::string(80, ' '), 0x1E);
  put(screen, 2, 13, "Enter a blank line to end editing and enter command mode", 0x1E);
  const std::string words =
      "The board will be down for maintenance on Sunday night while the new modem "
      "bank goes in; callers on the old numbers are welcome back on Monday. ";
  for (int row = 3; row <= 24; ++row) {
    char number[4];
    std::snprintf(number, sizeof number, "%2d", row - 2);
    put(screen, row, 1, number, 0x0B);
    put(screen, row, 4, "[", 0x0F);
    put(screen, row, 5, words.substr(static_cast<std::size_t>(row * 7) % 60, 70), 0x0E);
    put(screen, row, 79, "]", 0x0F);
  }
  put(screen, 25, 1, std::string(80, ' '), 0x40);
  put(screen, 25, 20, "Lines used: 22", 0x4E);
  put(screen, 25, 50, "Lines free: 77", 0x4E);
  screen.cursor_row = 24, screen.cursor_col = 75;
  return screen;
}

void renderer_figures() {
  Renderer renderer(true);
  Screen screen = editor_screen();
  std::printf("bytes for a full 80x25 repaint of the editing screen: %zu\n",
              renderer.frame(screen).size());

  // The title field: 50 cells in yellow on blue; each keystroke changes one
  // cell and moves the cursor one place on.
  Screen field;
  put(field, 5, 1, "Title:", 0x0E);
  put(field, 5, 7, std::string(50, ' '), 0x1E);
  field.cursor_row = 5, field.cursor_col = 7;
  renderer.invalidate();
  renderer.frame(field);
  const std::string text = "Sysop news: the new modem bank is in";
  std::size_t bytes = 0;
  for (char c : text) {
    field.at(5, field.cursor_col).ch = static_cast<std::uint8_t>(c);
    ++field.cursor_col;
    bytes += renderer.frame(field).size();
  }
  std::printf("bytes per typed character (renderer, %zu characters): %.2f\n", text.size(),
              static_cast<double>(bytes) / static_cast<double>(text.size()));
}

// CPU time a process has used, in microseconds: from schedstat (nanoseconds)
// when the kernel keeps it, else from stat's clock ticks.
long long cpu_us(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  if (sched >> ns) return ns / 1000;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return (utime + stime) * 1000000 / sysconf(_SC_CLK_TCK);
}

long long context_switches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long long total = 0;
  while (std::getline(status, line))
    if (line.find("ctxt_switches:") != std::string::npos)
      total += std::stoll(line.substr(line.find(':') + 1));
  return total;
}

void orb_figures() {
  std::string dir = (std::filesystem::temp_directory_path() / "orb-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return;
  int master = -1;
  pid_t pid = start_orb(master, dir);
  if (pid < 0) {
    std::printf("orb in a pseudo-terminal: could not open one\n");
    return;
  }
  std::string first = read_until_quiet(master, 300, 5000);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    std::printf("orb exited at once (status %d): no CPU figure\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  } else {
    std::printf("bytes orb sent for its first screen: %zu\n", first.size());
    long long cpu_before = cpu_us(pid), switches_before = context_switches(pid);
    read_until_quiet(master, 5000, 5000);  // nothing is typed for 5 seconds
    std::printf("CPU used by orb while waiting 5 s for a key: %.3f ms (%lld wake-ups)\n",
                static_cast<double>(cpu_us(pid) - cpu_before) / 1000.0,
                context_switches(pid) - switches_before);

    const std::string text = "Sysop news: the new modem bank is in";
    std::size_t bytes = 0;
    for (char c : text) {
      if (write(master, &c, 1) != 1) break;
      bytes += read_until_quiet(master, 30, 1000).size();
    }
    std::printf("bytes per typed character in orb's title field (%zu characters): %.2f\n",
                text.size(), static_cast<double>(bytes) / static_cast<double>(text.size()));
    kill(pid, SIGTERM);
    read_until_quiet(master, 200, 2000);
    waitpid(pid, &status, 0);
  }
  close(master);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace

int main() {
  std::printf("== terminal ==\n");
  renderer_figures();
  orb_figures();
  return 0;
}
