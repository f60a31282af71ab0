// The machine part of the seam between the program and the host: files,
// environment, date, standard input, sleeping, the facts the board lock needs
// and the spelling dictionary. A mode that runs without a terminal gets this
// part alone; Host adds the terminal to it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/session_facts.h"
#include "platform/spelling/dictionary.h"

namespace platform {

struct Date {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

class Machine {
 public:
  virtual ~Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Files& files() { return files_; }
  // The process environment's variable, none when it is not set.
  virtual std::optional<std::string> env(const std::string& name);
  // The local date today.
  virtual Date today();
  // Writes one line to standard error (a mode without a terminal reports so).
  virtual void error_line(const std::string& line);
  // The next piece of standard input (at most a MiB) into piece; false at its end.
  virtual bool read_input(std::string& piece);
  // Waits this many milliseconds (a mode that waits for the board polls so).
  virtual void sleep_ms(int ms);
  // Tests of the real program: with ORB_TEST_HOLD set to point, the run is
  // held there (until killed, or until a key where there is a keyboard).
  void test_hold(std::string_view point);
  // This process as a board lock records it, and whether a lock's holder still
  // runs (a pid that now belongs to a later process does not count).
  virtual SessionFacts session_facts() { return real_session_facts(); }
  virtual bool process_running(long pid, unsigned long long start_time) {
    return real_process_running(pid, start_time);
  }
  // The spelling dictionary ORB_DICT or the locale names (else en_US); none
  // when it is not installed.
  std::unique_ptr<spelling::Dictionary> open_dictionary();

 protected:
  explicit Machine(std::string files_root) : files_(std::move(files_root)) {}
  // Holds the run at a test's hold point: says so on standard error, then
  // sleeps until the process is killed.
  virtual void hold_here(std::string_view point);
  // The folders dictionaries are looked for in.
  virtual std::vector<std::string> dictionary_folders() {
    return spelling::system_dictionary_folders();
  }

 private:
  Files files_;
};

// The real machine, for a mode that needs no terminal: files from the current
// directory, the process environment, the system's date.
class RealMachine : public Machine {
 public:
  RealMachine() : Machine("") {}
};

}  // namespace platform
