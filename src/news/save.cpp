// Command S: the new entry goes below each news file's preamble, the old
// entries follow from the backup, and the program ends. The old entries are
// streamed, so memory stays the same whatever the news files' size or the
// length of their lines.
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

void write_entry(State& state, board::Outputs& outputs) {
  const session::Settings& s = state.settings;
  EntryOut ansi, plain;
  if (s.EditGraphics)
    ansi = [&outputs](std::string_view bytes) { output(outputs.ansi, "ANSI").write(bytes); };
  if (s.EditPlain)
    plain = [&outputs](std::string_view bytes) { output(outputs.plain, "plain").write(bytes); };
  lay_out_entry(state, state.host().today(), ansi, plain);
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

void complete_news_files(State& state, board::Outputs& outputs) {
  const session::Settings& s = state.settings;
  auto& files = state.host().files();
  std::optional<platform::LineReader> graphics_backup, plain_backup;
  if (s.EditGraphics) graphics_backup.emplace(files.open_read(s.GraphicsBackup));
  if (s.EditPlain) plain_backup.emplace(files.open_read(s.PlainBackup));
  if (graphics_backup) {
    platform::Writer& out = output(outputs.ansi, "ANSI");
    // The ANSI file's closing reset line, unless the old file already ends with one.
    if (!copy_old_entries(*graphics_backup, out)) out.write_line(kReset);
    // What stood after the old file's Ctrl-Z (a picture's SAUCE record) stays last.
    if (graphics_backup->stopped_at_end_of_text())
      platform::copy_after_end_of_text(files, s.GraphicsBackup, out);
  }
  session::test_hold(state, "save");
  if (plain_backup) {
    copy_old_entries(*plain_backup, output(outputs.plain, "plain"));
    if (plain_backup->stopped_at_end_of_text())
      platform::copy_after_end_of_text(files, s.PlainBackup, output(outputs.plain, "plain"));
  }
}

void save_entry(State& state, board::Outputs& outputs) {
  show_saving(state);
  write_entry(state, outputs);
}

}  // namespace news
