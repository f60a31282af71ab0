// Turns the cell screen into xterm/VT output: remembers what the terminal
// shows and sends only the cells that changed, with the fewest cursor moves
// and colour changes, the cursor's place, visibility and shape. Pure: it
// builds bytes and never writes them.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/charsets.h"
#include "platform/terminal/screen.h"

namespace platform {

// False for a monochrome display: NO_COLOR set (not empty), or a TERM without
// colours (none, dumb, the DEC vt terminals, names ending in -mono or -m).
bool terminal_has_color(const char* no_color, const char* term);

class Renderer {
 public:
  // color false: the monochrome display (no colours; reverse, bold and blink
  // only). charset: how glyphs are sent; c1_controls: the terminal takes bytes
  // 0x80-0x9F as controls, so none is sent as a character.
  explicit Renderer(bool color, Charset charset = Charset::utf8, bool c1_controls = true)
      : color_(color), charset_(charset), c1_controls_(c1_controls) {}
  // The Linux console sets the cursor's shape with its own sequence.
  void set_linux_console(bool on) { linux_console_ = on; }

  // Forgets what the terminal shows and every mode it was sent (cursor shape
  // and character set included): the next frame clears it and paints every cell.
  void invalidate() {
    valid_ = false;
    shape_ = -1;
    graphics_ = -1;
  }
  // The bytes that bring the terminal from what was last sent to this screen.
  std::string frame(const Screen& screen);
  // The bytes that hand the terminal back: colours reset, the cursor shown in
  // the terminal's own shape, on the line below the last screen's last
  // non-blank row (or below the cursor row if that is lower).
  std::string farewell(const Screen& screen) const;
  // The same, on the line below a 1-based row.
  static std::string farewell_below(int row, bool linux_console = false);
  // The bytes that lend the terminal to the command shell: colours reset, the
  // cursor shown in the terminal's own shape at the screen's cursor.
  std::string shell_handover(const Screen& screen) const;
  // A clear screen with the message that the terminal is too small and how to leave.
  static std::string too_small(int cols, int rows);
  // Rows the too-small message takes.
  static constexpr int kTooSmallRows = 3;

 private:
  bool linux_console_ = false;
  void paint(std::string& out, const Screen& screen, int row, int col);
  void move_to(std::string& out, int row, int col);
  void set_attr(std::string& out, std::uint8_t attr);
  void sync_cursor(std::string& out, const Screen& screen);
  void put_glyph(std::string& out, std::uint8_t code);

  bool color_;
  Charset charset_;
  bool c1_controls_;
  bool valid_ = false;  // shown_ holds what the terminal shows
  std::array<Cell, Screen::kCells> shown_{};
  int row_ = 0, col_ = 0;  // the terminal's cursor; 0: not known
  int attr_ = -1;          // the terminal's current colours; -1: not known
  int visible_ = -1;       // cursor shown 1, hidden 0, not known -1
  int shape_ = -1;         // CursorShape sent, -1 not known
  int graphics_ = -1;      // 7-bit: G0 is DEC special graphics 1, ASCII 0, not known -1
};

}  // namespace platform
