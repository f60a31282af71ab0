// The key decoder: control bytes, UTF-8 or code page 437 characters, the
// escape sequences of every terminal orb knows, and bracketed pastes, as PC
// keystrokes.
#include "platform/terminal/key_decoder.h"

#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = '\x1b';
// A sequence longer than this is junk: what came is dropped, and so is the
// rest of it up to its final byte, however long it runs.
constexpr std::size_t kMaxSequence = 32;
// ESC [ 201 ~: the end of a bracketed paste.
constexpr std::string_view kPasteEnd = "\x1b[201~";

using Layout = TerminalKeys::Layout;

// One step of decoding at the front of the bytes.
struct Step {
  bool complete = false;                // false: more bytes are needed
  std::size_t length = 0;               // bytes the step takes
  std::optional<DecodedKey> decoded{};  // nothing for a swallowed sequence
  bool overlong = false;                // the rest up to a final byte is junk too
  bool paste = false;                   // ESC [ 200 ~: a bracketed paste begins
};

Step incomplete() { return Step{}; }
Step swallow(std::size_t length) { return Step{true, length}; }
Step deliver(std::size_t length, Key key) { return Step{true, length, DecodedKey{key, false}}; }
Step refuse(std::size_t length) { return Step{true, length, DecodedKey{Key{}, true}}; }
Step overlong(std::size_t length) { return Step{true, length, std::nullopt, true}; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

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

// xterm's SCO keyboard: F1-F12 are ESC [ M .. ESC [ X, with Shift ESC [ Y ..
// ESC [ j, with Ctrl ESC [ k .. ESC [ v; the editing keys have letters of their own.
std::optional<Key> sco_key(char final) {
  constexpr std::string_view kPlain = "MNOPQRSTUVWX", kShift = "YZabcdefghij",
                             kCtrl = "klmnopqrstuv", kEditing = "HFIGL";
  constexpr std::uint8_t kEditingScans[] = {scan::kHome, scan::kEnd, scan::kPgUp, scan::kPgDn,
                                            scan::kIns};
  if (auto at = kPlain.find(final); at != std::string_view::npos)
    return function_key(static_cast<int>(at) + 1, 0);
  if (auto at = kShift.find(final); at != std::string_view::npos)
    return function_key(static_cast<int>(at) + 1, kShiftBits);
  if (auto at = kCtrl.find(final); at != std::string_view::npos)
    return function_key(static_cast<int>(at) + 1, kCtrlBit);
  if (auto at = kEditing.find(final); at != std::string_view::npos)
    return extended_key(kEditingScans[at]);
  if (auto cursor = cursor_scan(final)) return extended_key(*cursor);
  return std::nullopt;
}

// SyncTERM's ANSI-BBS editing keys, which no other terminal sends otherwise:
// ESC [ K End, ESC [ V PgUp, ESC [ U PgDn, ESC [ @ Ins.
std::optional<Key> ansi_bbs_key(char final) {
  constexpr std::string_view kFinals = "KVU@";
  constexpr std::uint8_t kScans[] = {scan::kEnd, scan::kPgUp, scan::kPgDn, scan::kIns};
  auto at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return extended_key(kScans[at]);
}

std::optional<Key> csi_key(const std::vector<int>& p, char final, bool bare,
                           const TerminalKeys& terminal) {
  if (terminal.layout == Layout::sco && bare) return sco_key(final);
  if (bare)
    if (auto key = ansi_bbs_key(final)) return key;
  std::uint8_t mod = xterm_shift(p.size() > 1 ? p[1] : 0);
  if (final >= 'a' && final <= 'd') return navigation(*cursor_scan(final), kShiftBits);  // rxvt
  // PuTTY in application mode sends Ctrl with an arrow as the normal mode's arrow.
  if (bare && terminal.application_cursor && final >= 'A' && final <= 'D')
    return navigation(*cursor_scan(final), kCtrlBit);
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
Step csi(std::string_view s, const TerminalKeys& terminal) {
  if (s.size() < 3) return incomplete();
  if (s[2] == '[') {
    if (s.size() < 4) return incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return deliver(4, function_key(s[3] - 'A' + 1, 0));
    return swallow(4);
  }
  // ESC [ M and three bytes: a mouse report (mouse reporting is switched off,
  // but one may still be on its way). On the SCO keyboard it is F1.
  if (s[2] == 'M' && terminal.layout != Layout::sco)
    return s.size() < 6 ? incomplete() : swallow(6);
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameter bytes
  // rxvt ends Shift keys with '$', which would otherwise be an intermediate byte.
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$') ++i;
  if (i >= kMaxSequence) return overlong(i);
  if (i == s.size()) return incomplete();
  char final = s[i];
  // A byte that cannot end a sequence cuts it short: drop what came before it.
  if (final != '$' && !is_final(static_cast<unsigned char>(final))) return swallow(i);
  std::vector<int> params;
  std::optional<Key> key;
  if (parse_params(s.substr(2, i - 2), params)) {
    if (final == '~' && params == std::vector<int>{200}) return Step{true, i + 1, {}, false, true};
    key = csi_key(params, final, i == 2, terminal);
  }
  return key ? deliver(i + 1, *key) : swallow(i + 1);
}

std::optional<Key> ss3_key(const std::vector<int>& p, char final, bool bare,
                           const TerminalKeys& terminal) {
  std::uint8_t mod = xterm_shift(p.back());
  if (final >= 'a' && final <= 'd') return navigation(*cursor_scan(final), kCtrlBit);  // rxvt
  // PuTTY in normal mode sends Ctrl with an arrow as the application mode's arrow.
  if (bare && !terminal.application_cursor && final >= 'A' && final <= 'D')
    return navigation(*cursor_scan(final), kCtrlBit);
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
Step ss3(std::string_view s, const TerminalKeys& terminal) {
  if (s.size() < 3) return incomplete();
  std::size_t i = 2;
  while (i < s.size() && (is_digit(s[i]) || s[i] == ';')) ++i;
  if (i >= kMaxSequence) return overlong(i);
  if (i == s.size()) return incomplete();
  char final = s[i];
  // Nothing that makes a sequence: it was Alt-O (Alt with a capital O).
  if (i == 2 && (final < 0x40 || final > 0x7E))
    return deliver(2, extended_key(letter_scan_code('O'), kAltBit));
  if (final < 0x40 || final > 0x7E) return swallow(i);
  std::vector<int> params;
  std::optional<Key> key;
  if (parse_params(s.substr(2, i - 2), params)) key = ss3_key(params, final, i == 2, terminal);
  return key ? deliver(i + 1, *key) : swallow(i + 1);
}

Step next(std::string_view s, const TerminalKeys& terminal);

// Alt with a letter or a digit; nothing for any other key.
std::optional<Key> alt_key(char c) {
  if (c >= 'a' && c <= 'z') return extended_key(letter_scan_code(c), kAltBit);
  // An upper-case letter with Alt was typed with Shift (or Caps Lock) held too.
  if (c >= 'A' && c <= 'Z') return extended_key(letter_scan_code(c), kAltBit | kShiftBits);
  // Alt-0 stands in for F10, which many desktop terminals keep for their menu.
  if (c == '0') return extended_key(scan::kF10);
  // Alt-1..Alt-9: scan codes 120-128.
  if (c >= '1' && c <= '9') return extended_key(static_cast<std::uint8_t>(120 + c - '1'), kAltBit);
  return std::nullopt;
}

// ESC and what follows it: a sequence, Alt with a key, or the Esc key itself.
Step escape(std::string_view s, const TerminalKeys& terminal) {
  if (s.size() < 2) return incomplete();
  char c = s[1];
  if (c == '[') return csi(s, terminal);
  if (c == 'O') return ss3(s, terminal);
  if (auto key = alt_key(c)) return deliver(2, *key);
  if (c == kEsc) {
    if (s.size() < 3) return incomplete();
    // ESC ESC [ ... : rxvt's Alt (Meta) with a cursor or function key.
    if (s[2] != '[' && s[2] != 'O') return deliver(1, ordinary_key(27));
    Step inner = escape(s.substr(1), terminal);
    if (!inner.complete) return inner;
    if (inner.decoded) inner.decoded->key.shift |= kAltBit;
    inner.length += 1;
    return inner;
  }
  // Alt with any other key means nothing here: the pair is dropped.
  Step inner = next(s.substr(1), terminal);
  if (!inner.complete) return inner;
  return swallow(inner.length + 1);
}

// A UTF-8 character: its code page 437 code, or refused.
Step utf8(std::string_view s) {
  Utf8Char c = decode_utf8(s);
  if (!c.complete) return incomplete();
  if (!c.valid) return refuse(c.length);
  auto code = unicode_to_cp437(c.code_point);
  return code ? deliver(c.length, ordinary_key(*code)) : refuse(c.length);
}

// A byte 0x80-0xFF: a UTF-8 character, a code page 437 character, or Alt
// with the key of its low seven bits.
Step high_byte(std::string_view s, const TerminalKeys& terminal) {
  auto c = static_cast<unsigned char>(s[0]);
  if (terminal.high == TerminalKeys::HighBytes::cp437) return deliver(1, ordinary_key(c));
  if (terminal.high == TerminalKeys::HighBytes::meta) {
    auto key = alt_key(static_cast<char>(c & 0x7F));
    return key ? deliver(1, *key) : swallow(1);
  }
  return utf8(s);
}

// A control byte: Enter (CR) 13, Tab 9, Backspace 8 from ^H and (but on an
// ANSI-BBS terminal, where it is the Del key) ^?, and the Ctrl-letters 1-26
// with their letters' scan codes (LF is Ctrl-J).
Step control(unsigned char c, const TerminalKeys& terminal) {
  if (c == 0x7F && terminal.layout == Layout::ansi_bbs) return deliver(1, extended_key(scan::kDel));
  if (c == 8 || c == 0x7F) return deliver(1, Key{8, 14, 0});
  if (c == 9) return deliver(1, Key{9, 15, 0});
  if (c == 13) return deliver(1, Key{13, 28, 0});
  if (c >= 1 && c <= 26)
    return deliver(1, Key{c, letter_scan_code(static_cast<char>('A' + c - 1)), kCtrlBit});
  if (c >= 28 && c <= 31) return deliver(1, Key{c, 0, kCtrlBit});  // Ctrl-\ ] ^ _
  return swallow(1);  // NUL (Ctrl-Space) means nothing here
}

Step next(std::string_view s, const TerminalKeys& terminal) {
  auto c = static_cast<unsigned char>(s[0]);
  if (c == 0x1B) return escape(s, terminal);
  if (c >= 0x20 && c < 0x7F) return deliver(1, ordinary_key(c));
  if (c >= 0x80) return high_byte(s, terminal);
  return control(c, terminal);
}

// The rest of an overlong sequence: bytes up to and including its final
// byte. A control byte, ESC or a byte 0x80-0xFF ends it without being taken.
std::size_t overlong_rest(std::string_view s, bool& done) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (is_final(c)) {
      done = true;
      return i + 1;
    }
    if (c < 0x20 || c >= 0x7F) {
      done = true;
      return i;
    }
  }
  return s.size();
}

Key pasted(Key key) {
  key.pasted = true;
  return key;
}

}  // namespace

