// The caller's terminal on libvterm. Bytes of the file go to the library as the
// characters they stand for in code page 437 (the PC's pictures for the control
// codes a terminal does not act on), and its cells come back as code page 437
// characters with PC attributes. A small parser of our own follows the escape
// sequences beside the library's, so that a mark is never taken inside one and
// a saved cursor can be put back after a restart.
#include "view/emulator.h"

#include <vterm.h>

#include <unordered_map>

#include "platform/cp437.h"

namespace view {
namespace {

constexpr char kEsc = 27;
constexpr unsigned char kBell = 7, kBackspace = 8, kTab = 9, kLineFeed = 10, kReturn = 13,
                        kCancel = 24;

// ANSI colour number (0 black, 1 red, ...) against PC colour number (0 black,
// 1 blue, ...): the same table both ways.
constexpr int kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 PC colours as RGB, for the nearest colour of a 256-colour or RGB pen.
constexpr int kPalette[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                 {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                 {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                 {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

std::uint8_t to_cp437(std::uint32_t ch) {
  static const auto table = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    for (int code = 255; code >= 0; --code)
      map[platform::cp437_to_unicode(static_cast<std::uint8_t>(code))] =
          static_cast<std::uint8_t>(code);
    map[U' '] = ' ';
    return map;
  }();
  if (ch == 0) return ' ';
  auto found = table.find(static_cast<char32_t>(ch));
  return found == table.end() ? '?' : found->second;
}

int nearest_pc_colour(const VTermScreen* screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen, &colour);
  int best = 0;
  long best_distance = -1;
  for (int pc = 0; pc < 16; ++pc) {
    long dr = colour.rgb.red - kPalette[pc][0];
    long dg = colour.rgb.green - kPalette[pc][1];
    long db = colour.rgb.blue - kPalette[pc][2];
    long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = pc;
      best_distance = distance;
    }
  }
  return best;
}

// A library colour as a PC colour 0-15; fallback for the default colour.
int pc_colour(const VTermScreen* screen, const VTermColor& colour, bool is_default, int fallback) {
  if (is_default) return fallback;
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
    return kSwap[colour.indexed.idx & 7] | (colour.indexed.idx & 8);
  return nearest_pc_colour(screen, colour);
}

platform::Cell to_cell(const VTermScreen* screen, const VTermScreenCell& cell) {
  int fg = pc_colour(screen, cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg), 7);
  int bg = pc_colour(screen, cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg), 0);
  if (cell.attrs.bold) fg |= 8;  // bold shows as the bright colour
  if (cell.attrs.reverse) {
    int old_fg = fg;
    fg = bg;
    bg = old_fg;
  }
  return {to_cp437(cell.chars[0]), pc_attribute(fg, bg, cell.attrs.blink)};
}

// An SGR colour parameter of the library's pen (30 + ANSI colour and so on).
std::string colour_sgr(const VTermColor& colour, bool is_default, int base, bool bold) {
  if (is_default) return ";" + std::to_string(base + 9);
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    int idx = colour.indexed.idx;
    if (idx < 8) return ";" + std::to_string(base + idx);
    // With bold the bright colour is the bold one's: 1;3x keeps its base colour.
    if (idx < 16 && bold && base == 30) return ";" + std::to_string(base + idx - 8);
    if (idx < 16) return ";" + std::to_string(base + 60 + idx - 8);
    return ";" + std::to_string(base + 8) + ";5;" + std::to_string(idx);
  }
  return ";" + std::to_string(base + 8) + ";2;" + std::to_string(colour.rgb.red) + ";" +
         std::to_string(colour.rgb.green) + ";" + std::to_string(colour.rgb.blue);
}

}  // namespace

struct Emulator::Impl {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  VTermScreenCallbacks callbacks{};
};

std::uint8_t pc_attribute(int fg, int bg, bool blink) {
  return static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((bg & 7) << 4) | (fg & 15));
}

