// A real xterm for end-to-end tests: an Xvfb server on a display number of its
// own (so parallel runs never meet), an xterm of 80x25 running a command with
// every byte it shows logged to a file, and keys typed through xdotool as a
// keyboard would.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace e2e {

class XtermSession {
 public:
  // True when Xvfb, xterm and xdotool can be run here.
  static bool available();

  // Starts the X server and an xterm running a shell command in dir. The
  // xterm has its default settings; environment holds "NAME=value" pairs
  // added for the xterm and the command.
  XtermSession(const std::string& command, const std::string& dir, const std::string& environment);
  // Ends the xterm and the X server.
  ~XtermSession();
  XtermSession(const XtermSession&) = delete;
  XtermSession& operator=(const XtermSession&) = delete;

  // False when the server or the xterm could not be started.
  bool started() const { return window_ != ""; }
  // Presses keys by their X names, as xdotool key takes them ("alt+q", "Return").
  void key(const std::string& keys);
  // Types text as key presses.
  void type(const std::string& text);
  // What the xterm has been sent so far.
  std::string log() const;
  // Waits until the condition holds or timeout_ms pass.
  static bool wait_for(const std::function<bool()>& condition, int timeout_ms = 10000);

 private:
  int xdotool(const std::vector<std::string>& args, std::string* out = nullptr) const;

  std::string display_;
  std::string log_path_;
  std::string window_;
  pid_t server_ = -1;
  pid_t xterm_ = -1;
};

}  // namespace e2e
