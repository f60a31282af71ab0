/*
 * Tests Renderer, which turns a Screen of code page 437 cells with PC attribute bytes into
 * terminal output. Terminal replays that output into its own grid and logs any unexpected
 * sequence, control byte, wrap or scroll as a fault. expect_shows then compares each cell with how
 * its attribute should look in colour or monochrome. Frames only send what changed since the last
 * frame, so tests also check the bytes of small updates, that invalidate() forces a full resend,
 * and the farewell and shell handover that give the terminal back its own state.
 */
#include "platform/terminal/render.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

// The colours and styles a terminal draws a cell with; -1 is the terminal's default.
struct Pen {
  int fg = -1, bg = -1;  // SGR colour numbers: 30-37, 90-97 / 40-47
  bool bold = false, reverse = false, blink = false;
};

// Enough of an xterm to replay what the renderer sends, and to complain about
// anything it does not expect (unknown sequences, wrapping, scrolling).
struct Terminal {
  // Cells start as ?, so any cell the renderer never paints fails the comparison.
  Terminal(int c, int r) : cols(c), rows(r), cells(c * r, {U'?', Pen{}}) {}

  int cols, rows;
  std::vector<std::pair<char32_t, Pen>> cells;
  // One-based, like the parameters of CSI H.
  int row = 1, col = 1;
  // Set after a glyph lands in the last column; the cursor stays there, and another glyph is a
  // fault rather than a wrap.
  bool wrap_pending = false;
  Pen pen;
  bool visible = true;
  // Stays -1 until a cursor shape sequence (parameter then " q") arrives.
  int shape = -1;
  // LF on the bottom row counts a scroll without moving any cell contents.
  int scrolls = 0;
  std::vector<std::string> faults;

  // Rows and columns are one-based; callers keep them within rows and cols.
  std::pair<char32_t, Pen>& at(int r, int c) { return cells[(r - 1) * cols + (c - 1)]; }

  void feed(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
      auto b = static_cast<unsigned char>(s[i]);
      if (b == 0x1b) {
        i = sequence(s, i);
      } else if (b == '\r') {
        col = 1, wrap_pending = false, ++i;
      } else if (b == '\n') {
        if (row == rows)
          ++scrolls;
        else
          ++row;
        wrap_pending = false, ++i;
      } else if (b < 0x20 || b == 0x7f) {
        faults.push_back("control byte " + std::to_string(b)), ++i;
      } else {
        // Length from the lead byte, with continuation bytes not checked: lead 0xE2 gives n = 3,
        // and 0x3F >> 2 = 0x0F keeps its low four bits before three six-bit steps.
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        put(cp);
        i += n;
      }
    }
  }

  // Writes with the current pen; a second glyph while a wrap is pending is a fault.
  void put(char32_t cp) {
    if (wrap_pending) faults.push_back("wrapped past the right margin");
    at(row, col) = {cp, pen};
    if (col == cols)
      wrap_pending = true;
    else
      ++col;
  }

  // Only CSI is understood. Digits, ; and ? are taken as parameters and spaces as intermediates,
  // and the next byte is the final one, so a sequence must arrive whole in one feed.
  std::size_t sequence(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      faults.push_back("not a CSI sequence");
      return i + 1;
    }
    std::size_t j = i + 2;
    std::string params, inter;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';' || s[j] == '?'))
      params += s[j++];
    while (j < s.size() && s[j] == ' ') inter += s[j++];
    char final = s[j];
    // Starts with one 0 so an absent parameter reads as 0; ? is skipped in the numbers but kept in
    // params for the ?25 match. For example, 1;5 gives {1, 5}.
    std::vector<int> p{0};
    for (char c : params) {
      if (c == ';')
        p.push_back(0);
      else if (c != '?')
        p.back() = p.back() * 10 + (c - '0');
    }
    if (final == 'H') {
      // A 0 or missing coordinate means 1, as in CSI H.
      row = std::max(1, p[0]), col = p.size() > 1 ? std::max(1, p[1]) : 1, wrap_pending = false;
    } else if (final == 'C') {
      // Cursor-forward stops at the right margin and clears a pending wrap.
      col = std::min(cols, col + std::max(1, p[0])), wrap_pending = false;
    } else if (final == 'J' && p[0] == 2) {
      // Only the whole-screen clear (2J) is accepted; it blanks every cell with the current pen,
      // background included.
      for (auto& cell : cells) cell = {U' ', pen};
    } else if (final == 'm') {
      sgr(p);
    } else if (final == 'q' && inter == " ") {
      shape = p[0];
    } else if ((final == 'h' || final == 'l') && params == "?25") {
      visible = final == 'h';
    } else {
      // The fault text is the bytes after ESC up to and including the final one.
      faults.push_back("unknown sequence " + std::string(s.substr(i + 1, j - i)));
    }
    return j + 1;
  }

  // Accepts only reset, the foreground and background ranges, and the set and clear codes for
  // bold, reverse and blink; anything else, such as a default-colour 39 or 49, is a fault.
  void sgr(const std::vector<int>& p) {
    for (int n : p) {
      if (n == 0)
        pen = Pen{};
      else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97))
        pen.fg = n;
      else if (n >= 40 && n <= 47)
        pen.bg = n;
      else if (n == 1)
        pen.bold = true;
      else if (n == 22)
        pen.bold = false;
      else if (n == 7)
        pen.reverse = true;
      else if (n == 27)
        pen.reverse = false;
      else if (n == 5)
        pen.blink = true;
      else if (n == 25)
        pen.blink = false;
      else
        faults.push_back("SGR " + std::to_string(n));
    }
  }
};

