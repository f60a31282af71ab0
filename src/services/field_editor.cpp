// EDITFLD, the single-line field editor, and EDITOPT, its lasting options. The
// field is W cells from the cursor on; the keys move by character and by word,
// type in insert or overtype state (the keyboard's own toggle), delete, and end
// the field. Hot keys are not run here: the caller runs them after the field.
#include "services/field_editor.h"

#include <algorithm>

#include "platform/terminal/keys.h"
#include "services/text_screen.h"

namespace services {
namespace {

using platform::CursorShape;
using platform::Key;
namespace scan = platform::scan;

// Ctrl-letters arrive as the ordinary characters 1-26; Ctrl-Backspace as 127.
constexpr std::uint8_t kCtrlA = 1, kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7,
                       kCtrlR = 18, kCtrlS = 19, kCtrlX = 24, kCtrlBackspace = 127;
using platform::key_char::kBackspace;
using platform::key_char::kEnter;
using platform::key_char::kEsc;

// What a key asks the editor to do.
// clang-format off
enum class Action { left, right, home, end, word_left, word_right, del, backspace, erase_end, ins,
                    enter, esc, other, reject, type };
// clang-format on

struct Command {
  Action action;
  std::uint8_t scan = 0;  // for Action::other: the scan code that ends the field
};

struct KeyRule {
  std::uint8_t code;  // scan code of an extended key, or the character of an ordinary one
  Command command;
};

// clang-format off
constexpr KeyRule kExtendedKeys[] = {
    {scan::kLeft, {Action::left}},           {scan::kRight, {Action::right}},
    {scan::kHome, {Action::home}},           {scan::kEnd, {Action::end}},
    {scan::kCtrlLeft, {Action::word_left}},  {scan::kCtrlRight, {Action::word_right}},
    {scan::kDel, {Action::del}},             {scan::kCtrlEnd, {Action::erase_end}},
    {scan::kIns, {Action::ins}},
};

constexpr KeyRule kOrdinaryKeys[] = {
    {kCtrlS, {Action::left}},                {kCtrlD, {Action::right}},
    {kCtrlA, {Action::word_left}},           {kCtrlF, {Action::word_right}},
    {kCtrlG, {Action::del}},                 {kBackspace, {Action::backspace}},
    {kCtrlBackspace, {Action::backspace}},   {kEnter, {Action::enter}},
    {kEsc, {Action::esc}},
    {kCtrlE, {Action::other, scan::kUp}},    {kCtrlX, {Action::other, scan::kDown}},
    {kCtrlR, {Action::other, scan::kPgUp}},  {kCtrlC, {Action::other, scan::kPgDn}},
};
// clang-format on

template <std::size_t N>
const Command* find_rule(const KeyRule (&rules)[N], std::uint8_t code) {
  for (const KeyRule& rule : rules)
    if (rule.code == code) return &rule.command;
  return nullptr;
}

// Any other extended key (Up, Down, PgUp, PgDn, function and Alt keys, ...) is an
// other key with its own scan code; any other control character is rejected.
Command command_for(const Key& key) {
  if (key.extended()) {
    const Command* cmd = find_rule(kExtendedKeys, key.scan);
    return cmd ? *cmd : Command{Action::other, key.scan};
  }
  const Command* cmd = find_rule(kOrdinaryKeys, key.ch);
  if (cmd) return *cmd;
  return Command{key.ch < 32 ? Action::reject : Action::type};
}

// The character class bit of a typed character.
int class_of(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return char_class::kLetters;
  if (c >= '0' && c <= '9') return char_class::kDigits;
  if (c == ' ') return char_class::kBlank;
  if (c >= 128) return char_class::kHigh;
  return char_class::kOther;
}

bool is_blank(char c) { return c == ' '; }

// One EDITFLD call: the text is the buffer's first L characters, the cursor at p.
class Field {
  Io& io_;
  std::string& buf_;
  int mask_, attr_, row_, col_;

 public:
  Field(Io& io, std::string& buffer, int length, int mask, int attr)
      : io_(io),
        buf_(buffer),
        mask_(mask),
        attr_(attr & 0xFF),
        row_(io.screen().cursor_row),
        col_(io.screen().cursor_col),
        W(static_cast<int>(buffer.size())),
        L(std::clamp(length, 0, W)),
        p(L) {}

  int W, L, p;  // field width, text length, cursor position 0..L

  void draw() {
    std::string cells = buf_.substr(0, L) + std::string(W - L, io_.field_options.fill);
    PUTTEXT(io_, cells, row_, col_, attr_);
  }

  // On the start row at column start + p; one past column 80 shows on column 80.
  void place_cursor() {
    io_.screen().cursor_row = row_;
    io_.screen().cursor_col = std::min(col_ + p, platform::Screen::kCols);
  }

  void show_insert_state() {
    // Setting the shape shows the cursor, as it does on the PC's display.
    io_.screen().cursor_visible = true;
    io_.screen().cursor_shape =
        io_.host.insert_state() ? CursorShape::block : CursorShape::underline;
  }

