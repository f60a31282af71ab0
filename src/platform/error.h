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

// The program's exit statuses; a signal ends it with 128 + the signal's number.
namespace exit_status {
inline constexpr int kDone = 0;        // saved, aborted, deletion tool ended, help or version shown
inline constexpr int kError = 1;       // the error handler's "Error #", or no terminal to run in
inline constexpr int kUsage = 2;       // an unknown option on the command line
inline constexpr int kConfig = 3;      // ORB.CFG unusable
inline constexpr int kNotFound = 4;    // the deletion tool's news file does not exist
inline constexpr int kBoardInUse = 5;  // another session holds the board
inline constexpr int kFileRefused =
    6;  // a news file, backup or preamble that cannot be used safely
}  // namespace exit_status

// The program has finished (exit screen, configuration error): unwinds to main
// with the exit status it ends with.
struct EndProgram {
  int status = exit_status::kDone;
};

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