std::string sgr_of(std::uint8_t attr) {
  int fg = attr & 15;
  std::string sgr = fg >= 8 ? "0;1" : "0";
  sgr += ";3" + std::to_string(kSwap[fg & 7]) + ";4" + std::to_string(kSwap[(attr >> 4) & 7]);
  if (attr & 0x80) sgr += ";5";
  return sgr;
}

Emulator::Emulator(std::function<void(const Row&)> rows_out)
    : impl_(std::make_unique<Impl>()), rows_out_(std::move(rows_out)) {
  impl_->vt = vterm_new(kRows, kCols);
  vterm_set_utf8(impl_->vt, 1);
  impl_->screen = vterm_obtain_screen(impl_->vt);
  impl_->state = vterm_obtain_state(impl_->vt);
  impl_->callbacks.sb_pushline = [](int cols, const VTermScreenCell* cells, void* user) {
    auto* self = static_cast<Emulator*>(user);
    Row row;
    for (int c = 0; c < kCols; ++c)
      row[c] = c < cols ? to_cell(self->impl_->screen, cells[c]) : platform::Cell{' ', 7};
    if (self->rows_out_) self->rows_out_(row);
    return 1;
  };
  vterm_screen_set_callbacks(impl_->screen, &impl_->callbacks, this);
  vterm_screen_reset(impl_->screen, 1);
  vterm_state_set_bold_highbright(impl_->state, 1);
}

Emulator::~Emulator() { vterm_free(impl_->vt); }

void Emulator::send(std::string_view utf8) { pending_.append(utf8); }

void Emulator::flush() {
  if (pending_.empty()) return;
  vterm_input_write(impl_->vt, pending_.data(), pending_.size());
  pending_.clear();
}

void Emulator::feed(std::string_view bytes) {
  for (char c : bytes) track(static_cast<unsigned char>(c));
  flush();
}

// One byte through our parser and on to the library. An escape sequence is
// held until it is complete and then sent whole, so that a file cut inside
// one leaves nothing half read in the library, and the PC's save and restore
// (ESC [s, ESC [u) go as the terminal's own.
void Emulator::track(unsigned char byte) {
  const char raw = static_cast<char>(byte);
  if ((parse_ == ParseState::escape || parse_ == ParseState::csi) &&
      (byte >= 0x80 || byte == kCancel)) {
    // A PC character or a CAN inside a sequence ends it unsent; the character is drawn.
    parse_ = ParseState::ground;
    if (byte == kCancel) return;
  }
  switch (parse_) {
    case ParseState::ground:
      if (byte == kEsc) {
        parse_ = ParseState::escape;
        sequence_.clear();
      } else if (byte == kBell || byte == kBackspace || byte == kTab || byte == kLineFeed ||
                 byte == kReturn) {
        send(std::string_view(&raw, 1));
      } else if (byte < 0x20 || byte >= 0x7F) {
        send(platform::cp437_glyph(byte));  // the PC's picture for the code
      } else {
        send(std::string_view(&raw, 1));
      }
      return;
    case ParseState::escape:
    case ParseState::csi:
      if (byte == kEsc) {
        parse_ = ParseState::escape;
        sequence_.clear();
        return;
      }
      if (byte < 0x20) {
        send(std::string_view(&raw, 1));  // a control inside a sequence acts at once
        return;
      }
      sequence_ += raw;
      if (parse_ == ParseState::escape)
        escape_byte(byte);
      else if (byte >= 0x40 && byte <= 0x7E)
        end_csi();
      return;
    case ParseState::string:
      if (byte == kEsc) parse_ = ParseState::string_escape;
      if (byte == kBell || byte == kCancel) parse_ = ParseState::ground;
      send(byte >= 0x80 ? std::string_view(platform::cp437_glyph(byte))
                        : std::string_view(&raw, 1));
      return;
    case ParseState::string_escape:
      send(std::string_view(&raw, 1));
      parse_ = byte == '\\' ? ParseState::ground : ParseState::string;
      return;
  }
}