// Pasted bytes: characters are typed text, a line end (CR, LF or CR LF) is
// Enter, a Tab is a blank; other control bytes and escape sequences are dropped.
void KeyDecoder::feed_paste(std::string_view& rest, std::vector<DecodedKey>& out) {
  while (in_paste_ && !rest.empty()) {
    auto c = static_cast<unsigned char>(rest[0]);
    std::size_t length = 1;
    bool cr = false;
    if (c == 0x1B) {
      if (rest.size() < kPasteEnd.size() && kPasteEnd.starts_with(rest)) return;  // wait for more
      if (rest.starts_with(kPasteEnd)) {
        in_paste_ = false;
        length = kPasteEnd.size();
      }
    } else if (c == '\r' || (c == '\n' && !paste_cr_)) {
      out.push_back(DecodedKey{pasted(ordinary_key(13))});
      cr = c == '\r';
    } else if (c == '\t') {
      out.push_back(DecodedKey{pasted(ordinary_key(' '))});
    } else if (c >= 0x20 && c != 0x7F &&
               (c < 0x80 || terminal_.high != TerminalKeys::HighBytes::meta)) {
      Step step = c < 0x80 ? deliver(1, ordinary_key(c)) : high_byte(rest, terminal_);
      if (!step.complete) return;  // the rest of a UTF-8 character is still to come
      if (step.decoded && !step.decoded->refused)
        out.push_back(DecodedKey{pasted(step.decoded->key)});
      length = step.length;
    }
    paste_cr_ = cr;
    rest.remove_prefix(length);
  }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<DecodedKey>& out) {
  held_.append(bytes);
  std::string_view rest = held_;
  while (!rest.empty()) {
    if (discarding_) {
      bool done = false;
      rest.remove_prefix(overlong_rest(rest, done));
      discarding_ = !done;
      continue;
    }
    if (in_paste_) {
      std::size_t before = rest.size();
      feed_paste(rest, out);
      if (in_paste_ || rest.size() == before) break;
      continue;
    }
    Step step = next(rest, terminal_);
    if (!step.complete) break;
    if (step.decoded) out.push_back(*step.decoded);
    discarding_ = step.overlong;
    if (step.paste) {
      in_paste_ = true;
      paste_cr_ = false;
    }
    rest.remove_prefix(step.length);
  }
  held_.erase(0, held_.size() - rest.size());
}

void KeyDecoder::clear() {
  held_.clear();
  discarding_ = in_paste_ = paste_cr_ = false;
}

KeyDecoder::Pending KeyDecoder::pending() const {
  if (in_paste_) return Pending::paste;
  if (discarding_) return Pending::sequence;
  if (held_.empty()) return Pending::nothing;
  if (held_.find_first_not_of(kEsc) == std::string::npos) return Pending::escape;
  return Pending::sequence;
}

void KeyDecoder::expire(std::vector<DecodedKey>& out) {
  if (in_paste_ || discarding_) {
    clear();
    return;
  }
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
