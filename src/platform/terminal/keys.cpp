// Key construction and the key name table used by key scripts and the decoder.
#include "platform/terminal/keys.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "platform/ascii.h"

namespace platform {
namespace {

// Scan codes of the letter keys A-Z on a PC keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

struct NamedKey {
  std::string_view name;
  Key key;
};

// The names key_by_name tries before its F-key, Ctrl- and Alt- rules, and that key_name tries
// first; key_name matches on ch and scan alone, so a key with or without shift bits reads back as
// the same name.
constexpr NamedKey kNamed[] = {
    {"Enter", {13, 28, 0}},
    {"Esc", {27, 1, 0}},
    {"Tab", {9, 15, 0}},
    {"Backspace", {8, 14, 0}},
    {"Space", {32, 57, 0}},
    {"Home", {0, scan::kHome, 0}},
    {"Up", {0, scan::kUp, 0}},
    {"PgUp", {0, scan::kPgUp, 0}},
    {"Left", {0, scan::kLeft, 0}},
    {"Right", {0, scan::kRight, 0}},
    {"End", {0, scan::kEnd, 0}},
    {"Down", {0, scan::kDown, 0}},
    {"PgDn", {0, scan::kPgDn, 0}},
    {"Ins", {0, scan::kIns, 0}},
    {"Del", {0, scan::kDel, 0}},
    {"Ctrl-Left", {0, scan::kCtrlLeft, kCtrlBit}},
    {"Ctrl-Right", {0, scan::kCtrlRight, kCtrlBit}},
    {"Ctrl-End", {0, scan::kCtrlEnd, kCtrlBit}},
    {"Ctrl-Home", {0, scan::kCtrlHome, kCtrlBit}},
    {"Ctrl-PgUp", {0, scan::kCtrlPgUp, kCtrlBit}},
    {"Ctrl-PgDn", {0, scan::kCtrlPgDn, kCtrlBit}},
    {"F11", {0, scan::kF11, 0}},
    {"F12", {0, scan::kF12, 0}},
};

}  // namespace

// Starts from the letter scan code, so 'q' and 'Q' both get 16 and any other character 0; the
// checks below then give Enter 28, Esc 1, Backspace 14, Tab 15 and Space 57 the scan codes of
// their own keys.
Key ordinary_key(std::uint8_t ch) {
  std::uint8_t scan_code = letter_scan_code(static_cast<char>(ch));
  if (ch == 13) scan_code = 28;
  if (ch == 27) scan_code = 1;
  if (ch == 8) scan_code = 14;
  if (ch == 9) scan_code = 15;
  if (ch == 32) scan_code = 57;
  return Key{ch, scan_code, 0};
}

Key extended_key(std::uint8_t scan_code, std::uint8_t shift) { return Key{0, scan_code, shift}; }

// Upper-casing first lets both cases share the table: 'c' becomes 'C', index 2, scan code 46.
std::uint8_t letter_scan_code(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (up < 'A' || up > 'Z') return 0;
  return kLetterScan[up - 'A'];
}

std::optional<Key> key_by_name(std::string_view name) {
  // A one-character name is that character, so "{F}" in a script is the letter F, not a function
  // key.
  if (name.size() == 1) return ordinary_key(static_cast<std::uint8_t>(name[0]));
  for (const auto& named : kNamed)
    if (equal_nocase(named.name, name)) return named.key;
  // F1-F10: scan codes 59-68.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    // Every byte after the F must be a digit: "F7" gives 58 + 7 = 65, while "F0", "F99" and "Fx"
    // give nothing; F11 and F12 have already matched the table.
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 10) return extended_key(static_cast<std::uint8_t>(58 + n));
    return std::nullopt;
  }
  // "Ctrl-c" gives ch 3, scan 46 and the Ctrl bit, the same key the decoder delivers for the byte
  // ^C.
  if (name.size() == 6 && equal_nocase(name.substr(0, 5), "Ctrl-")) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    if (c >= 'A' && c <= 'Z')
      return Key{static_cast<std::uint8_t>(c - 'A' + 1), letter_scan_code(c), kCtrlBit};
  }
  // Alt letters carry only the Alt bit in either case, unlike the decoder, which adds Shift for an
  // upper-case letter; Alt-0 here is scan code 129 with Alt.
  if (name.size() == 5 && equal_nocase(name.substr(0, 4), "Alt-")) {
    char c = name[4];
    if (std::isalpha(static_cast<unsigned char>(c)))
      return extended_key(letter_scan_code(c), kAltBit);
    // Alt-1..Alt-9, Alt-0: scan codes 120-129.
    if (c >= '1' && c <= '9')
      return extended_key(static_cast<std::uint8_t>(120 + (c - '1')), kAltBit);
    if (c == '0') return extended_key(129, kAltBit);
  }
  return std::nullopt;
}

// Ordinary keys the table has, such as ch 13 with scan 28, come back by name; other extended keys
// fall to "F1".."F10", Alt letters by a reverse search of the scan table, or "scan n".
std::string key_name(const Key& key) {
  for (const auto& named : kNamed)
    if (named.key.ch == key.ch && named.key.scan == key.scan) return std::string(named.name);
  if (key.extended()) {
    if (key.scan >= 59 && key.scan <= 68) return "F" + std::to_string(key.scan - 58);
    if (key.shift & kAltBit)
      for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == key.scan) return std::string("Alt-") + static_cast<char>('A' + i);
    return "scan " + std::to_string(key.scan);
  }
  if (key.ch >= 1 && key.ch <= 26)
    return std::string("Ctrl-") + static_cast<char>('A' + key.ch - 1);
  return std::string(1, static_cast<char>(key.ch));
}

// "a{Enter}{{" gives 'a', Enter and '{'; a "}" outside braces is an ordinary character, and an
// unclosed "{" or an unknown name throws invalid_argument.
std::vector<Key> parse_key_script(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back(ordinary_key('{'));
        ++i;
        continue;
      }
      auto close = script.find('}', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      auto name = script.substr(i + 1, close - i - 1);
      auto key = key_by_name(name);
      if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
      keys.push_back(*key);
      i = close;
      continue;
    }
    keys.push_back(ordinary_key(static_cast<std::uint8_t>(c)));
  }
  return keys;
}

}  // namespace platform