// The byte after ESC (or an intermediate after it).
void Emulator::escape_byte(unsigned char byte) {
  if (byte == '[') {
    parse_ = ParseState::csi;
  } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
    // OSC, DCS, SOS, PM, APC: text up to ST or BEL, passed on as it comes.
    parse_ = ParseState::string;
    send("\x1b" + sequence_);
  } else if (byte >= 0x30) {
    parse_ = ParseState::ground;
    send("\x1b" + sequence_);
    if (sequence_ == "7") {  // ESC 7: save the cursor
      flush();
      saved_ = pen();
    }
  }
}

// A whole CSI sequence: ESC [s and ESC [u are the PC's save and restore of
// the cursor's place; the restore leaves the colours as they are.
void Emulator::end_csi() {
  parse_ = ParseState::ground;
  if (sequence_ == "[s") {
    send(
        "\x1b"
        "7");  // ESC 7: save the cursor
    flush();
    saved_ = pen();
  } else if (sequence_ == "[u") {
    flush();
    Pen now = pen();
    send(
        "\x1b"
        "8\x1b[" +
        now.sgr + "m");  // ESC 8: restore the cursor; the pen stays
  } else {
    send("\x1b" + sequence_);
  }
}

Row Emulator::screen_row(int row) const {
  Row out;
  for (int c = 0; c < kCols; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(impl_->screen, VTermPos{row, c}, &cell);
    out[c] = to_cell(impl_->screen, cell);
  }
  return out;
}

int Emulator::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(impl_->state, &pos);
  return pos.row;
}

// The cursor and the pen the library holds now, as SGR parameters.
Pen Emulator::pen() const {
  VTermPos pos;
  vterm_state_get_cursorpos(impl_->state, &pos);
  VTermValue bold, blink, reverse, fg, bg;
  vterm_state_get_penattr(impl_->state, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(impl_->state, VTERM_ATTR_BLINK, &blink);
  vterm_state_get_penattr(impl_->state, VTERM_ATTR_REVERSE, &reverse);
  vterm_state_get_penattr(impl_->state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(impl_->state, VTERM_ATTR_BACKGROUND, &bg);
  Pen p;
  p.row = static_cast<std::uint16_t>(pos.row);
  p.col = static_cast<std::uint16_t>(pos.col);
  if (bold.boolean) p.sgr += ";1";
  if (blink.boolean) p.sgr += ";5";
  if (reverse.boolean) p.sgr += ";7";
  p.sgr += colour_sgr(fg.color, VTERM_COLOR_IS_DEFAULT_FG(&fg.color), 30, bold.boolean);
  p.sgr += colour_sgr(bg.color, VTERM_COLOR_IS_DEFAULT_BG(&bg.color), 40, false);
  return p;
}

Snapshot Emulator::snapshot() const {
  Snapshot snap;
  snap.cells.reserve(kRows * kCols);
  for (int r = 0; r < kRows; ++r) {
    Row row = screen_row(r);
    snap.cells.insert(snap.cells.end(), row.begin(), row.end());
  }
  snap.cursor = pen();
  snap.saved = saved_;
  return snap;
}

namespace {

// ESC [ row ; col H: the cursor to a 1-based place; ESC [ ... m: the pen.
std::string place(const Pen& p) {
  return "\x1b[" + std::to_string(p.row + 1) + ";" + std::to_string(p.col + 1) + "H\x1b[" + p.sgr +
         "m";
}

}  // namespace

void Emulator::restore(const Snapshot& snap) {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    out += "\x1b[" + std::to_string(r + 1) + ";1H";  // the start of row r + 1
    int attr = -1;
    for (int c = 0; c < kCols; ++c) {
      const platform::Cell& cell = snap.cells[static_cast<std::size_t>(r * kCols + c)];
      if (cell.attr != attr) {
        attr = cell.attr;
        out += "\x1b[" + sgr_of(cell.attr) + "m";
      }
      out += cell.ch == 0 ? std::string(" ") : platform::cp437_glyph(cell.ch);
    }
  }
  if (snap.saved)
    out += place(*snap.saved) +
           "\x1b"
           "7";  // ESC 7: save the cursor
  out += place(snap.cursor);
  pending_ = std::move(out);
  flush();
  saved_ = snap.saved;
  parse_ = ParseState::ground;
}

}  // namespace view
