// The diff renderer: the cells that changed since the last frame, in reading
// order, each drawn as its code page 437 glyph in the PC colours of its
// attribute; cursor moves and colour changes only where they are needed.
#include "platform/terminal/render.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kCsi[] = "\x1b[";  // Control Sequence Introducer

// PC colour number 0-7 as an ANSI colour digit: PC blue 1 is ANSI 4, PC red 4
// is ANSI 1, PC brown 6 is ANSI 3 (yellow), and so on.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// CUP: cursor to a 1-based row and column; ESC [ H is the top left corner and
// ESC [ r H column 1 of row r.
std::string cursor_position(int row, int col) {
  std::string out = kCsi;
  if (row != 1 || col != 1) out += std::to_string(row);
  if (col != 1) out += ";" + std::to_string(col);
  return out + "H";
}

// What the monochrome display shows of an attribute: a bright foreground in
// bold, a non-black background in reverse video, and blink. Where foreground
// and background would both be lit (white on white, as 0xFF) the text reads
// only in reverse video, and never blinks away.
struct MonoStyle {
  bool bold, reverse, blink;
};
MonoStyle mono_style(int attr) {
  bool both_lit = (attr & 0x0F) != 0 && (attr & 0x70) != 0;
  return {(attr & 0x08) != 0, (attr & 0x70) != 0, (attr & 0x80) != 0 && !both_lit};
}

void add_param(std::string& params, const std::string& param) {
  if (!params.empty()) params += ';';
  params += param;
}

// SGR parameters from the current colours (attr -1: not known) to an attribute.
std::string color_params(int from, int attr) {
  std::string params;
  bool known = from >= 0;
  if (!known) add_param(params, "0");  // SGR 0: start from plain text
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool blink = (attr & 0x80) != 0;
  // SGR 30-37: foreground, 90-97: bright foreground (colours 8-15).
  if (!known || (from & 0x0F) != fg)
    add_param(params, std::string(fg < 8 ? "3" : "9") + kAnsiDigit[fg & 7]);
  // SGR 40-47: background; black is 40, never the terminal's own default (49).
  if (!known || ((from >> 4) & 0x07) != bg) add_param(params, std::string("4") + kAnsiDigit[bg]);
  // SGR 5: blink on, 25: blink off.
  if (known ? ((from & 0x80) != 0) != blink : blink) add_param(params, blink ? "5" : "25");
  return params;
}

std::string mono_params(int from, int attr) {
  std::string params;
  bool known = from >= 0;
  MonoStyle was = known ? mono_style(from) : MonoStyle{false, false, false};
  MonoStyle now = mono_style(attr);
  if (!known) add_param(params, "0");  // SGR 0: start from plain text
  if (was.bold != now.bold) add_param(params, now.bold ? "1" : "22");           // bold on / off
  if (was.reverse != now.reverse) add_param(params, now.reverse ? "7" : "27");  // reverse on / off
  if (was.blink != now.blink) add_param(params, now.blink ? "5" : "25");        // blink on / off
  return params;
}

bool blank_row(const Screen& screen, int row) {
  for (int col = 1; col <= Screen::kCols; ++col) {
    const Cell& cell = screen.at(row, col);
    bool blank_char = cell.ch == 0 || cell.ch == ' ' || cell.ch == 255;
    if (!blank_char || (cell.attr & 0x70) != 0) return false;
  }
  return true;
}

}  // namespace

bool terminal_has_color(const char* no_color, const char* term) {
  if (no_color != nullptr && *no_color != '\0') return false;
  if (term == nullptr) return false;
  std::string name = term;
  auto ends_with = [&name](const std::string& tail) {
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (name.empty() || name == "dumb" || ends_with("-mono") || ends_with("-m")) return false;
  // The DEC terminals (vt52, vt100, vt220, ...) have no colours.
  if (name.rfind("vt", 0) == 0 && name.find("color") == std::string::npos) return false;
  return true;
}

std::string Renderer::frame(const Screen& screen) {
  std::string out;
  if (!valid_) {
    out += "\x1b[?25l";             // DECTCEM: hide the cursor while every cell is painted
    out += "\x1b[0m\x1b[H\x1b[2J";  // plain colours, cursor home, erase the display (the
                                    // rest of a larger terminal stays blank)
    if (charset_ == Charset::ascii) {
      out += "\x1b(B";  // G0 is ASCII
      graphics_ = 0;
    }
    row_ = col_ = 1;
    attr_ = -1;
    visible_ = 0;
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col) paint(out, screen, row, col);
    valid_ = true;
  } else {
    for (int i = 0; i < Screen::kCells; ++i)
      if (screen.cells[i] != shown_[i])
        paint(out, screen, i / Screen::kCols + 1, i % Screen::kCols + 1);
  }
  sync_cursor(out, screen);
  return out;
}

void Renderer::paint(std::string& out, const Screen& screen, int row, int col) {
  const Cell& cell = screen.at(row, col);
  move_to(out, row, col);
  set_attr(out, cell.attr);
  put_glyph(out, cell.ch);
  shown_[(row - 1) * Screen::kCols + (col - 1)] = cell;
  // Past column 80 the terminal either waits to wrap or, when it is wider,
  // stands in column 81; either way a carriage return is the next move.
  ++col_;
}

