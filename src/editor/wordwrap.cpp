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

}  // namespace

TypedLine::TypedLine(const std::string& start, int limit)
    : buffer_(start),
      p_(start.size() + 1),
      full_(static_cast<std::size_t>(limit)),
      threshold_(full_ - 3) {
  // Characters rubbed out with Backspace stay in the buffer until typed over;
  // only the first p - 1 characters are ever the line. The buffer grows past
  // 80 characters only for a re-opened line that is longer than that.
  buffer_.resize(std::max(buffer_.size(), kBufferSize), ' ');
}

TypedLine::Step TypedLine::type(char c) {
  if (c == ' ' && p_ > threshold_) {
    // A blank close to the limit ends the line at once.
    line_ = buffer_.substr(0, p_ - 1) + ' ';
    done_ = true;
    return Step::ended;
  }
  if (p_ > buffer_.size()) buffer_.resize(p_, ' ');
  buffer_[p_ - 1] = c;
  if (p_ < full_) {
    ++p_;
    return Step::stored;
  }
  // Full: the line breaks after its last blank, or before the last character
  // when it has none; the unfinished word goes to the next line.
  std::size_t blank = buffer_.find_last_of(' ', p_ - 1);
  std::size_t q = blank == std::string::npos ? p_ - 1 : blank + 1;
  carry_ = buffer_.substr(q, p_ - q);
  line_ = buffer_.substr(0, q);
  done_ = true;
  return Step::wrapped;
}

void WORDWRAP(services::Io& io, std::string& line, int limit, std::string& carry) {
  TypedLine typed(line, limit);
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
      typed.back();
      continue;
    }
    if (c == kEnter) {
      services::new_line(io);
      line = typed.line();
      return;
    }
    echo(io, std::string_view(&c, 1));
    switch (typed.type(c)) {
      case TypedLine::Step::stored:
        continue;
      case TypedLine::Step::ended:
        // One more blank is echoed after the one typed. On a re-opened line
        // of 74 characters the typed blank already stands in column 79: one
        // more would reach column 80, the console would go on to the next
        // row and the next line would start a row further down.
        if (io.screen().cursor_col < platform::Screen::kCols) echo(io, " ");
        break;
      case TypedLine::Step::wrapped:
        // The carried word is rubbed out from the row.
        carry = typed.carry();
        for (std::size_t i = 0; i < carry.size(); ++i) rub_out(io);
        break;
    }
    services::new_line(io);
    line = typed.line();
    return;
  }
}

}  // namespace editor