  void redraw() {
    draw();
    place_cursor();
  }

  void reject() {
    if (io_.field_options.beep_rejected) io_.host.beep();
  }

  int act(const Command& cmd, unsigned char ch);
  void type(unsigned char c);
  void paste(unsigned char c);
  void backspace();
  void delete_at_p();
  void erase_to_end();
  void word_left();
  void word_right();
};

void Field::type(unsigned char c) {
  if (p == W) {
    if (io_.field_options.beep_full) io_.host.beep();
    return;
  }
  if (mask_ == 0) return;
  if (!(class_of(c) & mask_)) {
    reject();
    return;
  }
  if (io_.host.insert_state()) {
    if (L == W) return;
    std::copy_backward(buf_.begin() + p, buf_.begin() + L, buf_.begin() + L + 1);
    ++L;
  } else if (p == L) {
    ++L;
  }
  buf_[p++] = static_cast<char>(c);
  redraw();
}

// A pasted character is typed only where it fits: a paste never ends the
// field, and stops, without a beep, at the field's end.
void Field::paste(unsigned char c) {
  bool fits = p < W && !(io_.host.insert_state() && L == W);
  if (c >= 32 && fits && (class_of(c) & mask_)) type(c);
}

void Field::delete_at_p() {
  if (p == L) return;
  std::copy(buf_.begin() + p + 1, buf_.begin() + L, buf_.begin() + p);
  buf_[--L] = ' ';
  redraw();
}

void Field::backspace() {
  if (p == 0) {
    reject();
    return;
  }
  --p;
  delete_at_p();
}

void Field::erase_to_end() {
  std::fill(buf_.begin() + p, buf_.begin() + L, ' ');
  L = p;
  redraw();
}

// To the start of the word before p: the greatest k in 2..p-1 with a blank at
// k - 1 and none at k, else 0.
void Field::word_left() {
  if (p <= 1) {
    p = 0;
    return;
  }
  int k = p - 1;
  while (k >= 2 && !(is_blank(buf_[k - 1]) && !is_blank(buf_[k]))) --k;
  p = k >= 2 ? k : 0;
}

// To the start of the next word: the smallest k in p+1..L-1 with a blank at
// k - 1 and none at k, else L.
void Field::word_right() {
  if (p == L) return;
  int k = p + 1;
  while (k <= L - 1 && !(is_blank(buf_[k - 1]) && !is_blank(buf_[k]))) ++k;
  p = k <= L - 1 ? k : L;
}

// Acts on one key; returns the exit code of a key that ends the field, else 0.
int Field::act(const Command& cmd, unsigned char ch) {
  // clang-format off
  switch (cmd.action) {
    case Action::left: p = std::max(p - 1, 0); break;
    case Action::right: p = std::min(p + 1, L); break;
    case Action::home: p = 0; break;
    case Action::end: p = L; break;
    case Action::word_left: word_left(); break;
    case Action::word_right: word_right(); break;
    case Action::del: delete_at_p(); break;
    case Action::backspace: backspace(); break;
    case Action::erase_end: erase_to_end(); break;
    case Action::ins: show_insert_state(); break;
    case Action::enter: return kEnter;
    case Action::esc: return kEsc;
    case Action::other:
      if (io_.field_options.exit_on_other_keys) return -cmd.scan;
      reject();
      break;
    case Action::reject: reject(); break;
    case Action::type: type(ch); break;
  }
  // clang-format on
  place_cursor();
  return 0;
}

// Takes the next keystroke, waiting for one; noted hot keys do not end the wait.
Key take_key(Io& io) {
  for (;;) {
    if (std::optional<Key> key = io.host.poll_key()) return *key;
    io.host.wait_input(false);
  }
}

}  // namespace

void EDITOPT(Io& io, std::string_view fill, int exit_on_other_keys, int beep_rejected,
             int beep_full, int /*no_retrace_wait*/) {
  FieldOptions& o = io.field_options;
  if (!fill.empty()) o.fill = fill[0];
  o.exit_on_other_keys = exit_on_other_keys != 0;
  o.beep_rejected = beep_rejected != 0;
  o.beep_full = beep_full != 0;
}

void EDITFLD(Io& io, std::string& buffer, int& length, int class_mask, int must_fill, int attr,
             int& exit_code) {
  if (buffer.empty()) {
    exit_code = 0;
    return;
  }
  CursorShape shape_at_call = io.screen().cursor_shape;
  Field f(io, buffer, length, class_mask, attr);
  f.redraw();
  f.show_insert_state();
  platform::PasteScope paste(io.host, true);
  for (;;) {
    Key key = take_key(io);
    if (key.pasted) {
      f.paste(key.ch);
      continue;
    }
    int code = f.act(command_for(key), key.ch);
    if (code == 0) continue;
    if (must_fill && f.p != f.W) {
      f.reject();  // the field can end only when it is full
      continue;
    }
    exit_code = code;
    length = f.L;
    io.screen().cursor_shape = shape_at_call;
    return;
  }
}

}  // namespace services
