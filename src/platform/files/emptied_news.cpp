// The lock is read as text, at most its first 64 lines, and only when it is
// a regular file: a damaged or strange lock says no session has the files.
#include "platform/files/emptied_news.h"

#include "platform/files/file_kind.h"

namespace platform {

std::string lock_beside(const std::string& dos_name) {
  return dos_folder_of(dos_name) + kBoardLockName;
}

std::optional<EmptiedNews> emptied_news(const Files& files, const std::string& news_name) {
  std::string lock = lock_beside(news_name);
  if (file_kind(files, lock) != FileKind::regular) return std::nullopt;
  LineReader reader = files.open_read(lock);
  std::string text, line;
  for (int n = 0; n < 64 && reader.next(line, 4096); ++n) text += line + "\n";
  LockRecord record = parse_lock(text);
  if (!record.complete || record.session != "editor" || record.phase != "open") return std::nullopt;
  for (const auto& [news, backup] : record.files) {
    if (files.same_file(news, news_name)) return EmptiedNews{backup, record.holder.time_text};
  }
  return std::nullopt;
}

}  // namespace platform
