// The pager's keys and its screen. Only the page shown is held; the document
// renders it from the file on every move, near its rows thanks to its marks.
#include "view/pager.h"

#include <algorithm>
#include <functional>

#include "services/keyboard.h"
#include "services/text_output.h"
#include "services/text_screen.h"

namespace view {
namespace {

constexpr std::uint8_t kStatusAttr = 0x70;  // black on light grey

class Pager {
 public:
  Pager(services::Io& io, std::vector<Shown>& shown, bool q_leaves)
      : io_(io), shown_(shown), q_leaves_(q_leaves) {}

  void run();

 private:
  Shown& current() { return shown_[index_]; }
  void fetch() { page_ = current().doc.rows(current().top, kPageRows); }
  void draw();
  // Moves to a new top row when it shows anything; false when it does not.
  bool move_to(std::size_t top);
  void key(const platform::Key& key);
  void last_page();

  services::Io& io_;
  std::vector<Shown>& shown_;
  bool q_leaves_;
  std::size_t index_ = 0;
  std::vector<Row> page_;
  bool leave_ = false;
};

void Pager::draw() {
  platform::Screen& screen = io_.screen();
  for (int r = 0; r < kPageRows; ++r)
    for (int c = 0; c < kCols; ++c)
      screen.at(r + 1, c + 1) = static_cast<std::size_t>(r) < page_.size()
                                    ? page_[static_cast<std::size_t>(r)][c]
                                    : platform::Cell{' ', 0x07};
  std::string next = shown_.size() > 1 ? shown_[(index_ + 1) % shown_.size()].name : "";
  std::string status = status_text(current(), page_.size(), next, q_leaves_);
  services::PUTTEXT(io_, status, 25, 1, kStatusAttr);
}

bool Pager::move_to(std::size_t top) {
  if (top == current().top) return false;
  std::vector<Row> rows = current().doc.rows(top, kPageRows);
  if (rows.empty()) return false;
  current().top = top;
  page_ = std::move(rows);
  return true;
}

void Pager::last_page() {
  std::size_t total = current().doc.count_all();
  move_to(total > kPageRows ? total - kPageRows : 0);
}

void Pager::key(const platform::Key& key) {
  const std::size_t top = current().top;
  if (!key.extended()) {
    char c = static_cast<char>(key.ch);
    if (c == platform::key_char::kEsc || (q_leaves_ && (c == 'q' || c == 'Q'))) leave_ = true;
    if (c == platform::key_char::kTab && shown_.size() > 1) {
      index_ = (index_ + 1) % shown_.size();
      fetch();
    }
    return;
  }
  switch (key.scan) {
    case platform::scan::kPgDn:
      // The last page ends at the last row, as the last page of the command mode does.
      if (move_to(top + kPageRows) && page_.size() < kPageRows) last_page();
      break;
    case platform::scan::kPgUp:
      move_to(top > kPageRows ? top - kPageRows : 0);
      break;
    case platform::scan::kDown:
      // Only while a whole page follows: the last row stays on row 24.
      if (current().doc.rows(top + 1, kPageRows).size() == kPageRows) move_to(top + 1);
      break;
    case platform::scan::kUp:
      if (top > 0) move_to(top - 1);
      break;
    case platform::scan::kHome:
      move_to(0);
      break;
    case platform::scan::kEnd:
      last_page();
      break;
    default:
      break;
  }
}

void Pager::run() {
  services::show_cursor(io_, false);
  fetch();
  draw();
  // A hot key's own screen (the shell) gives back the screen it found with
  // the editor's rows on it: the page is drawn again over them.
  std::function<void()> outer = io_.run_hot_keys;
  if (outer)
    io_.run_hot_keys = [&] {
      outer();
      draw();
    };
  while (!leave_) {
    key(services::next_key(io_));
    draw();
  }
  io_.run_hot_keys = outer;
}

}  // namespace

std::string status_text(const Shown& shown, std::size_t rows_on_page, const std::string& next_name,
                        bool q_leaves) {
  std::string where = "rows " + std::to_string(shown.top + 1) + "-" +
                      std::to_string(shown.top + std::max<std::size_t>(rows_on_page, 1));
  if (shown.doc.total()) where += " of " + std::to_string(*shown.doc.total());
  std::string keys;
  if (!next_name.empty()) keys += "Tab: " + next_name + "  ";
  keys += q_leaves ? "Esc or Q: leave " : "Esc: leave ";
  std::string left = " " + shown.name + (shown.note.empty() ? "" : " " + shown.note) + "  " + where;
  std::size_t room = keys.size() < 80 ? 80 - keys.size() : 0;
  if (left.size() > room) left.resize(room);
  left.resize(room, ' ');
  return (left + keys).substr(0, 80);
}

void page(services::Io& io, std::vector<Shown>& shown, bool q_leaves) {
  if (shown.empty()) return;
  Pager(io, shown, q_leaves).run();
}

}  // namespace view
