// What orb knows of the terminal on the other end (from TERM, the locale,
// NO_COLOR and ORB_CHARSET), and the modes it puts the terminal in: a known
// state at start and after the command shell, and the terminal's own settings
// back before the shell and at exit.
#pragma once

#include <string>

#include "platform/terminal/charsets.h"
#include "platform/terminal/key_decoder.h"

namespace platform {

struct TerminalProfile {
  bool color = true;
  Charset charset = Charset::utf8;
  bool c1_controls = true;     // bytes 0x80-0x9F are controls (all but ANSI-BBS terminals)
  bool linux_console = false;  // its own cursor shape sequence
  bool xterm = false;          // xterm's Alt modes and the saving of its settings
  TerminalKeys keys;
};

// The profile from the environment's values; null pointers are unset.
struct TerminalEnvironment {
  const char* term = nullptr;
  const char* no_color = nullptr;
  const char* charset = nullptr;  // ORB_CHARSET
  const char* locale = nullptr;   // the first set of LC_ALL, LC_CTYPE, LANG
};
TerminalProfile terminal_profile(const TerminalEnvironment& env);

// The bytes that put the terminal into the state orb draws on: main screen,
// whole-screen scroll region, replace mode, absolute origin, no autowrap,
// ASCII in G0, normal cursor keys and numeric keypad, no mouse reports,
// bracketed paste, and (xterm) Alt sent as ESC, the terminal's own settings
// saved first.
std::string terminal_setup(const TerminalProfile& profile);
// The bytes that hand the terminal back: bracketed paste off, autowrap on,
// ASCII in G0, and (xterm) its own Alt and paste settings restored.
std::string terminal_release(const TerminalProfile& profile);

}  // namespace platform
