// The teletype console that WINWRITE and DOSWRITE write through. It turns bytes
// into screen cells at the cursor in a colour of its own, and reads ANSI
// select-graphic-rendition sequences to change that colour. Every other escape
// sequence (cursor moves, erasing, window titles, clipboard strings) is read to
// its end and dropped, so no byte of a news file ever does more than fill cells.
#include "services/console.h"

#include <algorithm>
#include <vector>

namespace services {
namespace {

using platform::Cell;
using platform::Screen;

constexpr unsigned char kBel = 7, kBs = 8, kLf = 10, kCr = 13, kCan = 24, kSub = 26, kEsc = 27;

// A sequence still unfinished after this many bytes is dropped, and the bytes
// after it show as text: an unterminated string cannot swallow a whole file.
constexpr std::size_t kMaxPending = 256;

// ANSI colour k is PC colour kAnsiToPc[k] (the inverse of the "04261537" digits).
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool is_string_introducer(unsigned char ch) {
  // ESC ] OSC, ESC P DCS, ESC X SOS, ESC ^ PM, ESC _ APC: strings ended by BEL or ESC \.
  return ch == ']' || ch == 'P' || ch == 'X' || ch == '^' || ch == '_';
}

void scroll_screen(Io& io) {
  Screen& screen = io.screen();
  std::copy(screen.cells.begin() + Screen::kCols, screen.cells.end(), screen.cells.begin());
  auto blank = Cell{' ', static_cast<std::uint8_t>(console_attr(io))};
  std::fill(screen.cells.end() - Screen::kCols, screen.cells.end(), blank);
}

void line_feed(Io& io) {
  Screen& screen = io.screen();
  if (screen.cursor_row < Screen::kRows)
    ++screen.cursor_row;
  else
    scroll_screen(io);
}

// Shows one character at the cursor and advances, wrapping from column 80 to
// column 1 of the next row.
void show(Io& io, unsigned char ch) {
  Screen& screen = io.screen();
  screen.at(screen.cursor_row, screen.cursor_col) =
      Cell{ch, static_cast<std::uint8_t>(console_attr(io))};
  if (++screen.cursor_col > Screen::kCols) {
    screen.cursor_col = 1;
    line_feed(io);
  }
}

// Bytes outside an escape sequence.
void ground(Io& io, unsigned char ch) {
  Screen& screen = io.screen();
  switch (ch) {
    case kBel:
      io.host.beep();
      break;
    case kBs:
      if (screen.cursor_col > 1) --screen.cursor_col;
      break;
    case kLf:
      line_feed(io);
      break;
    case kCr:
      screen.cursor_col = 1;
      break;
    case kEsc:
      io.console.pending.assign(1, static_cast<char>(kEsc));
      break;
    default:
      show(io, ch);  // other control codes show as their code page 437 pictures
  }
}

std::vector<int> sgr_parameters(std::string_view params) {
  std::vector<int> values{0};
  for (char c : params) {
    if (c == ';')
      values.push_back(0);
    else
      values.back() = std::min(values.back() * 10 + (c - '0'), 9999);
  }
  return values;
}

// Select graphic rendition: 0 reset, 1 bright, 5 blink, 22/25 their ends,
// 30-37 and 39 foreground, 40-47 and 49 background. The extended colour forms
// 38/48;5;n and 38/48;2;r;g;b are skipped whole; anything else is ignored.
void apply_sgr(Io& io, std::string_view params) {
  ConsoleState& c = io.console;
  std::vector<int> v = sgr_parameters(params);
  for (std::size_t i = 0; i < v.size(); ++i) {
    int p = v[i];
    if (p == 0) {
      c.fg = 7, c.bg = 0, c.blink = false;
    } else if (p == 1) {
      c.fg |= 8;
    } else if (p == 22) {
      c.fg &= 7;
    } else if (p == 5) {
      c.blink = true;
    } else if (p == 25) {
      c.blink = false;
    } else if (p >= 30 && p <= 37) {
      c.fg = (c.fg & 8) | kAnsiToPc[p - 30];
    } else if (p == 39) {
      c.fg = (c.fg & 8) | 7;
    } else if (p >= 40 && p <= 47) {
      c.bg = kAnsiToPc[p - 40];
    } else if (p == 49) {
      c.bg = 0;
    } else if (p == 38 || p == 48) {
      if (i + 1 < v.size() && v[i + 1] == 5)
        i += 2;
      else if (i + 1 < v.size() && v[i + 1] == 2)
        i += 4;
    }
  }
}

// A complete control sequence ESC [ params intermediates final: only an SGR
// with plain numeric parameters does anything.
void finish_csi(Io& io, std::string_view seq) {
  std::string_view body = seq.substr(2, seq.size() - 3);
  bool numeric = std::all_of(body.begin(), body.end(),
                             [](char c) { return c == ';' || (c >= '0' && c <= '9'); });
  if (seq.back() == 'm' && numeric) apply_sgr(io, body);
}

// The next byte of a control sequence (pending begins ESC [).
void in_csi(Io& io, unsigned char ch) {
  std::string& pending = io.console.pending;
  if (ch >= 0x40 && ch <= 0x7E) {
    pending.push_back(static_cast<char>(ch));
    std::string seq = std::move(pending);
    pending.clear();
    finish_csi(io, seq);
  } else if (ch >= 0x20 && ch <= 0x3F) {
    pending.push_back(static_cast<char>(ch));  // parameter and intermediate bytes
  } else {
    pending.clear();  // a byte that cannot stand here ends the sequence unread
    if (ch != kCan && ch != kSub) ground(io, ch);
  }
}

// The next byte of a control string (pending begins ESC and ], P, X, ^ or _):
// everything up to BEL or ESC \ is dropped.
void in_string(Io& io, unsigned char ch) {
  std::string& pending = io.console.pending;
  bool after_esc = pending.size() > 2 && static_cast<unsigned char>(pending.back()) == kEsc;
  if (after_esc) {
    pending.clear();
    if (ch != '\\') {
      // ESC ends the string and starts a new sequence with this byte.
      ground(io, kEsc);
      console_put(io, ch);
    }
  } else if (ch == kBel || ch == kCan || ch == kSub) {
    pending.clear();
  } else {
    pending.push_back(static_cast<char>(ch));
  }
}

// The byte after ESC, or after ESC and intermediate bytes (ESC ( B and the like).
void after_escape(Io& io, unsigned char ch) {
  std::string& pending = io.console.pending;
  if (pending.size() == 1 && (ch == '[' || is_string_introducer(ch))) {
    pending.push_back(static_cast<char>(ch));
  } else if (ch >= 0x20 && ch <= 0x2F) {
    pending.push_back(static_cast<char>(ch));
  } else if (ch >= 0x30 && ch <= 0x7E) {
    pending.clear();  // a complete two-byte (or intermediate) escape sequence
  } else {
    pending.clear();
    if (ch != kCan && ch != kSub) ground(io, ch);
  }
}

}  // namespace

int console_attr(const Io& io) {
  const ConsoleState& c = io.console;
  return (c.blink ? 0x80 : 0) | ((c.bg & 7) << 4) | (c.fg & 15);
}

void console_put(Io& io, unsigned char ch) {
  Screen& screen = io.screen();
  screen.cursor_row = std::clamp(screen.cursor_row, 1, Screen::kRows);
  screen.cursor_col = std::clamp(screen.cursor_col, 1, Screen::kCols);
  std::string& pending = io.console.pending;
  if (pending.empty()) {
    ground(io, ch);
    return;
  }
  if (pending.size() >= kMaxPending) {
    pending.clear();
    ground(io, ch);
    return;
  }
  bool in_string_body =
      pending.size() >= 2 && is_string_introducer(static_cast<unsigned char>(pending[1]));
  if (ch == kEsc && !in_string_body) {
    pending.assign(1, static_cast<char>(kEsc));  // ESC starts over
  } else if (pending.size() >= 2 && pending[1] == '[') {
    in_csi(io, ch);
  } else if (in_string_body) {
    in_string(io, ch);
  } else {
    after_escape(io, ch);
  }
}

void console_show(Io& io, unsigned char ch) {
  Screen& screen = io.screen();
  screen.cursor_row = std::clamp(screen.cursor_row, 1, Screen::kRows);
  screen.cursor_col = std::clamp(screen.cursor_col, 1, Screen::kCols);
  show(io, ch);
}

void console_write(Io& io, std::string_view text) {
  for (char c : text) console_put(io, static_cast<unsigned char>(c));
}

}  // namespace services