// The SGR foreground of each PC colour 0-15 (PC blue 1 is ANSI blue 34, PC
// brown 6 is ANSI yellow 33, the bright ones are 90-97).
constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

// What a correct terminal shows for one cell, in colour or monochrome.
void expect_cell(const std::pair<char32_t, Pen>& shown, Cell cell, bool color, int r, int c) {
  const Pen& pen = shown.second;
  EXPECT_EQ(shown.first, cp437_to_unicode(cell.ch)) << "row " << r << " col " << c;
  // Monochrome: text lit on a lit background reads in reverse video and never blinks.
  bool both_lit = (cell.attr & 0x0F) != 0 && (cell.attr & 0x70) != 0;
  // Colour blinks whenever bit 0x80 is set. Attribute 0x9E has lit text (E) on a lit background
  // (1), so monochrome shows it reversed and not blinking.
  EXPECT_EQ(pen.blink, (cell.attr & 0x80) != 0 && (color || !both_lit))
      << "row " << r << " col " << c;
  if (color) {
    EXPECT_EQ(pen.fg, kForeground[cell.attr & 0x0F]) << "row " << r << " col " << c;
    // Only three background bits count, bit 0x80 being blink; adding 10 turns a foreground code
    // into a background one, so 0x1E gives fg 93 and bg 44.
    EXPECT_EQ(pen.bg, kForeground[(cell.attr >> 4) & 7] + 10) << "row " << r << " col " << c;
    EXPECT_FALSE(pen.bold || pen.reverse);
  } else {
    EXPECT_EQ(pen.fg, -1);
    EXPECT_EQ(pen.bg, -1);
    // Monochrome uses bold for a bright foreground (bit 0x08) and reverse whenever any background
    // bit is set.
    EXPECT_EQ(pen.bold, (cell.attr & 0x08) != 0) << "row " << r << " col " << c;
    EXPECT_EQ(pen.reverse, (cell.attr & 0x70) != 0) << "row " << r << " col " << c;
  }
}