void Renderer::move_to(std::string& out, int row, int col) {
  if (row_ == row && col_ == col) return;
  std::string move = cursor_position(row, col);
  if (row_ > 0 && col == 1 && row == row_) {
    move = "\r";  // carriage return
  } else if (row_ > 0 && col == 1 && row == row_ + 1) {
    move = "\r\n";  // carriage return, line feed (never on the last row, so never a scroll)
  } else if (row_ == row && col_ > 0 && col_ < col) {
    int gap = col - col_;
    std::string forward = kCsi + (gap > 1 ? std::to_string(gap) : "") + "C";  // CUF: cursor forward
    if (forward.size() < move.size()) move = forward;
    // Writing the cells in between again costs only their glyphs when they
    // wear the current colours.
    if (valid_) {
      std::string again;
      bool same_colours = true;
      for (int c = col_; c < col && again.size() < move.size(); ++c) {
        const Cell& cell = shown_[(row - 1) * Screen::kCols + (c - 1)];
        Glyph glyph = glyph_for(charset_, c1_controls_, cell.ch);
        // ... and in the character set the terminal has in use.
        same_colours = same_colours && cell.attr == attr_ &&
                       (charset_ != Charset::ascii || int(glyph.dec_graphics) == graphics_);
        again += glyph.bytes;
      }
      if (same_colours && again.size() < move.size()) move = again;
    }
  }
  out += move;
  row_ = row;
  col_ = col;
}

void Renderer::put_glyph(std::string& out, std::uint8_t code) {
  Glyph glyph = glyph_for(charset_, c1_controls_, code);
  if (charset_ == Charset::ascii && int(glyph.dec_graphics) != graphics_) {
    out += glyph.dec_graphics ? "\x1b(0" : "\x1b(B";  // G0: DEC special graphics / ASCII
    graphics_ = glyph.dec_graphics;
  }
  out += glyph.bytes;
}

void Renderer::set_attr(std::string& out, std::uint8_t attr) {
  if (attr_ == attr) return;
  std::string params = color_ ? color_params(attr_, attr) : mono_params(attr_, attr);
  if (!params.empty()) out += kCsi + params + "m";  // SGR: select graphic rendition
  attr_ = attr;
}

void Renderer::sync_cursor(std::string& out, const Screen& screen) {
  int shape = static_cast<int>(screen.cursor_shape);
  if (shape_ != shape) {
    bool block = screen.cursor_shape == CursorShape::block;
    if (linux_console_)
      out += block ? "\x1b[?6c" : "\x1b[?4c";  // Linux console: full block, lower half
    else
      out += block ? "\x1b[2 q" : "\x1b[4 q";  // DECSCUSR: steady block, steady underline
    shape_ = shape;
  }
  if (screen.cursor_visible) {
    int row = std::clamp(screen.cursor_row, 1, Screen::kRows);
    int col = std::clamp(screen.cursor_col, 1, Screen::kCols);
    move_to(out, row, col);
    if (visible_ != 1) out += "\x1b[?25h";  // DECTCEM: show the cursor
    visible_ = 1;
  } else {
    if (visible_ != 0) out += "\x1b[?25l";  // DECTCEM: hide the cursor
    visible_ = 0;
  }
}

std::string Renderer::farewell(const Screen& screen) const {
  int last = std::clamp(screen.cursor_row, 1, Screen::kRows);
  for (int row = Screen::kRows; row > last; --row) {
    if (!blank_row(screen, row)) {
      last = row;
      break;
    }
  }
  return farewell_below(last, linux_console_);
}

std::string Renderer::farewell_below(int row, bool linux_console) {
  std::string out = "\x1b[0m";  // SGR 0: the terminal's own colours
  out += "\x1b[?25h";           // DECTCEM: show the cursor
  // The terminal's own cursor shape: Linux console default, or DECSCUSR 0.
  out += linux_console ? "\x1b[?0c" : "\x1b[0 q";
  // The line below: a line feed scrolls when that row was the terminal's last.
  return out + cursor_position(row, 1) + "\r\n";
}

std::string Renderer::shell_handover(const Screen& screen) const {
  std::string out = "\x1b[0m";  // SGR 0: the terminal's own colours
  out += "\x1b[?25h";           // DECTCEM: show the cursor
  // The terminal's own cursor shape: Linux console default, or DECSCUSR 0.
  out += linux_console_ ? "\x1b[?0c" : "\x1b[0 q";
  return out + cursor_position(std::clamp(screen.cursor_row, 1, Screen::kRows),
                               std::clamp(screen.cursor_col, 1, Screen::kCols));
}

std::string Renderer::too_small(int cols, int rows) {
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";  // plain colours, hide the cursor, home, erase
  out += "orb needs a terminal of 80x25.\r\n";
  out += "This one is " + std::to_string(cols) + "x" + std::to_string(rows) + ".\r\n";
  out += "Make it larger, or press Ctrl-C to leave orb without saving.";
  return out;
}

}  // namespace platform
