// The program's failures as exceptions. An unexpected failure anywhere carries
// the error number the operator sees in "Error #"; the others end the run.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// An unexpected failure with the error number shown to the operator
// (53 file not found, 61 disk full, 62 input past end of file, ...).
struct OrbError : std::runtime_error {
  explicit OrbError(int error_code, const std::string& what = "")
      : std::runtime_error(what.empty() ? "error " + std::to_string(error_code) : what),
        code(error_code) {}
  int code;
};

// The program has finished (exit screen, configuration error): unwinds to main.
struct EndProgram {};

// A hang-up, terminate or interrupt signal arrived while the program waited.
struct Terminated {
  int signal_number;
};

// The virtual keyboard ran out of scripted keys while the program waited for one.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran dry while orb waited for a key") {}
};

// Turns an errno value into the program's error number.
int error_code_from_errno(int err);

}  // namespace platform
