// The Xvfb and xterm harness: the server chooses its own display number and
// writes it to a pipe (-displayfd); xterm logs what it is sent (-l -lf); the
// keys go in through the XTEST extension to the focused window.
#include "e2e/xterm.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace e2e {
namespace {

std::vector<char*> argv_of(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts a program with its standard streams on /dev/null (or out); keep_fd
// stays open in the child.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int out = -1,
            int keep_fd = -1) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(out >= 0 ? out : null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keep_fd) close(fd);
  for (const auto& pair : env) putenv(const_cast<char*>(pair.c_str()));
  execvp(args[0].c_str(), argv_of(args).data());
  _exit(127);
}

int wait_exit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool on_path(const std::string& program) {
  pid_t pid = spawn({"sh", "-c", "command -v " + program}, {});
  return wait_exit(pid) == 0;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  wait_exit(pid);
}

}  // namespace

bool XtermSession::available() { return on_path("Xvfb") && on_path("xterm") && on_path("xdotool"); }

XtermSession::XtermSession(const std::string& command, const std::string& dir,
                           const std::string& environment) {
  int display_pipe[2];
  if (pipe(display_pipe) != 0) return;
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(display_pipe[1]), "-screen", "0",
                   "1024x768x24", "-nolisten", "tcp"},
                  {}, -1, display_pipe[1]);
  close(display_pipe[1]);
  std::string number;
  char c;
  while (read(display_pipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(display_pipe[0]);
  if (number.empty()) return;
  display_ = ":" + number;

  log_path_ = dir + "/xterm.log";
  std::vector<std::string> env{"DISPLAY=" + display_};
  std::istringstream pairs(environment);
  for (std::string pair; pairs >> pair;) env.push_back(pair);
  xterm_ =
      spawn({"sh", "-c", "cd \"$0\" && exec xterm -geometry 80x25 -l -lf \"$1\" -e sh -c \"$2\"",
             dir, log_path_, command},
            env);
  std::string found;
  if (xdotool({"search", "--sync", "--onlyvisible", "--class", "xterm"}, &found) != 0) return;
  window_ = found.substr(0, found.find('\n'));
  // No window manager: the keyboard goes to the window given the focus.
  xdotool({"windowfocus", window_});
  xdotool({"mousemove", "--window", window_, "100", "100"});
}

XtermSession::~XtermSession() {
  stop(xterm_);
  stop(server_);
}

int XtermSession::xdotool(const std::vector<std::string>& args, std::string* out) const {
  // No wait of xdotool's (for a window that never comes) may hang the test.
  std::vector<std::string> command{"timeout", "10", "xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  char name[] = "/tmp/orb-xdotool-XXXXXX";
  int fd = mkstemp(name);
  unlink(name);
  pid_t pid = spawn(command, {"DISPLAY=" + display_}, fd);
  int status = wait_exit(pid);
  if (out != nullptr) {
    lseek(fd, 0, SEEK_SET);
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
      out->append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return status;
}

void XtermSession::key(const std::string& keys) {
  xdotool({"key", "--clearmodifiers", "--delay", "30", keys});
}

void XtermSession::type(const std::string& text) {
  xdotool({"type", "--clearmodifiers", "--delay", "20", text});
}

std::string XtermSession::log() const {
  std::ifstream in(log_path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool XtermSession::wait_for(const std::function<bool()>& condition, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return true;
}

}  // namespace e2e