void expect_shows(Terminal& term, const Screen& screen, bool color) {
  // Faults are checked first because a misparsed stream makes the cell comparisons meaningless.
  ASSERT_TRUE(term.faults.empty()) << term.faults.front();
  EXPECT_EQ(term.scrolls, 0);
  // Only the 80x25 screen area is compared; cells of a larger terminal are tested separately.
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      expect_cell(term.at(r, c), screen.at(r, c), color, r, c);
  EXPECT_EQ(term.visible, screen.cursor_visible);
  // Block maps to shape 2 and underline to shape 4; the cursor position is checked only when the
  // cursor is visible.
  EXPECT_EQ(term.shape, screen.cursor_shape == CursorShape::block ? 2 : 4);
  if (screen.cursor_visible) {
    EXPECT_EQ(term.row, screen.cursor_row);
    EXPECT_EQ(term.col, screen.cursor_col);
  }
}

// Random changes, small and large, replayed frame after frame: the terminal
// always ends up showing exactly the screen.
TEST(Renderer, EveryFrameLeavesTheTerminalShowingTheScreen) {
  for (bool color : {true, false}) {
    SCOPED_TRACE(color ? "colour" : "monochrome");
    // A fixed seed makes every run replay the same frames.
    std::mt19937 random(7);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Renderer renderer(color);
    Terminal term(80, 25);
    Screen screen;
    for (int frame = 0; frame < 60; ++frame) {
      // Every tenth frame makes 2000 random changes, the others 0 to 11; most attributes are 0x1E,
      // a quarter are random.
      int changes = frame % 10 == 0 ? 2000 : pick(12);
      for (int i = 0; i < changes; ++i) {
        Cell& cell = screen.cells[pick(Screen::kCells)];
        cell.ch = static_cast<std::uint8_t>(pick(256));
        cell.attr = static_cast<std::uint8_t>(pick(4) == 0 ? pick(256) : 0x1E);
      }
      screen.cursor_row = 1 + pick(25), screen.cursor_col = 1 + pick(80);
      screen.cursor_visible = pick(4) != 0;
      screen.cursor_shape = pick(2) ? CursorShape::block : CursorShape::underline;
      // Invalidating mid-run checks that a full resend also lands on the exact screen.
      if (frame == 30) renderer.invalidate();
      term.feed(renderer.frame(screen));
      expect_shows(term, screen, color);
      // Stops at the first failing frame, since later frames build on it.
      if (HasFailure()) return;
    }
  }
}

// The command shell leaves the terminal in its own state: the renderer,
// told to forget, sends every cell and every mode again, the cursor shape too.
TEST(Renderer, AfterTheShellEverythingIsSentAgainCursorShapeIncluded) {
  for (bool color : {true, false}) {
    Renderer renderer(color);
    Terminal term(80, 25);
    Screen screen;
    for (int col = 1; col <= 20; ++col) screen.at(3, col) = Cell{'a', 0x1E};
    screen.at(4, 1) = Cell{201, 0xFF};
    screen.cursor_row = 5, screen.cursor_col = 10;
    screen.cursor_visible = true;
    screen.cursor_shape = CursorShape::underline;
    term.feed(renderer.frame(screen));
    expect_shows(term, screen, color);
    EXPECT_EQ(renderer.frame(screen), "") << "nothing changed, nothing sent";

    // The shell: its own colours, a cleared screen, its own cursor shape.
    term.feed("\x1b[0m\x1b[H\x1b[2J\x1b[0 qprompt$ exit\r\n\x1b[?25l");
    renderer.invalidate();
    std::string out = renderer.frame(screen);
    // The underline shape is sent again even though the screen's shape never changed.
    EXPECT_NE(out.find("\x1b[4 q"), std::string::npos);
    term.feed(out);
    expect_shows(term, screen, color);
  }
}

