// Keystrokes as the program sees them: a character code, or 0 and a scan code for
// an extended key, with the shift state. The name table lets tests and the
// decoder speak of keys as "F10", "Alt-Q" or "Ctrl-Left".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Shift-state bits of a keystroke.
inline constexpr std::uint8_t kShiftBits = 0x03;  // either Shift sets both
inline constexpr std::uint8_t kCtrlBit = 0x04;
inline constexpr std::uint8_t kAltBit = 0x08;

// Scan codes of the extended keys the program uses.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75,
                              kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83,
                              kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                              kCtrlHome = 119, kCtrlPgUp = 132, kF11 = 133, kF12 = 134;
}

// Character codes of the control keys as an ordinary keystroke carries them.
namespace key_char {
inline constexpr char kCtrlC = 3;  // the way out
inline constexpr char kCtrlD = 4;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kCtrlZ = 26;  // text files end at it
inline constexpr char kEsc = 27;
}  // namespace key_char

struct Key {
  std::uint8_t ch = 0;     // 1-255 for an ordinary key, 0 for an extended key
  std::uint8_t scan = 0;   // scan code; tells extended keys apart
  std::uint8_t shift = 0;  // shift state bits
  bool pasted = false;     // came in a bracketed paste: text, never a command
  bool extended() const { return ch == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

Key ordinary_key(std::uint8_t ch);
Key extended_key(std::uint8_t scan, std::uint8_t shift = 0);

// The scan code of a letter key (A-Z, either case); 0 for anything else.
std::uint8_t letter_scan_code(char letter);

// Looks up a key by its name: "Enter", "Esc", "Tab", "Backspace", "Home", "End",
// "PgUp", "PgDn", "Up", "Down", "Left", "Right", "Ins", "Del", "F1".."F12",
// "Ctrl-Left", "Ctrl-Right", "Ctrl-Home", "Ctrl-End", "Ctrl-A".."Ctrl-Z",
// "Alt-A".."Alt-Z", "Alt-0".."Alt-9", or a single character.
std::optional<Key> key_by_name(std::string_view name);

// The name of a key, for test messages.
std::string key_name(const Key& key);

// Turns a key script into keystrokes: characters stand for themselves (code
// page 437 bytes), "{Name}" is a named key, "{{" a literal "{".
std::vector<Key> parse_key_script(std::string_view script);

}  // namespace platform
