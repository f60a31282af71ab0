// Finding the entries of a news file by their marker lines, and the numbered
// list the operator picks from: a short list of up to 16 entries, or a paged
// list with Up, Down, PgUp and PgDn.
#include "deletion/entry_list.h"

#include <algorithm>
#include <string>

#include "platform/terminal/keys.h"
#include "services/field_editor.h"
#include "services/keyboard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace deletion {
namespace attr = session::attr;
namespace {

using namespace services;
using news::EntryList;
namespace scan = platform::scan;

constexpr int kListTop = 7;    // the row of the first listed entry
constexpr int kPageRows = 16;  // entries on rows 7-22
constexpr int kLightCyan = 11, kYellow = 14;

// The columns an entry number takes, in the list and in the field: three, or
// as many as the count has digits.
std::size_t number_width(const EntryList& entries) {
  return std::max<std::size_t>(3, std::to_string(entries.size()).size());
}

// The entry number right-aligned in the number columns.
std::string number_text(int number, std::size_t width) {
  std::string text = std::to_string(number);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Writes a marker line through the console from the cursor on. It may run on
// into the next row and no further: whatever would reach the row after that
// is cut, though its colour sequences still take effect. An unfinished
// sequence at the end is dropped so it cannot swallow the next line's text.
void write_marker_line(Io& io, std::string_view line, int row) {
  std::size_t i = 0;
  for (; i < line.size() && io.screen().cursor_row <= row + 1; ++i) DOSWRITE(io, line.substr(i, 1));
  for (; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    bool in_sequence = !io.console.pending.empty();
    if (c == 27 || (in_sequence && c >= 0x20 && c <= 0x7E)) DOSWRITE(io, line.substr(i, 1));
  }
  io.console.pending.clear();
}

// The entry row: number and ". " in the ordinary output, the marker line from
// column 6 through the console, then the next row blanked of what ran over.
void show_entry(Io& io, const EntryList& entries, int number, int row, int dot_colour) {
  locate(io, row, 1);
  set_colour(io, kLightCyan);
  print(io, number_text(number, number_width(entries)));
  set_colour(io, dot_colour);
  print(io, ". ");
  write_marker_line(io, entries[static_cast<std::size_t>(number - 1)].marker_line, row);
  PUTTEXT(io, std::string(80, ' '), row + 1, 1, attr::kBlackOnBlack);
}

void prompt(Io& io, int count, std::string_view tail) {
  PUTTEXT(io, std::to_string(count) + std::string(tail), 4, 1, attr::kYellowOnBlack);
  PUTTEXT(io, "Entry # to Delete: ", 5, 1, attr::kLightCyanOnBlack);
}

// The entry number field at row 5, column 20, as wide as the count needs; an
// empty field is 0.
int read_number(Io& io, const EntryList& entries, int& exit_code) {
  std::string field(number_width(entries), ' ');
  int length = 0;
  locate(io, 5, 20);
  EDITFLD(io, field, length, char_class::kDigits, 0, attr::kYellowOnBlue, exit_code);
  long number = 0;
  for (int i = 0; i < length; ++i)
    number = number * 10 + (field[static_cast<std::size_t>(i)] - '0');
  return number > static_cast<long>(entries.size()) ? 0 : static_cast<int>(number);
}

Choice short_list(Io& io, const EntryList& entries) {
  int count = static_cast<int>(entries.size());
  for (int i = 1; i <= count; ++i) show_entry(io, entries, i, i + kListTop - 1, kLightCyan);
  for (;;) {
    prompt(io, count, " Entries:  ESC to Exit");
    // The cursor keys are refused here with the bell.
    EDITOPT(io, " ", 0, 1, 1, -1);
    int exit_code = 0;
    int n = read_number(io, entries, exit_code);
    if (exit_code == 27) return {Choice::leave};
    if (n >= 1 && n <= count) return {Choice::remove, n};
  }
}

// Sixteen entries at a time from the first shown one, which runs from 1 to
// count - 15.
class PagedList {
 public:
  PagedList(Io& io, const EntryList& entries)
      : io_(io), entries_(entries), count_(static_cast<int>(entries.size())) {}

  Choice run() {
    show_page();
    for (;;) {
      prompt(io_, count_, " Entries: ESC to Exit, or Up/Dn/PgUp/PgDn");
      // Up, Down, PgUp, PgDn and every other extended key end the field.
      EDITOPT(io_, " ", 1, 1, 1, 1);
      int exit_code = 0;
      int n = read_number(io_, entries_, exit_code);
      switch (exit_code) {
        case 13:
          if (n >= 1 && n <= count_) return {Choice::remove, n};
          break;
        case 27:
          return {Choice::leave};
        case -scan::kUp:
          if (first_ > 1) show_page(first_ - 1);
          break;
        case -scan::kPgUp:
          if (first_ > 1) show_page(std::max(first_ - kPageRows, 1));
          break;
        case -scan::kDown:
          if (first_ < last_first()) scroll_down();
          break;
        case -scan::kPgDn:
          if (first_ < last_first()) show_page(std::min(first_ + kPageRows, last_first()));
          break;
        default:
          return {Choice::relist};  // function keys, Alt keys, ...
      }
    }
  }

 private:
  int last_first() const { return count_ - kPageRows + 1; }

  void show_page(int first) {
    first_ = first;
    show_page();
  }

  void show_page() {
    SCROLLUP(io_, kListTop, 1, 23, 80, 0);
    for (int i = first_; i < first_ + kPageRows; ++i)
      show_entry(io_, entries_, i, i - first_ + kListTop, kYellow);
  }

  // One entry on: the rows move up and the new last entry comes in below.
  void scroll_down() {
    ++first_;
    int bottom = kListTop + kPageRows - 1;
    SCROLLUP(io_, kListTop, 1, bottom, 80, 1);
    show_entry(io_, entries_, first_ + kPageRows - 1, bottom, kLightCyan);
  }

  Io& io_;
  const EntryList& entries_;
  int count_;
  int first_ = 1;
};

}  // namespace

Choice choose_entry(Io& io, const EntryList& entries) {
  if (entries.size() <= 16) return short_list(io, entries);
  return PagedList(io, entries).run();
}

}  // namespace deletion
