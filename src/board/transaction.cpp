// The board lock and the recovery of a session cut off. The lock file lives
// beside the first edited news file; while it is there, no other session
// touches the board. A lock whose session is over (its process gone, or the
// machine started again since) means that session was cut off: what it left
// is put back before this one begins.
#include "board/transaction.h"

#include "platform/error.h"
#include "platform/files/file_io.h"
#include "platform/files/replacement.h"

namespace board {
namespace {

using platform::LockRecord;

// A lock's session is over when it ran on this machine and its process has
// gone or the machine has started again since. A lock written on another
// machine (a board on a shared disk) always counts as live.
bool session_over(platform::Machine& machine, const platform::SessionFacts& me,
                  const LockRecord& found) {
  if (!found.complete) return true;  // empty or damaged, and no process holds it
  const platform::SessionFacts& holder = found.holder;
  if (holder.host_name != me.host_name) return false;
  if (!holder.boot_id.empty() && !me.boot_id.empty() && holder.boot_id != me.boot_id) return true;
  return !machine.process_running(holder.pid, holder.start_time);
}

std::string describe_session(const LockRecord& record) {
  if (record.session == "editor") return "orb";
  return "orb /D:" + record.session.substr(record.session.find(' ') + 1);
}

Refusal board_in_use(const LockRecord& holder) {
  const platform::SessionFacts& h = holder.holder;
  return Refusal{{"This board is in use since " + h.time_text + " by " + h.user + " on " +
                      h.terminal + " at " + h.host_name,
                  "(" + describe_session(holder) + ", process " + std::to_string(h.pid) +
                      ").  Nothing was changed: try again when it has ended."},
                 platform::exit_status::kBoardInUse,
                 true};
}

}  // namespace

Transaction::Transaction(platform::Machine& machine, Reporter& reporter, session::Settings settings)
    : machine_(machine), reporter_(reporter), settings_(std::move(settings)) {
  lock_.count_folder_syncs_in(machine_.files().folder_syncs());
}

// One step's flush: each folder of these host paths once.
void Transaction::sync_folders(const std::vector<std::string>& paths) {
  platform::sync_folders_of(paths, machine_.files().folder_syncs().get());
}

// Takes the lock in the folder for a session; refuses when it is held and
// recovers a session that was cut off. Returns the line that tells of it ("" for none).
std::string Transaction::take(LockRecord mine, const std::string& news_name, bool sync) {
  auto& files = machine_.files();
  folder_ = platform::dos_folder_of(news_name);
  std::string folder = files.resolve(folder_.empty() ? "." : folder_);
  // No folder, no board: the run finds the news file missing as it always did.
  if (!platform::folder_exists(folder.empty() ? "." : folder)) return "";
  mine.holder = machine_.session_facts();
  const platform::SessionFacts me = mine.holder;
  auto outcome = lock_.acquire(
      files.resolve(beside(kLockName)), mine,
      [&](const LockRecord& found) { return session_over(machine_, me, found); }, sync);
  if (!outcome.ours) reporter_.refuse(board_in_use(*outcome.previous));
  record_ = mine;
  if (!outcome.previous) return "";
  recovery_pending_ = true;
  std::string line = recover(*outcome.previous);
  // What was put back (by this run, or by a restore that was itself cut off)
  // is on the disk before the lock stops saying it had to be.
  for (const auto& [news, backup] : outcome.previous->files)
    changed_.insert(changed_.end(), {news, backup});
  sync_folders(changed_);
  changed_.clear();
  recovery_pending_ = false;
  lock_.rewrite(mine);
  return line;
}

// Puts back what a session that was cut off left; returns what the start-up
// line says about it. A deletion cut off holds no backups to put back; one cut
// off in its rewrite is finished or cleared away, and the line says which.
std::string Transaction::recover(const LockRecord& found) {
  std::string when = found.holder.time_text.empty() ? "unknown date" : found.holder.time_text;
  if (found.session.rfind("deletion ", 0) == 0) {
    std::string news_name = found.session.substr(9);
    std::string done = recover_rewrite(machine_.files(), news_name);
    if (!done.empty()) return done.substr(0, done.find_last_not_of('.') + 1);  // the line ends it
    return "A deletion of " + news_name + " on " + when + " was cut off";
  }
  std::string said = "Session of " + when + " cut off";
  if (found.phase == "open" && put_backups_back(found)) return said + ": old news put back";
  return said + " before it changed the news files";
}

// The text typed in a session that was cut off is kept under a name of its
// own, so that this session's text does not overwrite it. True when there was any.
bool Transaction::keep_text_of_last_session() {
  auto& files = machine_.files();
  std::string text = beside(kRecoveryName);
  if (!files.can_read(text)) return false;
  std::string_view line;
  bool empty = !files.open_read(text).next(line);
  if (empty) {
    files.remove(text);
    return false;
  }
  files.rename(text, beside(kRecoveredName));
  return true;
}

void Transaction::take_board() {
  const session::Settings& s = settings_;
  LockRecord mine;
  mine.session = "editor";
  mine.phase = "backup";
  auto& files = machine_.files();
  if (s.EditPlain)
    mine.files.emplace_back(files.resolve(s.PlainName), files.resolve(s.PlainBackup));
  if (s.EditGraphics)
    mine.files.emplace_back(files.resolve(s.GraphicsName), files.resolve(s.GraphicsBackup));
  // The new lock goes to the disk with the backups, before the news files are
  // emptied: until then a power cut leaves nothing to put back, and the first
  // screen does not wait for the disk.
  std::string line = take(mine, s.EditPlain ? s.PlainName : s.GraphicsName, false);
  bool text = lock_.held() && keep_text_of_last_session();
  std::string text_name = beside(kRecoveredName);
  if (!line.empty() && text) line += ", its text in " + text_name;
  if (line.empty() && text) line = "The text of a session that was cut off is in " + text_name;
  if (!line.empty()) reporter_.tell(line);
}

void Transaction::take_board_for_rewrite(const std::string& news_name) {
  LockRecord mine;
  std::string name = news_name.substr(0, news_name.find_last_not_of(' ') + 1);
  mine.session = "deletion " + name;
  std::string line = take(mine, name, true);
  if (!line.empty()) reporter_.tell(line);
}

void Transaction::release() {
  // Every way out passes here: no flush is left running.
  flush_.wait();
  if (open_ || recovery_pending_ || !lock_.held()) return;
  // A news file created, or a backup renamed back, is on the disk before the lock goes.
  if (!changed_.empty()) sync_folders(changed_);
  changed_.clear();
  lock_.release();
}

std::string recover_rewrite(platform::Files& files, const std::string& news_name) {
  switch (platform::recover_replacement(files, news_name)) {
    case platform::Leftover::removed:
      return news_name + ": an unfinished deletion was cleared away; the file is as it was.";
    case platform::Leftover::completed:
      return news_name + ": an interrupted deletion was completed.";
    case platform::Leftover::none:
      break;
  }
  return "";
}

}  // namespace board
