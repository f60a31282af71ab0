// The board lock: one file per board that says which session works on its news
// files, created exclusively, held with an advisory lock while the session runs
// and removed only once the news files are safe again. Also the recovery text,
// the typed entry kept beside the lock, and the flush of a folder to the disk.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/session_facts.h"

namespace platform {

// The board lock's name, beside the first edited news file.
inline constexpr const char* kBoardLockName = "ORB-ID.LCK";

// What a lock file says.
struct LockRecord {
  std::string session;  // "editor", or "deletion" and the news file's name
  std::string phase;    // the editor's: "backup" until the news files are emptied, then "open"
  SessionFacts holder;
  // The editor's news files and their backups, by the names ORB.CFG gave.
  std::vector<std::pair<std::string, std::string>> files;
  // Those of its news files that did not exist before the session: a restore removes them.
  std::vector<std::string> new_files;
  bool complete = false;  // false for an empty or damaged lock file
};

std::string format_lock(const LockRecord& record);
LockRecord parse_lock(std::string_view text);

// This process's hold on a board's lock file. Destroying it closes the file
// and lets go of the advisory lock but leaves the file: only release() says
// the session ended cleanly.
class BoardLock {
 public:
  BoardLock() = default;
  BoardLock(BoardLock&& other) noexcept;
  BoardLock& operator=(BoardLock&& other) noexcept;
  ~BoardLock();

  struct Outcome {
    bool ours = false;
    // ours: the stale lock taken over (the file still says so until rewrite);
    // not ours: the record of the session that holds the board.
    std::optional<LockRecord> previous;
  };

  // Takes the lock file at path (a host path) for mine. A lock file already
  // there is taken over only when no process holds it and stale() says its
  // session is over. With sync, a new lock file and its folder are on the disk
  // before it returns; without, the first rewrite() and sync_folder_of() put
  // them there. Throws OrbError when the lock file cannot be made.
  Outcome acquire(const std::string& path, const LockRecord& mine,
                  const std::function<bool(const LockRecord&)>& stale, bool sync = true);
  // Writes the record anew, on the disk before it returns.
  void rewrite(const LockRecord& record);
  // Removes the lock file, on the disk before it returns.
  void release();
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Counts each flush of the lock's folder there from now on (tests).
  void count_folder_syncs_in(std::shared_ptr<FolderSyncCounts> counts) {
    folder_syncs_ = std::move(counts);
  }

 private:
  bool create(const std::string& path, const LockRecord& mine, bool sync);
  bool create_in_place(const std::string& path, const LockRecord& mine);
  void replace(const LockRecord& record);
  void close_fd();
  int fd_ = -1;
  std::string path_;
  bool writable_ = true;  // the held lock file may be written in place
  std::shared_ptr<FolderSyncCounts> folder_syncs_;
};

// The typed entry beside the lock: a line appended as each is completed (no
// flush to the disk each time), or the whole text written anew. Failures are
// ignored: the recovery text must never stop the editing.
class RecoveryText {
 public:
  RecoveryText() = default;
  RecoveryText(RecoveryText&& other) noexcept;
  RecoveryText& operator=(RecoveryText&& other) noexcept;
  ~RecoveryText();

  // Creates the file at path (a host path), emptied.
  void open(const std::string& path);
  void append_line(std::string_view text);
  // The whole text, every line followed by CR LF; with sync, on the disk before it returns.
  void replace(const std::vector<std::string>& lines, bool sync);
  // Closes and removes the file.
  void remove();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
  long long size_ = 0;
};

}  // namespace platform
