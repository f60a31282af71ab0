// The lazy rendering of a news file: marks every few hundred rows, taken only
// at a line's start outside any escape sequence, hold the caller's screen so
// that rendering can start again there.
#include "view/document.h"

#include "session/state.h"

namespace view {
namespace {

// The read buffer of one run: a page needs only a few lines of it.
constexpr std::size_t kReadBuffer = 64 * 1024;
// Rows between two marks at first; doubled whenever the marks pass kMaxMarks.
constexpr std::size_t kFirstSpacing = 240;
constexpr std::size_t kMaxMarks = 256;

}  // namespace

bool is_blank(const Row& row) {
  for (const platform::Cell& cell : row) {
    bool blank_char = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
    if (!blank_char || (cell.attr & 0x70) != 0) return false;
  }
  return true;
}

Document::Document(const platform::Files& files, std::vector<Part> parts)
    : files_(files), parts_(std::move(parts)), spacing_(kFirstSpacing) {
  marks_.push_back(Mark{});
  if (!parts_.empty()) marks_[0].skipping = parts_[0].from_first_header;
}

void Document::note_mark(Emulator& emu, std::size_t part, std::uint64_t offset) {
  const Mark& last = marks_.back();
  if (done_ < last.rows + spacing_ || !emu.at_ground()) return;
  marks_.push_back(Mark{part, offset, false, done_, emu.snapshot()});
  if (marks_.size() <= kMaxMarks) return;
  // Every other mark goes: memory stays bounded, and a page starts at most
  // twice as far from its rows as before.
  std::vector<Mark> kept;
  for (std::size_t i = 0; i < marks_.size(); i += 2) kept.push_back(std::move(marks_[i]));
  marks_ = std::move(kept);
  spacing_ *= 2;
}

// One file part from a mark (or its start); false when out asked to stop.
bool Document::run_file(Emulator& emu, const Mark& from, std::size_t part, bool& stop,
                        bool take_marks) {
  const Part& p = parts_[part];
  bool resumed = from.part == part;
  bool skipping = resumed ? from.skipping : p.from_first_header;
  if (!files_.can_read(p.name)) return true;  // a file that is not there shows nothing
  platform::LineReader reader = files_.open_read_at(p.name, resumed ? from.offset : 0, kReadBuffer);
  std::string_view piece;
  bool line_end = true;
  for (;;) {
    bool line_start = line_end;
    if (!reader.next_piece(piece, line_end)) return true;
    if (skipping) {
      if (!line_start || piece.empty() || piece[0] != session::kHeaderMark) continue;
      skipping = false;
    }
    emu.feed(piece);
    if (line_end) emu.feed("\r\n");
    if (stop) return false;
    if (line_end && take_marks && marks_.back().part <= part &&
        (marks_.back().part < part || marks_.back().offset < reader.position()))
      note_mark(emu, part, reader.position());
  }
}

void Document::reached_end(Emulator& emu) {
  int used = 0;
  for (int r = 0; r < kRows; ++r)
    if (!is_blank(emu.screen_row(r))) used = r + 1;
  end_rows_.clear();
  for (int r = 0; r < used; ++r) end_rows_.push_back(emu.screen_row(r));
  total_ = done_ + end_rows_.size();
}

void Document::run(const Mark& from, const std::function<bool(std::size_t, const Row&)>& out,
                   bool take_marks) {
  bool stop = false;
  done_ = from.rows;
  Emulator emu([&](const Row& row) {
    if (!stop && !out(done_, row)) stop = true;
    ++done_;
  });
  if (from.snap) emu.restore(*from.snap);
  for (std::size_t part = from.part; part < parts_.size(); ++part) {
    if (!parts_[part].name.empty()) {
      if (!run_file(emu, from, part, stop, take_marks)) return;
      continue;
    }
    emu.feed(parts_[part].bytes);
    if (stop) return;
  }
  if (!total_) reached_end(emu);
  for (std::size_t i = 0; i < end_rows_.size(); ++i)
    if (!stop && !out(done_ + i, end_rows_[i])) stop = true;
}

std::vector<Row> Document::rows(std::size_t first, std::size_t count) {
  std::vector<Row> got;
  if (count == 0 || (total_ && first >= *total_)) return got;
  // The last mark at or before the first row wanted.
  std::size_t m = 0;
  while (m + 1 < marks_.size() && marks_[m + 1].rows <= first) ++m;
  Mark from = marks_[m];
  run(
      from,
      [&](std::size_t index, const Row& row) {
        if (index >= first) got.push_back(row);
        return got.size() < count;
      },
      true);
  return got;
}

std::size_t Document::count_all() {
  if (!total_) {
    std::size_t m = marks_.size() - 1;
    Mark from = marks_[m];
    run(
        from, [](std::size_t, const Row&) { return true; }, true);
  }
  return *total_;
}

void Document::each_row(const std::function<void(const Row&)>& out) {
  run(
      marks_[0],
      [&](std::size_t, const Row& row) {
        out(row);
        return true;
      },
      false);
}

}  // namespace view
