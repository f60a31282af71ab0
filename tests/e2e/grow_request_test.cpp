// The real orb on a pseudo-terminal of 80x24 that this test plays: orb asks
// it to grow to 80x25, and when it does, no size message is ever drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/board.h"
#include "test_paths.h"

namespace {

// orb on the slave side of a pty of the given size, in a folder of its own.
class PtyOrb {
 public:
  PtyOrb(const std::string& dir, int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm", 1);
      unsetenv("NO_COLOR");
      unsetenv("ORB");
      execl(ORB_BINARY, ORB_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyOrb() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0; }
  // Reads what orb writes until the condition holds on all of it, or the time is up.
  bool read_until(const std::function<bool(const std::string&)>& done, int timeout_ms = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done(output)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return done(output);
      output.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  // The terminal takes a new size, as a terminal window does.
  void resize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads on until orb has closed the terminal, then takes its exit status.
  int wait_status() {
    read_until([](const std::string&) { return false; }, 5000);
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
};

bool has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

const std::string kGrowRequest = "\x1b[8;25;80t";
const std::string kMessage = "orb needs a terminal of 80x25";

TEST(GrowRequest, ATerminalThatGrowsNeverShowsTheSizeMessage) {
  testing_support::TempDir dir;
  PtyOrb orb(dir.path(), 80, 24);
  ASSERT_TRUE(orb.started());
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, kGrowRequest); }))
      << orb.output;
  orb.resize(80, 25);
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, "Title:"); }))
      << orb.output;
  EXPECT_FALSE(has(orb.output, kMessage));
  orb.type("\r");
  ASSERT_TRUE(
      orb.read_until([](const std::string& out) { return has(out, "Enter a blank line"); }));
  orb.type("\r");
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, "ORB Commands"); }));
  orb.type("S");
  EXPECT_EQ(orb.wait_status(), 0);
}

TEST(GrowRequest, ATerminalOfTheRightSizeIsNotAsked) {
  testing_support::TempDir dir;
  PtyOrb orb(dir.path(), 80, 25);
  ASSERT_TRUE(orb.started());
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, "Title:"); }))
      << orb.output;
  EXPECT_FALSE(has(orb.output, kGrowRequest));
  orb.type("\x03\r");  // Ctrl-C in the title field is a page key: orb goes on
  ASSERT_TRUE(
      orb.read_until([](const std::string& out) { return has(out, "Enter a blank line"); }));
  orb.type("\r");
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, "ORB Commands"); }));
  orb.type("A");
  ASSERT_TRUE(orb.read_until([](const std::string& out) { return has(out, "(Y/N)"); }));
  orb.type("Y");
  EXPECT_EQ(orb.wait_status(), 0);
}

TEST(GrowRequest, ATerminalThatStaysSmallShowsTheWayOut) {
  testing_support::TempDir dir;
  PtyOrb orb(dir.path(), 60, 20);
  ASSERT_TRUE(orb.started());
  ASSERT_TRUE(orb.read_until([](const std::string& out) {
    return has(out, kGrowRequest) && has(out, "Ctrl-C to leave orb");
  })) << orb.output;
  EXPECT_TRUE(has(orb.output, "This one is 60x20."));
  orb.type("\x03");
  EXPECT_EQ(orb.wait_status(), 128 + SIGINT);
}

}  // namespace
