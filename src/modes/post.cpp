// orb post: the title and text are typed first (a refusal touches nothing),
// then the one transaction runs as for a typed entry: ORB.CFG, the board
// (waiting for it with --wait), the backups, the text kept beside the lock,
// the news files opened, the one save, the board let go.
#include "modes/post.h"

#include "board/config.h"
#include "board/transaction.h"
#include "editor/typed_text.h"
#include "modes/board_wait.h"
#include "news/header.h"
#include "news/save.h"
#include "platform/error.h"
#include "platform/files/file_kind.h"
#include "platform/files/stream_copy.h"
#include "session/defaults.h"
#include "session/recovery.h"

namespace modes {
namespace {

namespace status = platform::exit_status;

// The text file's bytes, piece by piece, to the typer.
void type_file(platform::Files& files, const std::string& name, editor::TextTyper& typer) {
  platform::FileKind kind = platform::file_kind(files, name);
  if (kind == platform::FileKind::absent)
    throw Failure{status::kNotFound, name + " does not exist"};
  if (platform::refused_kind(kind))
    throw Failure{status::kFileRefused, platform::refusal_text(name, kind)};
  platform::ByteReader in(files, name);
  std::string piece(platform::kMiB, '\0');
  for (std::int64_t at = 0;;) {
    std::size_t n = in.read_at(at, piece.data(), piece.size());
    if (n == 0 || !typer.add(std::string_view(piece.data(), n))) return;
    at += static_cast<std::int64_t>(n);
  }
}

// The text typed as it is read; a refusal ends the post before anything else.
std::vector<std::string> typed_text(platform::Machine& machine, const PostOptions& options) {
  editor::TextTyper typer(options.cp437);
  if (options.file.empty() || options.file == "-") {
    for (std::string piece; machine.read_input(piece);)
      if (!typer.add(piece)) break;
  } else {
    type_file(machine.files(), options.file, typer);
  }
  if (!typer.finish()) throw Failure{status::kTextRefused, typer.error()};
  return typer.lines();
}

// The entry as the editor holds it when S is pressed.
void hold_entry(session::State& state, const std::string& title,
                const std::vector<std::string>& lines) {
  state.EntryTitle = title;
  for (std::size_t i = 0; i < lines.size(); ++i) state.EntryText[i + 1] = lines[i];
  state.UsedLines = static_cast<int>(lines.size());
}

// The steps of a typed entry's session, with the text already typed.
void save_posted(session::State& state, board::Transaction& txn, WaitingReporter& reporter,
                 long wait_seconds) {
  platform::Machine& machine = state.host();
  take_board_waiting(machine, reporter, wait_seconds, [&] { txn.take_board(); });
  txn.back_up();
  if (txn.holds_board()) {
    // The text beside the lock before the news files are emptied: a post cut
    // off leaves it as a typed entry's session leaves its text.
    state.recovery_text.open(machine.files().resolve(txn.beside(board::kRecoveryName)));
    session::keep_whole_text(state, true);
  }
  txn.open();
  machine.test_hold("open");
  news::save_entry(state, txn.outputs());
  news::complete_news_files(state, txn.outputs());
  txn.complete();
  state.recovery_text.remove();
}

}  // namespace

int post(Context& context, platform::Host& host, const PostOptions& options) {
  return run_mode(context, [&] {
    std::string title_error;
    auto title = editor::type_title(options.title, options.cp437, title_error);
    if (!title) throw Failure{status::kTextRefused, title_error};
    std::vector<std::string> lines = typed_text(host, options);

    WaitingReporter reporter(host);
    session::State state(host);
    session::set_global_values(state);
    news::use_config(state, board::read_config(host, reporter));
    hold_entry(state, *title, lines);
    board::Transaction txn(host, reporter, state.settings);
    txn.hold = [&host](std::string_view point) { host.test_hold(point); };
    try {
      save_posted(state, txn, reporter, options.wait_seconds);
    } catch (...) {
      txn.end_cut_short();
      // The text is still the caller's: none is left beside a board let go.
      if (!txn.holds_board()) state.recovery_text.remove();
      throw;
    }
    return status::kDone;
  });
}

}  // namespace modes
