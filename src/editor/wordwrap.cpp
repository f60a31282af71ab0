// WORDWRAP: one line of the entry typed at the keyboard and echoed through the
// console, with Backspace, a blank near the limit ending the line at once, and
// the unfinished word carried to the next line when the line is full.
#include "editor/wordwrap.h"

#include <algorithm>
#include <string_view>

#include "editor/command_mode.h"
#include "editor/more_help.h"
#include "services/keyboard.h"
#include "services/text_output.h"
#include "services/text_screen.h"

namespace editor {
namespace {

using platform::key_char::kBackspace;
using platform::key_char::kCtrlC;
using platform::key_char::kCtrlD;
using platform::key_char::kCtrlZ;
using platform::key_char::kEnter;
using platform::key_char::kTab;
constexpr std::size_t kBufferSize = 80;
constexpr int kFirstTextColumn = 5;  // after the line number and " ["

// Writes through the console and puts the cursor where the console left it.
void echo(services::Io& io, std::string_view text) {
  int row = 0;
  int col = 0;
  services::WINWRITE(io, text, row, col);
  services::locate(io, row, col);
}

// Blanks the character left of the cursor and leaves the cursor on it.
void rub_out(services::Io& io) { echo(io, "\b \b"); }

// The line is full at position p (1-based): it breaks after its last blank, or
// before the last character when it has none. The carried word is rubbed out
// from the row and handed back.
void wrap(services::Io& io, const std::string& buffer, std::size_t p, std::string& line,
          std::string& carry) {
  std::size_t blank = buffer.find_last_of(' ', p - 1);
  std::size_t q = blank == std::string::npos ? p - 1 : blank + 1;
  carry = buffer.substr(q, p - q);
  for (std::size_t i = 0; i < carry.size(); ++i) rub_out(io);
  line = buffer.substr(0, q);
  services::new_line(io);
}

}  // namespace

void WORDWRAP(services::Io& io, std::string& line, int limit, std::string& carry) {
  const std::size_t full = static_cast<std::size_t>(limit);
  const std::size_t threshold = full - 3;

  // Characters rubbed out with Backspace stay in the buffer until typed over;
  // only the first p - 1 characters are ever the line. The buffer grows past
  // 80 characters only for a re-opened line that is longer than that.
  std::string buffer = line;
  buffer.resize(std::max(buffer.size(), kBufferSize), ' ');
  std::size_t p = line.size() + 1;
  if (!line.empty()) echo(io, line);
  // Pasted text is typed text here; a pasted line end ends the line.
  platform::PasteScope paste(io.host, true);

  for (;;) {
    platform::Key key = services::next_key(io);
    if (key.extended() && key.scan == platform::scan::kF1) {
      more_help_page(io);
      continue;
    }
    // A Ctrl-Z stored in the entry would end every later reading of the news
    // file at it, and the older entries after it would be lost: it is ignored
    // like Tab.
    if (key.extended() || key.ch == kTab || key.ch == kCtrlZ || key.ch == kCtrlD) continue;
    char c = static_cast<char>(key.ch);
    if (c == kCtrlC) {
      platform::PasteScope no_paste(io.host, false);  // the answer is typed, never pasted
      // The way out: the abort question. On N row 2 is given back as it was
      // and typing goes on exactly where it stopped.
      services::CellBuffer row2{};
      services::SCRSAVE(io, row2, 2, 1, 2, 80);
      if (abort_confirmed(io)) throw AbortChosen{};
      services::SCRREST(io, row2, 2, 1, 2, 80);
      continue;
    }
    if (c == kBackspace) {
      if (io.screen().cursor_col > kFirstTextColumn) rub_out(io);
      if (p > 1) --p;
      continue;
    }
    if (c == kEnter) {
      services::new_line(io);
      line = buffer.substr(0, p - 1);
      return;
    }
    echo(io, std::string_view(&c, 1));
    if (c == ' ' && p > threshold) {
      // A blank close to the limit ends the line at once, with one more blank
      // echoed; the next line starts empty. On a re-opened line of 74
      // characters the typed blank already stands in column 79: one more
      // would reach column 80, the console would go on to the next row and
      // the next line would start a row further down, so it is left out.
      if (io.screen().cursor_col < platform::Screen::kCols) echo(io, " ");
      services::new_line(io);
      line = buffer.substr(0, p - 1) + ' ';
      return;
    }
    if (p > buffer.size()) buffer.resize(p, ' ');
    buffer[p - 1] = c;
    if (p < full) {
      ++p;
      continue;
    }
    wrap(io, buffer, p, line, carry);
    return;
  }
}

}  // namespace editor
