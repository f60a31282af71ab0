// The real environment, date, standard input and sleep, shared by every
// backend of the machine part, and the spelling dictionary they name.
#include "platform/machine.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/error.h"
#include "platform/files/files.h"

namespace platform {

// Copies the value out of getenv's storage; an unset variable gives none, a set but empty one an
// empty string.
std::optional<std::string> Machine::env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Date Machine::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // struct tm counts years from 1900 and months from 0, so both are shifted to the Date's calendar
  // values.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::unique_ptr<spelling::Dictionary> Machine::open_dictionary() {
  // The lambda calls the virtual env, so a subclass overriding env also steers which dictionary
  // opens.
  return spelling::open_dictionary([this](const std::string& name) { return env(name); },
                                   dictionary_folders());
}

void Machine::error_line(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

bool Machine::read_input(std::string& piece) {
  // Grown to a MiB before each read, then cut to the bytes actually read.
  piece.resize(kMiB);
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, piece.data(), piece.size());
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw OrbError(error_code_from_errno(errno), "standard input");
    piece.resize(static_cast<std::size_t>(n));
    // Zero bytes is end of input: piece ends empty and false is returned.
    return n > 0;
  }
}

void Machine::sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Machine::test_hold(std::string_view point) {
  // Holds only when ORB_TEST_HOLD is set and equals point exactly.
  if (env("ORB_TEST_HOLD") == std::string(point)) hold_here(point);
}

void Machine::hold_here(std::string_view point) {
  error_line("orb: held at " + std::string(point));
  for (;;) sleep_ms(1000);
}

}  // namespace platform