TEST(Renderer, TypingIntoAFieldCostsTheGlyphAlone) {
  Renderer renderer(true);
  Screen screen;
  for (int c = 7; c < 57; ++c) screen.at(5, c) = Cell{' ', 0x1E};
  screen.cursor_row = 5, screen.cursor_col = 7;
  renderer.frame(screen);
  auto type = [&](std::uint8_t ch) {
    screen.at(5, screen.cursor_col).ch = ch;
    ++screen.cursor_col;
    return renderer.frame(screen);
  };
  // The first character may still need the field's colours; then the
  // terminal's cursor already stands where the next one goes.
  EXPECT_EQ(type('H'), "\x1b[93;44mH");
  for (std::uint8_t ch : {std::uint8_t('i'), std::uint8_t(130)})
    EXPECT_EQ(type(ch), cp437_glyph(ch));
  EXPECT_EQ(renderer.frame(screen), "") << "nothing changed, nothing sent";
  // A change elsewhere and back: a move there, the glyph, a move back.
  screen.at(1, 1).ch = 'X';
  // The bound allows a move to the changed cell, its glyph and a move back to the field.
  EXPECT_LE(renderer.frame(screen).size(), 20u);
}

TEST(Renderer, ColoursAreTheAttributesExactly) {
  Renderer renderer(true);
  Screen screen;
  screen.at(1, 1) = Cell{'A', 0x1E};  // yellow on blue
  screen.at(1, 2) = Cell{'B', 0x07};  // light grey on black: black is explicit
  screen.at(1, 3) = Cell{'C', 0xC4};  // red on red, blinking
  screen.cursor_visible = false;
  std::string out = renderer.frame(screen);
  // The first colour change of a frame begins with a reset.
  EXPECT_NE(out.find("\x1b[0;93;44mA"), std::string::npos);
  EXPECT_NE(out.find("\x1b[37;40mB"), std::string::npos);
  EXPECT_NE(out.find("\x1b[31;41;5mC"), std::string::npos);
  EXPECT_EQ(out.find("49"), std::string::npos) << "never the terminal's default background";
}

TEST(Renderer, FullRepaintBlanksTheRestOfALargerTerminal) {
  Renderer renderer(true);
  Terminal term(100, 30);
  Screen screen;
  screen.at(25, 80) = Cell{201, 0x1F};
  term.feed(renderer.frame(screen));
  expect_shows(term, screen, true);
  // Terminal cells start as ?, so these spaces show the renderer blanked the area outside 80x25.
  EXPECT_EQ(term.at(30, 100).first, U' ');
  EXPECT_EQ(term.at(1, 81).first, U' ');
  EXPECT_EQ(term.at(26, 1).second.bg, -1) << "the rest keeps the terminal's own colours";
}

TEST(Renderer, FarewellLeavesThePromptBelowTheLastScreen) {
  struct Row {
    int text_row, cursor_row, prompt_row, scrolls;
  } rows[] = {{3, 5, 6, 0}, {7, 5, 8, 0}, {0, 1, 2, 0}, {25, 5, 25, 1}};
  for (const Row& row : rows) {
    Renderer renderer(true);
    Terminal term(80, 25);
    Screen screen;
    if (row.text_row > 0) screen.at(row.text_row, 40) = Cell{'x', 0x07};
    screen.cursor_row = row.cursor_row;
    screen.cursor_visible = false;
    screen.cursor_shape = CursorShape::block;
    term.feed(renderer.frame(screen));
    term.feed(renderer.farewell(screen));
    EXPECT_EQ(term.row, row.prompt_row) << "text on row " << row.text_row;
    EXPECT_EQ(term.col, 1);
    EXPECT_EQ(term.scrolls, row.scrolls);
    EXPECT_TRUE(term.visible);
    // Shape 0 hands the terminal back its own cursor shape.
    EXPECT_EQ(term.shape, 0) << "the terminal's own cursor shape";
    EXPECT_EQ(term.pen.fg, -1);
    EXPECT_EQ(term.pen.bg, -1);
  }
  // A blue status row of blanks counts as shown, not as blank.
  Screen screen;
  // Blanks with a blue background count as shown, so the prompt goes on the row after row 9.
  for (int c = 1; c <= 80; ++c) screen.at(9, c) = Cell{' ', 0x1E};
  Terminal term(80, 25);
  term.feed(Renderer(true).farewell(screen));
  EXPECT_EQ(term.row, 10);
}

