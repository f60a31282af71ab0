// The tmux harness: runs tmux with a socket of its own per session, reads
// capture-pane's output with its colour sequences back into cells.
#include "e2e/tmux.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "test_paths.h"

namespace e2e {
namespace {

// Runs a program and returns its standard output; status gets its exit status.
// The output goes through an unlinked file, not a pipe: the tmux server that a
// client starts keeps the client's descriptors and would hold a pipe open.
std::string run(const std::vector<std::string>& args, int* status = nullptr) {
  // The name must end in six X characters for mkstemp; unlinking it at once leaves only the open
  // descriptor, so the file vanishes when that descriptor closes.
  char name[] = "/tmp/orb-e2e-out-XXXXXX";
  int out = mkstemp(name);
  // Without a temporary file the result is empty and status is left as the caller set it.
  if (out < 0) return {};
  unlink(name);
  // If fork fails, pid is -1: the wait is skipped, status becomes -1 and the empty file reads back
  // as an empty string.
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    unsetenv("TMUX");  // a test run from inside tmux starts servers of its own all the same
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // execvp searches PATH for args[0]; if it cannot start the program, the child exits with 127,
    // so available() sees a nonzero status.
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int wstatus = 0;
  // The wait is retried only when a signal interrupted it, so an interrupted wait does not leave
  // the child unreaped.
  while (pid > 0 && waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal also reports -1, the same as a failed fork.
  if (status) *status = pid > 0 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  std::string text;
  char buffer[4096];
  ssize_t n;
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so the
  // offset sits at the end of the output until it is rewound.
  lseek(out, 0, SEEK_SET);
  while ((n = read(out, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out);
  return text;
}

// An SGR colour given as 38;5;n or 48;5;n: the 16 basic ones as 30-37/90-97.
int indexed_colour(int n, int base) {
  // Worked numbers: n=3 with base 30 gives 33; n=11 with base 30 gives 30+60+3=93, the yellow the
  // tests expect; 256-colour indexes give 1000+n, which matches no basic code.
  if (n < 8) return base + n;
  if (n < 16) return base + 60 + n - 8;
  return 1000 + n;
}

// Codes it does not know are ignored; the pen is passed in so its state carries across parameters,
// sequences and lines.
void apply_sgr(const std::vector<int>& p, ShownCell& pen) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    int n = p[i];
    if (n == 0)
      pen = ShownCell{};
    else if (n == 1)
      pen.bold = true;
    else if (n == 22)
      pen.bold = false;
    else if (n == 5)
      pen.blink = true;
    else if (n == 25)
      pen.blink = false;
    else if (n == 7)
      pen.reverse = true;
    else if (n == 27)
      pen.reverse = false;
    else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97))
      pen.fg = n;
    else if (n == 39)
      pen.fg = -1;
    else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107))
      pen.bg = n;
    else if (n == 49)
      pen.bg = -1;
    else if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (n == 38 ? pen.fg : pen.bg) = indexed_colour(p[i + 2], n == 38 ? 30 : 40);
      // Skips the 5 and the index.
      i += 2;
    } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      (n == 38 ? pen.fg : pen.bg) = 2000;  // a direct colour: orb never sends one
      // Skips the 2 and the three colour components.
      i += 4;
    }
  }
}

// One line of capture-pane -e output into cells; the colours carry over from
// the line before, as tmux writes them.
void parse_line(std::string_view line, ShownCell& pen, std::vector<ShownCell>& row) {
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t j = i + 2;
      // Starting with one zero makes a bare ESC [ m a reset. A colon counts as a separator like a
      // semicolon, so 38:5:n reads the same as 38;5;n.
      std::vector<int> params{0};
      for (; j < line.size() &&
             ((line[j] >= '0' && line[j] <= '9') || line[j] == ';' || line[j] == ':');
           ++j) {
        if (line[j] == ';' || line[j] == ':')
          params.push_back(0);
        else
          params.back() = params.back() * 10 + (line[j] - '0');
      }
      // A CSI sequence that does not end in m changes nothing; i=j+1 also steps over its final
      // byte.
      if (j < line.size() && line[j] == 'm') apply_sgr(params, pen);
      i = j + 1;
    } else if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == ']') {
      // Everything up to the next BEL, or to the line's end when there is none, is dropped.
      std::size_t end = line.find('\a', i);  // an OSC string (hyperlinks): skipped
      i = end == std::string_view::npos ? line.size() : end + 1;
    } else {
      auto lead = static_cast<unsigned char>(line[i]);
      // The lead byte gives the UTF-8 length, so that a ☺ (E2 98 BA) becomes one cell of three
      // bytes.
      std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      ShownCell cell = pen;
      cell.glyph = std::string(line.substr(i, n));
      row.push_back(cell);
      i += n;
    }
  }
}

