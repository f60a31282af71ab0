// The key decoder: control bytes, UTF-8 characters, and the escape sequences
// of xterm, tmux, rxvt and the Linux console, as PC keystrokes.
#include "platform/key_decoder.h"

#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = '\x1b';
// A sequence longer than this is junk: it is dropped rather than held forever.
constexpr std::size_t kMaxSequence = 32;

// One step of decoding at the front of the bytes.
struct Step {
  bool complete = false;                // false: more bytes are needed
  std::size_t length = 0;               // bytes the step takes
  std::optional<DecodedKey> decoded{};  // nothing for a swallowed sequence
};

Step incomplete() { return Step{}; }
Step swallow(std::size_t length) { return Step{true, length}; }
Step deliver(std::size_t length, Key key) { return Step{true, length, DecodedKey{key, false}}; }
Step refuse(std::size_t length) { return Step{true, length, DecodedKey{Key{}, true}}; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// xterm's modifier parameter (ESC [ 1 ; m D): m - 1 holds Shift 1, Alt 2,
// Ctrl 4 and Meta 8 (Meta counts as Alt).
std::uint8_t xterm_shift(int param) {
  if (param <= 1) return 0;
  int bits = param - 1;
  std::uint8_t shift = 0;
  if (bits & 1) shift |= kShiftBits;
  if (bits & (2 | 8)) shift |= kAltBit;
  if (bits & 4) shift |= kCtrlBit;
  return shift;
}

// With Ctrl held the PC gives the cursor and editing keys scan codes of
// their own (on enhanced keyboards also Ctrl-Up, Ctrl-Down, Ctrl-Ins, Ctrl-Del).
struct CtrlScan {
  std::uint8_t plain, with_ctrl;
};
constexpr CtrlScan kCtrlScans[] = {
    {scan::kLeft, scan::kCtrlLeft},
    {scan::kRight, scan::kCtrlRight},
    {scan::kEnd, scan::kCtrlEnd},
    {scan::kPgDn, scan::kCtrlPgDn},
    {scan::kHome, scan::kCtrlHome},
    {scan::kPgUp, scan::kCtrlPgUp},
    {scan::kUp, 141},
    {scan::kDown, 145},
    {scan::kIns, 146},
    {scan::kDel, 147},
};

// A cursor or editing key in a shift state.
Key navigation(std::uint8_t scan_code, std::uint8_t shift) {
  if (shift & kCtrlBit)
    for (const CtrlScan& row : kCtrlScans)
      if (row.plain == scan_code) scan_code = row.with_ctrl;
  return extended_key(scan_code, shift);
}

// F1-F12 (F1-F10 are scan codes 59-68, F11 133, F12 134). A modified function
// key keeps its scan code and carries the shift bits, so the F10 hot key
// catches F10 in any shift state.
Key function_key(int n, std::uint8_t shift) {
  if (n == 11) return extended_key(scan::kF11, shift);
  if (n == 12) return extended_key(scan::kF12, shift);
  return extended_key(static_cast<std::uint8_t>(scan::kF1 + n - 1), shift);
}

// The cursor keys by the final letter of ESC [ A (xterm, tmux), ESC O A
// (application mode) and ESC [ a / ESC O a (rxvt with Shift / Ctrl).
std::optional<std::uint8_t> cursor_scan(char final) {
  constexpr std::string_view kFinals = "ABCDHFabcd";
  constexpr std::uint8_t kScans[] = {scan::kUp,    scan::kDown, scan::kRight, scan::kLeft,
                                     scan::kHome,  scan::kEnd,  scan::kUp,    scan::kDown,
                                     scan::kRight, scan::kLeft};
  auto at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kScans[at];
}

// The keys of ESC [ n ~ (xterm, tmux, the Linux console) and rxvt's
// ESC [ n ^ / $ / @, by n: 1 and 7 are Home (tmux and the Linux console send 1,
// rxvt 7), 4 and 8 End; 11-15 are F1-F5, 17-21 F6-F10, 23 and 24 F11 and F12.
std::optional<Key> tilde_key(int n, std::uint8_t shift) {
  constexpr std::uint8_t kEditing[] = {0,           scan::kHome, scan::kIns,
                                       scan::kDel,  scan::kEnd,  scan::kPgUp,
                                       scan::kPgDn, scan::kHome, scan::kEnd};
  constexpr int kFunction[] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 0, 11, 12};  // n = 11..24
  if (n >= 1 && n <= 8) return navigation(kEditing[n], shift);
  if (n >= 11 && n <= 24 && kFunction[n - 11] != 0) return function_key(kFunction[n - 11], shift);
  return std::nullopt;
}

