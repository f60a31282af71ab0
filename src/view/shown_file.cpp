// Reading the board lock without taking it: orb view and orb html never
// write, so they may run beside a session.
#include "view/shown_file.h"

#include "platform/files/emptied_news.h"

namespace view {

ShownFile file_to_show(const platform::Files& files, const std::string& news_name) {
  std::optional<platform::EmptiedNews> emptied = platform::emptied_news(files, news_name);
  if (emptied && files.can_read(emptied->backup)) return {emptied->backup, true};
  return {news_name, false};
}

}  // namespace view
