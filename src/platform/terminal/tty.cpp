// termios, signals, poll and fork for the terminal backend.
#include "platform/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/error.h"

namespace platform::tty {
namespace {

// The write end of the signal pipe, for the handler.
volatile sig_atomic_t g_signal_fd = -1;

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGWINCH, SIGCONT};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
struct sigaction g_previous_pipe;

extern "C" void on_signal(int signo) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(signo);
  if (g_signal_fd >= 0) {
    [[maybe_unused]] auto n = ::write(g_signal_fd, &byte, 1);
  }
  errno = saved;
}

void set_handler(int signo, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait is cut short and looks at the pipe
  sigaction(signo, &action, previous);
}

}  // namespace

bool is_terminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

RawMode::RawMode() {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) throw OrbError(error_code_from_errno(errno));
}

void RawMode::enter() {
  termios raw = saved_;
  // Input: no break interrupt, no CR to NL translation, no parity stripping,
  // no XON/XOFF, so Ctrl-S, Ctrl-Q and Enter arrive as they are typed.
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // Output: bytes go out untouched; the renderer writes its own CR LF.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // No echo, no line editing, no signals from Ctrl-C, Ctrl-Z, Ctrl-\.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  raw_ = true;
}

void RawMode::restore() {
  if (!raw_) return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  raw_ = false;
}

SignalPipe::SignalPipe() {
  int fds[2];
  if (pipe(fds) != 0) throw OrbError(error_code_from_errno(errno));
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  g_signal_fd = write_fd_;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    set_handler(kSignals[i], on_signal, &g_previous[i]);
  // A terminal that has gone must not end the program in the middle of a write.
  set_handler(SIGPIPE, SIG_IGN, &g_previous_pipe);
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &g_previous[i], nullptr);
  sigaction(SIGPIPE, &g_previous_pipe, nullptr);
  g_signal_fd = -1;
  close(read_fd_);
  close(write_fd_);
}

std::vector<int> SignalPipe::take() {
  std::vector<int> signals;
  unsigned char buffer[64];
  ssize_t n;
  while ((n = ::read(read_fd_, buffer, sizeof buffer)) > 0)
    signals.insert(signals.end(), buffer, buffer + n);
  return signals;
}

void SignalPipe::ignore_interrupts(bool ignore) {
  static struct sigaction previous_quit;
  set_handler(SIGINT, ignore ? SIG_IGN : on_signal, nullptr);
  if (ignore)
    set_handler(SIGQUIT, SIG_IGN, &previous_quit);
  else
    sigaction(SIGQUIT, &previous_quit, nullptr);
}

bool write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, 1000) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string read_input(bool& gone) {
  gone = false;
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, 0) <= 0) return {};
  char buffer[4096];
  ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  // End of input or an I/O error: the terminal has hung up.
  gone = n == 0 || (errno != EINTR && errno != EAGAIN);
  return {};
}

void wait_readable(int signal_fd, bool keys, int timeout_ms) {
  pollfd fds[2] = {{signal_fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  poll(fds, keys ? 2 : 1, timeout_ms);
}

void discard_input() { tcflush(STDIN_FILENO, TCIFLUSH); }

Size window_size() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

int run_foreground(const std::string& path) {
  // The child reports a failed exec through a pipe that closes on success.
  int report[2];
  if (pipe(report) != 0) return errno;
  fcntl(report[1], F_SETFD, FD_CLOEXEC);
  pid_t pid = fork();
  if (pid < 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    return err;
  }
  if (pid == 0) {
    close(report[0]);
    for (int signo : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGWINCH, SIGCONT, SIGPIPE})
      signal(signo, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    int err = errno;
    [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
    _exit(127);
  }
  close(report[1]);
  int err = 0;
  while (::read(report[0], &err, sizeof err) < 0 && errno == EINTR) {
  }
  close(report[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A shell with job control may leave its own process group in the
  // foreground; take the terminal back without being stopped for it.
  struct sigaction previous;
  set_handler(SIGTTOU, SIG_IGN, &previous);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigaction(SIGTTOU, &previous, nullptr);
  return err;
}

}  // namespace platform::tty