// Numeric parameters "1;5"; false for anything else (private markers, sub-parameters).
bool parse_params(std::string_view text, std::vector<int>& params) {
  params.assign(1, 0);
  for (char c : text) {
    if (c == ';') {
      params.push_back(0);
    } else if (is_digit(c)) {
      params.back() = params.back() * 10 + (c - '0');
      if (params.back() > 9999) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<Key> csi_key(const std::vector<int>& p, char final) {
  std::uint8_t mod = xterm_shift(p.size() > 1 ? p[1] : 0);
  if (final >= 'a' && final <= 'd') return navigation(*cursor_scan(final), kShiftBits);  // rxvt
  if (auto cursor = cursor_scan(final)) return navigation(*cursor, mod);
  if (final >= 'P' && final <= 'S') return function_key(final - 'P' + 1, mod);  // F1-F4
  if (final == 'Z') return extended_key(15, kShiftBits);  // Shift-Tab: scan code 15 with Shift
  if (final == '~') return tilde_key(p[0], mod);
  // rxvt's modified editing and function keys: ^ Ctrl, $ Shift, @ Ctrl-Shift.
  if (final == '^') return tilde_key(p[0], kCtrlBit);
  if (final == '$') return tilde_key(p[0], kShiftBits);
  if (final == '@') return tilde_key(p[0], kCtrlBit | kShiftBits);
  return std::nullopt;
}

// ESC [ parameters intermediates final. The Linux console's F1-F5 are ESC [ [ A..E.
Step csi(std::string_view s) {
  if (s.size() < 3) return incomplete();
  if (s[2] == '[') {
    if (s.size() < 4) return incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return deliver(4, function_key(s[3] - 'A' + 1, 0));
    return swallow(4);
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameter bytes
  // rxvt ends Shift keys with '$', which would otherwise be an intermediate byte.
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$') ++i;
  if (i >= kMaxSequence) return swallow(i);
  if (i == s.size()) return incomplete();
  char final = s[i];
  // A byte that cannot end a sequence cuts it short: drop what came before it.
  if (final != '$' && (final < 0x40 || final > 0x7E)) return swallow(i);
  std::vector<int> params;
  std::optional<Key> key;
  if (parse_params(s.substr(2, i - 2), params)) key = csi_key(params, final);
  return key ? deliver(i + 1, *key) : swallow(i + 1);
}

std::optional<Key> ss3_key(const std::vector<int>& p, char final) {
  std::uint8_t mod = xterm_shift(p.back());
  if (final >= 'a' && final <= 'd') return navigation(*cursor_scan(final), kCtrlBit);  // rxvt
  if (auto cursor = cursor_scan(final)) return navigation(*cursor, mod);
  if (final >= 'P' && final <= 'S') return function_key(final - 'P' + 1, mod);
  if (final == 'M') return ordinary_key(13);  // keypad Enter
  if (final == 'X') return ordinary_key('=');
  // The keypad in application mode: ESC O j..y for * + , - . / 0-9.
  if (final >= 'j' && final <= 'y')
    return ordinary_key(static_cast<std::uint8_t>("*+,-./0123456789"[final - 'j']));
  return std::nullopt;
}

// ESC O final (application mode), with an optional modifier (ESC O 5 D, ESC O 1;5 D).
Step ss3(std::string_view s) {
  if (s.size() < 3) return incomplete();
  std::size_t i = 2;
  while (i < s.size() && (is_digit(s[i]) || s[i] == ';')) ++i;
  if (i >= kMaxSequence) return swallow(i);
  if (i == s.size()) return incomplete();
  char final = s[i];
  // Nothing that makes a sequence: it was Alt-O (Alt with a capital O).
  if (i == 2 && (final < 0x40 || final > 0x7E))
    return deliver(2, extended_key(letter_scan_code('O'), kAltBit));
  if (final < 0x40 || final > 0x7E) return swallow(i);
  std::vector<int> params;
  std::optional<Key> key;
  if (parse_params(s.substr(2, i - 2), params)) key = ss3_key(params, final);
  return key ? deliver(i + 1, *key) : swallow(i + 1);
}

Step next(std::string_view s);

// ESC and what follows it: a sequence, Alt with a key, or the Esc key itself.
Step escape(std::string_view s) {
  if (s.size() < 2) return incomplete();
  char c = s[1];
  if (c == '[') return csi(s);
  if (c == 'O') return ss3(s);
  if (c >= 'a' && c <= 'z') return deliver(2, extended_key(letter_scan_code(c), kAltBit));
  // An upper-case letter after ESC was typed with Shift (or Caps Lock) held too.
  if (c >= 'A' && c <= 'Z')
    return deliver(2, extended_key(letter_scan_code(c), kAltBit | kShiftBits));
  // Alt-0 stands in for F10, which many desktop terminals keep for their menu.
  if (c == '0') return deliver(2, extended_key(scan::kF10));
  // Alt-1..Alt-9: scan codes 120-128.
  if (c >= '1' && c <= '9')
    return deliver(2, extended_key(static_cast<std::uint8_t>(120 + c - '1'), kAltBit));
  if (c == kEsc) {
    if (s.size() < 3) return incomplete();
    // ESC ESC [ ... : rxvt's Alt (Meta) with a cursor or function key.
    if (s[2] != '[' && s[2] != 'O') return deliver(1, ordinary_key(27));
    Step inner = escape(s.substr(1));
    if (!inner.complete) return inner;
    if (inner.decoded) inner.decoded->key.shift |= kAltBit;
    inner.length += 1;
    return inner;
  }
  // Alt with any other key means nothing here: the pair is dropped.
  Step inner = next(s.substr(1));
  if (!inner.complete) return inner;
  return swallow(inner.length + 1);
}

// A UTF-8 character: its code page 437 code, or refused.
Step utf8(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0) return refuse(1);
  char32_t cp = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i == s.size()) return incomplete();
    auto byte = static_cast<unsigned char>(s[i]);
    if ((byte & 0xC0) != 0x80) return refuse(i);
    cp = (cp << 6) | (byte & 0x3F);
  }
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return refuse(length);
  auto code = unicode_to_cp437(cp);
  return code ? deliver(length, ordinary_key(*code)) : refuse(length);
}

// A control byte: Enter (CR) 13, Tab 9, Backspace 8 from both ^H and ^?, and
// the Ctrl-letters 1-26 with their letters' scan codes (LF is Ctrl-J).
Step control(unsigned char c) {
  if (c == 8 || c == 0x7F) return deliver(1, Key{8, 14, 0});
  if (c == 9) return deliver(1, Key{9, 15, 0});
  if (c == 13) return deliver(1, Key{13, 28, 0});
  if (c >= 1 && c <= 26)
    return deliver(1, Key{c, letter_scan_code(static_cast<char>('A' + c - 1)), kCtrlBit});
  if (c >= 28 && c <= 31) return deliver(1, Key{c, 0, kCtrlBit});  // Ctrl-\ ] ^ _
  return swallow(1);  // NUL (Ctrl-Space) means nothing here
}

Step next(std::string_view s) {
  auto c = static_cast<unsigned char>(s[0]);
  if (c == 0x1B) return escape(s);
  if (c >= 0x20 && c < 0x7F) return deliver(1, ordinary_key(c));
  if (c >= 0x80) return utf8(s);
  return control(c);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<DecodedKey>& out) {
  held_.append(bytes);
  std::string_view rest = held_;
  std::size_t taken = 0;
  while (taken < rest.size()) {
    Step step = next(rest.substr(taken));
    if (!step.complete) break;
    if (step.decoded) out.push_back(*step.decoded);
    taken += step.length;
  }
  held_.erase(0, taken);
}

KeyDecoder::Pending KeyDecoder::pending() const {
  if (held_.empty()) return Pending::nothing;
  if (held_.find_first_not_of(kEsc) == std::string::npos) return Pending::escape;
  return Pending::sequence;
}

void KeyDecoder::expire(std::vector<DecodedKey>& out) {
  while (!held_.empty()) {
    std::string rest;
    if (held_[0] == kEsc && (held_.size() == 1 || held_[1] == kEsc)) {
      out.push_back(DecodedKey{ordinary_key(27)});
      rest = held_.substr(1);
    } else if (held_ == "\x1bO") {
      out.push_back(DecodedKey{extended_key(letter_scan_code('O'), kAltBit)});
    } else if (static_cast<unsigned char>(held_[0]) >= 0x80) {
      out.push_back(DecodedKey{Key{}, true});
    }
    held_.clear();
    feed(rest, out);
  }
}

}  // namespace platform
