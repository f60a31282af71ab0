// The facts of this process from the kernel: host name, boot id and process
// start time from /proc, user and terminal, and the test for a live process.
#include "platform/files/session_facts.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

struct ProcStat {
  char state = '?';                   // field 3: 'Z' for a process that has ended
  unsigned long long start_time = 0;  // field 22: clock ticks since the boot
};

// /proc/<pid>/stat. The name in field 2 may hold blanks and parentheses, so
// fields are counted from the last ')'. Zeros when the file cannot be read.
ProcStat proc_stat(long pid) {
  ProcStat result;
  std::string stat = first_line("/proc/" + std::to_string(pid) + "/stat");
  auto close = stat.rfind(')');
  if (close == std::string::npos) return result;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 3) result.state = field[0];
    if (n == 22) result.start_time = std::strtoull(field.c_str(), nullptr, 10);
  }
  return result;
}

std::string user_name() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return "uid " + std::to_string(::geteuid());
}

std::string terminal_name() {
  for (int fd : {0, 1, 2})
    if (const char* name = ::ttyname(fd)) return name;
  return "no terminal";
}

}  // namespace

SessionFacts real_session_facts() {
  SessionFacts facts;
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) facts.host_name = host;
  facts.pid = static_cast<long>(::getpid());
  facts.boot_id = first_line("/proc/sys/kernel/random/boot_id");
  facts.start_time = proc_stat(facts.pid).start_time;
  facts.user = user_name();
  facts.terminal = terminal_name();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  facts.time_text = text;
  return facts;
}

bool real_process_running(long pid, unsigned long long start_time) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  ProcStat stat = proc_stat(pid);
  if (stat.state == 'Z') return false;  // killed, not yet reaped by its parent
  return stat.start_time == 0 || start_time == 0 || stat.start_time == start_time;
}

}  // namespace platform
