// What every screen and keyboard service works on: the host, the console's own
// colour state, the field editor's options and the positioned output's state.
#pragma once

#include <functional>
#include <string>

#include "platform/host.h"

namespace services {

// The teletype console's state: its own colour and a half-read escape sequence.
struct ConsoleState {
  int fg = 7;  // 0-15, the bright bit included
  int bg = 0;  // 0-7
  bool blink = false;
  std::string pending;  // an escape sequence not yet complete
};

// The field editor's options, set by EDITOPT and read by every EDITFLD.
struct FieldOptions {
  char fill = '_';
  bool exit_on_other_keys = false;
  bool beep_rejected = false;
  bool beep_full = false;
};

// The positioned output: a current colour (on black) and the scrolling text
// area, a band of rows; the cursor itself is the screen's.
struct TextOutput {
  int colour = 7;
  int top = 1;
  int bottom = 25;
};

struct Io {
  explicit Io(platform::Host& h) : host(h) {}
  platform::Host& host;
  platform::Screen& screen() { return host.screen(); }

  ConsoleState console;
  FieldOptions field_options;
  TextOutput out;
  // Runs the handlers of the hot keys noted so far; called between two steps
  // of the program (between key polls, after a field edit). May be empty.
  std::function<void()> run_hot_keys;
};

}  // namespace services
