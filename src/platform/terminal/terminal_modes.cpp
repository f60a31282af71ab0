// The terminal profile and the mode sequences sent at start, around the
// command shell and at exit.
#include "platform/terminal/terminal_modes.h"

#include <string_view>

#include "platform/terminal/render.h"

namespace platform {
namespace {

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The xterm private modes orb changes and gives back: 1036 metaSendsEscape,
// 1039 altSendsEscape, 2004 bracketed paste.
constexpr char kSavedModes[] = "1036;1039;2004";

}  // namespace

TerminalProfile terminal_profile(const TerminalEnvironment& env) {
  TerminalProfile profile;
  std::string_view term = env.term != nullptr ? env.term : "";
  profile.color = terminal_has_color(env.no_color, env.term);
  profile.charset = choose_charset(env.charset, env.term, env.locale);
  profile.c1_controls = !is_ansi_bbs(env.term);
  profile.linux_console = term.starts_with("linux");
  profile.xterm = term.starts_with("xterm");
  if (is_ansi_bbs(env.term))
    profile.keys.layout = TerminalKeys::Layout::ansi_bbs;
  else if (ends_with(term, "-sco") || term == "scoansi")
    profile.keys.layout = TerminalKeys::Layout::sco;
  profile.keys.high = profile.charset == Charset::utf8    ? TerminalKeys::HighBytes::utf8
                      : profile.charset == Charset::cp437 ? TerminalKeys::HighBytes::cp437
                                                          : TerminalKeys::HighBytes::meta;
  profile.keys.application_cursor = false;  // terminal_setup sends DECCKM reset
  return profile;
}

std::string terminal_setup(const TerminalProfile& profile) {
  std::string out;
  if (profile.xterm) {
    out += std::string("\x1b[?") + kSavedModes + "s";  // XTSAVE: the terminal's own settings
    out += "\x1b[?1036h";  // metaSendsEscape: Meta with a key sends ESC and the key
    out += "\x1b[?1039h";  // altSendsEscape: Alt with a key sends ESC and the key
  }
  out += "\x1b[?1049l";  // the main screen, not the alternate one
  out += "\x1b[r";       // DECSTBM: the scroll region is the whole screen
  out += "\x1b[4l";      // IRM: replace mode, not insert
  out += "\x1b[?6l";     // DECOM: positions count from the screen's corner
  out += "\x1b[?7l";     // DECAWM off: a glyph in the last column never wraps or scrolls
  out += "\x1b[?1l";     // DECCKM: cursor keys in normal mode, as the key decoder expects
  out += "\x1b>";        // DECKPNM: the keypad sends its digits
  // No mouse reports (X10, normal, highlight, button, any motion; UTF-8, SGR
  // and urxvt encodings) and no focus reports.
  out += "\x1b[?9;1000;1001;1002;1003;1004;1005;1006;1015l";
  // An ANSI-BBS terminal has no character sets to switch, and would show SI
  // as a glyph.
  if (profile.keys.layout != TerminalKeys::Layout::ansi_bbs) {
    out += "\x0f";    // SI: G0 in use
    out += "\x1b(B";  // G0 is ASCII
  }
  out += "\x1b[?2004h";  // bracketed paste: pasted text comes marked
  return out;
}

std::string terminal_release(const TerminalProfile& profile) {
  std::string out = "\x1b[?2004l";  // bracketed paste off
  out += "\x1b[?7h";                // DECAWM: autowrap, as terminals start
  out += "\x1b(B";                  // G0 is ASCII
  if (profile.xterm) out += std::string("\x1b[?") + kSavedModes + "r";  // XTRESTORE
  return out;
}

}  // namespace platform
