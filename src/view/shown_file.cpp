// Reading the board lock without taking it: orb view and orb html never
// write, so they may run beside a session.
#include "view/shown_file.h"

#include "platform/files/board_lock.h"

namespace view {
namespace {

// The folder part of a DOS name, kept as written: "C:\PCB\NEWS" gives "C:\PCB\".
std::string folder_of(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos) return name.substr(0, cut + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return "";
}

std::string read_small(const platform::Files& files, const std::string& name) {
  platform::LineReader reader = files.open_read(name);
  std::string text, line;
  while (reader.next(line, 4096)) text += line + "\n";
  return text;
}

}  // namespace

ShownFile file_to_show(const platform::Files& files, const std::string& news_name) {
  const std::string lock = folder_of(news_name) + kLockName;
  if (!files.can_read(lock)) return {news_name, false};
  platform::LockRecord record = platform::parse_lock(read_small(files, lock));
  if (!record.complete || record.session != "editor" || record.phase != "open")
    return {news_name, false};
  for (const auto& [name, backup] : record.files) {
    if (files.same_file(name, news_name) && files.can_read(backup)) return {backup, true};
  }
  return {news_name, false};
}

}  // namespace view
