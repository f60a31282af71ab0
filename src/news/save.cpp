// The one save path: each edited news file streamed from its backup with
// entry N laid out in its place (see save.h). The backups are read in pieces
// or copied by the kernel, so memory stays the same whatever the news files'
// size or the length of their lines.
#include "news/save.h"

#include <string>
#include <string_view>

#include "news/header.h"
#include "platform/error.h"
#include "platform/files/stream_copy.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"
#include "session/recovery.h"

namespace news {
namespace attr = session::attr;
namespace {

using session::State;

// An output the opening phase should have opened.
platform::Writer& output(std::optional<platform::Writer>& out, const char* which) {
  if (!out)
    throw platform::OrbError(platform::error_number::kFileNotOpen,
                             std::string(which) + " news file is not open");
  return *out;
}

void show_saving(State& state) {
  services::Io& io = state.io;
  services::SCROLLUP(io, 3, 1, 24, 80, 0);
  services::locate(io, 5, 1);
  services::PUTTEXT(io, services::centred("Saving, please wait..."), 2, 1,
                    attr::kWhiteOnBlue);  // bright white on blue
  // Writing large news files takes a while: let the operator see why.
  state.host().present();
}

// The date entry N shows: the day of saving, or an amended entry's own.
platform::Date entry_date(State& state, const EntrySpot& spot) {
  return spot.amended() ? spot.date : state.host().today();
}

// Lines above the first entry and the entries above entry N: for an amended
// entry the backup's bytes before it; a new entry has the preamble above it,
// written when the file was opened.
void write_above(State& state, platform::Writer& out, const std::string& backup,
                 const std::optional<ByteRange>& place) {
  if (!place) return;
  out.copy(platform::ByteReader(state.host().files(), backup), 0, place->begin);
}

// Entry N into one news file: the ANSI one when ansi, else the plain one.
void write_entry(State& state, platform::Writer& out, platform::Date date, bool ansi) {
  EntryOut to_out = [&out](std::string_view bytes) { out.write(bytes); };
  lay_out_entry(state, date, ansi ? to_out : EntryOut(), ansi ? EntryOut() : to_out);
}

// Remembers the last line read, as far as telling whether it is the ANSI
// file's closing reset line; a long line is not kept.
class LastLine {
 public:
  void add(std::string_view piece, bool line_end) {
    if (starting_) text_.clear();
    starting_ = line_end;
    if (text_.size() + piece.size() > kKept)
      text_.assign(kKept + 1, ' ');
    else
      text_.append(piece);
  }
  void set(std::string_view line) {
    text_.assign(line.substr(0, kKept + 1));
    starting_ = true;
  }
  bool is(std::string_view line) const { return text_ == line; }

 private:
  static constexpr std::size_t kKept = 16;
  std::string text_;
  bool starting_ = true;
};

// The old entries: every line of the backup from the first one that begins
// with the header mark, each followed by CR LF. Lines of any length go
// through in pieces. Returns whether the last line read is the reset line.
bool copy_old_entries(platform::LineReader& backup, platform::Writer& out) {
  LastLine last;
  std::string_view piece;
  bool line_end = true;
  // Lines above the first header line (an old preamble) are dropped.
  for (;;) {
    bool line_start = line_end;
    if (!backup.next_piece(piece, line_end)) return last.is(kReset);
    last.add(piece, line_end);
    if (line_start && !piece.empty() && piece[0] == session::kHeaderMark) break;
  }
  for (;;) {
    out.write(piece);
    if (line_end) out.write("\r\n");
    // Whole buffered runs of CR LF lines go out as they are; the rest piece by piece.
    std::string_view run = line_end ? backup.take_run() : std::string_view();
    if (!run.empty()) {
      out.write(run);
      std::string_view body = run.substr(0, run.size() - 2);
      std::size_t start = body.rfind('\n');
      last.set(start == std::string_view::npos ? body : body.substr(start + 1));
    }
    if (!backup.next_piece(piece, line_end)) break;
    last.add(piece, line_end);
  }
  return last.is(kReset);
}

// The entries below an amended entry, the closing reset line and the tail,
// byte for byte as the backup holds them after the entry.
void write_below_amended(State& state, platform::Writer& out, const std::string& backup,
                         const ByteRange& place) {
  platform::ByteReader in(state.host().files(), backup);
  out.copy(in, place.end, in.size() - place.end);
}

// Below a new entry: the old entries line by line from the backup's first
// header line on, the ANSI file's closing reset line, and the tail.
void write_below_new(State& state, platform::Writer& out, const std::string& backup, bool ansi) {
  auto& files = state.host().files();
  platform::LineReader in = files.open_read(backup);
  // The ANSI file's closing reset line, unless the old file already ends with one.
  if (!copy_old_entries(in, out) && ansi) out.write_line(kReset);
  // What stood after the old file's Ctrl-Z (a picture's SAUCE record) stays last.
  if (in.stopped_at_end_of_text()) platform::copy_after_end_of_text(files, backup, out);
}

void write_below(State& state, platform::Writer& out, const std::string& backup, bool ansi,
                 const std::optional<ByteRange>& place) {
  if (place)
    write_below_amended(state, out, backup, *place);
  else
    write_below_new(state, out, backup, ansi);
}

}  // namespace

void lay_out_entry(const State& state, platform::Date date, const EntryOut& ansi,
                   const EntryOut& plain) {
  auto line = [](const EntryOut& out, std::string_view text) {
    out(text);
    out("\r\n");
  };
  if (ansi)
    for (const std::string& text : ansi_header(state, date)) line(ansi, text);
  if (plain)
    for (const std::string& text : plain_header(state, date)) line(plain, text);
  if (ansi) ansi(kAnsiBodyStart);
  for (int i = 1; i <= state.UsedLines; ++i) {
    const std::string& text = state.EntryText[static_cast<std::size_t>(i)];
    if (ansi) line(ansi, ansi_body_line(state, text));
    if (plain) line(plain, plain_body_line(text));
  }
}

void save_entry(State& state, board::Outputs& outputs, const EntrySpot& spot) {
  const session::Settings& s = state.settings;
  show_saving(state);
  platform::Date date = entry_date(state, spot);
  if (s.EditGraphics) {
    platform::Writer& out = output(outputs.ansi, "ANSI");
    write_above(state, out, s.GraphicsBackup, spot.ansi);
    write_entry(state, out, date, true);
  }
  if (s.EditPlain) {
    platform::Writer& out = output(outputs.plain, "plain");
    write_above(state, out, s.PlainBackup, spot.plain);
    write_entry(state, out, date, false);
  }
}

void complete_news_files(State& state, board::Outputs& outputs, const EntrySpot& spot) {
  const session::Settings& s = state.settings;
  if (s.EditGraphics)
    write_below(state, output(outputs.ansi, "ANSI"), s.GraphicsBackup, true, spot.ansi);
  state.host().test_hold("save");
  if (s.EditPlain)
    write_below(state, output(outputs.plain, "plain"), s.PlainBackup, false, spot.plain);
}

}  // namespace news
