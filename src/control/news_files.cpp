// Backups of the news files, their opening for output with the preambles, and
// the abort that puts the backups back.
#include "control/news_files.h"

#include "control/board.h"
#include "control/file_checks.h"
#include "platform/error.h"
#include "services/file_services.h"
#include "services/keyboard.h"
#include "services/text_output.h"
#include "services/text_screen.h"
#include "session/attributes.h"

namespace control {
namespace attr = session::attr;
namespace {

using namespace services;

// A failed backup copy ends the run before any news file is opened for output.
[[noreturn]] void backup_failed(session::State& state, const std::string& name,
                                const std::string& backup) {
  set_colour(state.io, session::colour::kLightRed);
  new_line(state.io);
  state.host().beep();
  print_line(state.io,
             "Backup of " + name + " to " + backup + " failed.  News files left untouched.");
  throw platform::EndProgram{platform::exit_status::kFileRefused};
}

void back_up(session::State& state, const std::string& name, const std::string& backup) {
  int present = 0;
  FEXIST(state.io, name, present);
  if (!present) {
    // No news file yet: an empty backup, so that a backup always exists.
    state.host().files().open_write(backup).close();
    return;
  }
  int result = 0;
  FILECOPY(state.io, name, backup, result);
  if (result != 0) backup_failed(state, name, backup);
}

void copy_preamble(session::State& state, const std::string& preamble, platform::Writer& out) {
  platform::LineReader reader = state.host().files().open_read(preamble);
  // In pieces: a line of any length is copied whole without being held.
  std::string_view piece;
  bool line_end = false;
  while (reader.next_piece(piece, line_end)) {
    out.write(piece);
    if (line_end) out.write("\r\n");
  }
}

// Runs a delete or rename of the restore; a file that is not there is skipped.
template <typename Step>
void restore_step(Step step) {
  try {
    step();
  } catch (const platform::OrbError& e) {
    if (e.code != platform::error_number::kFileNotFound) throw;
  }
}

// Puts a backup back in its news file's place: the news file is deleted and
// the backup takes the very name the news file had on the disk. A news file
// reached through a link is instead written again in place from the backup,
// so the link and the file it leads to both hold the old entries again.
void put_back(session::State& state, const std::string& name, const std::string& backup,
              const std::string& disk_name) {
  auto& files = state.host().files();
  const std::string& target = disk_name.empty() ? name : disk_name;
  if (files.is_linked(target)) {
    // A missing backup is skipped like the missing files of the restore.
    restore_step([&] {
      if (platform::CopyResult copied = files.copy(backup, target); !copied.ok())
        throw platform::OrbError(copied.error, target);
      files.remove(backup);
    });
    return;
  }
  restore_step([&] { files.remove(name); });
  restore_step([&] { files.rename(backup, target); });
}

}  // namespace

void backup_phase(session::State& state) {
  const session::Settings& s = state.settings;
  refuse_irregular_files(state);
  if (s.EditPlain) back_up(state, s.PlainName, s.PlainBackup);
  session::test_hold(state, "backup");
  if (s.EditGraphics) back_up(state, s.GraphicsName, s.GraphicsBackup);
}

void opening_phase(session::State& state) {
  const session::Settings& s = state.settings;
  auto& files = state.host().files();
  state.outputs_open = true;
  if (s.EditGraphics) {
    state.ansi_out.emplace(files.open_write(s.GraphicsName));
    state.graphics_path = files.resolve(s.GraphicsName);
  }
  if (s.EditPlain) {
    state.plain_out.emplace(files.open_write(s.PlainName));
    state.plain_path = files.resolve(s.PlainName);
  }
  if (s.EditPlain && s.PlainPreamble) copy_preamble(state, s.PlainPreambleName, *state.plain_out);
  if (s.EditGraphics && s.GraphicsPreamble)
    copy_preamble(state, s.GraphicsPreambleName, *state.ansi_out);
}

void restoring_originals(session::State& state) {
  Io& io = state.io;
  PUTTEXT(io, centred("Restoring Originals, please wait...."), 2, 1, attr::kWhiteOnBlue);
  SCROLLUP(io, 3, 1, 24, 80, 0);
  locate(io, 5, 1);
  state.host().present();
  restore_originals(state);
  finish_session(state);
}

void restore_originals(session::State& state) {
  const session::Settings& s = state.settings;
  state.ansi_out.reset();
  state.plain_out.reset();
  if (s.EditPlain) put_back(state, s.PlainName, s.PlainBackup, state.plain_path);
  if (s.EditGraphics) put_back(state, s.GraphicsName, s.GraphicsBackup, state.graphics_path);
  // Only a restore that went through lets the board go (see board.h).
  state.outputs_open = false;
}

bool put_backups_back(session::State& state,
                      const std::vector<std::pair<std::string, std::string>>& files) {
  bool any = false;
  for (const auto& [name, backup] : files) {
    // A backup already back in its place (a restore that was itself cut off)
    // is not there any more; its news file is then the restored one.
    int present = 0;
    FEXIST(state.io, backup, present);
    if (!present) continue;
    put_back(state, name, backup, "");
    any = true;
  }
  return any;
}

}  // namespace control
