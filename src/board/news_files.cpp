// The transaction's steps on the news files themselves: the check that every
// name is a regular file, the backups, the opening with the preambles, the
// completion, and the restore that puts the backups back.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/transaction.h"
#include "platform/error.h"
#include "platform/files/file_io.h"
#include "platform/files/file_kind.h"

namespace board {
namespace {

std::vector<std::string> names_used(const session::Settings& s) {
  std::vector<std::string> names;
  if (s.EditPlain) {
    names.insert(names.end(), {s.PlainName, s.PlainBackup});
    if (!s.PlainPreambleName.empty()) names.push_back(s.PlainPreambleName);
  }
  if (s.EditGraphics) {
    names.insert(names.end(), {s.GraphicsName, s.GraphicsBackup});
    if (!s.GraphicsPreambleName.empty()) names.push_back(s.GraphicsPreambleName);
  }
  return names;
}

void copy_preamble(platform::Files& files, const std::string& preamble, platform::Writer& out) {
  platform::LineReader reader = files.open_read(preamble);
  // In pieces: a line of any length is copied whole without being held.
  std::string_view piece;
  bool line_end = false;
  while (reader.next_piece(piece, line_end)) {
    out.write(piece);
    if (line_end) out.write("\r\n");
  }
}

Refusal backup_failed(const std::string& name, const std::string& backup) {
  return Refusal{{"Backup of " + name + " to " + backup + " failed.  News files left untouched."},
                 platform::exit_status::kFileRefused};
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

}  // namespace

// Names that lead to folders, pipes, devices or sockets are refused: a pipe
// would stop the run waiting, a device would swallow the news, and the backup
// of either could not be put back.
void Transaction::refuse_irregular_files() {
  for (const std::string& name : names_used(settings_)) {
    platform::FileKind kind = platform::file_kind(machine_.files(), name);
    if (!platform::refused_kind(kind)) continue;
    reporter_.refuse(Refusal{{platform::refusal_text(name, kind) + ".  News files left untouched."},
                             platform::exit_status::kFileRefused});
  }
}

void Transaction::back_up_one(const std::string& name, const std::string& backup) {
  auto& files = machine_.files();
  // A news file the run creates is removed again by a restore.
  if (!platform::exists(files.resolve(name))) record_.new_files.push_back(files.resolve(name));
  // The copy goes to the disk later, in the background (back_up()).
  if (!files.can_read(name)) {
    // No news file yet: an empty backup, so that a backup always exists.
    files.open_write(backup).close(false);
  } else if (!files.copy(name, backup, false).ok()) {
    // A failed backup copy ends the run before any news file is opened for output.
    reporter_.refuse(backup_failed(name, backup));
  }
  flushing_.emplace_back(name, backup);
}

// Waits for the backups' flush; one that failed ends the run as a failed copy
// does, before any news file is opened for output.
void Transaction::wait_for_backups() {
  platform::BackgroundFlush::Outcome flushed = flush_.wait();
  auto backups = std::move(flushing_);
  flushing_.clear();
  if (flushed.ok() || flushed.failed >= backups.size()) return;
  const auto& [name, backup] = backups[flushed.failed];
  reporter_.refuse(backup_failed(name, backup));
}

void Transaction::back_up() {
  const session::Settings& s = settings_;
  refuse_irregular_files();
  if (s.EditPlain) back_up_one(s.PlainName, s.PlainBackup);
  hold("backup");
  if (s.EditGraphics) back_up_one(s.GraphicsName, s.GraphicsBackup);
  // The copies are made; their flush to the disk runs while the title is
  // typed, and open() waits for it before it empties any news file.
  std::vector<std::string> paths;
  for (const auto& [name, backup] : flushing_) paths.push_back(machine_.files().resolve(backup));
  flush_.start(std::move(paths));
}

void Transaction::open(bool preambles) {
  const session::Settings& s = settings_;
  auto& files = machine_.files();
  wait_for_backups();
  if (lock_.held()) {
    // Each backup is on the disk now; their names and the lock's
    // go to the disk (each folder once), then the lock, rewritten in place and
    // flushed, says the news files are emptied, before they are.
    std::vector<std::string> names{lock_.path()};
    for (const auto& [news, backup] : record_.files) names.push_back(backup);
    sync_folders(names);
    record_.phase = "open";
    lock_.rewrite(record_);
  }
  // A news file created here is on the disk before the lock goes.
  changed_ = record_.new_files;
  open_ = true;
  if (s.EditGraphics) {
    outputs_.ansi.emplace(files.open_write(s.GraphicsName));
    graphics_path_ = files.resolve(s.GraphicsName);
  }
  if (s.EditPlain) {
    outputs_.plain.emplace(files.open_write(s.PlainName));
    plain_path_ = files.resolve(s.PlainName);
  }
  if (!preambles) return;
  if (s.EditPlain && s.PlainPreamble) copy_preamble(files, s.PlainPreambleName, *outputs_.plain);
  if (s.EditGraphics && s.GraphicsPreamble)
    copy_preamble(files, s.GraphicsPreambleName, *outputs_.ansi);
}

void Transaction::complete() {
  // close() flushes to the disk: the save ends only once both files are safe.
  if (outputs_.ansi) outputs_.ansi->close();
  if (outputs_.plain) outputs_.plain->close();
  outputs_.ansi.reset();
  outputs_.plain.reset();
  open_ = false;  // complete: nothing to put back any more
  release();
}

bool Transaction::is_new(const std::string& name) const {
  const auto& news = record_.new_files;
  return std::find(news.begin(), news.end(), machine_.files().resolve(name)) != news.end();
}

// Puts a backup back in its news file's place: the news file is deleted and
// the backup takes the very name the news file had on the disk. A news file
// reached through a link is instead written again in place from the backup,
// so the link and the file it leads to both hold the old entries again. A
// news file that did not exist before goes again, with its empty backup.
void Transaction::put_back(const std::string& name, const std::string& backup,
                           const std::string& disk_name, bool was_new) {
  auto& files = machine_.files();
  const std::string& target = disk_name.empty() ? name : disk_name;
  // Each name removed or renamed: its folder is flushed before the lock goes.
  changed_.insert(changed_.end(),
                  {files.resolve(name), files.resolve(target), files.resolve(backup)});
  if (was_new) {
    restore_step([&] { files.remove(target); });
    restore_step([&] { files.remove(backup); });
    return;
  }
  // A symbolic link to a file on the backup's file system: the backup takes
  // that file's place by a rename, which needs no free space.
  if (std::optional<std::string> linked = files.link_target_beside(target, backup)) {
    changed_.push_back(*linked);
    restore_step([&] { files.rename(backup, *linked); });
    return;
  }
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

// Puts one news file back; a failure is reported and the restore goes on.
bool Transaction::put_back_reporting(const std::string& name, const std::string& backup,
                                     const std::string& disk_name, bool was_new) {
  try {
    put_back(name, backup, disk_name, was_new);
    return true;
  } catch (const platform::OrbError& e) {
    reporter_.error(e);
    return false;
  }
}

void Transaction::restore() {
  const session::Settings& s = settings_;
  restore_tried_ = true;
  outputs_.ansi.reset();
  outputs_.plain.reset();
  bool ok = true;
  if (s.EditPlain)
    ok &= put_back_reporting(s.PlainName, s.PlainBackup, plain_path_, is_new(s.PlainName));
  if (s.EditGraphics)
    ok &= put_back_reporting(s.GraphicsName, s.GraphicsBackup, graphics_path_,
                             is_new(s.GraphicsName));
  // What could not be put back keeps the lock: the next run puts it back.
  if (!ok) throw platform::EndProgram{platform::exit_status::kError};
  open_ = false;
  release();
}

// Puts back, as a confirmed abort does, the backups of a session that was cut
// off after it emptied its news files: each pair is a news file and its
// backup; a backup no longer there is skipped. True when any was put back.
bool Transaction::put_backups_back(const platform::LockRecord& found) {
  bool any = false, failed = false;
  for (const auto& [name, backup] : found.files) {
    // A backup already back in its place (a restore that was itself cut off)
    // is not there any more; its news file is then the restored one.
    if (!machine_.files().can_read(backup)) continue;
    bool was_new =
        std::find(found.new_files.begin(), found.new_files.end(), name) != found.new_files.end();
    if (!put_back_reporting(name, backup, "", was_new)) failed = true;
    any = true;
  }
  // What could not be put back keeps the lock for the next run.
  if (failed) throw platform::EndProgram{platform::exit_status::kError};
  return any;
}

void Transaction::end_cut_short() {
  try {
    if (open_ && !restore_tried_) restore();
  } catch (const platform::EndProgram&) {
    // Each failure was reported; the lock stays for the next run.
  }
  try {
    release();
  } catch (const platform::OrbError& e) {
    reporter_.error(e);
  }
}

}  // namespace board
