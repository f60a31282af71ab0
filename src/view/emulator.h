// The caller's terminal: a small seam of our own around libvterm that takes a
// news file's code page 437 bytes and gives back 80-column rows of cells
// (character and PC attribute) as a caller's ANSI terminal draws them. Rows
// that scroll off its 25-row screen are handed to a sink; the screen's state
// can be taken and put back, so rendering may start again from a mark.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen.h"

namespace view {

inline constexpr int kCols = 80;
inline constexpr int kRows = 25;

using Row = std::array<platform::Cell, kCols>;

// Where the escape-sequence parser stands between two bytes.
enum class ParseState : std::uint8_t { ground, escape, csi, string, string_escape };

// The pen: what the next character is drawn with, as the SGR parameters that set it.
struct Pen {
  std::string sgr = "0";
  std::uint16_t row = 0;  // 0-based cursor position with it
  std::uint16_t col = 0;
};

// Everything needed to go on rendering from a point: the screen's cells, the
// cursor and its pen, and the cursor a save sequence kept.
struct Snapshot {
  std::vector<platform::Cell> cells;  // kRows * kCols
  Pen cursor;
  std::optional<Pen> saved;
};

class Emulator {
 public:
  // rows_out gets every row that scrolls off the top of the screen, in order.
  explicit Emulator(std::function<void(const Row&)> rows_out);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // Code page 437 bytes as they come from the file; a sequence may be split
  // anywhere between two calls.
  void feed(std::string_view bytes);
  // True when no escape sequence is half read.
  bool at_ground() const { return parse_ == ParseState::ground; }
  // A row of the 25-row screen, 0-based.
  Row screen_row(int row) const;
  // The 0-based row of the cursor.
  int cursor_row() const;

  Snapshot snapshot() const;
  // Puts a snapshot's screen, cursor and saved cursor back (a fresh emulator).
  void restore(const Snapshot& snap);

 private:
  struct Impl;
  void track(unsigned char byte);
  void escape_byte(unsigned char byte);
  void end_csi();
  void send(std::string_view utf8);
  void flush();
  Pen pen() const;
  std::unique_ptr<Impl> impl_;
  std::function<void(const Row&)> rows_out_;
  ParseState parse_ = ParseState::ground;
  std::string pending_;   // converted bytes not yet given to the library
  std::string sequence_;  // the CSI or ESC sequence being read
  std::optional<Pen> saved_;
};

// The PC attribute of a library cell's colours: bold as bright, blink, reverse.
std::uint8_t pc_attribute(int fg, int bg, bool blink);

// The SGR parameters that draw a PC attribute.
std::string sgr_of(std::uint8_t attr);

}  // namespace view