TEST(Renderer, ShellGetsThePlainTerminalAtTheCursor) {
  Renderer renderer(true);
  Terminal term(80, 25);
  Screen screen;
  screen.cursor_row = 3, screen.cursor_col = 1, screen.cursor_visible = false;
  term.feed(renderer.frame(screen));
  // The handover leaves the cursor at the screen's cursor row, visible, in its own shape and
  // default colours.
  term.feed(renderer.shell_handover(screen));
  EXPECT_EQ(term.row, 3);
  EXPECT_TRUE(term.visible);
  EXPECT_EQ(term.shape, 0);
  EXPECT_EQ(term.pen.bg, -1);
}

TEST(Renderer, TooSmallMessageNamesBothSizes) {
  // The message names the required 80x25 and the terminal's actual 80x24.
  std::string out = Renderer::too_small(80, 24);
  EXPECT_NE(out.find("80x25"), std::string::npos);
  EXPECT_NE(out.find("80x24"), std::string::npos);
}

TEST(Renderer, MonochromeTerminals) {
  struct Row {
    const char* no_color;
    const char* term;
    bool color;
  } rows[] = {
      {nullptr, "xterm-256color", true}, {nullptr, "tmux-256color", true},
      {nullptr, "linux", true},          {nullptr, "rxvt-unicode", true},
      {nullptr, "screen", true},         {"", "xterm", true},
      {"1", "xterm-256color", false},    {nullptr, "dumb", false},
      {nullptr, "vt100", false},         {nullptr, "vt220", false},
      {nullptr, "xterm-mono", false},    {nullptr, "hp2621-m", false},
      {nullptr, nullptr, false},         {nullptr, "", false},
  };
  // Judged by these rows: a non-empty NO_COLOR turns colour off even for a colour TERM, an empty
  // one does not, and a missing or empty TERM counts as monochrome.
  for (const Row& row : rows)
    EXPECT_EQ(terminal_has_color(row.no_color, row.term), row.color)
        << (row.term ? row.term : "(no TERM)")
        << " NO_COLOR=" << (row.no_color ? row.no_color : "(unset)");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Renderer, CursorShapeFollowsTheInsertStateOnEachKindOfTerminal) {
  struct Row {
    bool linux_console;
    const char* block;
    const char* underline;
    const char* own;
  } rows[] = {
      {false, "\x1b[2 q", "\x1b[4 q", "\x1b[0 q"},
      {true, "\x1b[?6c", "\x1b[?4c", "\x1b[?0c"},
  };
  for (const auto& row : rows) {
    Renderer renderer(true);
    // Set before the first frame so every shape sequence uses the console's form.
    renderer.set_linux_console(row.linux_console);
    Screen screen;
    screen.cursor_shape = CursorShape::block;
    // The first frame sends the block shape.
    EXPECT_NE(renderer.frame(screen).find(row.block), std::string::npos) << row.linux_console;
    screen.cursor_shape = CursorShape::underline;
    std::string out = renderer.frame(screen);
    EXPECT_NE(out.find(row.underline), std::string::npos) << row.linux_console;
    // The Linux console form never contains " q"; otherwise the first " q" must belong to the
    // underline sequence, three bytes into it, so this frame sends no other shape sequence before
    // it.
    EXPECT_EQ(out.find(" q"), row.linux_console ? std::string::npos : out.find(row.underline) + 3);
    // Farewell gives back the terminal's own shape in each form.
    EXPECT_NE(renderer.farewell(screen).find(row.own), std::string::npos) << row.linux_console;
  }
}

}  // namespace
}  // namespace platform
