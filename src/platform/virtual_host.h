// The host the tests drive: cells in memory, a scripted keyboard that fails the
// test when it runs dry, a fixed date, an environment map, a log of beeps and
// shell starts, and files in a folder of the test's own whose folder flushes
// are counted (files().folder_syncs()).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class VirtualHost : public Host {
 public:
  // root: the folder that stands for the current directory.
  explicit VirtualHost(std::string root);

  // Queues keystrokes written as a key script ("Title{Enter}{F10}").
  void type(std::string_view script);
  void press(Key key);
  // Queues a bracketed paste of text: its characters as pasted keys, each
  // line end as a pasted Enter.
  void paste(std::string_view text);
  // Queues a hang-up: the program sees it when it next waits for a key.
  void hang_up();
  // Queues a step run when the program reaches it in the input (e.g. to change a file).
  void then(std::function<void()> action);
  std::size_t keys_left() const { return script_.size(); }

  bool is_color() override { return color; }
  void present() override { ++presents; }
  std::optional<std::string> env(const std::string& name) override;
  Date today() override { return date; }
  void beep() override { log.push_back("beep"); }
  void error_line(const std::string& line) override { error_lines.push_back(line); }
  // Hands out standard_input in pieces of input_piece bytes.
  bool read_input(std::string& piece) override;
  // Time passes only in slept_ms; on_sleep runs after each sleep.
  void sleep_ms(int ms) override;
  void run_shell() override;
  SessionFacts session_facts() override { return facts; }
  // Running when the pid is among processes with that start time.
  bool process_running(long pid, unsigned long long start_time) override;

  int beeps() const;
  int shell_starts() const;

  bool color = true;
  Date date{2026, 12, 11};
  std::map<std::string, std::string> environment;
  std::vector<std::string> log;          // "beep", "shell"
  std::vector<std::string> error_lines;  // what went to standard error
  std::string standard_input;            // what the program reads as standard input
  std::size_t input_piece = 7;           // bytes handed out at a time
  long long slept_ms = 0;                // time the program spent sleeping
  std::function<void()> on_sleep;
  std::function<void()> shell_action;  // runs in place of the command shell
  int presents = 0;
  // The machine as the board lock sees it: this session, and the processes
  // that run (pid and start time), this session's among them.
  SessionFacts facts{"bbs", 4100, "boot-1", 7700, "sysop", "/dev/pts/1", "2026-12-11 09:30"};
  std::map<long, unsigned long long> processes{{4100, 7700}};
  // The folders looked in for spelling dictionaries: none installed unless a
  // test names its own.
  std::vector<std::string> dictionaries;

 protected:
  void pump(bool wait) override;
  std::vector<std::string> dictionary_folders() override { return dictionaries; }

 private:
  struct Step {
    Key key;
    int kind = 0;  // 0 key, 1 hang-up, 2 action
    std::function<void()> action;
  };
  std::deque<Step> script_;
  std::size_t input_read_ = 0;
};

}  // namespace platform
