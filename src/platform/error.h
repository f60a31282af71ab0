// The program's failures as exceptions. An unexpected failure anywhere carries
// the error number the operator sees in "Error #"; the others end the run.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The error numbers the operator sees in "Error #".
namespace error_number {
inline constexpr int kOutOfMemory = 7;
inline constexpr int kFileNotOpen = 52;  // a file used that is not open
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kAccessError = 75;  // path/file access error
inline constexpr int kPathNotFound = 76;
}  // namespace error_number

// An unexpected failure with the error number shown to the operator.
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
inline constexpr int kNoSuchEntry =
    7;  // show, delete, amend: an entry number the file does not have
inline constexpr int kTextRefused = 8;  // post, amend: a title or text the editor cannot hold
inline constexpr int kFilesDiffer = 9;  // delete, amend: entry N of the two news files differs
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
