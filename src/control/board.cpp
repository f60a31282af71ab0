// The board lock and the recovery text. The lock file lives beside the first
// edited news file; while it is there, no other session touches the board.
// A lock whose session is over (its process gone, or the machine started
// again since) means that session was cut off: what it left is put back
// before this one begins.
#include "control/board.h"

#include "control/news_files.h"
#include "deletion/rewrite.h"
#include "platform/error.h"
#include "platform/files/file_io.h"
#include "services/text_output.h"
#include "session/attributes.h"
#include "session/recovery.h"

namespace control {
namespace {

using platform::LockRecord;

// The folder part of a DOS name, kept as written: "C:\PCB\NEWS" gives "C:\PCB\".
std::string folder_of(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos) return name.substr(0, cut + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return "";
}

std::string beside(const session::State& state, const char* name) {
  return state.board_folder + name;
}

// A lock's session is over when it ran on this machine and its process has
// gone or the machine has started again since. A lock written on another
// machine (a board on a shared disk) always counts as live.
bool session_over(session::State& state, const platform::SessionFacts& me,
                  const LockRecord& found) {
  if (!found.complete) return true;  // empty or damaged, and no process holds it
  const platform::SessionFacts& holder = found.holder;
  if (holder.host_name != me.host_name) return false;
  if (!holder.boot_id.empty() && !me.boot_id.empty() && holder.boot_id != me.boot_id) return true;
  return !state.host().process_running(holder.pid, holder.start_time);
}

std::string describe_session(const LockRecord& record) {
  if (record.session == "editor") return "orb";
  return "orb /D:" + record.session.substr(record.session.find(' ') + 1);
}

[[noreturn]] void refuse(session::State& state, const LockRecord& holder) {
  const platform::SessionFacts& h = holder.holder;
  services::set_colour(state.io, session::colour::kLightRed);
  services::locate(state.io, 3, 1);
  state.host().beep();
  services::print_line(state.io, "This board is in use since " + h.time_text + " by " + h.user +
                                     " on " + h.terminal + " at " + h.host_name);
  services::print_line(state.io, "(" + describe_session(holder) + ", process " +
                                     std::to_string(h.pid) +
                                     ").  Nothing was changed: try again when it has ended.");
  throw platform::EndProgram{platform::exit_status::kBoardInUse};
}

// A deletion cut off holds no backups to put back; the start-up line tells of it.
// A deletion cut off in its rewrite is finished or cleared away by the
// deletion tool's own recovery, which then says what it did.
std::string recover_deletion(session::State& state, const std::string& news_name,
                             const std::string& when) {
  std::string done = deletion::recover_rewrite(state.host().files(), news_name);
  if (!done.empty()) return done.substr(0, done.find_last_not_of('.') + 1);  // the line ends it
  return "A deletion of " + news_name + " on " + when + " was cut off";
}

// Puts back what a session that was cut off left; returns what the start-up
// line says about it.
std::string recover(session::State& state, const LockRecord& found) {
  std::string when = found.holder.time_text.empty() ? "unknown date" : found.holder.time_text;
  if (found.session.rfind("deletion ", 0) == 0)
    return recover_deletion(state, found.session.substr(9), when);
  std::string said = "Session of " + when + " cut off";
  if (found.phase == "open" && put_backups_back(state, found.files))
    return said + ": old news put back";
  return said + " before it changed the news files";
}

// The text typed in a session that was cut off is kept under a name of its
// own, so that this session's text does not overwrite it. True when there was any.
bool keep_text_of_last_session(session::State& state) {
  auto& files = state.host().files();
  std::string text = beside(state, kRecoveryName);
  if (!files.can_read(text)) return false;
  std::string_view line;
  bool empty = !files.open_read(text).next(line);
  if (empty) {
    files.remove(text);
    return false;
  }
  files.rename(text, beside(state, kRecoveredName));
  return true;
}

void say(session::State& state, const std::string& line) {
  services::set_colour(state.io, state.ColorMap[session::colour::kLightCyan]);
  services::locate(state.io, 3, 1);
  services::print_line(state.io, line + ".");
}

// Takes the lock in the folder for a session; refuses when it is held and
// recovers a session that was cut off. Returns the start-up line ("" for none).
std::string take_board(session::State& state, LockRecord mine, const std::string& news_name,
                       bool sync) {
  auto& files = state.host().files();
  state.board_folder = folder_of(news_name);
  std::string folder = files.resolve(state.board_folder.empty() ? "." : state.board_folder);
  // No folder, no board: the run finds the news file missing as it always did.
  if (!platform::folder_exists(folder.empty() ? "." : folder)) return "";
  mine.holder = state.host().session_facts();
  const platform::SessionFacts me = mine.holder;
  auto outcome = state.board_lock.acquire(
      files.resolve(beside(state, kLockName)), mine,
      [&](const LockRecord& found) { return session_over(state, me, found); }, sync);
  if (!outcome.ours) refuse(state, *outcome.previous);
  state.lock_record = mine;
  if (!outcome.previous) return "";
  state.recovery_pending = true;
  std::string line = recover(state, *outcome.previous);
  // What was put back is on the disk before the lock stops saying it had to be.
  for (const auto& [news, backup] : outcome.previous->files) {
    platform::sync_folder_of(news);
    platform::sync_folder_of(backup);
  }
  state.recovery_pending = false;
  state.board_lock.rewrite(mine);
  return line;
}

}  // namespace

void take_board_for_editor(session::State& state) {
  const session::Settings& s = state.settings;
  LockRecord mine;
  mine.session = "editor";
  mine.phase = "backup";
  auto& files = state.host().files();
  if (s.EditPlain)
    mine.files.emplace_back(files.resolve(s.PlainName), files.resolve(s.PlainBackup));
  if (s.EditGraphics)
    mine.files.emplace_back(files.resolve(s.GraphicsName), files.resolve(s.GraphicsBackup));
  // The new lock goes to the disk with the backups, before the news files are
  // emptied: until then a power cut leaves nothing to put back, and the first
  // screen does not wait for the disk.
  std::string line = take_board(state, mine, s.EditPlain ? s.PlainName : s.GraphicsName, false);
  bool text = state.board_lock.held() && keep_text_of_last_session(state);
  std::string text_name = beside(state, kRecoveredName);
  if (!line.empty() && text) line += ", its text in " + text_name;
  if (line.empty() && text) line = "The text of a session that was cut off is in " + text_name;
  if (!line.empty()) say(state, line);
}

void take_board_for_deletion(session::State& state, const std::string& news_name) {
  LockRecord mine;
  std::string name = news_name.substr(0, news_name.find_last_not_of(' ') + 1);
  mine.session = "deletion " + name;
  // The tool's text area, so that a refusal or a recovery is read on a clear screen.
  services::set_text_area(state.io, 3, 25);
  services::clear_text_area(state.io);
  std::string line = take_board(state, mine, name, true);
  if (!line.empty()) say(state, line);
}

void news_files_about_to_open(session::State& state) {
  if (!state.board_lock.held()) return;
  // Each backup was flushed as it was written; their names, and the lock that
  // now says the news files are emptied, go to the disk before they are.
  for (const auto& [news, backup] : state.lock_record.files) platform::sync_folder_of(backup);
  state.lock_record.phase = "open";
  state.board_lock.rewrite(state.lock_record);
  platform::sync_folder_of(state.board_lock.path());
}

void keep_title(session::State& state) {
  if (!state.board_lock.held()) return;
  state.recovery_text.open(state.host().files().resolve(beside(state, kRecoveryName)));
  state.recovery_text.append_line(state.EntryTitle);
}

void finish_session(session::State& state) {
  release_board(state);
  state.recovery_text.remove();
}

void release_board(session::State& state) {
  if (state.outputs_open || state.recovery_pending || !state.board_lock.held()) return;
  // A news file created, or a backup renamed back, is on the disk before the lock goes.
  for (const auto& [news, backup] : state.lock_record.files) {
    platform::sync_folder_of(news);
    platform::sync_folder_of(backup);
  }
  state.board_lock.release();
}

}  // namespace control