std::vector<std::string> split(const std::string& text, char separator) {
  // Empty parts are kept and there is always at least one: "a\n" splits into "a" and "".
  std::vector<std::string> parts{""};
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string Capture::text(int row, int col, int n) const {
  std::string out;
  // A negative n runs to the row's end; otherwise the end is clamped to cols, so text(3, 5, 4)
  // joins columns 5 to 8.
  int end = n < 0 ? cols : std::min(cols, col + n - 1);
  for (int c = col; c <= end; ++c) out += at(row, c).glyph;
  return out;
}

int Capture::find_row(std::string_view what) const {
  for (int row = 1; row <= rows; ++row)
    if (row_has(row, what)) return row;
  return 0;
}

bool TmuxSession::available() {
  int status = -1;
  run({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const std::string& command, const std::string& dir, int cols, int rows,
                         const std::string& term) {
  static int sessions = 0;
  // The counter is static, so each session in a process gets its own socket and server, and the
  // pid keeps concurrent test processes apart.
  socket_ = "orb-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  // No remain-on-exit: a server whose test died without killing it goes away
  // by itself once the command ends.
  tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows),
        "-c", dir, "env -u NO_COLOR TERM=" + term + " " + command, ";", "set-option", "-g",
        "default-terminal", term});
}

// Each session has its own server, so killing that server ends only this session.
TmuxSession::~TmuxSession() { tmux({"kill-server"}); }

std::string TmuxSession::tmux(std::vector<std::string> args) {
  // -u forces UTF-8, -L picks this session's socket and -f /dev/null keeps any user configuration
  // out.
  args.insert(args.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
  return run(args);
}

// With -l, a word such as Enter is typed as letters, not pressed as a key.
void TmuxSession::type(const std::string& text) { tmux({"send-keys", "-t", "e2e", "-l", text}); }

void TmuxSession::press(const std::string& key_name) { tmux({"send-keys", "-t", "e2e", key_name}); }

void TmuxSession::send_bytes(std::string_view bytes) {
  std::vector<std::string> args{"send-keys", "-t", "e2e", "-H"};
  static const char kHex[] = "0123456789abcdef";
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // Each byte becomes two hex digits, ESC becoming 1b.
    args.push_back(std::string{kHex[b >> 4], kHex[b & 15]});
  }
  tmux(args);
}

void TmuxSession::paste(const std::string& text) {
  // The -- stops text that begins with a dash from being read as an option.
  tmux({"set-buffer", "-b", "e2e", "--", text});
  tmux({"paste-buffer", "-p", "-b", "e2e", "-t", "e2e"});
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

Capture TmuxSession::capture() {
  Capture shot;
  auto info = split(tmux({"display-message", "-p", "-t", "e2e",
                          "#{pane_width} #{pane_height} #{cursor_x} #{cursor_y} #{cursor_flag}"}),
                    ' ');
  // With fewer than five fields, for example once the session is gone, the capture keeps zero
  // rows, and wait_for treats that as not yet matching.
  if (info.size() < 5) return shot;
  shot.cols = std::stoi(info[0]);
  shot.rows = std::stoi(info[1]);
  // tmux counts the cursor from 0; Capture counts from 1.
  shot.cursor_col = std::stoi(info[2]) + 1;
  shot.cursor_row = std::stoi(info[3]) + 1;
  shot.cursor_visible = std::stoi(info[4]) == 1;
  // -e: with colour sequences; -N: trailing blanks kept.
  auto lines = split(tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}), '\n');
  // One pen for the whole pane, since tmux does not repeat colours at each line start.
  ShownCell pen;
  for (int row = 0; row < shot.rows; ++row) {
    std::vector<ShownCell> cells;
    if (row < static_cast<int>(lines.size())) parse_line(lines[row], pen, cells);
    // Short rows are padded with default blank cells, and longer ones are cut to the pane width.
    cells.resize(static_cast<std::size_t>(shot.cols));
    shot.cells.insert(shot.cells.end(), cells.begin(), cells.end());
  }
  return shot;
}

bool TmuxSession::wait_for(const std::function<bool(const Capture&)>& condition, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    last_ = capture();
    // The rows check keeps the condition from indexing the empty cells of a failed capture.
    if (last_.rows > 0 && condition(last_)) return true;
    // The deadline is checked after a capture, so at least one capture is always tried; retries
    // come every 20 ms.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool shows(TmuxSession& tmux, const std::string& text) {
  return tmux.wait_for([&](const Capture& c) { return c.find_row(text) != 0; });
}

std::unique_ptr<TmuxSession> start_orb(const std::string& dir, const std::string& args,
                                       const std::string& env, int rows) {
  std::ofstream script(dir + "/run.sh");
  // env goes straight before the quoted binary, so it must end in a space, as "NO_COLOR=1 " does;
  // args stay unquoted and the shell splits them into words.
  script << env << "'" << ORB_BINARY << "' " << args << "\necho \"orb ended: $?\"\nexec sleep 60\n";
  script.close();
  return std::make_unique<TmuxSession>("sh run.sh", dir, 80, rows);
}

pid_t child_of_shell(const std::string& pid_file) {
  std::string shell;
  // Up to 200 reads 10 ms apart, about 2 s, until the file holds a line.
  for (int i = 0; i < 200 && shell.empty(); ++i) {
    std::ifstream in(pid_file);
    std::getline(in, shell);
    if (shell.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The kernel lists the child ids separated by spaces; only the first is read. With no shell id
  // the path cannot be opened and 0 is returned.
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  pid_t pid = 0;
  children >> pid;
  return pid;
}

}  // namespace e2e
