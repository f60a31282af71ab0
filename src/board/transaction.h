// The one news-file transaction. Every run that changes the news files goes
// through it, with or without a terminal: the board lock, the recovery of a
// session that was cut off, the backups, the opening of the news files
// (emptied, preambles written), and at the end either their completion or
// the restore of the backups, and the release of the board.
//
// A mode that adds an entry uses it in this order (it needs the machine part
// of the host alone; what it has to tell goes through its Reporter):
//
//   board::LineReporter reporter(machine);      // or ScreenReporter on a screen
//   board::Config config = board::read_config(machine, reporter);
//   board::Transaction txn(machine, reporter, config.settings);
//   txn.take_board();   // refuses (status 5) when held; recovers a cut-off session
//   txn.back_up();      // each news file to its backup; refuses when one fails
//   txn.open();         // backups on the disk, then the news files emptied
//   ... the new entry and the old entries written to txn.outputs() ...
//   txn.complete();     // outputs flushed and closed, the board let go
//
// txn.restore() puts the backups back instead (an abort). Whatever ends a
// run early (a failure, a signal), txn.end_cut_short() puts back what was
// emptied and lets the board go when nothing waits to be put back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/report.h"
#include "platform/files/background_flush.h"
#include "platform/files/board_lock.h"
#include "platform/files/files.h"
#include "platform/machine.h"
#include "session/state.h"

namespace board {

// The files beside the first edited news file (or the deletion tool's news file).
inline constexpr const char* kLockName = "ORB-ID.LCK";        // the board lock
inline constexpr const char* kRecoveryName = "ORB-ID.TXT";    // the text being typed
inline constexpr const char* kRecoveredName = "ORB-OLD.TXT";  // the text of a session cut off

// The news files open for output between open() and complete(); either is
// empty when its file is not edited.
struct Outputs {
  std::optional<platform::Writer> plain;
  std::optional<platform::Writer> ansi;
};

class Transaction {
 public:
  Transaction(platform::Machine& machine, Reporter& reporter, session::Settings settings);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Takes the board for the edited news files. A session that still holds it
  // is refused (status 5) before any file is touched; a session that was cut
  // off is put back first and told, with the text it left kept aside.
  void take_board();
  // The same for a news file rewritten in place (the deletion tool).
  void take_board_for_rewrite(const std::string& news_name);

  // Refuses, touching nothing, a news file, backup or preamble name that is
  // not a regular file (back_up() checks this first too).
  void refuse_irregular_files();
  // Copies each edited news file to its backup (an absent file gets an empty
  // one). Refuses, touching nothing, a name that is not a regular file or a
  // copy that fails. The copies' flush to the disk goes on in the background
  // (while the title is typed).
  void back_up();
  // Waits for the backups' flush (refusing, touching nothing, when it failed),
  // puts the backups' names and the lock's "open" phase on the disk, then
  // empties the edited news files and writes their preambles (an amended
  // entry keeps the lines above the first entry as they stand: preambles false).
  void open(bool preambles = true);
  Outputs& outputs() { return outputs_; }
  bool is_open() const { return open_; }

  // After the save has written every output: flushes and closes them, and
  // lets the board go.
  void complete();
  // Closes the outputs and puts every backup back under its news file's name,
  // then lets the board go. A file that cannot be put back is reported and
  // the others are still put back; then the run ends (status 1) and the lock
  // stays, so the next run puts that file back.
  void restore();
  // A run ended early: puts back what was emptied (failures go to the
  // reporter) and lets the board go when nothing waits to be put back.
  void end_cut_short();

  // The board's folder as a DOS name prefix ("" for the current one), and a
  // name beside the lock in it.
  const std::string& folder() const { return folder_; }
  std::string beside(const char* name) const { return folder_ + name; }
  bool holds_board() const { return lock_.held(); }
  const session::Settings& settings() const { return settings_; }

  // Tests of the real program: called at the points a run may be held at ("backup").
  std::function<void(std::string_view)> hold = [](std::string_view) {};

 private:
  std::string take(platform::LockRecord mine, const std::string& news_name, bool sync);
  std::string recover(const platform::LockRecord& found);
  bool put_backups_back(const platform::LockRecord& found);
  void put_back(const std::string& name, const std::string& backup, const std::string& disk_name,
                bool is_new);
  bool is_new(const std::string& name) const;
  bool put_back_reporting(const std::string& name, const std::string& backup,
                          const std::string& disk_name, bool was_new);
  bool keep_text_of_last_session();
  void back_up_one(const std::string& name, const std::string& backup);
  void wait_for_backups();
  void release();
  void sync_folders(const std::vector<std::string>& paths);

  platform::Machine& machine_;
  Reporter& reporter_;
  session::Settings settings_;
  platform::BoardLock lock_;
  platform::LockRecord record_;
  std::string folder_;
  bool recovery_pending_ = false;           // a session cut off still waits to be put back
  bool open_ = false;                       // the news files are emptied and not yet complete
  bool restore_tried_ = false;              // a restore ran (and reported what failed)
  std::string plain_path_, graphics_path_;  // the news files' names on the disk
  // Host paths whose folders changed since the last flush of a step: news
  // files created, and every name a restore removed or renamed.
  std::vector<std::string> changed_;
  // The backups' flush to the disk, begun by back_up() and waited for by
  // open() (and by release(), on every other way out), with the news files
  // and backups it flushes, by the names ORB.CFG gave.
  platform::BackgroundFlush flush_;
  std::vector<std::pair<std::string, std::string>> flushing_;
  Outputs outputs_;
};

// Finishes or clears what an interrupted rewrite of a news file left beside
// it: one line telling the operator what was done, or "" when nothing was there.
std::string recover_rewrite(platform::Files& files, const std::string& news_name);

}  // namespace board
